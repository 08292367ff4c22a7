#pragma once
// Shortcut menu items the program draws itself, in the units' font and the system's menu
// colours: for Wine without a Chinese font linked to its menu font, where the system's items
// would show Chinese as empty boxes (trackPopupMenu chooses).
#include <windows.h>

#include <deque>
#include <string>

#include "shell/win32/handles.hpp"

namespace quorvane::win32 {

// The drawing of one shown menu's items; lives as long as the menu is shown.
class WineMenuItems {
public:
    explicit WineMenuItems(UINT dpi);
    ~WineMenuItems();
    WineMenuItems(const WineMenuItems&) = delete;
    WineMenuItems& operator=(const WineMenuItems&) = delete;

    // Makes the item drawn here. The caption stays on the item beside the drawing: for the
    // system's access keys and for whoever reads the menu.
    void drawHere(MENUITEMINFOW& info, const std::wstring& caption);

    // What an item drawn here carries: its caption in two parts and the menu's font.
    struct DrawnItem {
        std::wstring label;        // before the tab
        std::wstring accelerator;  // after it
        HFONT font;
        UINT dpi;
    };

private:
    UniqueFont font_;
    UINT dpi_;
    std::deque<DrawnItem> items_;  // where the items' data point
};

// WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR of a menu drawn here; false for other messages.
bool handleWineMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace quorvane::win32
