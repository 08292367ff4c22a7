/*
 * Finds and rewrites line breaks in UTF-8 bytes. lineBreakLength alone decides what counts as a
 * break; firstLineBreak filters bytes through a table before asking it, and withCrLf asks it at
 * each position it copies from.
 */
#include "generator/line_breaks.hpp"

#include <array>

namespace quorvane {

namespace {

// The bytes a line break can start with: a value of any length is searched one table look-up
// a byte.
constexpr std::array<bool, 256> kMayStartLineBreak = [] {
    std::array<bool, 256> starts{};
    // Going through unsigned char keeps 0xC2 and 0xE2 valid as indices where char is signed.
    for (const unsigned char c : {'\r', '\n', '\v', '\f', '\xC2', '\xE2'})
        starts[c] = true;
    return starts;
}();

}  // namespace

std::size_t lineBreakLength(std::string_view text, std::size_t at)
{
    // An offset equal to the size gives 0; a larger one makes substr throw.
    const std::string_view rest = text.substr(at);
    if (rest.empty())
        return 0;
    switch (rest[0]) {
    case '\r': return rest.starts_with("\r\n") ? 2 : 1;
    case '\n':
    case '\v':
    case '\f': return 1;
    case '\xC2': return rest.starts_with("\u0085") ? 2 : 0;
    case '\xE2': return rest.starts_with("\u2028") || rest.starts_with("\u2029") ? 3 : 0;
    default: return 0;
    }
}

std::size_t firstLineBreak(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kMayStartLineBreak[static_cast<unsigned char>(text[i])] && lineBreakLength(text, i) != 0)
            return i;
    return std::string_view::npos;
}

std::string withCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = lineBreakLength(text, i)) {
            out += "\r\n";
            // Skipping the whole break turns CR LF into one pair, not two.
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace quorvane
