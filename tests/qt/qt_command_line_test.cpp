// `quorvane FILE.pst`: the program's own main routine, run in this process with a file to
// open, shows the window with the file's values and its name in the caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "shell/qt/application.hpp"
#include "shell/qt/labelled_edit_box.hpp"

namespace {

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle().startsWith(QStringLiteral("Quorvane")))
            return widget;
    return nullptr;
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

    QString caption;
    QString name;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* window = mainWindow();
        // The note on what the file lacks comes first; it is closed as a player would.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            return;
        }
        if (!window || window->windowTitle() == QStringLiteral("Quorvane"))
            return;
        caption = window->windowTitle();
        if (auto* field = window->findChild<QWidget*>(QStringLiteral("编辑框36")))
            name = quorvane::qt::labelledEditBoxField(*field)->text();
        window->close();
    });
    look.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    deadline.start(5000);

    EXPECT_EQ(quorvane::qt::runProgram(*qApp, path), 0);
    EXPECT_EQ(caption.toStdString(), "Quorvane - 夜行侠.pst*");
    EXPECT_EQ(name.toStdString(), "夜行侠");
}

}  // namespace
