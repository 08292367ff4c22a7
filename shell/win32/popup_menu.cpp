#include "shell/win32/popup_menu.hpp"

namespace quorvane::win32 {

UINT trackPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT where)
{
    HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : items) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        if (item.id == 0) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
            info.wID = item.id;
            info.dwTypeData = const_cast<wchar_t*>(item.caption.c_str());
            info.fState = item.enabled ? MFS_ENABLED : MFS_GRAYED;
            info.fType = MFT_STRING;
        }
        InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    }
    const auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, where.x, where.y, 0, owner, nullptr));
    DestroyMenu(menu);
    return chosen;
}

}  // namespace quorvane::win32
