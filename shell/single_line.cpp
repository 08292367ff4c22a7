/*
 * Keeps the part of a text before its first line break, as a view into the caller's characters.
 */
#include "shell/single_line.hpp"

#include "generator/line_breaks.hpp"

namespace quorvane {

std::string_view singleLineOf(std::string_view text)
{
    return text.substr(0, firstLineBreak(text));
}

}  // namespace quorvane
