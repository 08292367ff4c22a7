#include "shell/win32/push_button.hpp"

#include "shell/win32/subclassing.hpp"

namespace quorvane::win32 {

namespace {

LRESULT pushButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    switch (message) {
    case WM_SETFOCUS:
        SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        break;
    case WM_KILLFOCUS:
        SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        break;
    }
    return callNextSubclass(button, message, wParam, lParam);
}

}  // namespace

void pressOnEnter(HWND button)
{
    addSubclass(button, pushButtonProcedure);
}

LRESULT focusedDefaultButton(HWND window)
{
    HWND focused = GetFocus();
    if (!focused || GetParent(focused) != window ||
        !(SendMessageW(focused, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        return 0;
    return MAKELRESULT(GetDlgCtrlID(focused), DC_HASDEFID);
}

}  // namespace quorvane::win32
