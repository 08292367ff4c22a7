#pragma once
// What the Windows files share: UTF-16 text for the wide API, the system's own wording of an
// error, and an owner for handles.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

namespace quorvane::cli {

// Text made by this program or the system, so always UTF-8 or UTF-16.
std::wstring widen(std::string_view utf8);

// The system's own wording of `code`, in the user's language, without its closing full stop.
std::string systemMessage(DWORD code);

// Throws std::runtime_error "WHAT: <system message>" for GetLastError(), read at the throw,
// before any clean-up on the way out can change it.
[[noreturn]] void failLastCall(const std::string& what);

struct CloseHandleDeleter {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, CloseHandleDeleter>;

// Owns what CreateFileW returned; empty for INVALID_HANDLE_VALUE.
Handle own(HANDLE handle);

}  // namespace quorvane::cli
