/*
 * Measures and draws shortcut menu items and answers their access keys. drawHere stores an item's
 * text and font and puts the stored item's address into the menu's item data. When the menu is
 * shown, its owner window passes its messages to handleWineMenuMessage, which reads that address
 * back to size, paint or choose the item. The WineMenuItems object must therefore outlive the
 * menu's showing, and an owner-drawn item with other data must not reach these functions.
 */
#include "shell/win32/wine_menu.hpp"

#include <cwctype>

#include "shell/win32/dpi.hpp"
#include "shell/win32/fonts.hpp"

namespace quorvane::win32 {

namespace {

using DrawnItem = WineMenuItems::DrawnItem;

DrawnItem drawnItem(const std::wstring& caption, HFONT font, UINT dpi)
{
    // Only the first tab splits: "Copy\tCtrl+C" gives the label "Copy" and the accelerator
    // "Ctrl+C".
    const std::size_t tab = caption.find(L'\t');
    if (tab == std::wstring::npos)
        return {caption, {}, font, dpi};
    return {caption.substr(0, tab), caption.substr(tab + 1), font, dpi};
}

// Room left and right of the text, as the system leaves for a check mark and a submenu's arrow.
int sideRoom(UINT dpi)
{
    return fromSystemDpi(GetSystemMetrics(SM_CXMENUCHECK), dpi);
}

SIZE textSize(HDC dc, const std::wstring& text, UINT format)
{
    RECT rect{};
    // DT_CALCRECT draws nothing and only extends the rectangle, which starts at zero, so its right
    // and bottom are the text's size.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_CALCRECT);
    return {rect.right, rect.bottom};
}

void measureItem(MEASUREITEMSTRUCT& measure)
{
    const auto& item = *reinterpret_cast<const DrawnItem*>(measure.itemData);
    const ScreenDc screen;
    const Selected selected(screen.get(), item.font);
    // In the label "&" marks the access key and takes no width; in the accelerator DT_NOPREFIX
    // makes it an ordinary character. drawItem treats both the same way, so the sizes fit.
    const SIZE label = textSize(screen.get(), item.label, 0);
    const SIZE accelerator = textSize(screen.get(), item.accelerator, DT_NOPREFIX);
    const int room = sideRoom(item.dpi);
    const int between = item.accelerator.empty() ? 0 : room * 2;
    // With a room of 20, a label of 60 and an accelerator of 50, the width is 20 + 60 + 40 + 50 +
    // 20 = 190. A label 16 high gives an item 24 high.
    measure.itemWidth = static_cast<UINT>(room + label.cx + between + accelerator.cx + room);
    measure.itemHeight = static_cast<UINT>(label.cy + label.cy / 2);
}

void drawItem(const DRAWITEMSTRUCT& draw)
{
    const auto& item = *reinterpret_cast<const DrawnItem*>(draw.itemData);
    const bool selected = draw.itemState & ODS_SELECTED;
    const bool greyed = draw.itemState & (ODS_GRAYED | ODS_DISABLED);
    BOOL flat = FALSE;
    SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
    const int background = selected ? (flat ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT) : COLOR_MENU;
    FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(background));

    const Selected font(draw.hDC, item.font);
    SetBkMode(draw.hDC, TRANSPARENT);
    // Grey wins over the selection's text colour, so a disabled item under the cursor still looks
    // disabled on the highlighted background.
    SetTextColor(draw.hDC, GetSysColor(greyed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const int room = sideRoom(item.dpi);
    RECT text = draw.rcItem;
    text.left += room;
    text.right -= room;
    const UINT format = DT_SINGLELINE | DT_VCENTER | ((draw.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    DrawTextW(draw.hDC, item.label.c_str(), static_cast<int>(item.label.size()), &text, format | DT_LEFT);
    DrawTextW(draw.hDC, item.accelerator.c_str(), static_cast<int>(item.accelerator.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
}

// The access key is the character after a single "&".
wchar_t accessKeyOf(const std::wstring& label)
{
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != L'&')
            continue;
        if (label[i + 1] != L'&')
            return label[i + 1];
        // Steps over the second "&" of a pair, which would otherwise count as the start of an
        // access key: "A&&B&C" gives C, not B.
        ++i;
    }
    return 0;
}

// The item of a menu the program draws whose access key was pressed; false for other menus.
bool chooseByKey(HMENU menu, wchar_t key, LRESULT& result)
{
    bool drawnHere = false;
    // Stands when no item matches: the key is ignored and the menu stays open. It means something
    // only if the function returns true.
    result = MAKELRESULT(0, MNC_IGNORE);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA | MIIM_FTYPE | MIIM_STATE;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || !(info.fType & MFT_OWNERDRAW) ||
            !info.dwItemData)
            continue;
        // Set before the key is compared, so a menu drawn here is answered for even when the key
        // fits none of its items or only a disabled one.
        drawnHere = true;
        const wchar_t access = accessKeyOf(reinterpret_cast<const DrawnItem*>(info.dwItemData)->label);
        if (!(info.fState & MFS_DISABLED) && access && std::towupper(access) == std::towupper(key)) {
            // The low word is the item's position, as MNC_EXECUTE expects, which is why the items
            // are also looked up by position.
            result = MAKELRESULT(i, MNC_EXECUTE);
            break;
        }
    }
    return drawnHere;
}

}  // namespace

WineMenuItems::WineMenuItems(UINT dpi) : font_(createInterfaceFont(dpi)), dpi_(dpi) {}

WineMenuItems::~WineMenuItems() = default;

void WineMenuItems::drawHere(MENUITEMINFOW& info, const std::wstring& caption)
{
    // A deque leaves its elements in place when it grows at the end; in a vector the addresses
    // handed out for earlier items could go stale.
    items_.push_back(drawnItem(caption, font_.get(), dpi_));
    // Only MIIM_DATA is added, so the caller's mask must already contain MIIM_FTYPE for the
    // owner-drawn type to take effect.
    info.fMask |= MIIM_DATA;
    info.fType = MFT_OWNERDRAW;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(&items_.back());
}

bool handleWineMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_MEASUREITEM: {
        auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure.CtlType != ODT_MENU || !measure.itemData)
            return false;
        measureItem(measure);
        result = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (draw.CtlType != ODT_MENU || !draw.itemData)
            return false;
        drawItem(draw);
        result = TRUE;
        return true;
    }
    case WM_MENUCHAR: return chooseByKey(reinterpret_cast<HMENU>(lParam), static_cast<wchar_t>(LOWORD(wParam)), result);
    }
    return false;
}

}  // namespace quorvane::win32
