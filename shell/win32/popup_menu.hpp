#pragma once
// A shortcut menu, drawn by the system, themed as every other menu; under Wine without a
// Chinese font for its menus, drawn by the program (wine_menu.hpp).
#include <windows.h>

#include <string>
#include <vector>

namespace quorvane::win32 {

struct MenuItem {
    UINT id = 0;           // 0: a separator
    std::wstring caption;  // "&" before the access key; the key's name after a tab
    bool enabled = true;
};

// Shows the menu at `where` (screen) for `owner`, which must pass its messages to
// handlePopupMenuMessage; the chosen item's id, 0 when the menu was dismissed.
UINT trackPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT where);

// WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR of a menu shown above; false for other messages.
bool handlePopupMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace quorvane::win32
