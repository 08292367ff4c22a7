#include "shell/qt/application.hpp"

#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <memory>

#include "files/recovery_folder.hpp"
#include "quorvane/version.hpp"
#include "shell/qt/fonts.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/recovery_keeper.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

QIcon programIcon()
{
    // Read as PNG without detecting the format: QIcon::addFile would load every image format
    // plugin (gif, ico, jpeg and their libraries) to probe the files before the window shows.
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/quorvane-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// Qt's own words (the boxes' right-click menus, the message boxes' buttons, the file dialogs)
// in Chinese whatever the user's locale, like the rest of the window; and the locale they
// assume, for what Qt words from it (the file types' names).
void useChineseQtTexts(QApplication& application)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void configureApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(toQString(kVersion));
    useChineseQtTexts(application);
    registerEmbeddedFonts();
    QApplication::setFont(interfaceFont());
    QApplication::setWindowIcon(programIcon());
    // Names the installed desktop entry (quorvane.desktop), where desktops take the icon from.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    application.setQuitOnLastWindowClosed(false);
    // The windows are laid out left to right in pixels; Qt's -reverse option (or a translation)
    // would mirror them and put captions under the boxes they belong to.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

int runProgram(QApplication& application, const std::string& fileToOpen)
{
    configureApplication(application);
    QtRuntime program;
    std::unique_ptr<RecoveryKeeper> keeper;
    if (const std::string folder = files::stateFolder(); !folder.empty())
        keeper = std::make_unique<RecoveryKeeper>(program, folder);
    program.showMainWindow();
    // Offered and opened once the window is on screen, so that it stands behind the question
    // and any message the file brings.
    QMetaObject::invokeMethod(
        &program.mainWindow(),
        [&program, &keeper, fileToOpen] {
            if (keeper)
                keeper->offer();
            if (!fileToOpen.empty())
                program.openFile(fileToOpen);
        },
        Qt::QueuedConnection);
    return QApplication::exec();
}

}  // namespace quorvane::qt
