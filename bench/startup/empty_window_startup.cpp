// The floor: the least a Qt Widgets program does to show a window.
#include <QApplication>
#include <QWidget>

#include "bench/startup/quit_after_first_paint.hpp"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QuitAfterFirstPaint quit(argc, argv);
    application.installEventFilter(&quit);
    QWidget window;
    window.show();
    return QApplication::exec();
}
