#pragma once
#include <string>
#include <string_view>

namespace quorvane {

// The text with every line break as CR LF, the game's convention. Edit controls keep lines
// their own way (LF alone, or CR alone); CR LF pairs stay as they are.
std::string withCrLf(std::string_view text);

}  // namespace quorvane
