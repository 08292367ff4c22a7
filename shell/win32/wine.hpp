#pragma once
// The one check behind everything the program does only for Wine (the wine_*.cpp files).
#include <windows.h>

#include <string_view>

namespace quorvane::win32 {

// Whether the program runs under Wine, whose ntdll names its version.
bool runsUnderWine();

// Whether the program runs under Wine and the system's message and menu fonts cannot show the
// program's Chinese words: Wine links no Chinese font to them unless its prefix is set up for
// that, and then its message boxes, menus and file dialogs would show empty boxes. Always false
// on Windows, which links its system fonts to a Chinese font.
bool wineLacksChineseSystemFonts();

// Whether the font has a glyph of its own for every character of `text`.
bool fontShows(HFONT font, std::wstring_view text);

}  // namespace quorvane::win32
