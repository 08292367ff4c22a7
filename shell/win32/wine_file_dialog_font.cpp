#include "shell/win32/wine_file_dialog_font.hpp"

#include "shell/win32/dpi.hpp"
#include "shell/win32/fonts.hpp"

namespace quorvane::win32 {

namespace {

BOOL CALLBACK setFont(HWND control, LPARAM font)
{
    SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

// The hook's dialog is a child of the file dialog. A new folder brings a new file list, so
// the font is set again on each.
UINT_PTR CALLBACK showChinese(HWND hookDialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* settings = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        SetWindowLongPtrW(hookDialog, DWLP_USER, settings->lCustData);
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return 0;
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    auto* kept = reinterpret_cast<WineFileDialogFont*>(GetWindowLongPtrW(hookDialog, DWLP_USER));
    if (!kept || (code != CDN_INITDONE && code != CDN_FOLDERCHANGE))
        return 0;
    HWND fileDialog = GetParent(hookDialog);
    if (!kept->font)
        kept->font = createTypedTextFont(dpiOf(fileDialog));
    EnumChildWindows(fileDialog, setFont, reinterpret_cast<LPARAM>(kept->font.get()));
    return 0;
}

}  // namespace

void useUnitsFontInFileDialog(OPENFILENAMEW& settings, WineFileDialogFont& kept)
{
    settings.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
    settings.lpfnHook = showChinese;
    settings.lCustData = reinterpret_cast<LPARAM>(&kept);
}

}  // namespace quorvane::win32
