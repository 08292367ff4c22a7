/*
 * Finds a window's DPI and its outer size, using the per-monitor functions where user32 has them
 * and the older system-wide ones otherwise. Each lookup runs once and its result, null included,
 * is kept.
 */
#include "shell/win32/dpi.hpp"

#include "shell/win32/handles.hpp"
#include "shell/win32/delay_loaded_library.hpp"

namespace quorvane::win32 {

namespace {

HMODULE user32()
{
    return GetModuleHandleW(L"user32.dll");
}

using GetDpiForWindowFunction = UINT WINAPI(HWND);
using AdjustWindowRectExForDpiFunction = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

UINT dpiOf(HWND window)
{
    static const auto getDpiForWindow = procedureOf<GetDpiForWindowFunction>(user32(), "GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    // Reached for a null window, a missing function or a DPI of zero.
    const int dpi = GetDeviceCaps(ScreenDc().get(), LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : kLayoutDpi;
}

SIZE outerSizeFor(DWORD style, DWORD exStyle, SIZE client, UINT dpi)
{
    static const auto adjustForDpi =
        procedureOf<AdjustWindowRectExForDpiFunction>(user32(), "AdjustWindowRectExForDpi");
    // The frame grows outwards from the client area: 800 wide with borders of 8 becomes -8 to 808,
    // so the width is 816.
    RECT frame{0, 0, client.cx, client.cy};
    if (adjustForDpi)
        adjustForDpi(&frame, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace quorvane::win32
