#pragma once
// Spaces and tabs, the blanks a script's line, a box's value and a table's cell may have around
// what they hold.
#include <string_view>

namespace quorvane {

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// `text` without the blanks at either end.
inline std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace quorvane
