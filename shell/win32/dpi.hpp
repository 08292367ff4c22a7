#pragma once
// Pixels of the definitions (96 DPI) to the pixels of a window's monitor. The per-monitor
// functions came after Windows 7, so they are looked up when the program runs.
#include <windows.h>

namespace quorvane::win32 {

inline constexpr UINT kLayoutDpi = 96;

inline int scaled(int pixels, UINT dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kLayoutDpi));
}

// The DPI the window is drawn at: its monitor's under per-monitor awareness, otherwise the
// system's.
UINT dpiOf(HWND window);

// The system's metrics, given at the system's DPI, at `dpi`.
inline int fromSystemDpi(int pixels, UINT dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(dpiOf(nullptr)));
}

// The outer size of a window with this style whose client area is `client`, at `dpi`.
SIZE outerSizeFor(DWORD style, DWORD exStyle, SIZE client, UINT dpi);

}  // namespace quorvane::win32
