#include "shell/single_line.hpp"

#include "generator/line_breaks.hpp"

namespace quorvane {

std::string_view singleLineOf(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lineBreakLength(text, i) != 0)
            return text.substr(0, i);
    return text;
}

}  // namespace quorvane
