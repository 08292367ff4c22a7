#include "generator/line_breaks.hpp"

namespace quorvane {

std::size_t lineBreakLength(std::string_view text, std::size_t at)
{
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

std::string withCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = lineBreakLength(text, i)) {
            out += "\r\n";
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace quorvane
