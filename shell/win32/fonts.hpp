#pragma once
#include <optional>
#include <string>

#include "shell/win32/handles.hpp"

namespace quorvane::win32 {

// "宋体" where the system has it, for every unit. Otherwise the faces the program carries (the
// ones the Qt program draws with): "Quorvane Interface" for the program's own texts (captions,
// the code lists, tooltips, menus), crisp from its 12-pixel strike with even Latin, and
// "Quorvane Field" for the field captions, whose ASCII is half as wide as a Chinese character
// (the captions are laid out for that). The carried faces hold only the program's own
// characters, so what a player types (the fields' and argument boxes' values, the code box, a
// message quoting them) shows in "WenQuanYi Zen Hei Mono", the whole face "Quorvane Field" was
// cut from, where it is installed. A program without those resources (a test) searches the
// installed fonts for simplified Chinese, and takes the system's message font as the last resort.
const std::wstring& interfaceFace();
const std::wstring& fieldFace();
const std::wstring& typedTextFace();

// Whether the faces quorvane.exe carries are in use.
bool usesEmbeddedFaces();

// The character height the layout was made for, in pixels at 96 DPI; 宋体's lines are as high.
inline constexpr int kCharacterHeight = 12;

// The fonts of the units: the faces above, kCharacterHeight at 96 DPI.
UniqueFont createInterfaceFont(UINT dpi);
UniqueFont createFieldFont(UINT dpi);
UniqueFont createTypedTextFont(UINT dpi);

// The system's fonts of captions, menus and message boxes; none when the system does not say.
std::optional<NONCLIENTMETRICSW> nonClientMetrics();

// How far apart the system sets the lines of a text in this font (an EDIT's line height).
int lineHeightOf(HFONT font);

}  // namespace quorvane::win32
