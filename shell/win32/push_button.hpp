#pragma once
#include <windows.h>

namespace quorvane::win32 {

// A push button that Enter presses while it has the focus, as Space does: the focused button is
// the window's default push button (drawn with the heavier frame), and the dialog manager
// presses the default push button on Enter. The program's windows are no dialogs and have no
// default button of their own, so with the focus elsewhere Enter presses nothing.
void pressOnEnter(HWND button);

// The window's answer to DM_GETDEFID: the focused push button of `window`, if one is.
LRESULT focusedDefaultButton(HWND window);

}  // namespace quorvane::win32
