// `quorvane` exactly as shipped, ended after its main window's first paint.
#include <QApplication>

#include "bench/startup/quit_after_first_paint.hpp"
#include "shell/qt/application.hpp"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QuitAfterFirstPaint quit(argc, argv);
    application.installEventFilter(&quit);
    return quorvane::qt::runProgram(application);
}
