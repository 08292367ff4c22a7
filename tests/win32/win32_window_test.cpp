// The built windows against their definitions, measured on the real controls: frames,
// pixels at 96 DPI and after a DPI change, focus and keys, the single-line rule, the
// clipboard, and the resources the program carries.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <thread>

#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/behaviour.hpp"
#include "generator/script_encoding.hpp"
#include "shell/win32/clipboard.hpp"
#include "shell/win32/dpi.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_runtime.hpp"
#include "tests/win32/message_answerer.hpp"
#include "tests/win32/window_lookup.hpp"

// RECT lives in the global namespace, where gtest looks for its operators.
static bool operator==(const RECT& a, const RECT& b)
{
    // EqualRect returns a BOOL, and the comparison turns it into the bool that gtest's EXPECT_EQ
    // needs.
    return EqualRect(&a, &b) != FALSE;
}

// Lets a failed comparison print both rectangles as corners, for example "(50, 50)-(504, 582)",
// instead of raw bytes.
static std::ostream& operator<<(std::ostream& out, const RECT& rect)
{
    return out << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ")";
}

namespace {

using namespace quorvane;
using namespace quorvane::win32::testing;
using forms::UnitKind;
using forms::WindowId;
using win32::toUtf8;
using win32::toWide;

// A unit's rectangle in its window's client area, as the definition places it.
RECT definedRect(const forms::WindowDefinition& window, const forms::Unit& unit, UINT dpi = 96)
{
    // Works on a copy, because the offsets below must not change the shared definition.
    forms::Rect rect = unit.rect;
    // A unit with a parent is placed relative to it, so the parent's corner is added. Only one
    // level is followed: a unit at (8, 20) in a group at (10, 30) lands at (18, 50).
    if (const forms::Unit* parent = forms::findUnit(window, unit.parent)) {
        rect.left += parent->rect.left;
        rect.top += parent->rect.top;
    }
    // Each edge is scaled by itself, not the position and then the size. Two units that share an
    // edge at 96 DPI therefore still share it after rounding at another DPI.
    return {win32::scaled(rect.left, dpi), win32::scaled(rect.top, dpi), win32::scaled(rect.right(), dpi),
            win32::scaled(rect.bottom(), dpi)};
}

// The rectangle the unit's controls cover together: a labelled edit box is its label and box.
RECT shownRect(HWND control)
{
    RECT rect = clientRectOf(control);
    // The label of a labelled box is looked for directly in front of it in the z-order, as a
    // Static control with id 0. A Static with any other id is not merged into the rectangle.
    HWND before = GetWindow(control, GW_HWNDPREV);
    if (before && GetDlgCtrlID(before) == 0 && classOf(before) == L"Static") {
        const RECT caption = clientRectOf(before);
        UnionRect(&rect, &rect, &caption);
    }
    return rect;
}

// Shared fixture: each test gets its own running program with the main window already open.
// Helpers open further windows, look up controls by unit name and name the focused unit; the
// addresses the program asks to open are recorded for the tests to read.
class Win32Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.showMainWindow();
        win32::deliverPendingMessages();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may take the main
        // window as present.
        ASSERT_NE(openWindow(WindowId::Main), nullptr);
    }

    // Delivers the pending messages before looking the window up, so that the work posted while
    // opening is done. It throws because ASSERT macros need a function returning void; gtest
    // reports the exception as a failure.
    HWND open(WindowId window)
    {
        program_.openWindow(window);
        win32::deliverPendingMessages();
        HWND shown = openWindow(window);
        if (!shown)
            throw std::runtime_error("window did not open");
        return shown;
    }

    // Throws on an unknown name, so callers can use the handle without a null check.
    HWND unit(WindowId window, std::string_view name)
    {
        HWND control = unitIn(window, name);
        if (!control)
            throw std::runtime_error("no unit " + std::string(name));
        return control;
    }

    // Translates the focused handle back to a unit name by comparing it with each unit's control.
    // Failures then show names instead of handles, and "(nothing)" when no unit matches.
    std::string focusedUnit(WindowId window)
    {
        HWND focused = GetFocus();
        for (const forms::Unit& defined : forms::window(window).units)
            if (unitIn(window, defined.name) == focused)
                return std::string(defined.name);
        return "(nothing)";
    }

    // Declared before program_ because the callback below writes to it: members are destroyed in
    // reverse order, so the vector outlives the program that holds the callback.
    std::vector<std::string> opened_;
    // The callback only records the address and reports success, so no test opens anything outside
    // the program.
    win32::Win32Runtime program_{[this](std::string_view address) {
        opened_.emplace_back(address);
        return true;
    }};
};

struct Frame {
    const char* name;
    WindowId window;
    // For the main window, 454 by 532 outside gives 454 - 6 = 448 across and 532 - 6 - 19 = 507
    // down.
    SIZE client;  // the outer size less the classic frame: 3-pixel borders, a 19-pixel caption
};

// Joins the fixture to a parameter, so each Frame runs as a separate test with a fresh program.
class Win32WindowFrames : public Win32Windows, public ::testing::WithParamInterface<Frame> {};

