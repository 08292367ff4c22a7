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

namespace {

// The length of the code page 936 character at the start of `bytes`, and its UTF-16, or 0.
int decodeOne(std::string_view bytes, wchar_t& wide)
{
    const int length = static_cast<unsigned char>(bytes[0]) >= 0x81 && bytes.size() > 1 &&
                               IsDBCSLeadByteEx(936, static_cast<BYTE>(bytes[0]))
                           ? 2
                           : 1;
    if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), length, &wide, 1) != 1)
        return 0;
    if (wide >= 0xE000 && wide <= 0xF8FF)  // GBK's user-defined areas, which toGbk refuses
        return 0;
    // Windows decodes a byte it has no character for to U+F8F5 or to its own default; the
    // encoder has the last word on whether the character belongs to the code page.
    char back[2];
    BOOL usedDefault = FALSE;
    const int backLength =
        WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &wide, 1, back, sizeof back, nullptr, &usedDefault);
    if (usedDefault || backLength != length || std::string_view(back, static_cast<std::size_t>(length)) !=
                                                   bytes.substr(0, static_cast<std::size_t>(length)))
        return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::string fromGbk(std::string_view gbk)
{
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t at = 0; at < gbk.size();) {
        if (static_cast<unsigned char>(gbk[at]) < 0x80) {
            out += gbk[at++];
            continue;
        }
        wchar_t wide = 0;
        const int length = decodeOne(gbk.substr(at), wide);
        if (length == 0)
            throw InvalidGbk(at);
        appendUtf8(out, wide);
        at += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace quorvane
