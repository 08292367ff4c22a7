#include "shell/win32/multi_line_box.hpp"

#include "shell/win32/window_layers.hpp"

namespace quorvane::win32 {

namespace {

LRESULT multiLineProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    if (message == WM_GETDLGCODE) {
        LRESULT code = callLayerBelow(box, message, wParam, lParam);
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_TAB)
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        return code;
    }
    return callLayerBelow(box, message, wParam, lParam);
}

}  // namespace

void letTabLeave(HWND box)
{
    addWindowLayer(box, multiLineProcedure);
}

}  // namespace quorvane::win32
