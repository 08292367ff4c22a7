/*
 * Keeps the check and the focus together in a row of buttons. Each added button is subclassed with
 * a pointer to its group; an arrow key reaching the button becomes a step of -1 or 1, and
 * moveCheck turns that into the button to focus and check.
 */
#include "shell/win32/radio_group.hpp"

#include <algorithm>

#include "shell/win32/subclassing.hpp"

namespace quorvane::win32 {

namespace {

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

LRESULT radioProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR group)
{
    switch (message) {
    // Without this flag dialog navigation would use the arrows itself and WM_KEYDOWN would not
    // arrive.
    case WM_GETDLGCODE: return callNextSubclass(button, message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (const int rows = rowsFor(wParam)) {
            reinterpret_cast<RadioGroup*>(group)->moveCheck(button, rows);
            return 0;
        }
        break;
    }
    return callNextSubclass(button, message, wParam, lParam);
}

}  // namespace

void RadioGroup::add(HWND button)
{
    buttons_.push_back(button);
    // The button keeps this address, so the group must stay where it is.
    addSubclass(button, radioProcedure, reinterpret_cast<DWORD_PTR>(this));
}

bool RadioGroup::holds(HWND button) const
{
    return std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end();
}

void RadioGroup::check(HWND button)
{
    // A handle outside the group leaves every row unchecked.
    for (HWND row : buttons_)
        SendMessageW(row, BM_SETCHECK, row == button ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioGroup::moveCheck(HWND from, int rows)
{
    const auto found = std::find(buttons_.begin(), buttons_.end(), from);
    // Also covers an empty group, which would otherwise divide by zero below.
    if (found == buttons_.end())
        return;
    const auto count = static_cast<int>(buttons_.size());
    // The remainder of a negative number is negative in C++, hence the added count: with three
    // rows, row 0 and -1 give -1, then 2; row 2 and 1 give 0.
    const int index = ((static_cast<int>(found - buttons_.begin()) + rows) % count + count) % count;
    HWND target = buttons_[static_cast<std::size_t>(index)];
    SetFocus(target);
    check(target);
}

}  // namespace quorvane::win32
