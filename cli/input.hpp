#pragma once
// What the command line says of a file it could not read.
#include <string>
#include <string_view>

#include "files/file_results.hpp"

namespace quorvane::cli {

// "PATH is not a regular file" for a device, a pipe or a socket, else "cannot read PATH:
// REASON", the reason in the system's words or "it is a folder".
std::string readFailure(std::string_view path, const files::FileRead& read);

}  // namespace quorvane::cli
