// The message boxes as the player meets them: the system's wherever its message font shows
// Chinese; under Wine without that, the program's own, whose text, title and buttons are in the
// units' font with 确定/是/否/取消 on the buttons, over the owner, answering Enter, Esc, Tab and
// the close box through the box's own modal loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "shell/win32/clipboard.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/message_box.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/wine.hpp"
#include "shell/win32/wine_message_box.hpp"
#include "tests/win32/window_lookup.hpp"

namespace {

using namespace quorvane;
using win32::testing::classOf;
using win32::testing::shownText;
using win32::toUtf8;

// Asks the control for its font with WM_GETFONT. A control that was given no font answers null,
// GetObjectW then fills nothing in, and the zeroed LOGFONTW yields an empty name, which matches no
// expected face.
std::wstring faceOf(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfFaceName;
}

// What the driver does to the box once it has looked at it; answer() turns each value into queued
// keys or a posted message.
enum class Action { Enter, Escape, CloseBox, TabThenEnter, TabTabThenSpace, CopyThenEnter };

// A snapshot of the box, filled in by look() on the first tick that finds it and before any answer
// is posted. The defaults are what a test reads if no box was seen.
struct Seen {
    std::wstring className;
    std::string title;
    std::string text;
    std::vector<int> buttons;
    std::vector<std::wstring> words;
    std::vector<std::wstring> faces;  // the text's, then each button's
    bool icon = false;
    // The control ID of the window with the focus, so it compares directly with IDOK, IDYES and
    // the like.
    int focused = 0;
    // Starts as true so that a run in which no box was looked at fails the check that the owner is
    // disabled.
    bool ownerEnabled = true;
    RECT box{};
    RECT textRect{};
    // A corner of the message's panel and of the buttons' strip, as painted.
    COLORREF messageCorner = CLR_INVALID;
    COLORREF stripCorner = CLR_INVALID;
    int lineHeight = 0;
};

// Looks at the box from a timer its modal loop runs, then answers it with posted input,
// which that loop handles as it handles the player's keys.
class BoxDriver {
public:
    // Must be built before the box is shown, because that call blocks until the box is answered.
    // The timer belongs to no window: its WM_TIMER arrives in this thread's queue, and the box's
    // modal loop dispatches it to onTimer.
    BoxDriver(Action action, HWND owner) : action_(action), owner_(owner)
    {
        current = this;
        timer_ = SetTimer(nullptr, 0, 20, onTimer);
    }
    ~BoxDriver()
    {
        // KillTimer leaves a WM_TIMER that is already queued, so one tick may still be dispatched
        // afterwards; onTimer then finds current null and does nothing.
        KillTimer(nullptr, timer_);
        current = nullptr;
    }
    BoxDriver(const BoxDriver&) = delete;
    BoxDriver& operator=(const BoxDriver&) = delete;

    // Counts the boxes looked at, not the ticks: it goes up when the window found differs from the
    // last one answered.
    int shown = 0;
    Seen seen;

private:
    // A timer callback carries no pointer to its driver, so it reaches the driver through the
    // static current. One driver at a time can therefore be in use.
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (current)
            current->look();
    }

