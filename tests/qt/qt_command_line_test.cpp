// `quorvane FILE.pst`: the program's own main routine, run in this process with a file to
// open, shows the window with the file's values and its name in the caption.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <string>

#include "shell/qt/application.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "tests/qt/own_state_folder.hpp"
#include "tests/qt/widget_lookup.hpp"

namespace {

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle().startsWith(QStringLiteral("Quorvane")))
            return widget;
    return nullptr;
}

struct Shown {
    int exitCode = -1;
    QString message;  // of the first message box, closed as a player would
    QString caption;
    QString name;
};

// Runs the program with `path`, its name's own bytes, as the command line gives it.
Shown runWith(const std::string& path)
{
    const quorvane::qt::testing::OwnStateFolder state;
    Shown shown;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && shown.message.isEmpty())
                shown.message = quorvane::qt::testing::messageText(*box);
            modal->close();
            return;
        }
        QWidget* window = mainWindow();
        if (!window || (window->windowTitle() == QStringLiteral("Quorvane") && shown.message.isEmpty()))
            return;
        shown.caption = window->windowTitle();
        if (auto* field = window->findChild<QWidget*>(QStringLiteral("编辑框36")))
            shown.name = quorvane::qt::labelledEditBoxField(*field)->text();
        window->close();
    });
    look.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    deadline.start(5000);
    shown.exitCode = quorvane::qt::runProgram(*qApp, path);
    return shown;
}

TEST(QtCommandLine, NamedFileIsOpenWhenTheWindowShows)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("夜行侠.pst"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // GBK: "string Name = "夜行侠";", then HP.
    file.write("string Name = \"\xD2\xB9\xD0\xD0\xCF\xC0\";\r\nint HP = 2500;\r\n");
    file.close();

    // The note on what the file lacks comes first; it is closed as a player would.
    const Shown shown = runWith(QFile::encodeName(path).toStdString());
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.caption.toStdString(), "Quorvane - 夜行侠.pst*");
    EXPECT_EQ(shown.name.toStdString(), "夜行侠");
}

// A pipe waits for a writer when opened for reading: the window must still show, and say why
// the file did not open.
TEST(QtCommandLine, PipeIsRefusedAndTheWindowShows)
{
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("f.pst"))).toStdString();
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    const Shown shown = runWith(path);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.message.toStdString(), "打不开 " + path + "：这不是普通文件");
    EXPECT_EQ(shown.caption.toStdString(), "Quorvane");
}

// A name is bytes on Linux; Qt's own decoding of the arguments would lose one that is not UTF-8.
TEST(QtCommandLine, NameThatIsNotUtf8Opens)
{
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.path()).toStdString() + "/\xB7\xE7\xD4\xC6.pst";  // GBK
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(file, 0);
    const std::string script = "string Name = \"\xD2\xB9\xD0\xD0\xCF\xC0\";\r\nint HP = 2500;\r\n";
    ASSERT_EQ(::write(file, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ::close(file);

    const Shown shown = runWith(path);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.name.toStdString(), "夜行侠") << shown.message.toStdString();
    EXPECT_TRUE(shown.caption.startsWith(QStringLiteral("Quorvane - "))) << shown.caption.toStdString();
}

}  // namespace
