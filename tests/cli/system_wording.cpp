/*
 * On Windows, turns a system error number into FormatMessageW's UTF-16 sentence, trims its closing
 * marks and converts the rest to UTF-8; elsewhere it compiles to an empty namespace.
 */
#include "system_wording.hpp"

namespace quorvane::test {

#ifdef _WIN32
std::string systemWording(unsigned long error)
{
    wchar_t text[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  512, nullptr);
    // Without the sentence's full stop, English or Chinese.
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' || text[length - 1] == L'.' ||
                          text[length - 1] == L'\x3002'))
        --length;
    char utf8[2048];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8, sizeof utf8, nullptr, nullptr);
    // A failed conversion gives size 0, and so an empty string.
    return std::string(utf8, static_cast<std::size_t>(size > 0 ? size : 0));
}
#endif

}  // namespace quorvane::test
