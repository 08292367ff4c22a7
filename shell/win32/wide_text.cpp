#include "shell/win32/wide_text.hpp"

#include <windows.h>

#include "shell/single_line.hpp"

namespace quorvane::win32 {

std::wstring toWide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string toUtf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    std::string utf8(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::wstring_view singleLineOf(std::wstring_view text)
{
    // The rule lives with the program's text, UTF-8; cut the UTF-16 text where it cuts.
    const std::string utf8 = toUtf8(text);
    const std::string_view kept = quorvane::singleLineOf(utf8);
    if (kept.size() == utf8.size())
        return text;
    const int keptUnits = MultiByteToWideChar(CP_UTF8, 0, kept.data(), static_cast<int>(kept.size()), nullptr, 0);
    return text.substr(0, static_cast<std::size_t>(keptUnits));
}

}  // namespace quorvane::win32
