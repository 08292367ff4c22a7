#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// The length in bytes of the line break that starts at `text[at]`, or 0. Line breaks are those
// Unicode makes mandatory: CR LF, CR, LF, VT, FF, NEL (U+0085), LINE SEPARATOR (U+2028) and
// PARAGRAPH SEPARATOR (U+2029), in UTF-8.
std::size_t lineBreakLength(std::string_view text, std::size_t at);

// The text with every line break as CR LF, the game's convention. Edit controls keep lines
// their own way (LF alone, CR alone, U+2028 for a soft break); CR LF pairs stay as they are.
std::string withCrLf(std::string_view text);

}  // namespace quorvane
