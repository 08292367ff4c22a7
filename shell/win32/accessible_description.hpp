#pragma once
// A control's accessible description, by Dynamic Annotation: oleacc's property service gives
// the control's standard accessible object the description, so a screen reader says it
// after the control's name.
#include <windows.h>

#include <string_view>

namespace quorvane::win32 {

// An empty text takes the description away. False when the system has no property service.
bool setAccessibleDescription(HWND control, std::wstring_view text);

}  // namespace quorvane::win32
