#pragma once
// Driving the program's own event loop: steps a player takes once the loop turns.
#include <QTimer>
#include <cstddef>
#include <functional>
#include <vector>

namespace quorvane::qt::testing {

// Runs `steps` one per event-loop turn, each once no modal dialog is up (the player answers a
// question first), and gives the loop a deadline: a program still running then fails the test
// and its loop ends with 99, so that a program that does not quit fails instead of hanging.
class EventLoopSteps {
public:
    explicit EventLoopSteps(std::vector<std::function<void()>> steps);

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    QTimer driver_;
    QTimer deadline_;
};

}  // namespace quorvane::qt::testing
