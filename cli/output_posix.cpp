#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "cli/output.hpp"
#include "cli/posix_system.hpp"

namespace quorvane::cli {

namespace {

void writeAll(int descriptor, std::string_view bytes, const std::string& what)
{
    // A pipe whose reader has gone raises SIGPIPE, which ends the program quietly as it
    // should; a file past the size limit (ulimit -f) gets EFBIG, SIGXFSZ being ignored.
    static const bool fileSizeSignalIgnored = ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    static_cast<void>(fileSizeSignalIgnored);
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failLastCall(what);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

void writeToStandardOutput(std::string_view bytes)
{
    writeAll(STDOUT_FILENO, bytes, "cannot write to standard output");
}

void writeTextToStandardOutput(std::string_view utf8)
{
    writeToStandardOutput(utf8);
}

void writeTextToStandardError(std::string_view utf8)
{
    while (!utf8.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, utf8.data(), utf8.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;  // nowhere left to say it
        utf8.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace quorvane::cli
