#pragma once
// What a name stands for before anything is written there: a folder, or the same file as
// another name. Symbolic links are followed, as the writes follow them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::files {

// "" when `path` is a folder; else "no such folder", "it is not a folder" or the system's
// reason.
std::string whyNotAFolder(std::string_view path);

// Which file a name reaches: equal for two names of one file (through links, other spellings
// or hard links).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Nothing when no file has the name (or it cannot be asked).
std::optional<FileIdentity> identityOf(std::string_view path);

}  // namespace quorvane::files
