#pragma once
// Ends a program under measurement once its first window has painted itself: the moment a user
// first sees it. Installed on the application, so the program needs no switch of its own.
//
// With the argument "first-paint" the process ends there and then (_exit): what is timed is the
// start-up alone. Without it the event loop ends and the program shuts down as it would when
// closed: the whole process.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstring>
#include <unistd.h>

class QuitAfterFirstPaint final : public QObject {
public:
    QuitAfterFirstPaint(int argc, char* argv[]) : exitAtOnce_(argc > 1 && std::strcmp(argv[argc - 1], "first-paint") == 0)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            // The window's own paint event comes first; queued, this runs once the children
            // have painted too and the picture has gone to the screen.
            QMetaObject::invokeMethod(
                this, [this] { exitAtOnce_ ? _exit(0) : QCoreApplication::quit(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool exitAtOnce_;
    bool seen_ = false;
};
