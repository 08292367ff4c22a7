#pragma once
// Subclassing: procedures of the program's own in front of a control's or a window's
// procedure, with the calls of comctl32's SetWindowSubclass and DefSubclassProc. The chain is
// kept here rather than by comctl32, which looks it up in a window property on every message:
// under Wine every property read is a round trip to the server, many of them for each
// control's first paint.
#include <windows.h>

namespace quorvane::win32 {

// Gets the window's messages with the data it was added with; passes them on with
// callNextSubclass.
using SubclassProcedure = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data);

// In front of the subclasses added before. They go when the window is destroyed.
void addSubclass(HWND window, SubclassProcedure procedure, DWORD_PTR data = 0);

// From inside a subclass: what the window does with the message without that subclass.
LRESULT callNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quorvane::win32