TEST_P(Win32WindowFrames, CaptionClientSizeStoredPositionFixedFrameAndIcon)
{
    const Frame& frame = GetParam();
    HWND window = open(frame.window);
    const forms::WindowDefinition& definition = forms::window(frame.window);

    EXPECT_EQ(shownText(window), definition.caption);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, frame.client.cx);
    EXPECT_EQ(client.bottom, frame.client.cy);

    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    // The expected outer size is worked out from the window's own styles and the system's current
    // metrics. The test therefore does not depend on the frame being the classic 3 and 19 pixels.
    RECT expected{0, 0, frame.client.cx, frame.client.cy};
    AdjustWindowRectEx(&expected, style, FALSE, exStyle);
    RECT outer;
    GetWindowRect(window, &outer);
    // Each of the windows is expected at the same stored position, (50, 50) on the screen,
    // measured at the outer frame.
    EXPECT_EQ(outer.left, 50);
    EXPECT_EQ(outer.top, 50);
    // AdjustWindowRectEx moves left and top below zero, so the sizes are compared as differences
    // and not by right and bottom alone.
    EXPECT_EQ(outer.right - outer.left, expected.right - expected.left);
    EXPECT_EQ(outer.bottom - outer.top, expected.bottom - expected.top);

    EXPECT_FALSE(style & WS_THICKFRAME) << "resizable";
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_CAPTION);
    // The icons are read from the window class, the large one and the small one separately, since
    // either can be missing without the other.
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0u);
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0u);
}

// The name generator makes the test names end in Main, CodeTable or Instructions instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Windows, Win32WindowFrames,
                         ::testing::Values(Frame{"Main", WindowId::Main, {448, 507}},
                                           Frame{"CodeTable", WindowId::CodeTable, {302, 303}},
                                           Frame{"Instructions", WindowId::Instructions, {421, 88}}),
                         [](const ::testing::TestParamInfo<Frame>& info) { return std::string(info.param.name); });

TEST_F(Win32Windows, EveryUnitLiesOnTheDefinitionsPixelsAtNinetySixDpi)
{
    // The definitions are in pixels at 96 DPI. On a display with another DPI every comparison
    // below would fail, so the test stops here with the real cause.
    ASSERT_EQ(win32::dpiOf(openWindow(WindowId::Main)), 96u);
    for (const WindowId id : {WindowId::Main, WindowId::CodeTable, WindowId::Instructions}) {
        // SetUp has already opened the main window; only the other two need opening.
        if (id != WindowId::Main)
            open(id);
        const forms::WindowDefinition& definition = forms::window(id);
        for (const forms::Unit& defined : definition.units) {
            SCOPED_TRACE(std::string(definition.caption) + " " + std::string(defined.name));
            EXPECT_EQ(shownRect(unit(id, defined.name)), definedRect(definition, defined));
        }
    }
}

TEST_F(Win32Windows, FieldCaptionsEndOnOneLineAndBoxesFillTheRestOfTheRow)
{
    // Field positions are measured from this group box, so its left edge is the origin of the 80
    // and 216 below.
    const forms::Unit& group = *forms::findUnit(forms::mainWindow(), "分组框1");
    for (const Attribute& attribute : kAttributes) {
        SCOPED_TRACE(attribute.unit.data());
        HWND box = unit(WindowId::Main, attribute.unit);
        // The caption is the control directly in front of its box, the same order that shownRect
        // relies on.
        HWND caption = GetWindow(box, GW_HWNDPREV);
        EXPECT_EQ(shownText(caption), attribute.label);
        const RECT boxRect = clientRectOf(box);
        const RECT captionRect = clientRectOf(caption);
        // Caption and box meet at 80 pixels from the group's left edge without gap or overlap, and
        // the box runs on to 216, which makes it 136 pixels wide.
        EXPECT_EQ(captionRect.right, group.rect.left + 80);
        EXPECT_EQ(boxRect.left, group.rect.left + 80);
        EXPECT_EQ(boxRect.right, group.rect.left + 216);
        // Top plus bottom is twice the vertical centre, so centres are compared without a rounding
        // division. A caption from 20 to 32 and a box from 16 to 36 both give 52.
        EXPECT_EQ(captionRect.top + captionRect.bottom, boxRect.top + boxRect.bottom) << "caption not centred on its box";
    }
}

