/*
 * Runs queued work one piece at a time on a single thread: hand() queues, loop() takes from the
 * front, and one mutex guards the queue and both flags.
 */
#include "shell/background_writer.hpp"

#include <algorithm>

namespace quorvane {

// thread_ is declared last, so the mutex, queue and flags exist before loop() starts using them.
BackgroundWriter::BackgroundWriter() : thread_([this] { loop(); }) {}

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWriter::hand(std::string key, std::function<void()> work)
{
    {
        const std::lock_guard lock(mutex_);
        const auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Work& w) { return w.key == key; });
        // Replaced only when nothing handed later waits behind it, so that the order holds.
        if (!key.empty() && same != waiting_.end() && same + 1 == waiting_.end())
            same->run = std::move(work);
        else
            waiting_.push_back({std::move(key), std::move(work)});
    }
    // notify_all, because loop() and finish() wait on the same condition variable and a single
    // wake-up could reach the wrong one.
    changed_.notify_all();
}

void BackgroundWriter::finish()
{
    std::unique_lock lock(mutex_);
    // The running work has already left the queue, so an empty queue alone does not mean done.
    changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void BackgroundWriter::loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty())
            return;  // stopping, with everything done
        Work work = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = true;
        // Unlocked while the work runs, so hand() need not wait for it.
        lock.unlock();
        work.run();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace quorvane
