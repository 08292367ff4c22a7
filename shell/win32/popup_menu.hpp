#pragma once
// A shortcut menu, drawn by the system, themed as every other menu.
#include <windows.h>

#include <string>
#include <vector>

namespace quorvane::win32 {

struct MenuItem {
    UINT id = 0;           // 0: a separator
    std::wstring caption;  // "&" before the access key; the key's name after a tab
    bool enabled = true;
};

// Shows the menu at `where` (screen) for `owner`; the chosen item's id, 0 when the menu was
// dismissed.
UINT trackPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT where);

}  // namespace quorvane::win32
