#pragma once
#include <windows.h>

namespace quorvane::win32 {

// A single-line EDIT that never holds a line break: whatever is put into it (a paste, a
// WM_SETTEXT or EM_REPLACESEL from the program or from another program) keeps only what
// comes before the first line break, and typed CR or LF characters are dropped. The
// system's own control would take a CR LF or a U+2028 from the clipboard as it is.
void keepSingleLine(HWND box);

}  // namespace quorvane::win32
