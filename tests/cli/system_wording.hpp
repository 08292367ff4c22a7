#pragma once
// The system's own words for the file errors the command line passes on, as the program writes
// them to a pipe (UTF-8): the C library's on Linux, FormatMessageW's on Windows.
#include <string>

namespace quorvane::test {

extern const std::string kFileMissing;    // a name that no file has
extern const std::string kFolderMissing;  // a path through a folder that does not exist
extern const std::string kFolderIsAFile;  // a path through a file as if it were a folder
extern const std::string kPermissionDenied;  // a file or folder the user may not write

}  // namespace quorvane::test
