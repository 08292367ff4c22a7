#include <windows.h>

#include <climits>

#include "generator/gbk_converter.hpp"

namespace quorvane::detail {

namespace {

constexpr UINT kGbk = 936;

std::optional<std::wstring> toWide(UINT codePage, std::string_view text)
{
    if (text.empty())
        return std::wstring();
    if (text.size() > INT_MAX)
        return std::nullopt;
    const int inLength = static_cast<int>(text.size());
    // Every character takes at least one byte and at most two UTF-16 units per byte it takes.
    std::wstring wide(text.size(), L'\0');
    const int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), inLength, wide.data(), inLength);
    if (length <= 0)
        return std::nullopt;
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

// WC_NO_BEST_FIT_CHARS and usedDefault: a character the code page lacks is a refusal, never
// a look-alike or '?'. CP_UTF8 takes neither, and refuses lone surrogates instead.
std::optional<std::string> fromWide(UINT codePage, std::wstring_view wide)
{
    if (wide.empty())
        return std::string();
    if (wide.size() > INT_MAX / 3)
        return std::nullopt;
    const int inLength = static_cast<int>(wide.size());
    std::string out(wide.size() * 3, '\0');  // UTF-8: at most 3 bytes per UTF-16 unit
    BOOL usedDefault = FALSE;
    const bool utf8 = codePage == CP_UTF8;
    const int length = WideCharToMultiByte(codePage, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide.data(),
                                           inLength, out.data(), static_cast<int>(out.size()), nullptr,
                                           utf8 ? nullptr : &usedDefault);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

}  // namespace

std::optional<std::string> systemToGbk(std::string_view utf8)
{
    const auto wide = toWide(CP_UTF8, utf8);
    return wide ? fromWide(kGbk, *wide) : std::nullopt;
}

std::optional<std::string> systemFromGbk(std::string_view gbk)
{
    const auto wide = toWide(kGbk, gbk);
    return wide ? fromWide(CP_UTF8, *wide) : std::nullopt;
}

}  // namespace quorvane::detail
