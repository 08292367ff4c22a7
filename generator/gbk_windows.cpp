#include <windows.h>

#include <string>

#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

// Code page 936 through Windows' own converter, one character at a time, so that the first
// character it lacks can be named.
std::string toGbk(std::string_view utf8, std::string_view field)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto decoded = utf8::decodeFirst(utf8.substr(at));
        if (!decoded)
            throw InvalidUtf8(join({std::string(field), " is not valid UTF-8 at byte ", std::to_string(at)}));
        const std::string character(utf8.substr(at, decoded->length));
        if (decoded->codePoint < 0x80) {
            out += character;
        } else {
            wchar_t wide[2];
            int wideLength = 1;
            if (decoded->codePoint >= 0x10000) {
                const char32_t c = decoded->codePoint - 0x10000;
                wide[0] = static_cast<wchar_t>(0xD800 + (c >> 10));
                wide[1] = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
                wideLength = 2;
            } else {
                wide[0] = static_cast<wchar_t>(decoded->codePoint);
            }
            char bytes[8];
            BOOL usedDefault = FALSE;
            const int length = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide, wideLength, bytes, sizeof bytes,
                                                   nullptr, &usedDefault);
            const bool privateUse = decoded->codePoint >= 0xE000 && decoded->codePoint <= 0xF8FF;
            if (length <= 0 || usedDefault || privateUse)
                throw UnencodableCharacter(decoded->codePoint, character, std::string(field));
            out.append(bytes, static_cast<std::size_t>(length));
        }
        at += decoded->length;
    }
    return out;
}

}  // namespace quorvane
