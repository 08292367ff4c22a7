#pragma once
#include <optional>
#include <string_view>

#include "shell/win32/handles.hpp"

namespace quorvane::win32 {

// Every unit's face: 宋体, which every Windows since 7 has (SimSun is in the base system, also on
// Windows in other languages). Where it is missing, the system's font mapper picks another face.
inline constexpr std::wstring_view kUnitFace = L"\u5b8b\u4f53";

// The character height the layout was made for, in pixels at 96 DPI; 宋体's lines are as high.
inline constexpr int kCharacterHeight = 12;

// The font of the units: kUnitFace, kCharacterHeight at 96 DPI.
UniqueFont createUnitFont(UINT dpi);

// The system's fonts of captions, menus and message boxes; none when the system does not say.
std::optional<NONCLIENTMETRICSW> nonClientMetrics();

// How far apart the system sets the lines of a text in this font (an EDIT's line height).
int lineHeightOf(HFONT font);

}  // namespace quorvane::win32
