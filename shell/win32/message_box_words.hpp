#pragma once
#include <windows.h>

#include <string>

namespace quorvane::win32 {

// What the system's own message boxes call the button with this id (IDOK, IDCANCEL, IDYES,
// IDNO), in the user's language and with its access key: user32's MB_GetString on Windows;
// under Wine, which has no such export, the caption in user32's own message box template.
// The program's words where the system has neither.
std::wstring systemButtonWord(int id);

}  // namespace quorvane::win32
