#pragma once
// The POSIX replace with its temporary file's start chosen: for tests of the way taken where
// the file system has no unnamed files (O_TMPFILE), as on FAT drives and some network shares.
#include <string_view>

#include "files/file_results.hpp"

namespace quorvane::files {

enum class TemporaryFileStart {
    UnnamedWherePossible,  // O_TMPFILE, linked under a name just before the rename
    Named,                 // a name from the start, removed on failure and on SIGINT/SIGTERM/SIGHUP,
                           // and after SIGKILL by the next replace into the folder
};

FileReplaced replaceFile(std::string_view path, std::string_view bytes, TemporaryFileStart start);

}  // namespace quorvane::files
