// The built quorvane started where no display can be had: it must end with exit code 1 and
// one line on standard error, not with Qt's abort and its lines about platform plugins.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Starts the built program once for each environment in a table and checks its exit code and both
// output streams. Each table row supplies a test name and environment entries; the test body
// passes the entries to runProgram, which spawns the child with a pipe on standard output and
// another on standard error. Both pipes are drained before the child is waited for, and the texts
// and the exit code come back together in one struct.
struct Finished {
    int exitCode;  // 128 + signal number when a signal ended it
    std::string out;
    std::string err;
};

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// With exactly `environment`, nothing inherited from the test's own (which names a platform).
Finished runProgram(const std::vector<std::string>& environment)
{
    int out[2];
    int err[2];
    // The child gets only the copies that dup2 puts at 1 and 2, which do not carry the
    // close-on-exec flag; the original descriptors vanish at exec.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    std::string program = QUORVANE_PROGRAM_PATH;
    std::vector<char*> argv{program.data(), nullptr};
    std::vector<std::string> env = environment;
    env.emplace_back("PATH=/usr/bin:/bin");
    env.emplace_back("HOME=/nonexistent");
    std::vector<char*> envp;
    // Pointers are taken only once env has its last entry: a later emplace_back could move the
    // strings and leave them dangling.
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must go before reading starts: read reports end of file only when no
    // write end is left open, so readAll would otherwise never return.
    close(out[1]);
    close(err[1]);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    Finished finished{0, readAll(out[0]), readAll(err[0])};
    int status = 0;
    waitpid(child, &status, 0);
    // An abort (signal 6) gives 128 + 6 = 134, so it cannot pass for exit code 1.
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return finished;
}

struct NoDisplay {
    const char* name;
    std::vector<std::string> environment;
};

class QtNoDisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(QtNoDisplay, ExitsWithOneAndOneLineNamingWhatItNeeds)
{
    const Finished run = runProgram(GetParam().environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // Must stop the test here: with empty text, find gives npos and size() - 1 wraps round to the
    // same value, so the one-line check below would pass.
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line:\n" << run.err;
    EXPECT_TRUE(run.err.starts_with("quorvane: ")) << run.err;
    EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("X11"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Wayland"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Environments, QtNoDisplay,
    ::testing::Values(NoDisplay{"NothingNamesADisplay", {}},
                      // A display number nobody on a test machine serves.
                      NoDisplay{"DisplayNobodyServes", {"DISPLAY=:197"}},
                      NoDisplay{"WaylandSessionWithoutItsServer",
                                {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=quorvane-no-such-socket",
                                 "XDG_RUNTIME_DIR=/nonexistent"}},
                      NoDisplay{"PlatformThatIsNotThere", {"QT_QPA_PLATFORM=no-such-platform"}}),
    [](const ::testing::TestParamInfo<NoDisplay>& info) { return std::string(info.param.name); });

}  // namespace
