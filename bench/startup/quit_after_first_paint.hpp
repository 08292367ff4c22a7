#pragma once
// Ends the event loop once the first window has painted itself: the moment a user first sees
// it. Installed on the application, so the program under measurement needs no switch of its own.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

class QuitAfterFirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            QCoreApplication::quit();  // the loop stops after this paint has been delivered
        return false;
    }
};
