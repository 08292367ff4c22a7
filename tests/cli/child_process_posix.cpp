/*
 * Starts the quorvane-cli program by fork and exec, either captured or left running. runCli builds
 * the argument and environment arrays, forks, lets becomeCli turn the child into the program,
 * drains its two output pipes until both end, and then reaps it for the exit code. startCli
 * returns straight after the fork with the output discarded, and its caller reaps the child with
 * waitForExit. signalAtCall and failRename only build environment entries. Failures in the parent
 * become exceptions, failures in the child before exec become exit codes 126 or 127.
 */
#include "child_process_posix.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <stdexcept>
#include <system_error>
#include <tuple>

namespace quorvane::test {

namespace {

// Reads errno, so it must directly follow the failed call: another call in between could overwrite
// the cause.
[[noreturn]] void failLastCall(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Owns both ends; -1 marks an end as closed, so closing twice is harmless and the destructor
// closes just what is left.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        // Close-on-exec keeps these descriptors out of the program; the copies dup2 makes on
        // stdout and stderr don't inherit the flag and stay open.
        if (::pipe2(ends, O_CLOEXEC) != 0)
            failLastCall("pipe2");
        read = ends[0];
        write = ends[1];
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    void closeRead()
    {
        if (read >= 0)
            ::close(read);
        read = -1;
    }
    void closeWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
};

// Between fork and exec only async-signal-safe calls.
struct Argv {
    std::vector<std::string> words;
    // Points into the strings of `words`, so these must not change or move once the pointers are
    // taken.
    std::vector<char*> pointers;
    explicit Argv(const std::vector<std::string>& arguments) : words{QUORVANE_CLI_PATH}
    {
        words.insert(words.end(), arguments.begin(), arguments.end());
        for (std::string& word : words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
    }
};

// The test's own environment, with each NAME=VALUE of `added` in place of the one it had.
struct Environment {
    std::vector<std::string> added;
    std::vector<char*> pointers;
    explicit Environment(const std::vector<std::string>& more) : added(more)
    {
        const auto replaced = [this](std::string_view entry) {
            return std::any_of(added.begin(), added.end(), [entry](const std::string& mine) {
                // Names are compared with their "=", so an added "PATH=/x" replaces "PATH=/bin"
                // but leaves "PATHEXT=1" alone.
                return entry.substr(0, entry.find('=') + 1) == std::string_view(mine).substr(0, mine.find('=') + 1);
            });
        };
        for (std::string& entry : added)
            pointers.push_back(entry.data());
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (!replaced(*entry))
                pointers.push_back(*entry);
        pointers.push_back(nullptr);
    }
};

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // As shells report it: a child ended by SIGTERM (15) gives 143.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

[[noreturn]] void becomeCli(char* const* argv, char* const* environment, const Pipe& out, const Pipe& err,
                            const ChildSetup& setup)
{
    if (setup.stdoutToFullDevice) {
        const int full = ::open("/dev/full", O_WRONLY);
        if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0)
            ::_exit(126);
    } else if (::dup2(out.write, STDOUT_FILENO) < 0) {
        ::_exit(126);
    }
    if (::dup2(err.write, STDERR_FILENO) < 0)
        ::_exit(126);
    // As a shell starts it: the signals at their default actions, whatever the test runner set.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    // Exec resets caught signals by itself, but ignored ones stay ignored in the new program.
    for (const int signal : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        if (::sigaction(signal, &byDefault, nullptr) != 0)
            ::_exit(126);
    if (setup.fileSizeLimit) {
        const rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(126);
    }
    ::execve(argv[0], argv, environment);
    ::_exit(127);
}

// Drains both pipes together, so a child that fills one while we wait on the other cannot stall.
void readUntilClosed(Pipe& out, Pipe& err, Finished& finished)
{
    std::array<char, 4096> buffer;
    // A closed pipe has -1 here, which poll skips, so the loop goes on with the other one alone.
    while (out.read >= 0 || err.read >= 0) {
        std::array<pollfd, 2> watched{{{out.read, POLLIN, 0}, {err.read, POLLIN, 0}}};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            failLastCall("poll");
        }
        for (auto [entry, pipe, text] : {std::tuple{&watched[0], &out, &finished.out},
                                         std::tuple{&watched[1], &err, &finished.err}}) {
            // Any event counts, not just POLLIN: the end of a pipe can arrive as POLLHUP alone,
            // and read then returns 0.
            if (entry->fd < 0 || entry->revents == 0)
                continue;
            const ssize_t got = ::read(entry->fd, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failLastCall("read");
            if (got == 0)
                pipe->closeRead();
            else
                text->append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
}

}  // namespace

Finished runCli(const std::vector<std::string>& arguments)
{
    return runCli(arguments, {});
}

Finished runCli(const std::vector<std::string>& arguments, const ChildSetup& setup)
{
    // Both arrays are built before the fork because filling them allocates memory, which the child
    // may not safely do.
    Argv argv(arguments);
    Environment environment(setup.environment);
    Pipe out;
    Pipe err;
    const pid_t child = ::fork();
    if (child < 0)
        failLastCall("fork");
    if (child == 0)
        becomeCli(argv.pointers.data(), environment.pointers.data(), out, err, setup);

    // While the parent holds a write end, its pipe never reports its end and readUntilClosed would
    // wait forever.
    out.closeWrite();
    err.closeWrite();
    Finished finished{-1, {}, {}};
    readUntilClosed(out, err, finished);

    // Only after draining: a child blocked on a full pipe would never exit.
    finished.exitCode = waitForExit(child);
    if (finished.exitCode == 126 || finished.exitCode == 127)
        throw std::runtime_error("could not start " QUORVANE_CLI_PATH);
    return finished;
}

std::vector<std::string> signalAtCall(const char* call, int signal)
{
    // For example, "rename" and 15 give "QUORVANE_SIGNAL_AT=rename:15". Passed as a setup's
    // environment, these replace the test's own LD_PRELOAD and ASAN_OPTIONS entirely.
    return {"LD_PRELOAD=" QUORVANE_SIGNAL_AT_CALL_LIBRARY,
            "QUORVANE_SIGNAL_AT=" + std::string(call) + ":" + std::to_string(signal),
            // A sanitizer build wants its own library first; the preloaded one comes before it.
            "ASAN_OPTIONS=verify_asan_link_order=0"};
}

std::vector<std::string> failRename(int rename)
{
    return {"LD_PRELOAD=" QUORVANE_SIGNAL_AT_CALL_LIBRARY, "QUORVANE_FAIL_RENAME=" + std::to_string(rename),
            "ASAN_OPTIONS=verify_asan_link_order=0"};
}

pid_t startCli(const std::vector<std::string>& arguments)
{
    Argv argv(arguments);
    const pid_t child = ::fork();
    if (child < 0)
        failLastCall("fork");
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0 || ::dup2(null, STDERR_FILENO) < 0)
            ::_exit(126);
        ::execv(argv.pointers[0], argv.pointers.data());
        ::_exit(127);
    }
    // The child stays a zombie after it ends until waitForExit collects it; a failed start shows
    // there as a plain 126 or 127, without runCli's exception.
    return child;
}

int waitForExit(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            failLastCall("waitpid");
    return exitCodeOf(status);
}

}  // namespace quorvane::test
