// The recovery file as a player meets it: the window ended by SIGTERM, SIGHUP or SIGKILL keeps
// what was typed, and the next start offers it; a window still running keeps its own.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/recovery_folder.hpp"

namespace {

using namespace quorvane;
using test::holdsName;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The child program, with its own state folder and no display.
class Child {
public:
    Child(const fs::path& state, std::vector<std::string> arguments)
    {
        int out[2];
        if (pipe(out) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            setenv("XDG_STATE_HOME", state.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            std::vector<char*> argv{const_cast<char*>(QUORVANE_RECOVERY_CHILD)};
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~Child()
    {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }

    // The next line the child says, without its line break; empty when it says none in time.
    std::string line()
    {
        const auto until = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string said = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return said;
            }
            pollfd ready{out_, POLLIN, 0};
            if (std::chrono::steady_clock::now() > until || poll(&ready, 1, 100) < 0)
                return {};
            if (ready.revents) {
                char bytes[256];
                const ssize_t got = read(out_, bytes, sizeof bytes);
                if (got <= 0)
                    return {};
                buffer_.append(bytes, static_cast<std::size_t>(got));
            }
        }
    }

    void send(int signal) const { kill(pid_, signal); }

    // How it ended: the signal that ended it, or 1000 + its exit code.
    int ended()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool waited_ = false;
};

class Recovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        state_ = fs::temp_directory_path() /
                 ("quorvane-recovery-" + std::to_string(getpid()) + "-" + std::to_string(count_++));
        fs::remove_all(state_);
        fs::create_directories(state_);
    }
    void TearDown() override { fs::remove_all(state_); }

    fs::path folder() const { return state_ / "quorvane"; }

    std::vector<std::string> recoveryFiles() const { return test::recoveryFiles(folder()); }
    bool awaitRecoveryFiles(std::size_t count) const { return test::awaitRecoveryFiles(folder(), count); }

    struct Offered {
        std::string asked, name, caption, folder;
        int ended;
    };
    Offered startAgain(const char* answer)
    {
        Child next(state_, {"offer", answer});
        Offered offered{next.line(), next.line(), next.line(), next.line(), 0};
        offered.ended = next.ended();
        return offered;
    }

    fs::path state_;
    static inline int count_ = 0;
};

// SIGTERM and SIGHUP: written at once, before the moment after typing has passed; SIGKILL:
// what the moment after typing wrote.
TEST_F(Recovery, WhatWasTypedComesBackAfterTheWindowWasEnded)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        {
            Child window(state_, {"type", "Hero42"});
            ASSERT_EQ(window.line(), "typed");
            if (signal == SIGKILL) {
                ASSERT_TRUE(awaitRecoveryFiles(1));
            }
            window.send(signal);
            EXPECT_EQ(window.ended(), signal) << "the window ends by the signal, as it would without a handler";
        }
        const std::vector<std::string> kept = recoveryFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(holdsName(kept[0], "Hero42"));

        const Offered offered = startAgain("yes");
        EXPECT_EQ(offered.asked, "asked 1");
        EXPECT_EQ(offered.name, "name Hero42");
        EXPECT_EQ(offered.caption, "caption Quorvane*") << "work that no file holds yet";
        EXPECT_EQ(offered.ended, 1000);
        // Taken over by the window that restored it, which ended without closing: still kept.
        ASSERT_EQ(recoveryFiles().size(), 1u);
        EXPECT_TRUE(holdsName(recoveryFiles()[0], "Hero42"));
        const Offered refused = startAgain("no");
        EXPECT_EQ(refused.name, "name ") << "否 leaves the form empty";
        EXPECT_EQ(refused.caption, "caption Quorvane");
        EXPECT_TRUE(recoveryFiles().empty()) << "否 removes it";
        EXPECT_EQ(startAgain("no").asked, "asked 0");
        // Nothing is left behind: no recovery file, no lock of a window that is gone.
        EXPECT_TRUE(fs::is_empty(folder()));
    }
}

TEST_F(Recovery, ARunningWindowsFileIsNeverOffered)
{
    Child running(state_, {"type", "Running"});
    ASSERT_EQ(running.line(), "typed");
    {
        Child crashed(state_, {"type", "Crashed"});
        ASSERT_EQ(crashed.line(), "typed");
        ASSERT_TRUE(awaitRecoveryFiles(2));
        crashed.send(SIGKILL);
        crashed.ended();
    }
    const Offered offered = startAgain("no");
    EXPECT_EQ(offered.asked, "asked 1");
    const std::vector<std::string> kept = recoveryFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(holdsName(kept[0], "Running"));
    running.send(SIGTERM);
    EXPECT_EQ(running.ended(), SIGTERM);
}

// Killed before the form held anything to keep: only its lock was left, and the next start
// clears it away.
TEST_F(Recovery, AWindowKilledWithNothingToKeepLeavesNothingBehind)
{
    {
        Child window(state_, {"type", ""});
        ASSERT_EQ(window.line(), "typed");
        window.send(SIGKILL);
        window.ended();
    }
    EXPECT_FALSE(fs::is_empty(folder())) << "its lock";
    EXPECT_EQ(startAgain("yes").asked, "asked 0");
    EXPECT_TRUE(fs::is_empty(folder()));
}

// The next day's file dialogs start where the last open was, in a new run of the program.
TEST_F(Recovery, TheFolderOfTheLastOpenIsKeptAcrossRuns)
{
    EXPECT_EQ(startAgain("no").folder, "folder ");
    const fs::path level = state_ / "Game" / "Level";
    fs::create_directories(level);
    std::ofstream(level / "a.pst", std::ios::binary) << "string Name = \"a\";\r\n";
    Child window(state_, {"open", (level / "a.pst").string()});
    EXPECT_EQ(window.ended(), 1000);
    EXPECT_EQ(startAgain("no").folder, "folder " + level.string());
}

TEST_F(Recovery, ClosingTheWindowLeavesNothingToOffer)
{
    Child window(state_, {"close", "Closed"});
    EXPECT_EQ(window.ended(), 1000);
    EXPECT_TRUE(recoveryFiles().empty());
    EXPECT_EQ(startAgain("yes").asked, "asked 0");
}

}  // namespace
