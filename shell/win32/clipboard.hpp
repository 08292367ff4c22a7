#pragma once
// The system clipboard as Unicode text. Another program may hold it open for a moment (a
// clipboard manager reading what was just copied), so opening is retried for about half a
// second before giving up.
#include <windows.h>

#include <string>
#include <string_view>

namespace quorvane::win32 {

// False when the clipboard could not be opened or did not take the text.
bool putOnClipboard(HWND owner, std::wstring_view text);

// The clipboard's text; empty when it holds none or cannot be opened.
std::wstring textOnClipboard(HWND owner);

}  // namespace quorvane::win32