    // Searches this thread's top-level windows for a visible one of the dialog class #32770, which
    // the system's boxes and the program's own share. Enumeration runs to the end, so with several
    // matches the last one wins; null means none is up yet.
    static HWND shownBox()
    {
        HWND found = nullptr;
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

    // Runs on every tick. The first tick that finds a box records it and starts the answer; later
    // ticks on the same box send one queued key each, until the box closes or the keys run out.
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
        GetWindowRect(box, &seen.box);
        seen.focused = GetDlgCtrlID(GetFocus());
        // Paints the box and its children at once, since the pixels read below would otherwise be
        // whatever was there before the first WM_PAINT.
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT client;
        GetClientRect(box, &client);
        HDC dc = GetDC(box);
        seen.messageCorner = GetPixel(dc, 1, 1);
        // The client rectangle's bottom is exclusive, so bottom - 2 is the last row but one,
        // inside the strip under the message.
        seen.stripCorner = GetPixel(dc, 1, client.bottom - 2);
        ReleaseDC(box, dc);
        // Walks the children in z-order. Buttons are recorded in that order, and the tests compare
        // it with the expected one, such as Yes, No, Cancel.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring kind = classOf(child);
            // Window class names are case-insensitive, and the system may report them in another
            // case than the one written here.
            if (_wcsicmp(kind.c_str(), L"Button") == 0) {
                seen.buttons.push_back(GetDlgCtrlID(child));
                seen.words.push_back(win32::windowText(child));
                seen.faces.push_back(faceOf(child));
            } else if (_wcsicmp(kind.c_str(), L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                seen.icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
                seen.text = shownText(child);
                // Put at the front because the text may come after the buttons in the walk;
                // faces.front() is the text's face either way.
                seen.faces.insert(seen.faces.begin(), faceOf(child));
                GetWindowRect(child, &seen.textRect);
                // Taken from the font the text control really uses, so that heights are compared
                // in the same face even when the text is not in the units' font.
                seen.lineHeight = win32::lineHeightOf(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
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
        HWND target = GetFocus();
        // The low word is the repeat count, 1, and the scan code starts at bit 16; the key-up also
        // sets bits 30 and 31. For Enter, scan code 0x1C, that gives 0x001C0001 down and
        // 0xC01C0001 up.
        PostMessageW(target, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scanCode << 16)));
        PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)));
    }

    // Queues the keys for the chosen action and sends the first at once; the others follow on
    // later ticks, so a Tab has moved the focus before the next key picks its target.
    void answer(HWND box)
    {
        switch (action_) {
        case Action::Enter: keys_ = {VK_RETURN}; break;
        case Action::Escape: keys_ = {VK_ESCAPE}; break;
        // Posted rather than sent, so look() finishes before the box handles the close. No keys
        // are queued, so any later tick does nothing.
        case Action::CloseBox: PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); return;
        case Action::TabThenEnter: keys_ = {VK_TAB, VK_RETURN}; break;
        case Action::TabTabThenSpace: keys_ = {VK_TAB, VK_TAB, VK_SPACE}; break;
        case Action::CopyThenEnter:
            // Ctrl+C, as the keyboard's translation hands it to the focused button.
            PostMessageW(GetFocus(), WM_CHAR, 0x03, 1);
            // Posted after the WM_CHAR, so the box handles the copy first and Enter second.
            keys_ = {VK_RETURN};
            break;
        }
        pressNextKey();
    }

    static inline BoxDriver* current = nullptr;
    Action action_;
    HWND owner_;
    // The box last looked at; null at the start, so the first box found counts as new.
    HWND answered_ = nullptr;
    std::vector<WPARAM> keys_;
    UINT_PTR timer_ = 0;
};

