#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "shell/background_writer.hpp"

namespace quorvane {
namespace {

// While the writer is busy, the newest recovery file replaces the ones waiting, but never
// jumps work handed before it; finish() returns once all of it is done.
TEST(BackgroundWriter, RunsInOrderKeepingOnlyTheNewestOfAKeyWaiting)
{
    std::mutex mutex;
    std::vector<std::string> done;
    const auto record = [&](std::string what) {
        return [&, what] {
            const std::lock_guard lock(mutex);
            done.push_back(what);
        };
    };
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    std::promise<void> started;
    BackgroundWriter writer;
    writer.hand("own", [&, released] {
        started.set_value();
        released.wait();
        record("own 1")();
    });
    started.get_future().wait();  // busy with it: what follows waits
    writer.hand("own", record("own 2"));
    writer.hand("own", record("own 3"));  // replaces own 2, still waiting
    writer.hand({}, record("remove left"));
    writer.hand("own", record("own 4"));  // after the removal: kept behind it
    writer.hand({}, record("unkeyed a"));
    writer.hand({}, record("unkeyed b"));  // work without a key is never replaced
    release.set_value();
    writer.finish();

    EXPECT_EQ(done, (std::vector<std::string>{"own 1", "own 3", "remove left", "own 4", "unkeyed a", "unkeyed b"}));
}

}  // namespace
}  // namespace quorvane
