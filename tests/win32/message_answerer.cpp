/*
 * Answers modal boxes from a 10 ms thread timer: a tick finds a visible dialog of this thread,
 * notes what a message box says and takes the next answer from the front of its queue. A button
 * click is sent and handled within the tick, while keys and file dialog answers are posted, so
 * those windows stay up for a while and are remembered to keep later ticks from answering them
 * twice. The timer callback is given no object and reaches the answerer through one shared
 * pointer, so one instance may live at a time.
 */
#include "tests/win32/message_answerer.hpp"

#include <gtest/gtest.h>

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
                // FALSE ends the enumeration at the first match.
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
    // A file dialog has the class #32770 too; its name box tells it apart before anything is added
    // to `seen`.
    if (GetDlgItem(box, kFileNameBox)) {
        answerFileDialog(box);
        return;
    }
    if (box == answeredBox_)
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
    if (GetDlgItem(box, IDYES)) {
        int answer = IDCANCEL;
        if (answers.empty()) {
            ADD_FAILURE() << "a question nobody expected: " << message.text;
        } else {
            answer = answers.front();
            answers.pop_front();
        }
        button = GetDlgItem(box, answer);
        if (withKeys) {
            // To the box's focused button, as the keyboard sends it; the box's loop takes it.
            answeredBox_ = box;
            const WPARAM key = answer == IDYES ? 'Y' : answer == IDNO ? 'N' : VK_ESCAPE;
            // In a key message's lParam the low word is the repeat count, here 1, and the scan
            // code starts at bit 16; the key-up also sets bits 30 and 31, for a key that was down
            // and is being released.
            const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
            PostMessageW(GetFocus(), WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scanCode << 16)));
            PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)));
            return;
        }
    }
    if (button)
        SendMessageW(button, BM_CLICK, 0, 0);
    else
        EndDialog(box, IDOK);
}

void MessageAnswerer::answerFileDialog(HWND dialog)
{
    // Still visible until its posted command is handled, the dialog would otherwise use up another
    // path on the next tick.
    if (dialog == answeredDialog_)
        return;
    answeredDialog_ = dialog;
    chooseNextFile(dialog, files);
}

void chooseNextFile(HWND dialog, std::deque<std::wstring>& files)
{
    std::wstring path;
    if (files.empty()) {
        ADD_FAILURE() << "a file dialog nobody expected";
    } else {
        path = files.front();
        files.pop_front();
    }
    // Posted, so that the dialog closes in its own loop.
    if (path.empty()) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    SetDlgItemTextW(dialog, kFileNameBox, path.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

}  // namespace quorvane::win32::testing
