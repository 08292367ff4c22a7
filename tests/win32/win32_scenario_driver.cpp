// Runs the scenario table against the Win32 windows: each scenario on a freshly built main
// window, through posted clicks and keys delivered by the program's own message loop, with
// message boxes answered from here and web addresses caught in place of a browser.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "generator/gbk.hpp"
#include "shell/win32/clipboard.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_runtime.hpp"
#include "tests/scenarios/scenarios.hpp"
#include "tests/support/crlf_lines.hpp"
#include "tests/win32/message_answerer.hpp"
#include "tests/win32/window_lookup.hpp"

namespace quorvane::scenarios {
void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}
}  // namespace quorvane::scenarios

namespace {

using namespace quorvane;
using namespace quorvane::scenarios;
using namespace quorvane::win32::testing;
using quorvane::win32::toWide;
using quorvane::win32::toUtf8;

std::string nameOf(WindowId window)
{
    return std::string(forms::window(window).caption);
}

// Text differences in a megabyte are unreadable in full: say where they start.
void expectSameText(const std::string& actual, const std::string& expected, const std::string& what)
{
    if (actual == expected)
        return;
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(a - actual.begin());
    ADD_FAILURE() << what << " differs from byte " << at << " on (" << actual.size() << " bytes, expected "
                  << expected.size() << "):\n  actual:   \"" << actual.substr(at, 60) << "\"\n  expected: \""
                  << expected.substr(static_cast<std::size_t>(e - expected.begin()), 60) << "\"";
}

void expectLines(const std::string& text, const std::vector<Line>& expected, const std::string& what)
{
    const std::vector<std::string> lines = quorvane::test::crLfLines(text);
    for (const Line& line : expected) {
        ASSERT_LE(line.number, lines.size()) << what << " has no line " << line.number;
        EXPECT_EQ(lines[line.number - 1], line.text) << what << " line " << line.number;
    }
}

HWND requireUnit(WindowId window, const std::string& unit)
{
    HWND control = unitIn(window, unit);
    if (!control)
        throw std::runtime_error("no unit " + unit + " in an open window " + nameOf(window));
    return control;
}

std::vector<std::string_view> radioButtonsOfMain()
{
    std::vector<std::string_view> names;
    for (const forms::Unit& unit : forms::mainWindow().units)
        if (unit.kind == forms::UnitKind::RadioButton)
            names.push_back(unit.name);
    return names;
}

void pressKeys(HWND control, const std::string& text)
{
    SetFocus(control);
    for (const char character : text)
        pressKey(control, LOBYTE(VkKeyScanW(static_cast<wchar_t>(character))));
}

void run(const Step& step)
{
    switch (step.action) {
    case Action::Type:
        SetWindowTextW(requireUnit(step.window, step.unit), toWide(step.text).c_str());
        break;
    case Action::Keys: pressKeys(requireUnit(step.window, step.unit), step.text); break;
    case Action::Check: {
        // On the indicator: the caption of some rows lies under their argument box.
        HWND radio = requireUnit(step.window, step.unit);
        RECT client;
        GetClientRect(radio, &client);
        click(radio, {6, client.bottom / 2});
        break;
    }
    case Action::UncheckAll:
        for (const std::string_view radio : radioButtonsOfMain())
            SendMessageW(requireUnit(WindowId::Main, std::string(radio)), BM_SETCHECK, BST_UNCHECKED, 0);
        break;
    case Action::Click: clickCentre(requireUnit(step.window, step.unit)); break;
    case Action::CloseWindow: {
        HWND window = openWindow(step.window);
        if (!window)
            throw std::runtime_error("window " + nameOf(step.window) + " is not open");
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    case Action::SetClipboard: win32::putOnClipboard(nullptr, toWide(step.text)); break;
    }
    win32::deliverPendingMessages();
}

void checkWindows(const Expectation& expect)
{
    for (const WindowId window : {WindowId::Main, WindowId::CodeTable, WindowId::Instructions}) {
        const bool wanted = std::find(expect.openWindows.begin(), expect.openWindows.end(), window) !=
                            expect.openWindows.end();
        EXPECT_EQ(openWindowCount(window), wanted ? 1 : 0) << "windows open with caption " << nameOf(window);
    }
}

void checkRadios(const std::vector<std::string>& expected)
{
    std::vector<std::string> checked;
    for (const std::string_view radio : radioButtonsOfMain())
        if (SendMessageW(requireUnit(WindowId::Main, std::string(radio)), BM_GETCHECK, 0, 0) == BST_CHECKED)
            checked.emplace_back(radio);
    std::vector<std::string> wanted = expected;
    std::sort(checked.begin(), checked.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(checked, wanted) << "checked radio buttons";
}

void check(const Expectation& expect, const MessageAnswerer& messages, const std::vector<std::string>& addresses)
{
    checkWindows(expect);
    EXPECT_EQ(messages.seen.size(), expect.messages.size()) << "messages shown";
    for (std::size_t i = 0; i < std::min(messages.seen.size(), expect.messages.size()); ++i) {
        EXPECT_EQ(messages.seen[i].text, expect.messages[i].text) << "message " << i;
        EXPECT_EQ(messages.seen[i].title, expect.messages[i].title) << "message " << i << " title";
        EXPECT_EQ(messages.seen[i].buttons, 1) << "message " << i << " has more than an OK button";
    }
    EXPECT_EQ(addresses, expect.openedAddresses) << "addresses opened";

    const std::string codeBox = shownText(requireUnit(WindowId::Main, "代码寄存"));
    if (expect.codeBox)
        expectSameText(codeBox, *expect.codeBox, "code box");
    if (expect.codeBoxLineCount) {
        EXPECT_EQ(quorvane::test::crLfLines(codeBox).size(), *expect.codeBoxLineCount) << "code box lines";
    }
    expectLines(codeBox, expect.codeBoxLines, "code box");

    // Read inside the process: what another program gets, CR LF included.
    const std::string clipboard = toUtf8(win32::textOnClipboard(nullptr));
    if (expect.clipboard)
        expectSameText(clipboard, *expect.clipboard, "clipboard");
    expectLines(clipboard, expect.clipboardLines, "clipboard");

    if (expect.checkedRadios)
        checkRadios(*expect.checkedRadios);
    for (const UnitText& unit : expect.unitTexts) {
        const std::string shown = shownText(requireUnit(unit.window, unit.unit));
        expectSameText(shown, unit.text, nameOf(unit.window) + " " + unit.unit);
        if (unit.gbkBytes) {
            EXPECT_EQ(toGbk(shown, unit.unit).size(), *unit.gbkBytes) << unit.unit << " in GBK";
        }
    }
}

void emptyClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

class Win32Scenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(Win32Scenario, Runs)
{
    const Scenario& scenario = GetParam();
    std::vector<std::string> addresses;
    emptyClipboard();
    MessageAnswerer messages;

    auto program = std::make_unique<win32::Win32Runtime>([&](std::string_view address) {
        if (!scenario.browserAvailable)
            return false;
        addresses.emplace_back(address);
        return true;
    });
    program->showMainWindow();
    win32::deliverPendingMessages();
    ASSERT_NE(openWindow(WindowId::Main), nullptr);

    for (const Step& step : scenario.steps)
        ASSERT_NO_THROW(run(step));
    check(scenario.expect, messages, addresses);

    program.reset();
    win32::deliverPendingMessages();
}

INSTANTIATE_TEST_SUITE_P(Table, Win32Scenario,
                         ::testing::ValuesIn(allScenarios(QUORVANE_SCENARIO_GOLDEN_DIRECTORY)),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
