#pragma once
// Replacing a file as a whole (atomic replace), as a careful editor saves.
#include <string_view>

#include "files/file_results.hpp"

namespace quorvane::files {

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
// reader sees the old content or the new, never a part. On any failure `path` is as it was
// and the temporary file is gone.
// - An existing file the user may not write (its permission bits or its read-only attribute
//   say so, whoever the user is) is refused with the system's "permission denied".
// - The new file keeps the old one's permissions (attributes on Windows) and, where the user
//   may give them, its owner and group; a new file takes the permissions a new file gets.
// - Through a symbolic link, even a dangling one, it writes the file the link points to and
//   keeps the link.
// - A folder, a device or a pipe is refused.
// A write past the file-size limit (ulimit -f) fails like any other: where SIGXFSZ is at its
// default action, which would end the program, the call makes the program ignore it.
// `path` is UTF-8 on Windows; on POSIX systems it is the name's own bytes.
FileReplaced replaceFile(std::string_view path, std::string_view bytes);

}  // namespace quorvane::files
