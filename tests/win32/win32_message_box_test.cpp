// The message boxes as the player meets them: the system's own (MessageBoxW), in the system's
// message font, with 确定 or 是(Y)/否(N)/取消 on its buttons, over its owner, answering Enter,
// Esc, Tab, the buttons' access keys and the close box.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/win32/fonts.hpp"
#include "shell/win32/message_box.hpp"
#include "shell/win32/wide_text.hpp"
#include "tests/win32/window_lookup.hpp"

namespace {

using namespace quorvane;
using win32::testing::classOf;
using win32::testing::shownText;
using win32::toUtf8;

// A control that answers WM_GETFONT with null draws in the system font; font then stays zeroed and
// the name comes back empty.
std::wstring faceOf(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfFaceName;
}

// The Tab actions count from the default button: on 是/否/取消 one Tab reaches 否 and two reach 取消.
enum class Action { Enter, Escape, CloseBox, TabThenEnter, TabTabThenSpace, KeyY, KeyN };

// Filled by BoxDriver on its first sight of the box, because the box is gone by the time the test
// checks anything.
struct Seen {
    std::wstring className;
    std::string title;
    std::string text;
    std::vector<int> buttons;
    std::vector<std::wstring> words;
    std::vector<std::wstring> faces;  // the text's, then each button's
    bool icon = false;
    int focused = 0;
    // Starts true, so a box that was never seen fails the check that its owner is disabled.
    bool ownerEnabled = true;
};

// Looks at the box from a timer its modal loop runs, then answers it with posted input,
// which that loop handles as it handles the player's keys.
class BoxDriver {
public:
    BoxDriver(Action action, HWND owner) : action_(action), owner_(owner)
    {
        // Set before the timer starts, since onTimer finds its driver only through this pointer.
        // One driver at a time can exist.
        current = this;
        // With no window, SetTimer ignores the id passed and returns a new one, which KillTimer
        // needs. The ticks arrive through whatever loop dispatches this thread's messages, here
        // the box's own.
        timer_ = SetTimer(nullptr, 0, 20, onTimer);
    }
    ~BoxDriver()
    {
        KillTimer(nullptr, timer_);
        // A WM_TIMER already queued outlives KillTimer; the null pointer makes onTimer ignore it.
        current = nullptr;
    }
    BoxDriver(const BoxDriver&) = delete;
    BoxDriver& operator=(const BoxDriver&) = delete;

    int shown = 0;
    Seen seen;

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (current)
            current->look();
    }

    static HWND shownBox()
    {
        HWND found = nullptr;
        // The callback keeps enumerating after a match, so with several visible dialogs the last
        // one wins.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM result) -> BOOL {
                if (classOf(window) == L"#32770" && IsWindowVisible(window))
                    *reinterpret_cast<HWND*>(result) = window;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // The first tick that finds the box records it and sends the first input; each later tick that
    // finds the same box sends one more key.
    void look()
    {
        HWND box = shownBox();
        if (!box)
            return;
        if (box == answered_) {
            pressNextKey();
            return;
        }
        answered_ = box;
        ++shown;
        seen.className = classOf(box);
        seen.title = shownText(box);
        seen.ownerEnabled = IsWindowEnabled(owner_) != FALSE;
        // GetFocus sees only the calling thread's focus, which is enough because the box runs on
        // this thread. Without a focus the id is 0.
        seen.focused = GetDlgCtrlID(GetFocus());
        // Siblings come in z-order, so buttons, words and faces keep the order that the tests
        // compare.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring kind = classOf(child);
            // Window class names are case-insensitive, so "BUTTON" must match as well.
            if (_wcsicmp(kind.c_str(), L"Button") == 0) {
                seen.buttons.push_back(GetDlgCtrlID(child));
                seen.words.push_back(win32::windowText(child));
                seen.faces.push_back(faceOf(child));
            } else if (_wcsicmp(kind.c_str(), L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                seen.icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (_wcsicmp(kind.c_str(), L"Static") == 0 && GetWindowTextLengthW(child) > 0) {
                seen.text = shownText(child);
                // Put in front so that the text's face comes first, even when the buttons are met
                // before the text.
                seen.faces.insert(seen.faces.begin(), faceOf(child));
            }
        }
        answer(box);
    }

    // One key a tick, to where the focus is by then, as the keyboard sends it.
    void pressNextKey()
    {
        if (keys_.empty())
            return;
        const WPARAM key = keys_.front();
        keys_.erase(keys_.begin());
        const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
        // Read anew for each key: a Tab posted on the last tick has moved the focus by now.
        HWND target = GetFocus();
        // The low word is the repeat count and the scan code starts at bit 16; key-up also sets
        // bits 30 and 31, for a key that was down and is being released. Enter, scan code 0x1C,
        // gives 0x001C0001 down and 0xC01C0001 up.
        PostMessageW(target, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scanCode << 16)));
        PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)));
    }

    void answer(HWND box)
    {
        switch (action_) {
        case Action::Enter: keys_ = {VK_RETURN}; break;
        case Action::Escape: keys_ = {VK_ESCAPE}; break;
        // Returns with keys_ empty, so later ticks post nothing more.
        case Action::CloseBox: PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); return;
        case Action::TabThenEnter: keys_ = {VK_TAB, VK_RETURN}; break;
        case Action::TabTabThenSpace: keys_ = {VK_TAB, VK_TAB, VK_SPACE}; break;
        case Action::KeyY: keys_ = {'Y'}; break;
        case Action::KeyN: keys_ = {'N'}; break;
        }
        // Sends the first key at once; the rest wait for the following ticks, so the loop can
        // handle each before the next is aimed.
        pressNextKey();
    }

    static inline BoxDriver* current = nullptr;
    Action action_;
    HWND owner_;
    HWND answered_ = nullptr;
    std::vector<WPARAM> keys_;
    UINT_PTR timer_ = 0;
};

