#pragma once
// A shortcut menu whose captions show under Wine too. Windows links its menu font to a
// Chinese font; Wine's menu font has no Chinese and no link, so there the program draws the
// items itself, in the units' font and the system's menu colours. Elsewhere the system draws
// them, themed as every other menu.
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

// Whether the system's menu font has a glyph for every character of `text`.
bool menuFontShows(std::wstring_view text);

}  // namespace quorvane::win32
