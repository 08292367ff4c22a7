#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::utf8 {

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken from the input
};

// The well-formed UTF-8 sequence at the start of `text` (no overlongs, surrogates or values
// past U+10FFFF), or nothing. Inline: the converters call it once per character.
inline std::optional<Decoded> decodeFirst(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto byte = [&](std::size_t i) -> char32_t { return static_cast<unsigned char>(text[i]); };
    const auto continues = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    const char32_t lead = byte(0);
    if (lead < 0x80)
        return Decoded{lead, 1};
    if (lead < 0xC2)  // a continuation byte, or the start of an overlong two-byte form
        return std::nullopt;
    if (lead < 0xE0) {
        if (text.size() < 2 || !continues(1))
            return std::nullopt;
        return Decoded{(lead & 0x1F) << 6 | (byte(1) & 0x3F), 2};
    }
    if (lead < 0xF0) {
        if (text.size() < 3 || !continues(1) || !continues(2))
            return std::nullopt;
        const char32_t codePoint = (lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        if (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return std::nullopt;
        return Decoded{codePoint, 3};
    }
    if (lead < 0xF5) {
        if (text.size() < 4 || !continues(1) || !continues(2) || !continues(3))
            return std::nullopt;
        const char32_t codePoint =
            (lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
        if (codePoint < 0x10000 || codePoint > 0x10FFFF)
            return std::nullopt;
        return Decoded{codePoint, 4};
    }
    return std::nullopt;
}

// ASCII is the same bytes in UTF-8 and in GBK.
inline bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// At most `limit` characters of `text`, with "…" where it was cut: a value quoted in a message.
inline std::string shortened(std::string_view text, std::size_t limit)
{
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size(); ++count) {
        if (count == limit)
            return std::string(text.substr(0, at)) + "…";
        const auto decoded = decodeFirst(text.substr(at));
        at += decoded ? decoded->length : 1;
    }
    return std::string(text);
}

}  // namespace quorvane::utf8
