#pragma once
#include <windows.h>

#include <string>

namespace quorvane::win32 {

// A single-line EDIT that never holds a line break: whatever is put into it (a paste, a
// WM_SETTEXT or EM_REPLACESEL from the program or from another program) keeps only what
// comes before the first line break, and typed CR or LF characters are dropped. The
// system's own control would take a CR LF or a U+2028 from the clipboard as it is.
void keepSingleLine(HWND box);

// The box of a unit whose values are codes (code_hints.hpp) shows the name behind the code it
// holds in grey at its right end, inside a right margin that keeps the typed text clear of it
// (elided to the room the longest code leaves, or not drawn when none of it would show), and
// gives it whole as its accessible description. Its tip is the window's to give.
void showCodeHints(HWND box, std::string unit);
// Looks the box's value up again, as after EN_CHANGE; true when the name changed.
bool updateCodeHint(HWND box);
// The whole name behind the box's value; empty when the value is no code.
std::wstring codeHintOf(HWND box);
// The name as drawn, elided to the room; empty when none is drawn.
std::wstring drawnCodeHintOf(HWND box);
// Where the name is drawn in the box's client area; empty when none is drawn.
RECT codeHintRect(HWND box);

}  // namespace quorvane::win32
