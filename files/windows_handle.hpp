#pragma once
// An owner for what CreateFileW returns.
#include <windows.h>

#include <memory>

namespace quorvane::files {

struct CloseHandleDeleter {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, CloseHandleDeleter>;

// Empty for INVALID_HANDLE_VALUE.
inline Handle own(HANDLE handle)
{
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace quorvane::files
