// A reference beside the floor: the empty window with one line of Chinese in the program's
// interface font, i.e. what drawing any Chinese text costs before the program's own work.
#include <QApplication>
#include <QLabel>

#include "bench/startup/quit_after_first_paint.hpp"
#include "shell/qt/fonts.hpp"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QuitAfterFirstPaint quit;
    application.installEventFilter(&quit);
    QApplication::setFont(quorvane::qt::interfaceFont());
    QLabel window(QStringLiteral("人物/武器 代码"));
    window.show();
    return QApplication::exec();
}
