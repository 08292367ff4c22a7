#pragma once
// UTF-8 std::string on the program's side, UTF-16 on the Win32 side; these are the crossings.
#include <string>
#include <string_view>

namespace quorvane::win32 {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// What a single-line box keeps of a text put into it: the part before the first line break.
std::wstring_view singleLineOf(std::wstring_view text);

}  // namespace quorvane::win32
