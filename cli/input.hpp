#pragma once
// Reading a file the user names.
#include <cstddef>
#include <string>

namespace quorvane::cli {

// The first `limit` bytes of the file at `path`, or all of them if it holds fewer. Throws
// std::runtime_error "PATH is not a regular file" for a device, a pipe or a socket (opened
// without waiting on it), else "cannot read PATH: REASON", the reason in the system's words
// or "it is a folder".
std::string readFileStart(const std::string& path, std::size_t limit);

}  // namespace quorvane::cli
