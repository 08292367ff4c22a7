// The floor of a program whose captions are Chinese: an ordinary Qt window that draws one line
// of Chinese, from the system's copy of the face the program's own Chinese is cut from, drawn
// the same way (its 12-pixel bitmap strike).
#include <QApplication>
#include <QLabel>

#include "bench/startup/quit_after_first_paint.hpp"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QuitAfterFirstPaint quit(argc, argv);
    application.installEventFilter(&quit);
    QFont font(QStringLiteral("WenQuanYi Zen Hei Sharp"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    QApplication::setFont(font);
    QLabel window(QStringLiteral("人物/武器 代码"));
    window.show();
    return QApplication::exec();
}
