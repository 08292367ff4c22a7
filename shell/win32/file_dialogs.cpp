/*
 * Shows the system's open and save dialogs and a three-way question, and gives back plain values.
 * Both file dialogs fill a Dialog, add their own flag and go through run, which finds the function
 * in comdlg32, joins the COM apartment and shows it. An empty path stands for a cancelled dialog
 * and for a failed one alike.
 */
#include "shell/win32/file_dialogs.hpp"

#include <commdlg.h>

#include <vector>

#include "generator/join.hpp"
#include "shell/file_commands.hpp"
#include "shell/win32/com_apartment.hpp"
#include "shell/win32/delay_loaded_library.hpp"
#include "shell/win32/message_box.hpp"
#include "shell/win32/wide_text.hpp"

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
    // The string's own terminator, which c_str() includes, is the second of the two NULs that end
    // the list.
    return filter;
}

// Keeps the strings and the buffer alive while the settings point into them. A copy's settings
// would still point into the original, so copying is ruled out.
struct Dialog {
    std::wstring filter = scriptFilter();
    std::wstring title;
    std::wstring suffix = toWide(kScriptSuffix);
    std::vector<wchar_t> file = std::vector<wchar_t>(kPathRoom, L'\0');
    OPENFILENAMEW settings{};

    Dialog(HWND owner, std::string_view caption, const std::wstring& folder, const std::wstring& proposedName)
        : title(toWide(caption))
    {
        // At most 32767 characters are copied, so the last place stays NUL. An empty name leaves
        // the buffer starting with NUL, and the dialog then proposes none.
        proposedName.copy(file.data(), std::min(proposedName.size(), file.size() - 1));
        settings.lStructSize = sizeof settings;
        settings.hwndOwner = owner;
        settings.lpstrFilter = filter.c_str();
        settings.nFilterIndex = 1;
        settings.lpstrFile = file.data();
        settings.nMaxFile = static_cast<DWORD>(file.size());
        // Only the pointer is kept: the caller's folder string must outlive the dialog.
        settings.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        settings.lpstrTitle = title.c_str();
        settings.lpstrDefExt = suffix.c_str();
        // The program's own working folder stays where it was.
        settings.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    }
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    std::wstring chosen() const { return std::wstring(file.data()); }
};

// GetOpenFileNameW or GetSaveFileNameW by name; the dialog's shell extensions want an apartment.
std::wstring run(Dialog& dialog, const char* function)
{
    // Both functions have the same signature, so one type serves for either name.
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
    // Closing the box with Esc ends here, as does a box that could not be shown.
    default: return Answer::Cancel;
    }
}

}  // namespace quorvane::win32
