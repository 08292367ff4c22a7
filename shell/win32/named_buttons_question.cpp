#include "shell/win32/named_buttons_question.hpp"

#include "shell/win32/message_box.hpp"

namespace quorvane::win32 {

namespace {

// The names waiting for the box this thread opens next. MessageBoxW takes no button names, so
// a CBT hook names them when the box is about to become active, before it is painted.
struct PendingNames {
    const std::wstring* yes = nullptr;
    const std::wstring* no = nullptr;
    HHOOK hook = nullptr;
};

thread_local PendingNames pending;

LRESULT CALLBACK nameButtons(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && pending.yes) {
        const auto box = reinterpret_cast<HWND>(wParam);
        const HWND yes = GetDlgItem(box, IDYES);
        const HWND no = GetDlgItem(box, IDNO);
        const HWND cancel = GetDlgItem(box, IDCANCEL);
        if (yes && no && cancel) {
            SetWindowTextW(yes, pending.yes->c_str());
            SetWindowTextW(no, pending.no->c_str());
            // Wine's stand-in makes its first button the default whatever the type says.
            SendMessageW(box, DM_SETDEFID, IDCANCEL, 0);
            PostMessageW(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(cancel), TRUE);
            pending.yes = pending.no = nullptr;
        }
    }
    return CallNextHookEx(pending.hook, code, wParam, lParam);
}

}  // namespace

Answer askWithButtons(HWND owner, const std::wstring& question, const std::wstring& title, const std::wstring& yes,
                      const std::wstring& no)
{
    pending = {&yes, &no, SetWindowsHookExW(WH_CBT, nameButtons, nullptr, GetCurrentThreadId())};
    const int answer = showMessageBox(owner, question, title, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    UnhookWindowsHookEx(pending.hook);
    pending = {};
    switch (answer) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    default: return Answer::Cancel;
    }
}

}  // namespace quorvane::win32
