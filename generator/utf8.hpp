#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvane::utf8 {

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken from the input
};

// The well-formed UTF-8 sequence at the start of `text` (no overlongs, surrogates or values
// past U+10FFFF), or nothing.
std::optional<Decoded> decodeFirst(std::string_view text);

}  // namespace quorvane::utf8
