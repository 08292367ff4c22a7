#include "bench/startup/win32/quit_after_first_paint.hpp"

namespace quorvane::bench {

namespace {

// A hook procedure has no context of its own; the window's original procedure travels in a
// window property instead.
constexpr wchar_t kOriginalProc[] = L"quorvane.bench.original-proc";

LRESULT CALLBACK watchPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProc));
    const LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
    if (message == WM_PAINT) {
        // The controls still have their own WM_PAINT pending; let them draw before leaving.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        ExitProcess(0);
    }
    return result;
}

LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        const bool topLevel = (create.style & WS_CHILD) == 0;
        if (topLevel && (create.style & WS_CAPTION) == WS_CAPTION) {
            const LONG_PTR original = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watchPaint));
            SetPropW(window, kOriginalProc, reinterpret_cast<HANDLE>(original));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void quitAfterFirstPaint()
{
    SetWindowsHookExW(WH_CBT, &watchCreation, nullptr, GetCurrentThreadId());
}

}  // namespace quorvane::bench
