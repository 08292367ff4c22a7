#include <algorithm>
#include <cstdio>

#include "generator/gbk.hpp"
#include "generator/gbk_converter.hpp"
#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the UTF-8 text holds a character of the private use area. UTF-8 gives every one of
// them the lead byte 0xEE or 0xEF, so most texts are settled by that byte alone.
bool holdsPrivateUse(std::string_view utf8)
{
    for (std::size_t at = 0; (at = utf8.find_first_of("\xEE\xEF", at)) != std::string_view::npos; ++at)
        if (const auto decoded = utf8::decodeFirst(utf8.substr(at)); decoded && isPrivateUse(decoded->codePoint))
            return true;
    return false;
}

// One character at a time, each checked to come back unchanged, so that the first fault is
// named: broken UTF-8 at its byte, or the character GBK cannot hold.
std::string toGbkCharacterByCharacter(std::string_view utf8, std::string_view field)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto decoded = utf8::decodeFirst(utf8.substr(at));
        if (!decoded)
            throw InvalidUtf8(join({field, " is not valid UTF-8 at byte ", std::to_string(at)}));
        const std::string_view character = utf8.substr(at, decoded->length);
        at += decoded->length;
        if (decoded->codePoint < 0x80) {
            out += character;
            continue;
        }
        const auto bytes = isPrivateUse(decoded->codePoint) ? std::nullopt : detail::systemToGbk(character);
        if (!bytes || bytes->empty() || detail::systemFromGbk(*bytes) != character)
            throw UnencodableCharacter(decoded->codePoint, std::string(character), std::string(field));
        out += *bytes;
    }
    return out;
}

// The length of the GBK character that starts at gbk[at]: one byte below 0x81 (ASCII, and 0x80
// for the euro sign), two from a lead byte 0x81–0xFE on; 0 where no character can start.
std::size_t gbkCharacterLength(std::string_view gbk, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(gbk[at]);
    if (lead <= 0x80)
        return 1;
    if (lead == 0xFF || at + 1 == gbk.size())
        return 0;
    return 2;
}

std::string fromGbkCharacterByCharacter(std::string_view gbk)
{
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t at = 0; at < gbk.size();) {
        const std::size_t length = gbkCharacterLength(gbk, at);
        const std::string_view bytes = gbk.substr(at, length);
        const auto character = length == 0 ? std::nullopt : detail::systemFromGbk(bytes);
        const auto decoded = character ? utf8::decodeFirst(*character) : std::nullopt;
        if (!decoded || decoded->length != character->size() || isPrivateUse(decoded->codePoint) ||
            detail::systemToGbk(*character) != bytes)
            throw InvalidGbk(at);
        out += *character;
        at += length;
    }
    return out;
}

}  // namespace

bool isPrivateUse(char32_t codePoint)
{
    return codePoint >= 0xE000 && codePoint <= 0xF8FF;
}

std::string codePointName(char32_t codePoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

UnencodableCharacter::UnencodableCharacter(char32_t codePoint, std::string character, std::string field)
    : std::runtime_error(join({codePointName(codePoint), " (", character, ") in ", field,
                               " has no GBK (code page 936) encoding"})),
      codePoint_(codePoint),
      character_(std::move(character)),
      field_(std::move(field))
{
}

InvalidGbk::InvalidGbk(std::size_t offset)
    : std::runtime_error(join({"not GBK (code page 936) text at byte ", std::to_string(offset)})), offset_(offset)
{
}

bool isValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const auto decoded = utf8::decodeFirst(text);
        if (!decoded)
            return false;
        text.remove_prefix(decoded->length);
    }
    return true;
}

// The whole text through the system's converter first, and back again to check it; only a
// text that does not come back unchanged is walked character by character to name the fault.
std::string toGbk(std::string_view utf8, std::string_view field)
{
    if (isAscii(utf8))  // the same bytes in both
        return std::string(utf8);
    if (!holdsPrivateUse(utf8))
        if (auto gbk = detail::systemToGbk(utf8); gbk && detail::systemFromGbk(*gbk) == utf8)
            return std::move(*gbk);
    return toGbkCharacterByCharacter(utf8, field);
}

std::string fromGbk(std::string_view gbk)
{
    if (isAscii(gbk))
        return std::string(gbk);
    if (auto utf8 = detail::systemFromGbk(gbk); utf8 && !holdsPrivateUse(*utf8) && detail::systemToGbk(*utf8) == gbk)
        return std::move(*utf8);
    return fromGbkCharacterByCharacter(gbk);
}

}  // namespace quorvane
