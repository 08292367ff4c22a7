#include "generator/script_encoding.hpp"

#include <algorithm>
#include <cstdio>

#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "generator/script_read_error.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string byteName(unsigned char byte)
{
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(byte));
    return name;
}

// The offset of the first byte that is not part of a well-formed UTF-8 sequence, or npos.
std::size_t firstNonUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = utf8::decodeFirst(text.substr(at));
        if (!decoded)
            return at;
        at += decoded->length;
    }
    return std::string_view::npos;
}

// GBK that people type stays within GB2312's rows: lead 0xA1-0xF7 (0xAA-0xAF hold nothing),
// trail 0xA1-0xFE. UTF-8 read as GBK lands outside them almost at once, since its
// continuation bytes 0x80-0xA0 are no GB2312 byte. `gbk` has already decoded.
bool staysWithinGb2312(std::string_view gbk)
{
    for (std::size_t at = 0; at < gbk.size();) {
        const auto lead = static_cast<unsigned char>(gbk[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead == 0x80 || at + 1 == gbk.size())
            return false;
        const auto trail = static_cast<unsigned char>(gbk[at + 1]);
        if (lead < 0xA1 || lead > 0xF7 || (lead >= 0xAA && lead <= 0xAF) || trail < 0xA1 || trail > 0xFE)
            return false;
        at += 2;
    }
    return true;
}

// What a script for a Chinese game holds beyond ASCII: Chinese characters and punctuation. GBK
// bytes that happen to form UTF-8 decode to Latin, Greek or Cyrillic letters instead.
bool isChineseText(char32_t c)
{
    return c == 0x00B7 || (c >= 0x2010 && c <= 0x2027) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool readsAsChinese(std::string_view utf8)
{
    while (!utf8.empty()) {
        const auto decoded = utf8::decodeFirst(utf8);
        if (decoded->codePoint >= 0x80 && !isChineseText(decoded->codePoint))
            return false;
        utf8.remove_prefix(decoded->length);
    }
    return true;
}

}  // namespace

std::size_t lineAtOffset(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t at = 0; at < offset && at < text.size(); ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
            ++line;
    }
    return line;
}

DecodedScript decodeScriptBytes(std::string_view bytes)
{
    if (bytes.size() > kMaxScriptBytes)
        throw ScriptReadError(0, join({"the file holds more than ", std::to_string(kMaxScriptBytes),
                                       " bytes, far more than any fighter script"}));
    // Notepad's "Unicode"; every other character of it would otherwise pass for a NUL byte.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        throw ScriptReadError(0, "the file is UTF-16 text (it starts with a UTF-16 byte order mark); "
                                 "save it as GBK (ANSI) or UTF-8");
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        throw ScriptReadError(lineAtOffset(bytes, nul),
                              join({"line ", std::to_string(lineAtOffset(bytes, nul)),
                                    " holds a NUL byte, which no script text does: this is a binary file"}));

    if (bytes.starts_with(kByteOrderMark)) {
        const std::string_view text = bytes.substr(kByteOrderMark.size());
        if (const std::size_t bad = firstNonUtf8(text); bad != std::string_view::npos) {
            const std::size_t offset = bad + kByteOrderMark.size();
            const std::size_t line = lineAtOffset(bytes, offset);
            throw ScriptReadError(line, join({"line ", std::to_string(line), " is not UTF-8 text (byte ",
                                              byteName(static_cast<unsigned char>(bytes[offset])), " at offset ",
                                              std::to_string(offset),
                                              "), though the file starts with a UTF-8 byte order mark"}));
        }
        return {std::string(text), ScriptEncoding::Utf8WithBom};
    }

    if (utf8::isAscii(bytes))
        return {std::string(bytes), ScriptEncoding::Gbk};

    const bool validUtf8 = isValidUtf8(bytes);
    std::string fromGame;
    try {
        fromGame = fromGbk(bytes);
    } catch (const InvalidGbk& error) {
        if (validUtf8)
            return {std::string(bytes), ScriptEncoding::Utf8};
        const std::size_t offset = std::min(error.offset(), bytes.size() - 1);
        const std::size_t line = lineAtOffset(bytes, offset);
        throw ScriptReadError(line, join({"line ", std::to_string(line),
                                          " is neither GBK (code page 936) nor UTF-8 text (byte ",
                                          byteName(static_cast<unsigned char>(bytes[offset])), " at offset ",
                                          std::to_string(offset), ")"}));
    }
    if (validUtf8 && !staysWithinGb2312(bytes) && readsAsChinese(bytes))
        return {std::string(bytes), ScriptEncoding::Utf8};
    return {std::move(fromGame), ScriptEncoding::Gbk};
}

}  // namespace quorvane
