#include "tests/win32/message_answerer.hpp"

#include "tests/win32/window_lookup.hpp"

namespace quorvane::win32::testing {

namespace {

MessageAnswerer* current = nullptr;

HWND shownMessageBox()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            if (classOf(window) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

MessageAnswerer::MessageAnswerer()
{
    current = this;
    timer_ = SetTimer(nullptr, 0, 10, onTimer);
}

MessageAnswerer::~MessageAnswerer()
{
    KillTimer(nullptr, timer_);
    current = nullptr;
}

void CALLBACK MessageAnswerer::onTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (current)
        current->answer();
}

void MessageAnswerer::answer()
{
    HWND box = shownMessageBox();
    if (!box)
        return;
    ShownMessage message{.text = {}, .title = shownText(box), .buttons = 0};
    HWND button = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = classOf(child);
        if (kind == L"Button" || kind == L"BUTTON") {
            ++message.buttons;
            button = child;
        } else if ((kind == L"Static" || kind == L"STATIC") && GetWindowTextLengthW(child) > 0) {
            message.text += shownText(child);
        }
    }
    seen.push_back(message);
    if (button)
        SendMessageW(button, BM_CLICK, 0, 0);
    else
        EndDialog(box, IDOK);
}

}  // namespace quorvane::win32::testing