// Whether the test runs under Wine, whose ntdll names its version.
bool runsUnderWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The system's own limit of a single-line EDIT: 32,767 characters on Windows (Wine's EDIT
// has a smaller one of its own).
LRESULT defaultSingleLineLimit()
{
    // A bare EDIT that never gets EM_LIMITTEXT reports the system's own default. WS_POPUP lets it
    // exist without a parent, and it is never shown.
    HWND fresh = CreateWindowExW(0, L"EDIT", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const LRESULT limit = SendMessageW(fresh, EM_GETLIMITTEXT, 0, 0);
    DestroyWindow(fresh);
    return limit;
}

// Every single-line box keeps the system's limit; the code box holds no more than a save may
// write and Open reads back: at most two GBK bytes a character.
TEST_F(Win32Windows, BoxesHoldAtMostTheirLimitAndAPasteStopsThereAndAtANul)
{
    const LRESULT singleLine = defaultSingleLineLimit();
    if (!runsUnderWine()) {
        EXPECT_EQ(singleLine, 32767);
    }
    EXPECT_LE(singleLine, 32767);
    const auto codeBoxLimit = static_cast<LRESULT>(kMaxScriptBytes / 2);
    for (const forms::Unit& defined : forms::mainWindow().units) {
        if (defined.kind != UnitKind::EditBox && defined.kind != UnitKind::LabelledEditBox)
            continue;
        SCOPED_TRACE(std::string(defined.name));
        EXPECT_EQ(SendMessageW(unit(WindowId::Main, defined.name), EM_GETLIMITTEXT, 0, 0),
                  defined.multiLine ? codeBoxLimit : singleLine);
    }

    struct Case {
        const char* name;
        std::string_view box;
        std::wstring clipboard;
        std::wstring kept;
    };
    const std::wstring pastedWithNul(L"ab\0cd", 5);
    const Case cases[] = {
        {"field, NUL", kAttributes[0].unit, pastedWithNul, L"ab"},
        {"argument box, NUL", "编辑框6", pastedWithNul, L"ab"},
        {"code box, NUL", forms::units::kCodeBox, pastedWithNul, L"ab"},
        {"field, beyond the limit", kAttributes[0].unit, std::wstring(static_cast<std::size_t>(singleLine) + 10, L'\u5251'),
         std::wstring(static_cast<std::size_t>(singleLine), L'\u5251')},
    };
    for (const Case& paste : cases) {
        SCOPED_TRACE(paste.name);
        HWND box = unit(WindowId::Main, paste.box);
        SetWindowTextW(box, L"");
        ASSERT_TRUE(win32::putOnClipboard(nullptr, paste.clipboard));
        SetFocus(box);
        SendMessageW(box, WM_PASTE, 0, 0);
        EXPECT_EQ(win32::windowText(box), paste.kept);
    }
}

TEST_F(Win32Windows, ADpiChangeScalesFrameUnitsAndFontAndComesBack)
{
    HWND window = openWindow(WindowId::Main);
    const forms::WindowDefinition& definition = forms::mainWindow();
    // Imitates what the system sends when a window reaches a display with another DPI: the DPI in
    // both halves of wParam and a suggested outer rectangle in lParam. At 144 that rectangle
    // measures 681 by 798.
    auto changeTo = [&](UINT dpi) {
        RECT suggested{50, 50, 50 + win32::scaled(454, dpi), 50 + win32::scaled(532, dpi)};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    };
    changeTo(144);
    RECT client;
    GetClientRect(window, &client);
    // The client area is the 96 DPI one times 1.5: 448 becomes 672, and 507 becomes 760.5, which
    // must round up to 761.
    EXPECT_EQ(client.right, 672);
    EXPECT_EQ(client.bottom, 761);
    for (const forms::Unit& defined : definition.units) {
        SCOPED_TRACE(defined.name.data());
        EXPECT_EQ(shownRect(unit(WindowId::Main, defined.name)), definedRect(definition, defined, 144));
    }
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(unit(WindowId::Main, "编辑框36"), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    // A negative lfHeight gives the character height without internal leading. Here it is 18
    // pixels, which is 12 at 96 DPI times 1.5.
    EXPECT_EQ(font.lfHeight, -18);

    // Going back must restore the exact pixels. Scaling from the current sizes instead of the
    // definitions would let the rounding of the first change leak into this one.
    changeTo(96);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 448);
    EXPECT_EQ(client.bottom, 507);
    for (const forms::Unit& defined : definition.units)
        EXPECT_EQ(shownRect(unit(WindowId::Main, defined.name)), definedRect(definition, defined)) << defined.name;
}

TEST_F(Win32Windows, StorageBoxesLieOutsideTheClientAreaAndTakeNoFocus)
{
    RECT client;
    GetClientRect(openWindow(WindowId::Main), &client);
    for (const std::string_view name : {forms::units::kQuoteBox, forms::units::kBehaviourStore}) {
        SCOPED_TRACE(name.data());
        HWND box = unit(WindowId::Main, name);
        const RECT rect = clientRectOf(box);
        RECT common;
        // IntersectRect returns FALSE when the rectangles share no area, so not even a part of the
        // box may reach into view.
        EXPECT_FALSE(IntersectRect(&common, &rect, &client));
        // Being out of sight is not enough: a disabled control without WS_TABSTOP can be reached
        // neither by a click nor by Tab.
        EXPECT_FALSE(IsWindowEnabled(box));
        EXPECT_FALSE(GetWindowLongW(box, GWL_STYLE) & WS_TABSTOP);
    }
    // The box must still work as storage: the program reads a single quotation mark from it
    // although it is disabled and out of view.
    EXPECT_EQ(program_.readText({WindowId::Main, forms::units::kQuoteBox}), "\"");
}

// The tool tip the window's tip control holds for a unit's control, or "(none)".
std::string toolTipOf(HWND window, HWND control)
{
    // Tool tip controls are top-level windows, so they are enumerated from the desktop. Each
    // search continues after the previous hit, and the owner check picks out those belonging to
    // this window.
    for (HWND tips = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tips;
         tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr)) {
        if (GetWindow(tips, GW_OWNER) != window)
            continue;
        wchar_t text[256]{};
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // With TTF_IDISHWND a tool is identified by the control's handle in uId together with the
        // window in hwnd. Both must match the registration or the tool is not found.
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        // The first message tells whether the control is registered at all; only then is its text
        // fetched. A control registered with an empty text gives "" and not "(none)".
        if (SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
            SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
            return toUtf8(text);
        }
    }
    return "(none)";
}

TEST_F(Win32Windows, UnitsOfAShownWindowCarryTheirDefinedToolTipsAndNoOthers)
{
    for (const WindowId id : {WindowId::Main, WindowId::CodeTable, WindowId::Instructions}) {
        HWND window = id == WindowId::Main ? openWindow(id) : open(id);
        const forms::WindowDefinition& definition = forms::window(id);
        for (const forms::Unit& defined : definition.units) {
            SCOPED_TRACE(std::string(definition.caption) + " " + std::string(defined.name));
            // A unit defined without a tip must not be registered with the tip control, which the
            // "(none)" tells apart from an empty tip.
            EXPECT_EQ(toolTipOf(window, unit(id, defined.name)),
                      defined.toolTip.empty() ? "(none)" : std::string(defined.toolTip));
        }
    }
}

// A unit the build greys (an instructions button without its address) says why to a screen
// reader too, where the system takes descriptions.
TEST_F(Win32Windows, AGreyedUnitTellsAScreenReaderWhy)
{
    open(WindowId::Instructions);
    int greyed = 0;
    for (const forms::Unit& defined : forms::instructionsWindow().units) {
        if (defined.enabled)
            continue;
        SCOPED_TRACE(std::string(defined.name));
        ++greyed;
        HWND control = unit(WindowId::Instructions, defined.name);
        EXPECT_FALSE(IsWindowEnabled(control));
        if (const std::optional<std::wstring> description = accessibleDescriptionOf(control)) {
            EXPECT_EQ(*description, toWide(defined.toolTip));
        }
    }
    if (greyed == 0)
        GTEST_SKIP() << "built with both addresses: no unit is greyed";
}

