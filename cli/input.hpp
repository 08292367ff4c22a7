#pragma once
// Reading a file the user names, through the system's own calls: std::filesystem would bring its
// path machinery, about 100 KB of the Windows program, in for this alone.
#include <cstddef>
#include <string>

namespace quorvane::cli {

// The first `limit` bytes of the file at the UTF-8 `path`, or all of them if it holds fewer.
// Throws std::runtime_error "cannot read PATH: REASON", the reason in the system's words, or
// "...: it is a folder".
std::string readFileStart(const std::string& path, std::size_t limit);

}  // namespace quorvane::cli
