/*
 * Two timers share the event loop: one plays the queued steps in order, the other fails the run.
 */
#include "tests/qt/event_loop_steps.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <utility>

namespace quorvane::qt::testing {

EventLoopSteps::EventLoopSteps(std::vector<std::function<void()>> steps) : steps_(std::move(steps))
{
    driver_.setInterval(20);
    QObject::connect(&driver_, &QTimer::timeout, [this] {
        // A tick under an open modal dialog leaves next_ alone, so the same step is tried again 20
        // ms later.
        if (!QApplication::activeModalWidget() && next_ < steps_.size())
            steps_[next_++]();
    });
    driver_.start();
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program was still running after its last step";
        QCoreApplication::exit(99);
    });
    deadline_.start(5000);
}

}  // namespace quorvane::qt::testing
