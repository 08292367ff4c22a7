#pragma once
// Runs the built quorvane-cli as a child process, with no shell in between: every argument
// reaches it as it is (spaces, quotes, line breaks; on Linux, invalid UTF-8 too).
#include <string>
#include <vector>

#include "tests/support/crlf_lines.hpp"

namespace quorvane::test {

// Linux hands a program its arguments as bytes; Windows as UTF-16, which cannot carry broken
// UTF-8. There an argument in "\xED\xA0\x80" form (a surrogate written as UTF-8) reaches the
// program as that lone UTF-16 surrogate; any other broken UTF-8 cannot be passed at all.
#ifdef _WIN32
inline constexpr bool kArgumentsAreBytes = false;
#else
inline constexpr bool kArgumentsAreBytes = true;
#endif

struct Finished {
    int exitCode;  // on Linux 128 + signal number when a signal ended it
    std::string out;
    std::string err;
};

Finished runCli(const std::vector<std::string>& arguments);

// stderr without its "quorvane-cli: warning: " lines (values the game reads as integers that
// are not), for tests about something else.
std::string withoutWarnings(const std::string& err);

// Nothing on stdout, and on stderr one line that starts "quorvane-cli: ", warnings aside.
void expectOneErrorLine(const Finished& run);

}  // namespace quorvane::test