// The argument boxes stand in front of the radio rows they overlap (their own row's right end;
// 编辑框6's bottom edge lies on 单选框5's top row): every pixel of a box's frame is the box's,
// for the eye and for a click.
TEST_F(Win32Windows, AnArgumentBoxShowsAndTakesClicksOverItsWholeRectangle)
{
    HWND window = openWindow(WindowId::Main);
    for (const char* name : {"编辑框6", "编辑框5", "编辑框4"}) {
        SCOPED_TRACE(name);
        HWND box = unit(WindowId::Main, name);
        const RECT rect = clientRectOf(box);
        // Collects the four sides in client coordinates. RECT's right and bottom lie outside the
        // rectangle, hence the - 1. Corners are collected twice, which matters only to the count
        // of misses.
        std::vector<POINT> edge;
        for (int x = rect.left; x < rect.right; ++x)
            edge.insert(edge.end(), {POINT{x, rect.top}, POINT{x, rect.bottom - 1}});
        for (int y = rect.top; y < rect.bottom; ++y)
            edge.insert(edge.end(), {POINT{rect.left, y}, POINT{rect.right - 1, y}});
        // Only a later argument box stands over it: 编辑框4's top edge on 编辑框5's bottom one.
        HWND later = std::string_view(name) == "编辑框5" ? unit(WindowId::Main, "编辑框4") : nullptr;
        int elsewhere = 0;
        for (POINT at : edge) {
            // WindowFromPoint wants screen coordinates. The loop variable is a copy, so converting
            // it in place leaves edge unchanged.
            ClientToScreen(window, &at);
            // Asks the system which window a click at this point would reach, which tests the
            // stacking order as well as the position.
            const HWND shown = WindowFromPoint(at);
            if (shown != box && shown != later) {
                // Only the first wrong point is reported with its coordinates; the rest are
                // counted, so a fully covered edge does not flood the output.
                if (elsewhere == 0)
                    ADD_FAILURE() << "screen point (" << at.x << ", " << at.y << ") shows another control";
                ++elsewhere;
            }
        }
        EXPECT_EQ(elsewhere, 0);
    }
}

TEST_F(Win32Windows, TabVisitsTheFocusableUnitsInDefinitionOrder)
{
    // The expected order is read from the definition itself, so a unit added there is expected
    // here too, and the count below has to change with it.
    std::vector<std::string> expected;
    for (const forms::Unit& defined : forms::mainWindow().units)
        if (defined.takesFocus)
            expected.emplace_back(defined.name);
    ASSERT_EQ(expected.size(), 37u);

    SetFocus(unit(WindowId::Main, expected.front()));
    std::vector<std::string> visited{focusedUnit(WindowId::Main)};
    // Starts with the first unit and presses Tab 37 times, which gives 38 entries. The last press
    // must return to the start, so the first name is appended to the expected list.
    for (std::size_t i = 1; i <= expected.size(); ++i) {
        pressKey(GetFocus(), VK_TAB);
        visited.push_back(focusedUnit(WindowId::Main));
    }
    expected.push_back(expected.front());
    EXPECT_EQ(visited, expected);
}

TEST_F(Win32Windows, ArrowKeysMoveTheCheckAmongTheTenRowsRoundTheEnds)
{
    std::vector<std::string> rows;
    for (const Behaviour& behaviour : kBehaviours)
        rows.emplace_back(behaviour.radioButton);
    // Joins the names of all checked rows, each followed by a space. Two rows checked at once, or
    // none, therefore fail the comparison just as a wrong row does.
    auto checkedRows = [&] {
        std::string names;
        for (const std::string& row : rows)
            if (SendMessageW(unit(WindowId::Main, row), BM_GETCHECK, 0, 0) == BST_CHECKED)
                names += row + " ";
        return names;
    };
    SetFocus(unit(WindowId::Main, rows.front()));
    EXPECT_EQ(checkedRows(), "") << "focus alone checks nothing";

    struct Press {
        WPARAM key;
        std::size_t row;  // then focused and checked
    };
    // Covers both axes and both ends: Down goes from row 9 to row 0, Up from row 0 back to row 9,
    // and Left then acts like Up and reaches row 8.
    const Press presses[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_RIGHT, 3}, {VK_DOWN, 4}, {VK_DOWN, 5}, {VK_DOWN, 6},
                             {VK_DOWN, 7}, {VK_DOWN, 8}, {VK_DOWN, 9}, {VK_DOWN, 0}, {VK_UP, 9},   {VK_LEFT, 8}};
    for (const Press& press : presses) {
        // The key goes to whatever has the focus now, so each press depends on the previous one
        // having moved it correctly.
        pressKey(GetFocus(), press.key);
        EXPECT_EQ(focusedUnit(WindowId::Main), rows[press.row]);
        EXPECT_EQ(checkedRows(), rows[press.row] + " ");
    }
    // Space on the checked row keeps it checked; a click on another row moves the check.
    pressKey(GetFocus(), VK_SPACE);
    EXPECT_EQ(checkedRows(), rows[8] + " ");
    RECT client;
    GetClientRect(unit(WindowId::Main, rows[2]), &client);
    // Clicks near the row's left end at half its height, in the row's own client coordinates.
    click(unit(WindowId::Main, rows[2]), {6, client.bottom / 2});
    EXPECT_EQ(checkedRows(), rows[2] + " ");
}

