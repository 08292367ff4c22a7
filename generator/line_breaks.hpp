#pragma once
// The one set of line breaks of this program. The script's writer refuses a value that holds
// one, the single-line boxes keep only what comes before the first, the code box saves each
// as CR LF, and the reader ends a line at each: so a value that goes in comes back whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// The length in bytes of the line break that starts at `text[at]`, or 0. Line breaks are those
// Unicode makes mandatory: CR LF, CR, LF, VT, FF, NEL (U+0085), LINE SEPARATOR (U+2028) and
// PARAGRAPH SEPARATOR (U+2029), in UTF-8.
std::size_t lineBreakLength(std::string_view text, std::size_t at);

// The offset of the first line break in the UTF-8 `text`, or npos.
std::size_t firstLineBreak(std::string_view text);

// The text with every line break as CR LF, the game's convention. Edit controls keep lines
// their own way (LF alone, CR alone, U+2028 for a soft break); CR LF pairs stay as they are.
std::string withCrLf(std::string_view text);

}  // namespace quorvane
