#pragma once
// The recovery files a window keeps, as the recovery tests of both windows look at them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::test {

// The bytes of each recovery file in `folder`, in no particular order.
std::vector<std::string> recoveryFiles(const std::filesystem::path& folder);

// Waits for the recovery files the moment after typing brings; true once `folder` holds
// `count` of them, false when it does not within a generous while.
bool awaitRecoveryFiles(const std::filesystem::path& folder, std::size_t count);

// Whether recovery bytes hold `name` as the fighter's name (AI姓名).
bool holdsName(const std::string& recovery, const std::string& name);

}  // namespace quorvane::test
