#pragma once
#include <optional>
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

// The character height the layout was made for, in pixels at 96 DPI; 宋体's lines are as high.
inline constexpr int kCharacterHeight = 12;

// The font of every unit: the face above, kCharacterHeight at 96 DPI.
UniqueFont createInterfaceFont(UINT dpi);

// The system's fonts of captions, menus and message boxes; none when the system does not say.
std::optional<NONCLIENTMETRICSW> nonClientMetrics();

// How far apart the system sets the lines of a text in this font (an EDIT's line height).
int lineHeightOf(HFONT font);

}  // namespace quorvane::win32
