#pragma once
// What reading or replacing a file gives back: the bytes, or why not, in the system's words.
#include <string>
#include <string_view>

namespace quorvane::files {

struct FileRead {
    bool ok = false;
    std::string bytes;
    std::string failure;  // the reason, when not ok
};

struct FileReplaced {
    bool ok = false;
    std::string failure;  // the reason, when not ok
    // When ok: what of the old file the new one could not take over, for the user to read;
    // empty when it took everything. Its initializer lets a result name only the two above.
    // Written as the kNotKept words below say.
    std::string notKept = {};
};

// The reasons this layer gives itself, where no system call failed.
inline constexpr const char* kFolderReason = "it is a folder";
inline constexpr const char* kNotRegularFileReason = "it is not a regular file";
inline constexpr const char* kEndsInSeparatorReason = "the name ends in a folder separator";
inline constexpr const char* kChangedWhileReadReason =
    "it changed each time it was read; try again when nothing is writing it";

// The words of `notKept`: each thing it names begins with one of the first two (the first
// followed by the attribute's name), ends with the reason in brackets, and the separator
// stands between two of them.
inline constexpr std::string_view kNotKeptAttribute = "the extended attribute ";
inline constexpr std::string_view kNotKeptAttributes = "its extended attributes";
inline constexpr std::string_view kNotKeptSeparator = ", ";

}  // namespace quorvane::files
