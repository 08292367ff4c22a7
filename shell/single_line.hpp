#pragma once
#include <string_view>

namespace quorvane {

// What a single-line box keeps of a text put into it (a paste, a drop, an input method): all
// that comes before the first line break, so a value never spills onto a second line of the
// script. A trailing line break, as copying from a web page or a chat often brings, vanishes.
std::string_view singleLineOf(std::string_view text);

}  // namespace quorvane
