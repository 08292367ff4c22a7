#pragma once
// Procedures of the program's own in front of a control's or a window's procedure, as
// comctl32's SetWindowSubclass puts them, but kept in the process: comctl32 looks its layers
// up in a window property on every message, and under Wine every property read is a round
// trip to the server, some twenty of them for each control's first paint.
#include <windows.h>

namespace quorvane::win32 {

// Gets the window's messages with the data it was added with; passes them on with
// callLayerBelow.
using WindowLayer = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data);

// In front of the layers added before. The layers go when the window is destroyed.
void addWindowLayer(HWND window, WindowLayer layer, DWORD_PTR data = 0);

// From inside a layer: what the window does with the message without that layer.
LRESULT callLayerBelow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quorvane::win32
