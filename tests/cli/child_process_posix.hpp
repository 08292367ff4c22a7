#pragma once
// What only a POSIX system lets a test do to the program: limits, devices, signals.
#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace quorvane::test {

struct ChildSetup {
    std::optional<rlim_t> fileSizeLimit{};  // RLIMIT_FSIZE; SIGXFSZ left at its default action
    bool stdoutToFullDevice = false;        // standard output on /dev/full: every write fails
    std::vector<std::string> environment{};  // NAME=VALUE added to the program's
};

Finished runCli(const std::vector<std::string>& arguments, const ChildSetup& setup);

// The environment that has the program send itself `signal` as it enters `call` (write to a
// file, fsync, linkat, rename): a signal landed at a known point of a save.
std::vector<std::string> signalAtCall(const char* call, int signal);

// The environment for runCli() that makes the program's `rename`th rename (1 for the first)
// fail with EIO, through the same preloaded library.
std::vector<std::string> failRename(int rename);

// Starts the program with standard output and error on /dev/null and returns at once.
pid_t startCli(const std::vector<std::string>& arguments);

// The exit code, or 128 + the signal number when a signal ended it.
int waitForExit(pid_t child);

}  // namespace quorvane::test