// A plain top-level window for the box to belong to.
class Owner {
public:
    // Uses the system's STATIC class, which needs no registration. The window is visible and has a
    // real place, since the tests check that the box is centred over it and disables it.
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

// Calls the program's own box directly, whatever the platform would choose, and returns once the
// driver has answered it. The check inside is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
Shown show(UINT type, const std::wstring& text, const std::wstring& title, Action action, HWND owner)
{
    BoxDriver driver(action, owner);
    const int answer = win32::showWineMessageBox(owner, text, title, type);
    EXPECT_EQ(driver.shown, 1) << "boxes seen";
    return {answer, driver.seen};
}

// No default-button flag is given, so the first button, Yes, is the default and Enter answers
// IDYES.
constexpr UINT kQuestion = MB_YESNOCANCEL | MB_ICONQUESTION;

TEST(Win32MessageBox, ShowsTextTitleAndButtonsInTheUnitsFontOverItsOwner)
{
    struct Case {
        UINT type;
        std::vector<int> buttons;
        std::vector<std::wstring> words;
        bool icon;
    };
    for (const Case& kind : {Case{MB_OK, {IDOK}, {L"确定"}, false},
                             Case{kQuestion, {IDYES, IDNO, IDCANCEL}, {L"是", L"否", L"取消"}, true}}) {
        SCOPED_TRACE(kind.type);
        const Owner owner;
        const Shown shown = show(kind.type, L"没有保存到 D:\\AI\\a.pst", L"修改没有保存", Action::Enter, owner.get());
        const Seen& seen = shown.seen;
        EXPECT_EQ(seen.className, L"#32770");
        EXPECT_EQ(seen.title, "修改没有保存");
        EXPECT_EQ(seen.text, "没有保存到 D:\\AI\\a.pst");
        EXPECT_EQ(seen.buttons, kind.buttons);
        EXPECT_EQ(seen.words, kind.words);
        // One face for the text and one for each button: the three-button question must give four
        // equal entries.
        EXPECT_EQ(seen.faces, std::vector<std::wstring>(kind.buttons.size() + 1, win32::interfaceFace()));
        EXPECT_EQ(seen.icon, kind.icon);
        // With equal colours the two corner checks below could not tell the panel from the strip.
        ASSERT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE)) << "the system's colours tell nothing apart";
        EXPECT_EQ(seen.messageCorner, GetSysColor(COLOR_WINDOW)) << "the message stands on the window colour";
        EXPECT_EQ(seen.stripCorner, GetSysColor(COLOR_BTNFACE)) << "the buttons stand on a strip of the dialog colour";
        EXPECT_EQ(seen.focused, kind.buttons.front()) << "focus on the default button";
        EXPECT_FALSE(seen.ownerEnabled) << "the owner takes input while the box is shown";
        EXPECT_TRUE(IsWindowEnabled(owner.get()));
        RECT around;
        GetWindowRect(owner.get(), &around);
        // Halving whole pixels can put the two centres one apart: a box from 289 to 590 has its
        // centre at 439, over an owner from 120 to 760 with its centre at 440.
        EXPECT_NEAR((seen.box.left + seen.box.right) / 2, (around.left + around.right) / 2, 1);
        EXPECT_NEAR((seen.box.top + seen.box.bottom) / 2, (around.top + around.bottom) / 2, 1);
        EXPECT_EQ(shown.answer, kind.buttons.front());
    }
}

// A message quoting what the player typed, with characters the carried face lacks, shows in
// the face that holds them; the program's own words in the units' face.
TEST(Win32MessageBox, AMessageTheUnitsFaceCannotShowIsInTheTypedTextFace)
{
    const Owner owner;
    const Seen seen = show(MB_OK, L"没有保存到 D:\\AI\\龘.pst", L"保存失败", Action::Enter, owner.get()).seen;
    ASSERT_FALSE(seen.faces.empty());
    const win32::UniqueFont units = win32::createInterfaceFont(96);
    // Where the units' face has the character there is no reason to switch faces, and the checks
    // below would not apply.
    if (win32::fontShows(units.get(), L"龘"))
        GTEST_SKIP() << "the units' face shows every character here";
    EXPECT_EQ(seen.faces.front(), win32::typedTextFace());
    // Everything after the text's entry belongs to the buttons. MB_OK has one, which must stay in
    // the units' face although the text does not.
    EXPECT_EQ(std::vector<std::wstring>(seen.faces.begin() + 1, seen.faces.end()),
              std::vector<std::wstring>{win32::interfaceFace()});
}

TEST(Win32MessageBox, KeysAndTheCloseBoxAnswerAsTheSystemsBoxDoes)
{
    struct Case {
        UINT type;
        Action action;
        int answer;
    };
    // A box with only OK answers IDOK to Esc and the close box, while one with Cancel answers
    // IDCANCEL. Focus starts on Yes: one Tab reaches No, which Enter presses, and two reach
    // Cancel, which Space presses.
    const Case cases[] = {
        {MB_OK, Action::Enter, IDOK},
        {MB_OK, Action::Escape, IDOK},
        {MB_OK, Action::CloseBox, IDOK},
        {kQuestion, Action::Enter, IDYES},
        {kQuestion, Action::Escape, IDCANCEL},
        {kQuestion, Action::CloseBox, IDCANCEL},
        {kQuestion, Action::TabThenEnter, IDNO},
        {kQuestion, Action::TabTabThenSpace, IDCANCEL},
    };
    for (const Case& press : cases) {
        SCOPED_TRACE(testing::Message() << "type " << press.type << ", action " << static_cast<int>(press.action));
        const Owner owner;
        EXPECT_EQ(show(press.type, L"先保存吗？", L"修改没有保存", press.action, owner.get()).answer, press.answer);
    }
}

