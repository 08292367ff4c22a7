#pragma once
// What the POSIX files share.
#include <cerrno>
#include <string>
#include <system_error>

namespace quorvane::cli {

// Throws std::system_error "WHAT: <reason>" for errno, read at the throw, before any clean-up
// on the way out can change it.
[[noreturn]] inline void failLastCall(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace quorvane::cli
