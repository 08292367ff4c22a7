// The name behind a code in the boxes of codes, on the real EDIT controls: cut or dropped in
// a box narrower than the window's, laid out again for a new font, drawn grey where no typed
// text reaches, and handed to the accessibility property service.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <type_traits>

#include "shell/win32/accessible_description.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/single_line_box.hpp"
#include "shell/win32/win32_runtime.hpp"
#include "tests/win32/window_lookup.hpp"

namespace {

using namespace quorvane;
using namespace quorvane::win32::testing;
using forms::WindowId;

class Win32CodeHints : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.showMainWindow();
        win32::deliverPendingMessages();
        ASSERT_NE(openWindow(WindowId::Main), nullptr);
    }

    HWND box(std::string_view name)
    {
        HWND control = unitIn(WindowId::Main, name);
        if (!control)
            throw std::runtime_error("no unit " + std::string(name));
        return control;
    }

    static RECT textRect(HWND box)
    {
        RECT text{};
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
        return text;
    }

    static int widthOf(HWND box, const wchar_t* text)
    {
        HDC dc = GetDC(box);
        const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
        SelectObject(dc, before);
        ReleaseDC(box, dc);
        return size.cx;
    }

    win32::Win32Runtime program_{[](std::string_view) { return true; }};
};

// However narrow the box, the typed text keeps room for the longest code; the name is cut to
// what is left, or not drawn when not one of its characters would fit, and the tip keeps it
// whole.
TEST_F(Win32CodeHints, ANarrowBoxCutsTheNameOrDropsItButKeepsRoomForTheCode)
{
    struct Width {
        const char* name;
        int width;  // 0: as defined
        bool whole;
        bool drawn;
    };
    const Width widths[] = {
        {"as defined", 0, true, true},
        {"narrow", 80, false, true},
        {"too narrow for any of it", 40, false, false},
    };
    HWND weapon = box("编辑框34");
    RECT defined;
    GetWindowRect(weapon, &defined);
    const int fontMargin = HIWORD(SendMessageW(weapon, EM_GETMARGINS, 0, 0));
    SetWindowTextW(weapon, L"47");
    win32::deliverPendingMessages();
    for (const Width& row : widths) {
        SCOPED_TRACE(row.name);
        SetWindowPos(weapon, nullptr, 0, 0, row.width ? row.width : defined.right - defined.left,
                     defined.bottom - defined.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        win32::deliverPendingMessages();
        const std::wstring drawn = win32::drawnCodeHintOf(weapon);
        EXPECT_EQ(toolTipOf(weapon), L"中庸 乾坤刀");
        EXPECT_EQ(drawn == L"中庸 乾坤刀", row.whole);
        EXPECT_EQ(!drawn.empty(), row.drawn);
        if (row.drawn && !row.whole) {
            EXPECT_EQ(drawn.back(), L'\u2026');
            EXPECT_GE(drawn.size(), 2U);
        }
        const RECT text = textRect(weapon);
        EXPECT_GE(text.right - text.left, widthOf(weapon, L"0000")) << "room left for typing";
        if (row.drawn) {
            EXPECT_LE(text.right, win32::codeHintRect(weapon).left);
        } else {
            EXPECT_EQ(HIWORD(SendMessageW(weapon, EM_GETMARGINS, 0, 0)), fontMargin);
        }
    }
}

// A DPI change gives every box a new font, and with it new margins: the name keeps its own.
TEST_F(Win32CodeHints, ANewFontKeepsTheTypedTextClearOfTheName)
{
    HWND model = box("编辑框35");
    SetWindowTextW(model, (std::wstring(40, L' ') + L"10").c_str());
    win32::deliverPendingMessages();
    ASSERT_EQ(win32::drawnCodeHintOf(model), L"无名");
    const win32::UniqueFont larger = win32::createUnitFont(144);
    SendMessageW(model, WM_SETFONT, reinterpret_cast<WPARAM>(larger.get()), TRUE);
    win32::deliverPendingMessages();
    const RECT hint = win32::codeHintRect(model);
    EXPECT_EQ(hint.right - hint.left, widthOf(model, L"无名"));
    EXPECT_LE(textRect(model).right, hint.left);
    const win32::UniqueFont own = win32::createUnitFont(96);
    SendMessageW(model, WM_SETFONT, reinterpret_cast<WPARAM>(own.get()), TRUE);
    SetWindowTextW(model, L"");
    win32::deliverPendingMessages();
}

// As drawn: the name in the system's grey text colour, where no typed character reaches,
// however far spaces before the code push its digits.
TEST_F(Win32CodeHints, TheNameIsDrawnGreyWhereNoTypedTextReaches)
{
    HWND model = box("编辑框35");
    const std::wstring value = std::wstring(60, L' ') + L"10";
    SetWindowTextW(model, value.c_str());
    // The caret at the end, as after typing: the digits scroll to the box's right end.
    SendMessageW(model, EM_SETSEL, value.size(), value.size());
    SendMessageW(model, EM_SCROLLCARET, 0, 0);
    RedrawWindow(model, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    win32::deliverPendingMessages();
    ASSERT_EQ(win32::drawnCodeHintOf(model), L"无名");

    RECT client;
    GetClientRect(model, &client);
    HDC window = GetDC(model);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, client.right, client.bottom);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
    const auto count = [&](const RECT& area, COLORREF colour) {
        int found = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                found += GetPixel(memory, x, y) == colour;
        return found;
    };
    const RECT hint = win32::codeHintRect(model);
    const RECT text = textRect(model);
    const COLORREF typed = GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(count(text, typed), 0) << "the digits are not drawn";
    EXPECT_EQ(count(hint, typed), 0) << "typed text under the name";
    EXPECT_GT(count(hint, GetSysColor(COLOR_GRAYTEXT)), 0) << "the name is not drawn in grey";
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(model, window);
}

// The description goes to the property service, where the system has one that takes it
// (Windows); Wine's answers E_NOTIMPL, and the program is told so.
TEST_F(Win32CodeHints, TheDescriptionIsReadBackWhereTheSystemTakesIt)
{
    HWND weapon = box("编辑框33");
    SetWindowTextW(weapon, L"14");
    win32::deliverPendingMessages();
    const std::optional<std::wstring> read = accessibleDescriptionOf(weapon);
    EXPECT_EQ(win32::setAccessibleDescription(weapon, L"高攻 匕首"), read.has_value());
    if (read) {
        EXPECT_EQ(*read, L"高攻 匕首");
        SetWindowTextW(weapon, L"14x");
        win32::deliverPendingMessages();
        EXPECT_EQ(accessibleDescriptionOf(weapon), std::wstring());
    }
}

}  // namespace
