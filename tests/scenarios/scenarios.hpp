#pragma once
// What a player does with the program and what must come of it, as plain data, so that every
// backend's driver runs the same table against its own windows.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forms/definition.hpp"
#include "shell/runtime.hpp"

namespace quorvane::scenarios {

using forms::WindowId;
using quorvane::Answer;

enum class Action {
    Type,          // replace the unit's content with `text` (as a paste or an input method would)
    Keys,          // press the keys of `text`, ASCII only, into the unit
    Check,         // click the radio button
    UncheckAll,    // leave no radio button of the main window checked
    Click,         // click the button
    EnterOn,       // give the button the focus, as Tab does, and press Enter
    CloseWindow,   // close `window` the way its close box (or Alt+F4) does
    SetClipboard,  // put `text` on the clipboard from outside the program
    OpenFile,      // open `text`, a file of the scenario's folder, as dropping it onto the main window does
    Save,          // press Ctrl+S in the main window
    WriteFile,     // another program writes the bytes `text` into `unit`, a file of the scenario's folder
};

struct Step {
    Action action{};
    WindowId window = WindowId::Main;
    std::string unit{};
    std::string text{};
};

// Texts as the player sees them, line breaks written CR LF.
struct Message {
    std::string text{};
    std::string title{};
    bool question = false;  // asked with 是, 否 and 取消 (or two other names and 取消); otherwise a message with its one OK
    friend bool operator==(const Message&, const Message&) = default;
};

// A file of the scenario's own folder, which starts empty for every scenario.
struct FileHeld {
    std::string name{};  // ASCII
    std::string bytes{};
};

struct UnitText {
    WindowId window{};
    std::string unit{};
    std::string text{};
    std::optional<std::size_t> gbkBytes{};  // the text's length in GBK, where it matters
};

// The name a box of codes shows beside its value (in the main window): drawn at the box's
// right end, in its tooltip and in its accessible description.
struct CodeHintShown {
    std::string unit{};
    std::string name{};  // empty: the box shows none
};

// A button as the player finds it: greyed or not, and what its tooltip says (empty: none).
struct ButtonShown {
    WindowId window{};
    std::string unit{};
    bool enabled = true;
    std::string toolTip{};
};

struct Line {
    std::size_t number = 0;  // from 1
    std::string text{};      // without its line break
};

// Every field left unset is not looked at, except the lists marked "always": an unexpected
// message, window, address or file fails a scenario.
struct Expectation {
    std::optional<std::string> codeBox{};
    std::optional<std::size_t> codeBoxLineCount{};
    std::vector<Line> codeBoxLines{};
    std::optional<std::string> clipboard{};
    std::vector<Line> clipboardLines{};
    std::optional<std::vector<std::string>> checkedRadios{};  // main window, in any order
    std::vector<UnitText> unitTexts{};
    std::vector<CodeHintShown> codeHints{};
    std::vector<ButtonShown> buttons{};
    std::vector<Message> messages{};                          // always, in order
    std::vector<WindowId> openWindows{WindowId::Main};        // always; each open exactly once
    std::vector<std::string> openedAddresses{};               // always, in order
    std::vector<FileHeld> files{};                            // always: all the folder holds
    std::optional<std::string> mainCaption{};
};

struct Scenario {
    std::string name{};  // letters, digits and underscores: test frameworks use it as a name
    // False: the system hands no address to a browser, so opening one fails.
    bool browserAvailable = true;
    std::vector<FileHeld> files{};  // in the scenario's folder before the first step
    std::vector<Step> steps{};
    // The player's answers, in order: to the program's questions, and to its file dialogs (a
    // name in the scenario's folder, or empty for Cancel). A question or dialog beyond them
    // is answered Cancel and fails the scenario.
    std::vector<Answer> answers{};
    // The questions answered with the keyboard: the access keys Y and N, Esc for Cancel.
    bool answersWithKeys = false;
    std::vector<std::string> fileChoices{};
    Expectation expect{};
};

// The table; expected scripts are read from `goldenDirectory` as bytes.
const std::vector<Scenario>& allScenarios(const std::filesystem::path& goldenDirectory);

}  // namespace quorvane::scenarios
