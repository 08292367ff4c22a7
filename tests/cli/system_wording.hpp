#pragma once
// The system's own words for the file errors the command line passes on, as the program writes
// them to a pipe (UTF-8): the C library's on Linux, FormatMessageW's on Windows.
//
// Inline, so that they are set before any test table of a file that includes this is built:
// defined in a file of their own, a table built during start-up could take them still empty.
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvane::test {

#ifdef _WIN32
// FormatMessageW's text for `error`, without its closing full stop and line break.
std::string systemWording(unsigned long error);

inline const std::string kFileMissing = systemWording(ERROR_FILE_NOT_FOUND);      // a name that no file has
inline const std::string kFolderMissing = systemWording(ERROR_PATH_NOT_FOUND);    // through a missing folder
inline const std::string kFolderIsAFile = systemWording(ERROR_PATH_NOT_FOUND);    // through a file as a folder
inline const std::string kPermissionDenied = systemWording(ERROR_ACCESS_DENIED);  // a file the user may not write
#else
inline const std::string kFileMissing = "No such file or directory";
inline const std::string kFolderMissing = "No such file or directory";
inline const std::string kFolderIsAFile = "Not a directory";
inline const std::string kPermissionDenied = "Permission denied";
#endif

}  // namespace quorvane::test
