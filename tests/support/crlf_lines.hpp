#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::test {

// The lines of a text whose lines end in CR LF, without their breaks. Text after the last
// CR LF, if any, is a last line of its own; a lone CR or LF stays inside its line.
std::vector<std::string> crLfLines(std::string_view text);

}  // namespace quorvane::test
