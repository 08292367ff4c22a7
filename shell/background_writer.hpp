#pragma once
// Writes that the window's thread hands off, so that no key waits for a disk.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace quorvane {

// Runs the work handed to it on a thread of its own, in the order handed. Work handed with a
// key replaces work of the same key still waiting: only the newest recovery file is written.
class BackgroundWriter {
public:
    BackgroundWriter();
    ~BackgroundWriter();  // finishes the work handed first
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void hand(std::string key, std::function<void()> work);
    // Returns once all work handed so far is done.
    void finish();

private:
    struct Work {
        std::string key;
        std::function<void()> run;
    };
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Work> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace quorvane
