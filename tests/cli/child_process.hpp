#pragma once
// Runs the built quorvane-cli as a child process, with no shell in between: every argument
// reaches it byte for byte (spaces, quotes, invalid UTF-8).
#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/crlf_lines.hpp"

namespace quorvane::test {

struct ChildSetup {
    std::optional<rlim_t> fileSizeLimit{};  // RLIMIT_FSIZE, with SIGXFSZ ignored: writes past it fail
    bool stdoutToFullDevice = false;      // standard output on /dev/full: every write fails
};

struct Finished {
    int exitCode;  // 128 + signal number when a signal ended it
    std::string out;
    std::string err;
};

Finished runCli(const std::vector<std::string>& arguments, const ChildSetup& setup = {});

// Nothing on stdout, and on stderr one line that starts "quorvane-cli: ".
void expectOneErrorLine(const Finished& run);


}  // namespace quorvane::test
