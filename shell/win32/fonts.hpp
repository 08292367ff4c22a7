#pragma once
#include <string>

#include "shell/win32/handles.hpp"

namespace quorvane::win32 {

// "宋体" where the system has it, or WenQuanYi Zen Hei Sharp, whose 12-pixel strike is drawn
// crisp as 宋体's is. Otherwise an installed font for simplified Chinese, one
// whose ASCII is half as wide as a Chinese character where there is such a font (the field
// captions are laid out for that), and the system's message font as the last resort, which
// Windows links to a Chinese font. Under Wine no font is linked: without the search a
// caption would show empty boxes.
const std::wstring& interfaceFace();

// The font of every unit: the face above, 12 pixels of character height at 96 DPI.
UniqueFont createInterfaceFont(UINT dpi);

}  // namespace quorvane::win32