// Enter presses the focused button, which shows as the default one while it has the focus;
// with the focus in a field or on a radio row it presses nothing, and the code box takes it.
TEST_F(Win32Windows, EnterPressesTheFocusedButtonOnlyAndTheCodeBoxTakesIt)
{
    MessageAnswerer messages;
    const auto isDefault = [](HWND button) { return (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; };
    HWND codeTableButton = unit(WindowId::Main, "按钮1");
    EXPECT_FALSE(isDefault(codeTableButton)) << "a default button before any has the focus";
    SetFocus(unit(WindowId::Main, "编辑框36"));
    pressKey(GetFocus(), VK_RETURN);
    SetFocus(unit(WindowId::Main, "单选框3"));
    pressKey(GetFocus(), VK_RETURN);
    EXPECT_EQ(openWindowCount(WindowId::CodeTable), 0);
    EXPECT_EQ(shownText(unit(WindowId::Main, "代码寄存")), "");
    EXPECT_EQ(shownText(unit(WindowId::Main, "编辑框36")), "");

    SetFocus(codeTableButton);
    EXPECT_TRUE(isDefault(codeTableButton));
    pressKey(GetFocus(), VK_RETURN);
    EXPECT_EQ(openWindowCount(WindowId::CodeTable), 1);
    SetFocus(unit(WindowId::Main, "按钮2"));
    EXPECT_FALSE(isDefault(codeTableButton)) << "the focus left, the default look stayed";
    pressKey(GetFocus(), VK_RETURN);
    EXPECT_NE(shownText(unit(WindowId::Main, "代码寄存")), "");
    EXPECT_TRUE(messages.seen.empty());

    HWND codeBox = unit(WindowId::Main, "代码寄存");
    SetFocus(codeBox);
    SetWindowTextW(codeBox, L"");
    typeCharacters(codeBox, L"a");
    pressKey(codeBox, VK_RETURN);
    typeCharacters(codeBox, L"b");
    EXPECT_EQ(shownText(codeBox), "a\r\nb");
}

// Whatever the font's line height, no line of the reference texts is out of reach: the code
// lists show every line or scroll, and the usage text's sixth line is drawn inside its label.
TEST_F(Win32Windows, EveryLineOfTheReferenceTextsCanBeSeen)
{
    open(WindowId::CodeTable);
    for (const char* list : {"编辑框1", "编辑框2"}) {
        SCOPED_TRACE(list);
        HWND box = unit(WindowId::CodeTable, list);
        // Measured from the font the control really uses, since a substituted font can have taller
        // lines than the defined one.
        const int lineHeight = win32::lineHeightOf(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        RECT client;
        GetClientRect(box, &client);
        // The lines that hold text: the empty line after the last CR LF shows nothing.
        auto lines = SendMessageW(box, EM_GETLINECOUNT, 0, 0);
        // EM_LINELENGTH takes a character index and not a line number, so the start of the last
        // line is looked up first. A text "a\r\nb\r\n" counts as 3 lines; the last has length 0,
        // which leaves 2.
        const LRESULT lastLineStart = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
        if (lines > 1 && SendMessageW(box, EM_LINELENGTH, static_cast<WPARAM>(lastLineStart), 0) == 0)
            --lines;
        const bool fits = lines * lineHeight <= client.bottom;
        // Either condition is enough: all lines fit the client height, or the box can scroll to
        // the rest.
        EXPECT_TRUE(fits || (GetWindowLongW(box, GWL_STYLE) & WS_VSCROLL))
            << lines << " lines of " << lineHeight << " px in " << client.bottom << " px, no scroll bar";
    }
    // The character list, defined without a scroll bar, gets none where its 21 lines of text
    // fit, as in 宋体; the empty line after its last CR LF shows nothing. The face that stands
    // in for 宋体 under Wine (WenQuanYi Zen Hei Sharp) sets its lines taller, and there the list
    // scrolls.
    HWND characters = unit(WindowId::CodeTable, "编辑框1");
    const int lineHeight = win32::lineHeightOf(reinterpret_cast<HFONT>(SendMessageW(characters, WM_GETFONT, 0, 0)));
    const RECT definedBox = definedRect(forms::codeTableWindow(), *forms::findUnit(forms::codeTableWindow(), "编辑框1"));
    // Takes the defined height less the top and bottom border, so the result does not depend on
    // the control that is being checked.
    const int room = definedBox.bottom - definedBox.top - 2 * GetSystemMetrics(SM_CYEDGE);
    // Compared in both directions: a scroll bar that is not needed fails the test just as a
    // missing one does. With 12-pixel lines, 21 of them need 252 pixels.
    EXPECT_EQ((GetWindowLongW(characters, GWL_STYLE) & WS_VSCROLL) != 0, 21 * lineHeight > room)
        << "21 lines of " << lineHeight << " px in " << room << " px";

    HWND window = open(WindowId::Instructions);
    HWND label = unit(WindowId::Instructions, "标签1");
    // RDW_UPDATENOW paints before the call returns; without it the pixels read below could be from
    // before the label was drawn.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client;
    GetClientRect(label, &client);
    HDC labelDc = GetDC(label);
    HDC copy = CreateCompatibleDC(labelDc);
    // The bitmap is made from the label's DC because a new memory DC holds a monochrome 1 by 1
    // bitmap, and one made from that would lose the colours.
    HBITMAP picture = CreateCompatibleBitmap(labelDc, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(copy, picture);
    BitBlt(copy, 0, 0, client.right, client.bottom, labelDc, 0, 0, SRCCOPY);
    // Lines 1, 3, 4 and 6 hold text. Set 12 px apart, line 6 takes rows 60 to 72; with the
    // 16-pixel line box of a fallback font it would start at row 80, below the label.
    const COLORREF background = GetPixel(copy, client.right - 1, 0);
    int inkInLineSix = 0;
    // Stops at the label's bottom edge. GetPixel returns CLR_INVALID outside the bitmap, which
    // differs from the background and would be counted as ink.
    for (int y = 64; y < std::min(76, static_cast<int>(client.bottom)); ++y)
        for (int x = 0; x < client.right; ++x)
            inkInLineSix += GetPixel(copy, x, y) != background;
    // A bitmap cannot be deleted while it is selected into a DC, so the previous one is put back
    // first.
    SelectObject(copy, previous);
    DeleteObject(picture);
    DeleteDC(copy);
    ReleaseDC(label, labelDc);
    EXPECT_GT(inkInLineSix, 50) << "the usage text's sixth line is not drawn";
}

// The caption stands in the frame's top edge, so the frame line runs through the caption's
// middle; the units inside start below it and no row straddles the line.
// A control's place among its window's children, the front one first.
int placeFromFront(HWND control)
{
    // Counts the siblings in front by walking towards the front, so the frontmost control gives 0
    // and a larger number means further back.
    int place = 0;
    for (HWND before = GetWindow(control, GW_HWNDPREV); before; before = GetWindow(before, GW_HWNDPREV))
        ++place;
    return place;
}

// A group box in front of its units would clip them away: they draw only where it does not.
TEST_F(Win32Windows, EveryUnitInAGroupBoxLiesInFrontOfTheBox)
{
    open(WindowId::CodeTable);
    for (const WindowId id : {WindowId::Main, WindowId::CodeTable}) {
        const forms::WindowDefinition& definition = forms::window(id);
        for (const forms::Unit& inside : definition.units) {
            const forms::Unit* group = forms::findUnit(definition, inside.parent);
            // Units that stand directly in the window, or in something other than a group box,
            // have nothing to be compared with.
            if (!group || group->kind != UnitKind::GroupBox)
                continue;
            SCOPED_TRACE(std::string(definition.caption) + " " + std::string(inside.name));
            EXPECT_LT(placeFromFront(unit(id, inside.name)), placeFromFront(unit(id, group->name)));
        }
    }
}

TEST_F(Win32Windows, NoUnitCrossesItsGroupBoxsTopLine)
{
    open(WindowId::CodeTable);
    for (const WindowId id : {WindowId::Main, WindowId::CodeTable}) {
        HWND window = openWindow(id);
        // Forces the painting to finish, since the frame line is found by reading pixels from the
        // window itself.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        HDC dc = GetDC(window);
        const forms::WindowDefinition& definition = forms::window(id);
        for (const forms::Unit& group : definition.units) {
            if (group.kind != UnitKind::GroupBox)
                continue;
            SCOPED_TRACE(group.name.data());
            // Two pixels inside the left edge: left of the caption, right of the frame's side.
            const int x = group.rect.left + 2;
            // The top row of the box is taken as background, because the frame line is expected
            // lower down, at the middle of the caption.
            const COLORREF background = GetPixel(dc, x, group.rect.top);
            int line = -1;
            // Walks down at most 16 rows to the first pixel of another colour. If there is none,
            // line stays -1 and the assertion below reports it.
            for (int y = group.rect.top; y < group.rect.top + 16 && line < 0; ++y)
                if (GetPixel(dc, x, y) != background)
                    line = y;
            ASSERT_GE(line, group.rect.top) << "no frame line found";
            EXPECT_GT(line, group.rect.top) << "frame line on the box's top edge, caption above it";
            for (const forms::Unit& inside : definition.units)
                if (inside.parent == group.name) {
                    // Unit positions are relative to the group, so its top is added. For a group
                    // at 10 with the line at row 16, a unit must start at row 18 or lower, which
                    // means a relative top of at least 8.
                    EXPECT_GT(group.rect.top + inside.rect.top, line + 1) << inside.name << " crosses the frame line";
                }
        }
        ReleaseDC(window, dc);
    }
}

// One text offered to every single-line box, with the part that must remain; name becomes the end
// of the test name.
struct PastedText {
    const char* name;
    const char* text;
    const char* kept;
};

class Win32SingleLineBoxes : public Win32Windows, public ::testing::WithParamInterface<PastedText> {};

// Collects the attribute fields first and then the argument boxes, leaving out behaviours that
// take no argument. The test checks the total, 19 + 3 = 22, so a lost box cannot go unnoticed.
std::vector<std::string_view> singleLineBoxes()
{
    std::vector<std::string_view> names;
    for (const Attribute& attribute : kAttributes)
        names.push_back(attribute.unit);
    for (const Behaviour& behaviour : kBehaviours)
        if (!behaviour.argumentBox.empty())
            names.push_back(behaviour.argumentBox);
    return names;
}

// Pasted with Ctrl+V as the box sees it, and set by a WM_SETTEXT from outside, in each of
// the nineteen fields and the three argument boxes.
TEST_P(Win32SingleLineBoxes, KeepWhatComesBeforeTheFirstLineBreak)
{
    const PastedText& pasted = GetParam();
    const std::vector<std::string_view> boxes = singleLineBoxes();
    ASSERT_EQ(boxes.size(), 22u);
    for (const std::string_view name : boxes) {
        SCOPED_TRACE(name.data());
        HWND box = unit(WindowId::Main, name);
        // The clipboard is filled again for each box, so that no box depends on what an earlier
        // one left there.
        ASSERT_TRUE(win32::putOnClipboard(nullptr, toWide(pasted.text)));
        SetWindowTextW(box, L"");
        SetFocus(box);
        // 0x16 is the control character that Ctrl+V produces; an EDIT control takes it as a paste
        // command.
        typeCharacters(box, L"\x16");
        EXPECT_EQ(shownText(box), pasted.kept) << "pasted";
        // The program must read the same text as the control shows, so the cut is made in the box
        // and not only in its display.
        EXPECT_EQ(program_.readText({WindowId::Main, name}), pasted.kept);

        // The temporary wide string lives until the end of the full statement. SendMessageW
        // returns before that, so the pointer stays valid while the box reads it.
        SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(toWide(pasted.text).c_str()));
        EXPECT_EQ(shownText(box), pasted.kept) << "set from outside";
    }
}

// Covers CR LF, lone LF, lone CR and the Unicode line and paragraph separators. A leading break
// leaves nothing, while spaces and tabs are not breaks and stay.
INSTANTIATE_TEST_SUITE_P(
    Texts, Win32SingleLineBoxes,
    ::testing::Values(PastedText{"TrailingCrLf", "2500\r\n", "2500"}, PastedText{"CrLfInside", "12\r\n34", "12"},
                      PastedText{"LfInside", "12\n34", "12"}, PastedText{"LoneCr", "12\r34", "12"},
                      PastedText{"LineSeparator", "孟星魂\u2028叶翔", "孟星魂"},
                      PastedText{"ParagraphSeparator", "a\u2029b", "a"}, PastedText{"LeadingBreak", "\r\n34", ""},
                      PastedText{"NoBreak", "夜 行\t侠", "夜 行\t侠"}),
    [](const ::testing::TestParamInfo<PastedText>& info) { return std::string(info.param.name); });

TEST_F(Win32Windows, TypedLineBreaksStayOutOfASingleLineBox)
{
    HWND box = unit(WindowId::Main, "编辑框19");
    SetFocus(box);
    // Typing differs from pasting: the CR and LF are dropped as single characters and the text
    // goes on, so "34" is kept, where a paste would stop at "12".
    typeCharacters(box, L"12\r\n34");
    EXPECT_EQ(shownText(box), "1234");
}

// Another program holds the clipboard open: a moment is waited out, a long hold is reported.
TEST_F(Win32Windows, CopyWaitsOutABriefHoldAndReportsALongOne)
{
    // The text mixes a bare LF with a CR LF on purpose; the copy must come out with CR LF at both
    // places.
    program_.writeText({WindowId::Main, forms::units::kCodeBox}, "line one\nline two\r\n");
    for (const auto& [hold, expectedTitle] :
         {std::pair{std::chrono::milliseconds(150), "复制成功"}, std::pair{std::chrono::milliseconds(1500), "复制失败"}}) {
        SCOPED_TRACE(expectedTitle);
        ASSERT_TRUE(win32::putOnClipboard(nullptr, L"left from before"));
        // A manual-reset event that starts unset; it tells the test when the other thread really
        // holds the clipboard.
        HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // The copy hold = hold is needed because, before C++20, a structured binding cannot be
        // captured directly by a lambda.
        std::thread holder([&, hold = hold] {
            if (OpenClipboard(nullptr)) {
                SetEvent(opened);
                std::this_thread::sleep_for(hold);
                CloseClipboard();
            }
        });
        // Without this wait the button could be clicked before the clipboard is taken, and the
        // copy would succeed at once without testing anything.
        ASSERT_EQ(WaitForSingleObject(opened, 2000), WAIT_OBJECT_0);
        MessageAnswerer messages;
        // The holder is still asleep at this point, so the copy has to deal with a clipboard that
        // another thread has open.
        clickCentre(unit(WindowId::Main, "按钮4"));
        // The thread uses opened, so it is joined before the handle is closed.
        holder.join();
        CloseHandle(opened);
        ASSERT_EQ(messages.seen.size(), 1u);
        EXPECT_EQ(messages.seen[0].title, expectedTitle);
        // The contents are compared only after a reported success; the failing case checks the
        // message alone.
        if (std::string_view(expectedTitle) == "复制成功") {
            EXPECT_EQ(toUtf8(win32::textOnClipboard(nullptr)), "line one\r\nline two\r\n");
        }
    }
}

// A reference window that is open behind the main window comes to the front when its button
// is pressed again.
TEST_F(Win32Windows, PressingAReferenceButtonAgainBringsItsWindowToTheFront)
{
    struct Case {
        const char* button;
        WindowId window;
    };
    for (const Case& press : {Case{"按钮1", WindowId::CodeTable}, Case{"按钮3", WindowId::Instructions}}) {
        SCOPED_TRACE(press.button);
        HWND main = openWindow(WindowId::Main);
        clickCentre(unit(WindowId::Main, press.button));
        // Kept to prove later that the second press raises this very window and does not build
        // another one.
        HWND reference = openWindow(press.window);
        ASSERT_NE(reference, nullptr);
        // Puts the main window in front by hand, which sets up the situation the second press must
        // change. Position and size stay as they are.
        SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(main);
        // Waits of up to 5 s: under Wine the window manager's restacking arrives as messages of its own,
        // late when the machine is busy.
        for (int wait = 0; wait < 500 && (GetTopWindow(nullptr) != main || GetForegroundWindow() != main); ++wait) {
            Sleep(10);
            win32::deliverPendingMessages();
        }
        // If the main window never came to the front, the rest would pass without showing
        // anything, so the test ends here.
        ASSERT_EQ(GetForegroundWindow(), main);

        clickCentre(unit(WindowId::Main, press.button));
        EXPECT_EQ(openWindow(press.window), reference) << "a second window was built";
        // Goes down the z-order from the top and stops at the main window. Unrelated windows may
        // stand above both; only the order of these two counts.
        auto referenceFirst = [&] {
            for (HWND top = GetTopWindow(nullptr); top && top != main; top = GetWindow(top, GW_HWNDNEXT))
                if (top == reference)
                    return true;
            return false;
        };
        for (int wait = 0; wait < 500 && !(referenceFirst() && GetForegroundWindow() == reference); ++wait) {
            Sleep(10);
            win32::deliverPendingMessages();
        }
        EXPECT_EQ(GetForegroundWindow(), reference);
        EXPECT_TRUE(referenceFirst()) << "the reference window stays behind the main window";
        // Closed before the next round, so that the next reference window is tested with only the
        // main window beside it.
        PostMessageW(reference, WM_CLOSE, 0, 0);
        win32::deliverPendingMessages();
    }
}

// Esc closes a reference window wherever its focus is, as it closes a dialog; in the main
// window it closes nothing, not even from the code box.
TEST_F(Win32Windows, EscClosesEitherReferenceWindowAndNotTheMainWindow)
{
    struct Case {
        const char* name;
        WindowId window;
        std::string_view focused;
        bool closes;
    };
    const Case cases[] = {
        {"code list", WindowId::CodeTable, "编辑框1", true},
        {"weapon list", WindowId::CodeTable, "编辑框2", true},
        {"instructions button", WindowId::Instructions, forms::units::kContactButton, true},
        {"main window code box", WindowId::Main, forms::units::kCodeBox, false},
        {"main window field", WindowId::Main, quorvane::kAttributes[0].unit, false},
    };
    for (const Case& press : cases) {
        SCOPED_TRACE(press.name);
        HWND window = press.window == WindowId::Main ? openWindow(WindowId::Main) : open(press.window);
        // A build without the instructions window's addresses greys its buttons: the window
        // itself has the focus then.
        HWND focused = unit(press.window, press.focused);
        if (!IsWindowEnabled(focused))
            focused = window;
        SetForegroundWindow(window);
        SetFocus(focused);
        win32::deliverPendingMessages();
        ASSERT_EQ(GetFocus(), focused);
        pressKey(focused, VK_ESCAPE);
        win32::deliverPendingMessages();
        EXPECT_EQ(IsWindow(window) != FALSE, !press.closes);
        EXPECT_NE(openWindow(WindowId::Main), nullptr);
    }
}

TEST_F(Win32Windows, AReferenceWindowIsClosedAndRebuiltAndClosingTheMainWindowEndsTheLoop)
{
    HWND first = open(WindowId::CodeTable);
    // Posts the command that the close button and the system menu send, so the ordinary closing
    // path is taken.
    PostMessageW(first, WM_SYSCOMMAND, SC_CLOSE, 0);
    win32::deliverPendingMessages();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(openWindowCount(WindowId::CodeTable), 1 - 1);

    PostMessageW(openWindow(WindowId::Main), WM_SYSCOMMAND, SC_CLOSE, 0);
    MSG message{};
    bool quit = false;
    // PeekMessageW does not wait, and the passes are limited to 100. A missing WM_QUIT therefore
    // ends in a failed expectation and not in a test that hangs.
    for (int i = 0; i < 100 && !quit; ++i)
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message == WM_QUIT)
                quit = true;
            else
                win32::deliver(message);
    EXPECT_TRUE(quit) << "no WM_QUIT after the main window closed";
    EXPECT_EQ(openWindowCount(WindowId::Main), 0);
}

// What the executables carry, from the same resource object this test is linked with.
TEST(Win32Resources, IconSizesVersionAndManifest)
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC group = FindResourceW(self, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr) << "no icon 1";
#pragma pack(push, 2)
    // The resource stores each entry in 14 bytes. With default alignment the struct would be
    // padded to 16 and every entry after the first would be read from the wrong place.
    struct IconEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
    struct IconGroup {
        WORD reserved, type, count;
        // Stands for count entries that follow one another in the resource; the loop below reads
        // past the declared 1 up to count.
        IconEntry entries[1];
    };
#pragma pack(pop)
    // The pointer refers to memory of the loaded module, which stays valid while the program runs
    // and is not freed.
    const auto* icons = static_cast<const IconGroup*>(LockResource(LoadResource(self, group)));
    std::vector<int> sizes;
    for (WORD i = 0; i < icons->count; ++i)
        sizes.push_back(icons->entries[i].width == 0 ? 256 : icons->entries[i].width);  // 0 stands for 256
    std::sort(sizes.begin(), sizes.end());
    // An icon may carry the same size in several colour depths, so duplicates are removed; unique
    // needs the sorted order.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));

    HRSRC version = FindResourceW(self, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    ASSERT_NE(version, nullptr);
    const auto* block = static_cast<const BYTE*>(LockResource(LoadResource(self, version)));
    const DWORD blockSize = SizeofResource(self, version);
    const VS_FIXEDFILEINFO* fixed = nullptr;
    // The fixed part follows a header of variable layout but is aligned to 4 bytes, so it is
    // searched for by its signature in steps of 4. The bound keeps the whole struct inside the
    // resource.
    for (DWORD at = 0; at + sizeof(VS_FIXEDFILEINFO) <= blockSize; at += 4)
        if (reinterpret_cast<const VS_FIXEDFILEINFO*>(block + at)->dwSignature == 0xFEEF04BD) {
            fixed = reinterpret_cast<const VS_FIXEDFILEINFO*>(block + at);
            break;
        }
    ASSERT_NE(fixed, nullptr);
    // Each DWORD packs two numbers: 0x00010000 is 1 in the high word and 0 in the low one. With
    // the zero in LS the version reads 1.0.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    HRSRC manifest = FindResourceW(self, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    // Resource data has no terminating NUL, so the string is built with the resource's size.
    const std::string text(static_cast<const char*>(LockResource(LoadResource(self, manifest))),
                           SizeofResource(self, manifest));
    // Version 6 of the common controls is selected through the manifest. The text is matched
    // literally, so the attribute order and spacing must be as written here.
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(text.find("PerMonitorV2"), std::string::npos);
}

}  // namespace
