#pragma once
// UTF-8 std::string on the program's side, UTF-16 on the Win32 side; these are the crossings.
#include <windows.h>

#include <string>
#include <string_view>

#include "files/windows_text.hpp"

namespace quorvane::win32 {

// The crossings themselves are the files layer's, which the command line shares.
using files::toUtf8;
using files::toWide;

// A window's or control's text, whole.
std::wstring windowText(HWND window);

// What a single-line box keeps of a text put into it: the part before the first line break.
std::wstring_view singleLineOf(std::wstring_view text);

}  // namespace quorvane::win32