TEST(Win32MessageBox, CrLfBreaksTheLinesAndALongTextWrapsInsideTheScreen)
{
    const Owner owner;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner.get(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcWork;

    struct Case {
        std::wstring text;
        int lines;  // 0: more than one
    };
    const Case cases[] = {
        {L"复制成功", 1},
        {L"第一行\r\n第二行", 2},
        {L"第一行\r\n\r\n第三行", 3},
        {std::wstring(400, L'\u5251'), 0},
    };
    for (const Case& message : cases) {
        // Cut to twelve characters so that the 400-character case does not flood the trace.
        SCOPED_TRACE(toUtf8(message.text.substr(0, 12)));
        const Seen seen = show(MB_OK, message.text, L"说明", Action::Enter, owner.get()).seen;
        // Stops here if no text was recorded: a line height of 0 and an empty rectangle would
        // satisfy the height checks below.
        ASSERT_GT(seen.lineHeight, 0);
        const int height = seen.textRect.bottom - seen.textRect.top;
        // An empty line counts too, so the text with two CR LF in a row must be three lines high.
        // The wrapped text has just a lower bound, three lines.
        if (message.lines)
            EXPECT_EQ(height, message.lines * seen.lineHeight);
        else
            EXPECT_GE(height, 3 * seen.lineHeight);
        // Its size, not its place: under a window manager the manager has the last word on that.
        EXPECT_LE(seen.box.right - seen.box.left, area.right - area.left);
        EXPECT_LE(seen.box.bottom - seen.box.top, area.bottom - area.top);
    }
}

TEST(Win32MessageBox, CtrlCCopiesTheBoxAsTheSystemsBoxDoes)
{
    // The words are the captions as they stand in the copied text, each followed by three spaces,
    // the last one included.
    struct Case {
        UINT type;
        std::wstring words;
    };
    for (const Case& kind : {Case{MB_OK, L"确定   "}, Case{kQuestion, L"是   否   取消   "}}) {
        SCOPED_TRACE(kind.type);
        const Owner owner;
        // Known contents to start from, so that a copy that does nothing fails instead of passing
        // on text left by the previous case.
        ASSERT_TRUE(win32::putOnClipboard(owner.get(), L"before"));
        const Shown shown = show(kind.type, L"没有保存到 D:\\AI\\a.pst：拒绝访问。\r\n磁盘上的文件没有改动。", L"保存失败",
                                 Action::CopyThenEnter, owner.get());
        EXPECT_EQ(shown.answer, (kind.type == MB_OK ? IDOK : IDYES)) << "the copy leaves the box open for the next key";
        const std::wstring rule = L"---------------------------\r\n";
        // The layout is rule, title, rule, text, rule, buttons, rule, each ending in CR LF; the
        // line break inside the text is kept.
        EXPECT_EQ(win32::textOnClipboard(owner.get()),
                  rule + L"保存失败\r\n" + rule + L"没有保存到 D:\\AI\\a.pst：拒绝访问。\r\n磁盘上的文件没有改动。\r\n" + rule +
                      kind.words + L"\r\n" + rule);
    }
}

// The box the program shows: the system's, in its message font, wherever that font shows
// Chinese; the program's own, in the units' font, only under Wine without it.
TEST(Win32MessageBox, TheSystemsBoxUnlessWineLacksAChineseMessageFont)
{
    const Owner owner;
    // Drives showMessageBox itself instead of going through show(), which would bypass the choice
    // between the two boxes.
    BoxDriver driver(Action::Escape, owner.get());
    const int answer = win32::showMessageBox(owner.get(), L"复制成功", L"生成代码", MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(driver.seen.text, "复制成功");
    EXPECT_EQ(driver.seen.title, "生成代码");
    EXPECT_EQ(driver.seen.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(driver.seen.icon);
    ASSERT_FALSE(driver.seen.faces.empty());
    if (win32::wineLacksChineseSystemFonts()) {
        EXPECT_EQ(driver.seen.faces.front(), win32::interfaceFace());
    } else {
        // The expected face is read from the system's current settings, since the message font
        // differs between machines.
        const std::optional<NONCLIENTMETRICSW> metrics = win32::nonClientMetrics();
        ASSERT_TRUE(metrics);
        EXPECT_EQ(driver.seen.faces.front(), std::wstring(metrics->lfMessageFont.lfFaceName));
    }
}

}  // namespace
