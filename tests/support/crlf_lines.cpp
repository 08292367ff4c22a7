/*
 * Splits by searching for the next CR LF from just past the last one, so "a\r\n\r\nb" gives "a",
 * "" and "b", and an empty text gives no lines.
 */
#include "tests/support/crlf_lines.hpp"

namespace quorvane::test {

std::vector<std::string> crLfLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace quorvane::test
