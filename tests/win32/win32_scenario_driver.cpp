// Runs the scenario table against the Win32 windows: each scenario on a freshly built main
// window, through posted clicks and keys delivered by the program's own message loop, with
// message boxes answered from here and web addresses caught in place of a browser.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "shell/win32/clipboard.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/single_line_box.hpp"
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
namespace fs = std::filesystem;

std::string nameOf(WindowId window)
{
    return std::string(forms::window(window).caption);
}

// The program under test. The main window is its own (its caption names the open file); a
// reference window is found by its caption, as a player finds it.
class Driven {
public:
    explicit Driven(win32::Win32Runtime& program) : program_(program) {}

    HWND window(WindowId window) const
    {
        if (window != WindowId::Main)
            return openWindow(window);
        HWND main = program_.mainWindow();
        return main && IsWindowVisible(main) ? main : nullptr;
    }

    HWND requireWindow(WindowId window) const
    {
        if (HWND shown = this->window(window))
            return shown;
        throw std::runtime_error("window " + nameOf(window) + " is not open");
    }

    HWND requireUnit(WindowId window, const std::string& unit) const
    {
        const int id = win32::controlIdOf(forms::window(window), unit);
        if (HWND control = id >= 0 ? GetDlgItem(requireWindow(window), id) : nullptr)
            return control;
        throw std::runtime_error("no unit " + unit + " in the window " + nameOf(window));
    }

    win32::Win32Runtime& program() const { return program_; }

private:
    win32::Win32Runtime& program_;
};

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

void run(const Driven& driven, const Step& step, const fs::path& folder)
{
    switch (step.action) {
    case Action::Type:
        SetWindowTextW(driven.requireUnit(step.window, step.unit), toWide(step.text).c_str());
        break;
    case Action::Keys: pressKeys(driven.requireUnit(step.window, step.unit), step.text); break;
    case Action::Check: {
        // On the indicator: the caption of some rows lies under their argument box.
        HWND radio = driven.requireUnit(step.window, step.unit);
        RECT client;
        GetClientRect(radio, &client);
        click(radio, {6, client.bottom / 2});
        break;
    }
    case Action::UncheckAll:
        for (const std::string_view radio : radioButtonsOfMain())
            SendMessageW(driven.requireUnit(WindowId::Main, std::string(radio)), BM_SETCHECK, BST_UNCHECKED, 0);
        break;
    case Action::Click: clickCentre(driven.requireUnit(step.window, step.unit)); break;
    case Action::EnterOn: {
        HWND button = driven.requireUnit(step.window, step.unit);
        SetFocus(button);
        pressKey(button, VK_RETURN);
        break;
    }
    case Action::CloseWindow: PostMessageW(driven.requireWindow(step.window), WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case Action::SetClipboard: win32::putOnClipboard(nullptr, toWide(step.text)); break;
    case Action::OpenFile: driven.program().openFile(toUtf8((folder / toWide(step.text)).wstring())); break;
    case Action::Save: pressWithControl(driven.requireWindow(WindowId::Main), 'S'); break;
    case Action::WriteFile: {
        std::ofstream file(folder / toWide(step.unit), std::ios::binary | std::ios::trunc);
        file.write(step.text.data(), static_cast<std::streamsize>(step.text.size()));
        if (!file)
            throw std::runtime_error("cannot write " + step.unit);
        break;
    }
    }
    win32::deliverPendingMessages();
}

// The Win32 windows as the scenario table's checks see them.
class Win32WindowsSeen final : public WindowsSeen {
public:
    explicit Win32WindowsSeen(const Driven& driven) : driven_(driven) {}

    int openWindowCount(WindowId window) override
    {
        if (window == WindowId::Main)
            return driven_.window(window) ? 1 : 0;
        return win32::testing::openWindowCount(window);
    }
    std::string shownText(WindowId window, const std::string& unit) override
    {
        return win32::testing::shownText(driven_.requireUnit(window, unit));
    }
    // Read inside the process: what another program gets, CR LF included.
    std::string clipboardText() override { return toUtf8(win32::textOnClipboard(nullptr)); }
    std::vector<std::string> checkedRadioButtons() override
    {
        std::vector<std::string> checked;
        for (const std::string_view radio : radioButtonsOfMain())
            if (SendMessageW(driven_.requireUnit(WindowId::Main, std::string(radio)), BM_GETCHECK, 0, 0) == BST_CHECKED)
                checked.emplace_back(radio);
        return checked;
    }
    std::string mainCaption() override { return win32::testing::shownText(driven_.requireWindow(WindowId::Main)); }
    CodeHintSeen codeHint(const std::string& unit) override
    {
        HWND box = driven_.requireUnit(WindowId::Main, unit);
        // The formatting rectangle, which the box clips its text to; its right edge is exclusive.
        RECT text{};
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
        const std::optional<std::wstring> description = accessibleDescriptionOf(box);
        return {.drawn = toUtf8(win32::drawnCodeHintOf(box)),
                .toolTip = toUtf8(toolTipOf(box)),
                .description = description ? std::optional(toUtf8(*description)) : std::nullopt,
                .hintLeft = win32::codeHintRect(box).left,
                .textRight = text.right - 1};
    }

    bool isEnabled(WindowId window, const std::string& unit) override
    {
        return IsWindowEnabled(driven_.requireUnit(window, unit)) != FALSE;
    }
    std::string toolTip(WindowId window, const std::string& unit) override
    {
        return toUtf8(toolTipOf(driven_.requireUnit(window, unit)));
    }

private:
    const Driven& driven_;
};

// Takes the quit that closing the main window leaves for the message loop; true if there was one.
bool takeQuit()
{
    MSG quit{};
    return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// A folder of the scenario's own, removed with everything in it.
struct ScenarioFolder {
    fs::path path;
    explicit ScenarioFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("quorvane-scenario-" + std::to_string(GetCurrentProcessId()) + "-" + name))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScenarioFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

int buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::Yes: return IDYES;
    case Answer::No: return IDNO;
    case Answer::Cancel: return IDCANCEL;
    }
    return IDCANCEL;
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
    const ScenarioFolder folder(scenario.name);
    ASSERT_NO_THROW(writeFiles(scenario.files, folder.path));
    MessageAnswerer messages;
    messages.withKeys = scenario.answersWithKeys;
    for (const Answer answer : scenario.answers)
        messages.answers.push_back(buttonOf(answer));
    for (const std::string& name : scenario.fileChoices)
        messages.files.push_back(name.empty() ? std::wstring() : (folder.path / toWide(name)).wstring());

    auto program = std::make_unique<win32::Win32Runtime>([&](std::string_view address) {
        if (!scenario.browserAvailable)
            return false;
        addresses.emplace_back(address);
        return true;
    });
    program->showMainWindow();
    win32::deliverPendingMessages();
    ASSERT_NE(program->mainWindow(), nullptr);

    const Driven driven(*program);
    for (const Step& step : scenario.steps) {
        ASSERT_NO_THROW(run(driven, step, folder.path));
        // The program's loop would end here; the scenario looks on at what is left.
        if (takeQuit()) {
            EXPECT_EQ(driven.window(WindowId::Main), nullptr) << "the program quit with its main window open";
            win32::deliverPendingMessages();
        }
    }
    Win32WindowsSeen windows(driven);
    std::vector<MessageSeen> shown;
    for (const ShownMessage& message : messages.seen)
        shown.push_back({{message.text, message.title}, message.buttons});
    expectOutcome(scenario.expect, windows, shown, addresses, folder.path);
    EXPECT_TRUE(messages.answers.empty() && messages.files.empty()) << "answers and file choices left over";

    program.reset();
    win32::deliverPendingMessages();
    takeQuit();
}

