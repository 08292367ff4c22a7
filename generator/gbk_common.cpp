#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "generator/gbk.hpp"
#include "generator/gbk_converter.hpp"
#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

namespace {

// Whether the eight bytes at text[at] are all there and all ASCII: long runs of ASCII are
// taken a word at a time.
bool eightAsciiAt(std::string_view text, std::size_t at)
{
    std::uint64_t word;
    if (at + 8 > text.size())
        return false;
    std::memcpy(&word, text.data() + at, 8);
    return (word & 0x8080808080808080u) == 0;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the UTF-8 text holds a character of the private use area. UTF-8 gives every one of
// them the lead byte 0xEE or 0xEF, so most texts are settled by that byte alone.
bool holdsPrivateUse(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size(); ++at)
        if ((static_cast<unsigned char>(utf8[at]) & 0xFE) == 0xEE)
            if (const auto decoded = utf8::decodeFirst(utf8.substr(at)); decoded && isPrivateUse(decoded->codePoint))
                return true;
    return false;
}

// One character's GBK bytes as the system's converter gives them, checked to come back
// unchanged, packed as (length << 16 | bytes); kRefused where they do not or the character is
// private use. 0 is "not asked yet".
constexpr std::uint32_t kRefused = 0xFFFFFFFF;

std::uint32_t askConverter(char32_t codePoint, std::string_view character)
{
    if (isPrivateUse(codePoint))
        return kRefused;
    const auto bytes = detail::systemToGbk(character);
    if (!bytes || bytes->empty() || bytes->size() > 2 || detail::systemFromGbk(*bytes) != character)
        return kRefused;
    std::uint32_t packed = 0;
    for (const char byte : *bytes)
        packed = packed << 8 | static_cast<unsigned char>(byte);
    return static_cast<std::uint32_t>(bytes->size()) << 16 | packed;
}

struct Free {
    void operator()(void* memory) const { std::free(memory); }
};

// Each thread asks the converter once per character of the Basic Multilingual Plane (where
// every GBK character lies) and remembers the answer, so a long text costs a table look-up
// per character. calloc leaves the pages untouched until a character in them is asked for.
std::uint32_t* rememberedAnswers()
{
    thread_local const std::unique_ptr<std::uint32_t, Free> answers(
        static_cast<std::uint32_t*>(std::calloc(0x10000, sizeof(std::uint32_t))));
    return answers.get();
}

std::uint32_t encodingOf(std::uint32_t* answers, char32_t codePoint, std::string_view character)
{
    std::uint32_t* answer = codePoint < 0x10000 && answers != nullptr ? answers + codePoint : nullptr;
    if (answer != nullptr && *answer != 0)
        return *answer;
    const std::uint32_t asked = askConverter(codePoint, character);
    if (answer != nullptr)
        *answer = asked;
    return asked;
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

// The same rules as utf8::decodeFirst without building the code point: quorvane-cli checks
// every argument with it before anything else, so it runs over every byte the user gives.
bool isValidUtf8(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continues = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const unsigned lead = byte(at);
        if (lead < 0x80) {
            at += eightAsciiAt(text, at) ? 8 : 1;
        } else if (lead < 0xC2) {  // a continuation byte, or the start of an overlong two-byte form
            return false;
        } else if (lead < 0xE0) {
            if (size - at < 2 || !continues(at + 1))
                return false;
            at += 2;
        } else if (lead < 0xF0) {
            // After 0xE0 below 0xA0 is overlong; after 0xED from 0xA0 on is a surrogate.
            if (size - at < 3 || !continues(at + 1) || !continues(at + 2) || (lead == 0xE0 && byte(at + 1) < 0xA0) ||
                (lead == 0xED && byte(at + 1) >= 0xA0))
                return false;
            at += 3;
        } else if (lead < 0xF5) {
            // After 0xF0 below 0x90 is overlong; after 0xF4 from 0x90 on is past U+10FFFF.
            if (size - at < 4 || !continues(at + 1) || !continues(at + 2) || !continues(at + 3) ||
                (lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) >= 0x90))
                return false;
            at += 4;
        } else {
            return false;
        }
    }
    return true;
}

// Character by character, in order, so that the first fault is the one named: broken UTF-8
// at its byte, or the character GBK cannot hold.
std::string toGbk(std::string_view utf8, std::string_view field)
{
    // GBK never takes more bytes than UTF-8 for the same character: 1 for ASCII, 2 (the euro
    // sign: 1) for the rest.
    std::string out(utf8.size(), '\0');
    char* to = out.data();
    std::uint32_t* const answers = rememberedAnswers();
    for (std::size_t at = 0; at < utf8.size();) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {  // ASCII: the same bytes in both
            const std::size_t run = eightAsciiAt(utf8, at) ? 8 : 1;
            std::memcpy(to, utf8.data() + at, run);
            to += run;
            at += run;
            continue;
        }
        const auto decoded = utf8::decodeFirst(utf8.substr(at));
        if (!decoded)
            throw InvalidUtf8(join({field, " is not valid UTF-8 at byte ", std::to_string(at)}));
        const std::string_view character = utf8.substr(at, decoded->length);
        const std::uint32_t bytes = encodingOf(answers, decoded->codePoint, character);
        if (bytes == kRefused)
            throw UnencodableCharacter(decoded->codePoint, std::string(character), std::string(field));
        if (bytes >> 16 == 2)
            *to++ = static_cast<char>(bytes >> 8);
        *to++ = static_cast<char>(bytes);
        at += decoded->length;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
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
