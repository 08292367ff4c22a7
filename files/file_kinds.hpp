#pragma once
// What a name stands for before anything is written there: a folder, or the same file as
// another name. Symbolic links are followed, as the writes follow them.
#include <string>
#include <string_view>

namespace quorvane::files {

// "" when `path` is a folder; else "no such folder", "it is not a folder" or the system's
// reason.
std::string whyNotAFolder(std::string_view path);

// Whether both names exist and reach one file (through links, other spellings or, on Linux,
// hard links).
bool isSameFile(std::string_view first, std::string_view second);

}  // namespace quorvane::files
