#pragma once
// What the Windows files share: the system's own wording of an error, as a failure.
#include <string>

namespace quorvane::cli {

// Throws std::runtime_error "WHAT: <system message>" for GetLastError(), read at the throw,
// before any clean-up on the way out can change it.
[[noreturn]] void failLastCall(const std::string& what);

}  // namespace quorvane::cli
