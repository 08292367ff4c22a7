#include "shell/win32/radio_group.hpp"

#include <commctrl.h>

#include <algorithm>

namespace quorvane::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 3;

int rowsFor(WPARAM key)
{
    switch (key) {
    case VK_UP:
    case VK_LEFT: return -1;
    case VK_DOWN:
    case VK_RIGHT: return 1;
    }
    return 0;
}

LRESULT CALLBACK radioProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR group)
{
    switch (message) {
    case WM_GETDLGCODE: return DefSubclassProc(button, message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (const int rows = rowsFor(wParam)) {
            reinterpret_cast<RadioGroup*>(group)->moveCheck(button, rows);
            return 0;
        }
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(button, radioProcedure, kSubclassId); break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace

void RadioGroup::add(HWND button)
{
    buttons_.push_back(button);
    SetWindowSubclass(button, radioProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

bool RadioGroup::holds(HWND button) const
{
    return std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end();
}

void RadioGroup::check(HWND button)
{
    for (HWND row : buttons_)
        SendMessageW(row, BM_SETCHECK, row == button ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioGroup::moveCheck(HWND from, int rows)
{
    const auto found = std::find(buttons_.begin(), buttons_.end(), from);
    if (found == buttons_.end())
        return;
    const auto count = static_cast<int>(buttons_.size());
    const int index = ((static_cast<int>(found - buttons_.begin()) + rows) % count + count) % count;
    HWND target = buttons_[static_cast<std::size_t>(index)];
    SetFocus(target);
    check(target);
}

}  // namespace quorvane::win32
