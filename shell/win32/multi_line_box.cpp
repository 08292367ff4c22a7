/*
 * Subclasses a multi-line box to change its answer to WM_GETDLGCODE, by which dialog navigation
 * decides who gets a key.
 */
#include "shell/win32/multi_line_box.hpp"

#include "shell/win32/subclassing.hpp"

namespace quorvane::win32 {

namespace {

LRESULT multiLineProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    if (message == WM_GETDLGCODE) {
        LRESULT code = callNextSubclass(box, message, wParam, lParam);
        // Null when the question is about no particular key; the control's own answer then stands,
        // as it does for Enter.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && (key->wParam == VK_TAB || key->wParam == VK_ESCAPE))
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        return code;
    }
    return callNextSubclass(box, message, wParam, lParam);
}

}  // namespace

void letTabLeave(HWND box)
{
    addSubclass(box, multiLineProcedure);
}

}  // namespace quorvane::win32