// The end of the session asks the main window first (WM_QUERYENDSESSION), where the user may
// still answer: the same question as the close box, with the session going on unless the
// form's changes may go.
struct SessionEnd {
    const char* name;
    const char* typedName;  // into AI姓名; null leaves the form as it started
    std::vector<int> answers;
    std::vector<std::wstring> files;  // for the save dialog: empty is Cancel
    bool sessionMayEnd;
};

void PrintTo(const SessionEnd& row, std::ostream* out)
{
    *out << row.name;
}

class Win32SessionEnd : public ::testing::TestWithParam<SessionEnd> {};

TEST_P(Win32SessionEnd, AsksAsTheCloseBoxDoes)
{
    const SessionEnd& row = GetParam();
    MessageAnswerer messages;
    messages.answers.assign(row.answers.begin(), row.answers.end());
    messages.files.assign(row.files.begin(), row.files.end());
    auto program = std::make_unique<win32::Win32Runtime>([](std::string_view) { return true; });
    program->showMainWindow();
    win32::deliverPendingMessages();
    const Driven driven(*program);
    if (row.typedName)
        SetWindowTextW(driven.requireUnit(WindowId::Main, "编辑框36"), toWide(row.typedName).c_str());
    win32::deliverPendingMessages();

    const LRESULT mayEnd = SendMessageW(program->mainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    win32::deliverPendingMessages();
    EXPECT_EQ(mayEnd != FALSE, row.sessionMayEnd);
    EXPECT_EQ(messages.seen.size(), row.answers.size()) << "questions asked";
    for (const ShownMessage& seen : messages.seen) {
        EXPECT_EQ(seen.title, "修改没有保存");
        EXPECT_EQ(seen.buttons, 3);
    }
    EXPECT_TRUE(messages.answers.empty() && messages.files.empty()) << "answers and file choices left over";
    // Asking is all: the window stays until the system ends the program.
    EXPECT_NE(driven.window(WindowId::Main), nullptr);

    // The changes the user let go are not asked about again when the window then closes.
    if (row.sessionMayEnd) {
        const std::size_t asked = messages.seen.size();
        PostMessageW(program->mainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
        win32::deliverPendingMessages();
        EXPECT_EQ(messages.seen.size(), asked) << "asked again on closing";
        EXPECT_EQ(driven.window(WindowId::Main), nullptr);
    }
    program.reset();
    win32::deliverPendingMessages();
    takeQuit();
}

INSTANTIATE_TEST_SUITE_P(Rows, Win32SessionEnd,
                         ::testing::Values(SessionEnd{"UnchangedFormLetsItEnd", nullptr, {}, {}, true},
                                           SessionEnd{"CancelKeepsTheSession", "叶翔", {IDCANCEL}, {}, false},
                                           SessionEnd{"NoLetsItEnd", "叶翔", {IDNO}, {}, true},
                                           SessionEnd{"YesWithTheSaveDialogCancelledKeepsTheSession", "叶翔",
                                                      {IDYES}, {L""}, false}),
                         [](const ::testing::TestParamInfo<SessionEnd>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Table, Win32Scenario,
                         ::testing::ValuesIn(allScenarios(QUORVANE_SCENARIO_GOLDEN_DIRECTORY)),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
