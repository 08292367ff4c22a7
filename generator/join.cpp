#include "generator/join.hpp"

namespace quorvane {

std::string join(std::span<const std::string_view> pieces)
{
    std::size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();

    std::string text;
    text.reserve(size);  // the only allocation: every append below fits
    for (std::string_view piece : pieces)
        text.append(piece);
    return text;
}

}  // namespace quorvane
