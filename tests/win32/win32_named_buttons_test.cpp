// The question whose Yes and No carry other names: the box the player sees has them, Cancel is
// its default (a reflex Enter loses nothing), and each button gives its answer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shell/win32/message_loop.hpp"
#include "shell/win32/named_buttons_question.hpp"

namespace {

using quorvane::Answer;

struct Seen {
    std::wstring yes, no;
    int defaultId = 0;
};

// Looks for the box from a timer of the thread, which the box's modal loop runs, and answers
// it once it has been named: by Enter, or by clicking the button `click`.
struct Player {
    static inline Seen seen;
    static inline int click = 0;  // 0: press Enter
    static inline bool answered = false;

    static BOOL CALLBACK look(HWND window, LPARAM)
    {
        HWND yes = GetDlgItem(window, IDYES);
        if (answered || !IsWindowVisible(window) || !yes)
            return TRUE;
        wchar_t text[32]{};
        GetWindowTextW(yes, text, 32);
        if (std::wstring(text) == L"是" || std::wstring(text).starts_with(L"是("))
            return TRUE;  // not named yet
        seen.yes = text;
        GetWindowTextW(GetDlgItem(window, IDNO), text, 32);
        seen.no = text;
        seen.defaultId = LOWORD(SendMessageW(window, DM_GETDEFID, 0, 0));
        answered = true;
        if (click) {
            PostMessageW(GetDlgItem(window, click), BM_CLICK, 0, 0);
        } else {
            HWND focus = GetFocus();
            PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
            PostMessageW(focus, WM_KEYUP, VK_RETURN, 1 | (3u << 30));
        }
        return TRUE;
    }
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), look, 0); }
};

TEST(Win32NamedButtons, ShowTheirNamesDefaultToCancelAndAnswer)
{
    const struct {
        int click;
        Answer answer;
    } cases[] = {{0, Answer::Cancel}, {IDYES, Answer::Yes}, {IDNO, Answer::No}, {IDCANCEL, Answer::Cancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        Player::seen = {};
        Player::click = c.click;
        Player::answered = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, Player::onTimer);
        const Answer answer = quorvane::win32::askWithButtons(nullptr, L"文件在磁盘上已经改变：a.pst", L"文件在磁盘上已经改变",
                                                              L"替换", L"另存为");
        KillTimer(nullptr, timer);
        quorvane::win32::deliverPendingMessages();
        EXPECT_EQ(Player::seen.yes, L"替换");
        EXPECT_EQ(Player::seen.no, L"另存为");
        EXPECT_EQ(Player::seen.defaultId, IDCANCEL);
        EXPECT_EQ(answer, c.answer);
    }
}

}  // namespace
