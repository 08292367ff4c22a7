#pragma once
#include <windows.h>

#include <string_view>

namespace quorvane::win32 {

// The system's message box: MessageBoxW with its owner, icon, sound, words and access keys
// (是(Y), 否(N)). `type` as for MessageBoxW, its buttons MB_OK or MB_YESNOCANCEL; the pressed
// button's id.
int showMessageBox(HWND owner, std::wstring_view text, std::wstring_view title, UINT type);

}  // namespace quorvane::win32
