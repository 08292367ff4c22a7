#include "shell/win32/multi_line_box.hpp"

#include <commctrl.h>

namespace quorvane::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 2;

LRESULT CALLBACK multiLineProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETDLGCODE) {
        LRESULT code = DefSubclassProc(box, message, wParam, lParam);
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_TAB)
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        return code;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(box, multiLineProcedure, kSubclassId);
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void letTabLeave(HWND box)
{
    SetWindowSubclass(box, multiLineProcedure, kSubclassId, 0);
}

}  // namespace quorvane::win32
