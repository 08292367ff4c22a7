// The Qt window with its recovery file, as a child that the recovery tests end in the ways a
// window ends: a signal, SIGKILL, its close box. The program's own parts, put together as the
// program puts them; the test names what the player does:
//   recovery_child type TEXT        types TEXT into AI姓名, says "typed", runs until ended
//   recovery_child close TEXT       types TEXT, closes the window and answers 否
//   recovery_child open FILE        opens FILE as a drop does, then closes the window
//   recovery_child offer yes|no     answers each recovery question (是 by Enter), then says
//                                   how many were asked, the AI name shown, the caption and
//                                   the folder the file dialogs start in
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "files/recovery_folder.hpp"
#include "shell/qt/application.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/recovery_keeper.hpp"
#include "shell/qt/text.hpp"

namespace {

using namespace quorvane;

void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void typeName(qt::QtRuntime& program, const char* text)
{
    auto* unit = program.mainWindow().findChild<QWidget*>(QStringLiteral("编辑框36"));
    QWidget* field = unit ? qt::labelledEditBoxField(*unit) : nullptr;
    if (!field)
        std::exit(3);
    field->setFocus();
    QTest::keyClicks(field, QString::fromUtf8(text));
}

// Answers every box the window shows: a message by its one button; a question with `yes` by
// Enter, as the default button takes it, else 否.
void answerBoxes(QTimer& timer, bool yes, int& asked)
{
    QObject::connect(&timer, &QTimer::timeout, [yes, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        ++asked;
        QMetaObject::invokeMethod(
            box,
            [box, yes] {
                if (yes || box->buttons().size() == 1) {
                    QTest::keyClick(box, Qt::Key_Return);
                    return;
                }
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::NoRole)
                        button->click();
            },
            Qt::QueuedConnection);
    });
    timer.start(10);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    QApplication application(argc, argv);
    qt::configureApplication(application);
    qt::QtRuntime program;
    const std::string folder = files::stateFolder();
    auto keeper = std::make_unique<qt::RecoveryKeeper>(program, folder);
    program.showMainWindow();
    QApplication::processEvents();

    const std::string mode = argv[1];
    QTimer answerer;
    int asked = 0;
    if (mode == "type") {
        typeName(program, argv[2]);
        say("typed");
    } else if (mode == "close") {
        typeName(program, argv[2]);
        answerBoxes(answerer, false, asked);
        QTimer::singleShot(0, &program.mainWindow(), [&program] { program.mainWindow().close(); });
    } else if (mode == "open") {
        answerBoxes(answerer, false, asked);
        QTimer::singleShot(0, &program.mainWindow(), [&program, file = std::string(argv[2])] {
            program.openFile(file);
            program.mainWindow().close();
        });
    } else if (mode == "offer") {
        answerBoxes(answerer, std::strcmp(argv[2], "yes") == 0, asked);
        QTimer::singleShot(0, &program.mainWindow(), [&] {
            keeper->offer();
            say("asked " + std::to_string(asked));
            auto* name = program.mainWindow().findChild<QWidget*>(QStringLiteral("编辑框36"));
            say("name " + qt::toUtf8(qt::labelledEditBoxField(*name)->text()));
            say("caption " + qt::toUtf8(program.mainWindow().windowTitle()));
            say("folder " + program.state().folder);
            QCoreApplication::exit(0);
        });
    } else {
        return 2;
    }
    return QApplication::exec();
}
