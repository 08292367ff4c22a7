#pragma once
// The names of the files a replace leaves in the target's folder while it works: a fixed
// length, whatever the target's name, and the number of the process that made them, so that a
// later replace into the same folder can tell one its process left behind and remove it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::files {

// ".quorvane-" then the process number and a random number, 8 hex digits each, joined by "-".
inline constexpr std::string_view kTemporaryStart = ".quorvane-";
inline constexpr std::size_t kTemporaryNameLength = kTemporaryStart.size() + 8 + 1 + 8;

// A fresh name for the process `process`. The random part comes from a generator seeded once
// per process: a seed from the system's random source costs far more than a name.
std::string temporaryName(std::uint32_t process);

// The process that made the temporary file `name`, or nothing for any other name.
std::optional<std::uint32_t> temporaryNameProcess(std::string_view name);

}  // namespace quorvane::files
