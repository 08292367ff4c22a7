#include "shell/win32/file_dialogs.hpp"

#include <commdlg.h>

#include <vector>

#include "generator/join.hpp"
#include "shell/file_commands.hpp"
#include "shell/win32/com_apartment.hpp"
#include "shell/win32/dpi.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/late_library.hpp"
#include "shell/win32/message_box.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/wine.hpp"

namespace quorvane::win32 {

namespace {

// Room for a long path; the dialog says so rather than cutting one that does not fit.
constexpr std::size_t kPathRoom = 32768;

// "流星蝴蝶剑 AI 脚本 (*.pst)", NUL, "*.pst", NUL, NUL.
std::wstring scriptFilter()
{
    const std::string pattern = join({"*.", kScriptSuffix});
    std::wstring filter = toWide(join({kScriptFileKind, " (", pattern, ")"}));
    filter += L'\0';
    filter += toWide(pattern);
    filter += L'\0';
    return filter;
}

UINT_PTR CALLBACK showChineseUnderWine(HWND hookDialog, UINT message, WPARAM, LPARAM lParam);

struct Dialog {
    std::wstring filter = scriptFilter();
    UniqueFont font;
    std::wstring title;
    std::wstring suffix = toWide(kScriptSuffix);
    std::vector<wchar_t> file = std::vector<wchar_t>(kPathRoom, L'\0');
    OPENFILENAMEW settings{};

    Dialog(HWND owner, std::string_view caption, const std::wstring& folder, const std::wstring& proposedName)
        : title(toWide(caption))
    {
        proposedName.copy(file.data(), std::min(proposedName.size(), file.size() - 1));
        settings.lStructSize = sizeof settings;
        settings.hwndOwner = owner;
        settings.lpstrFilter = filter.c_str();
        settings.nFilterIndex = 1;
        settings.lpstrFile = file.data();
        settings.nMaxFile = static_cast<DWORD>(file.size());
        settings.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        settings.lpstrTitle = title.c_str();
        settings.lpstrDefExt = suffix.c_str();
        // The program's own working folder stays where it was.
        settings.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        // Wine's dialog draws in its system font, which shows Chinese as empty boxes: the
        // filter's name, Chinese folder and file names. A hook gives its controls the units'
        // font. Not on Windows, where a hook brings back the old-style dialog and the system's
        // font shows Chinese anyway.
        if (runsUnderWine()) {
            settings.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
            settings.lpfnHook = showChineseUnderWine;
            settings.lCustData = reinterpret_cast<LPARAM>(this);
        }
    }
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    std::wstring chosen() const { return std::wstring(file.data()); }
};

BOOL CALLBACK setFont(HWND control, LPARAM font)
{
    SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

// The hook's dialog is a child of the file dialog. A new folder brings a new file list, so
// the font is set again on each.
UINT_PTR CALLBACK showChineseUnderWine(HWND hookDialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* settings = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        SetWindowLongPtrW(hookDialog, DWLP_USER, settings->lCustData);
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return 0;
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hookDialog, DWLP_USER));
    if (!dialog || (code != CDN_INITDONE && code != CDN_FOLDERCHANGE))
        return 0;
    HWND fileDialog = GetParent(hookDialog);
    if (!dialog->font)
        dialog->font = createInterfaceFont(dpiOf(fileDialog));
    EnumChildWindows(fileDialog, setFont, reinterpret_cast<LPARAM>(dialog->font.get()));
    return 0;
}

// GetOpenFileNameW or GetSaveFileNameW by name; the dialog's shell extensions want an apartment.
std::wstring run(Dialog& dialog, const char* function)
{
    auto* show = comdlg32().function<decltype(GetOpenFileNameW)>(function);
    if (!show)
        return {};
    joinComApartment();
    return show(&dialog.settings) ? dialog.chosen() : std::wstring();
}

}  // namespace

std::wstring askFileToSave(HWND owner, const std::wstring& folder, const std::wstring& proposedName)
{
    Dialog dialog(owner, kSaveDialogTitle, folder, proposedName);
    dialog.settings.Flags |= OFN_OVERWRITEPROMPT;
    return run(dialog, "GetSaveFileNameW");
}

std::wstring askFileToOpen(HWND owner, const std::wstring& folder)
{
    Dialog dialog(owner, kOpenDialogTitle, folder, L"");
    dialog.settings.Flags |= OFN_FILEMUSTEXIST;
    return run(dialog, "GetOpenFileNameW");
}

Answer askYesNoCancel(HWND owner, const std::wstring& question, const std::wstring& title)
{
    switch (showMessageBox(owner, question, title, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    default: return Answer::Cancel;
    }
}

}  // namespace quorvane::win32
