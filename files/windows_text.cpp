/*
 * Converts between UTF-8 and UTF-16 by calling the system twice, once for the length and once to
 * fill a string of that size. Error texts are fetched as UTF-16, trimmed and returned through
 * toUtf8().
 */
#include "files/windows_text.hpp"

#include <windows.h>

#include <memory>

namespace quorvane::files {

std::wstring toWide(std::string_view utf8)
{
    // The conversion call rejects a zero length, so empty input returns early.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    // A failed measurement gives length 0 and so an empty result.
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string toUtf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string systemMessage(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The system allocated the text, so LocalFree must release it, on either return.
    const std::unique_ptr<wchar_t, decltype(&::LocalFree)> owned(text, &::LocalFree);
    std::wstring_view message(text, text ? length : 0);
    // Trims from the end, so "Access is denied.\r\n" becomes "Access is denied"; 0x3002 is the
    // Chinese and Japanese full stop.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ' ||
                                message.back() == L'.' || message.back() == L'\x3002'))
        message.remove_suffix(1);
    if (message.empty())
        return "system error " + std::to_string(code);
    return toUtf8(message);
}

}  // namespace quorvane::files
