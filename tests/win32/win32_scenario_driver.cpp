// Runs the scenario table against the Win32 windows: each scenario on a freshly built main
// window, through posted clicks and keys delivered by the program's own message loop, with
// message boxes answered from here and web addresses caught in place of a browser.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <ostream>

#include "shell/win32/clipboard.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_runtime.hpp"
#include "tests/scenarios/outcome.hpp"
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

// The Win32 windows as the scenario table's checks see them.
class Win32WindowsSeen final : public WindowsSeen {
public:
    int openWindowCount(WindowId window) override { return win32::testing::openWindowCount(window); }
    std::string shownText(WindowId window, const std::string& unit) override
    {
        return win32::testing::shownText(requireUnit(window, unit));
    }
    // Read inside the process: what another program gets, CR LF included.
    std::string clipboardText() override { return toUtf8(win32::textOnClipboard(nullptr)); }
    std::vector<std::string> checkedRadioButtons() override
    {
        std::vector<std::string> checked;
        for (const std::string_view radio : radioButtonsOfMain())
            if (SendMessageW(requireUnit(WindowId::Main, std::string(radio)), BM_GETCHECK, 0, 0) == BST_CHECKED)
                checked.emplace_back(radio);
        return checked;
    }
};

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
    Win32WindowsSeen windows;
    std::vector<MessageSeen> shown;
    for (const ShownMessage& message : messages.seen)
        shown.push_back({{message.text, message.title}, message.buttons});
    expectOutcome(scenario.expect, windows, shown, addresses);

    program.reset();
    win32::deliverPendingMessages();
}

INSTANTIATE_TEST_SUITE_P(Table, Win32Scenario,
                         ::testing::ValuesIn(allScenarios(QUORVANE_SCENARIO_GOLDEN_DIRECTORY)),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
