#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

// Every text the program makes is one join: measure all pieces, allocate once, copy them in order.
std::string join(std::span<const std::string_view> pieces);

inline std::string join(std::initializer_list<std::string_view> pieces)
{
    return join(std::span(pieces.begin(), pieces.size()));
}

}  // namespace quorvane
