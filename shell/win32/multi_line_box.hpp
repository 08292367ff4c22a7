#pragma once
#include <windows.h>

namespace quorvane::win32 {

// A multi-line EDIT that Tab and Shift+Tab leave for the next unit, as in the other boxes;
// Enter still starts a new line. The system's control keeps Tab for itself in a window that
// is not a dialog, and the focus would stay stuck in it. Esc goes to the window, as from any
// other unit (the control itself would close the window, unasked).
void letTabLeave(HWND box);

}  // namespace quorvane::win32
