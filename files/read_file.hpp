#pragma once
// Reading a file the user names.
#include <cstddef>
#include <string_view>

#include "files/file_results.hpp"

namespace quorvane::files {

// The first `limit` bytes of the file at `path`, or all of them if it holds fewer, so that a
// file too large shows as larger without being read whole. Opened without waiting on it: a
// folder, a device, a pipe or a socket is refused before a byte is read. `path` is UTF-8 on
// Windows; on POSIX systems it is the name's own bytes, whatever their encoding.
//
// A file that changes while it is read (its size or modification time, or, when it changed
// too lately for the clock to tell, its bytes read again) is read again, so the bytes are one
// version of it, never a mix; after a few tries it is refused with kChangedWhileReadReason.
FileRead readFileStart(std::string_view path, std::size_t limit);

}  // namespace quorvane::files