// A plain top-level window for the box to belong to.
class Owner {
public:
    Owner()
        : window_(CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 640, 480,
                                  nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~Owner() { DestroyWindow(window_); }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_;
};

struct Shown {
    int answer;
    Seen seen;
};

// The driver must exist before the call, because showMessageBox returns only after the box has
// been answered.
Shown show(UINT type, const std::wstring& text, const std::wstring& title, Action action, HWND owner)
{
    BoxDriver driver(action, owner);
    const int answer = win32::showMessageBox(owner, text, title, type);
    EXPECT_EQ(driver.shown, 1) << "boxes seen";
    // Copies what was seen, since the driver ends with this function.
    return {answer, driver.seen};
}

constexpr UINT kQuestion = MB_YESNOCANCEL | MB_ICONQUESTION;

TEST(Win32MessageBox, ShowsTextTitleAndTheSystemsButtonsInItsMessageFontOverItsOwner)
{
    const std::optional<NONCLIENTMETRICSW> metrics = win32::nonClientMetrics();
    ASSERT_TRUE(metrics);
    const std::wstring messageFace = metrics->lfMessageFont.lfFaceName;
    struct Case {
        UINT type;
        std::vector<int> buttons;
        std::vector<std::wstring> words;
    };
    for (const Case& kind : {Case{MB_OK | MB_ICONINFORMATION, {IDOK}, {L"确定"}},
                             Case{kQuestion, {IDYES, IDNO, IDCANCEL}, {L"是(&Y)", L"否(&N)", L"取消"}}}) {
        SCOPED_TRACE(kind.type);
        const Owner owner;
        const Shown shown = show(kind.type, L"没有保存到 D:\\AI\\a.pst", L"修改没有保存", Action::Enter, owner.get());
        const Seen& seen = shown.seen;
        EXPECT_EQ(seen.className, L"#32770");
        EXPECT_EQ(seen.title, "修改没有保存");
        EXPECT_EQ(seen.text, "没有保存到 D:\\AI\\a.pst");
        EXPECT_EQ(seen.buttons, kind.buttons);
        // The system's words in the user's language: Chinese in the test prefix, as on a Chinese
        // Windows.
        if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE) {
            EXPECT_EQ(seen.words, kind.words);
        }
        // One face for the text and one for each button: four equal names for the question, two
        // for the message.
        EXPECT_EQ(seen.faces, std::vector<std::wstring>(kind.buttons.size() + 1, messageFace));
        EXPECT_TRUE(seen.icon);
        // buttons lists the default first, so its front is both where the focus starts and what
        // Enter answers.
        EXPECT_EQ(seen.focused, kind.buttons.front()) << "focus on the default button";
        EXPECT_FALSE(seen.ownerEnabled) << "the owner takes input while the box is shown";
        // The box has closed by now, and its owner must take input again.
        EXPECT_TRUE(IsWindowEnabled(owner.get()));
        EXPECT_EQ(shown.answer, kind.buttons.front());
    }
}

TEST(Win32MessageBox, KeysAccessKeysAndTheCloseBoxAnswer)
{
    struct Case {
        UINT type;
        Action action;
        int answer;
    };
    const Case cases[] = {
        // A message's one button: Esc and the close box put it away (Windows answers IDOK, Wine
        // IDCANCEL; the program reads no answer from a message).
        {MB_OK, Action::Enter, IDOK},
        {MB_OK, Action::Escape, 0},
        {MB_OK, Action::CloseBox, 0},
        {kQuestion, Action::Enter, IDYES},
        {kQuestion, Action::Escape, IDCANCEL},
        {kQuestion, Action::CloseBox, IDCANCEL},
        {kQuestion, Action::TabThenEnter, IDNO},
        {kQuestion, Action::TabTabThenSpace, IDCANCEL},
        {kQuestion, Action::KeyY, IDYES},
        {kQuestion, Action::KeyN, IDNO},
    };
    for (const Case& press : cases) {
        SCOPED_TRACE(testing::Message() << "type " << press.type << ", action " << static_cast<int>(press.action));
        const Owner owner;
        const int answer = show(press.type, L"先保存吗？", L"修改没有保存", press.action, owner.get()).answer;
        // An expected 0 leaves the answer unchecked; show has still required that exactly one box
        // appeared, and its return proves that the input closed it.
        if (press.answer) {
            EXPECT_EQ(answer, press.answer);
        }
    }
}

}  // namespace
