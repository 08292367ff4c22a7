#pragma once
// Writing the script: one option per attribute field and --behaviour, as the main window's
// nineteen boxes and its behaviour radio buttons.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/behaviour_choice.hpp"
#include "cli/output.hpp"
#include "generator/attributes.hpp"
#include "generator/script.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvane::cli {

struct GenerateOptions {
    // In kAttributes order, as typed; default empty. Views of the parser's own results, not
    // copies: valid while the CLI::App the options were set up in lives.
    std::array<std::string_view, kAttributeCount> values;
    std::optional<BehaviourChoice> behaviour;         // none: the behaviour line stays empty
    bool strict = false;  // values of `int` fields that are not integers are errors, not warnings
};

// A value with a line break would end its line of the script early: the reader ends lines at
// every break of the one set (VT, FF, NEL and U+2028 as well as CR and LF), so the value would
// not come back. An option's value and a table's cell are refused with this reason.
bool holdsLineBreak(std::string_view value);
inline constexpr std::string_view kLineBreakInValue =
    "the value holds a line break, which would split its line of the script";

// "--get-item" for GetItem: the variable in lower case, a hyphen where a new word starts.
std::string optionNameFor(std::string_view variable);

// Registers --name ... --hp and --behaviour and returns them, so other commands can refuse them;
// and --strict.
std::vector<CLI::Option*> setupGenerateOptions(CLI::App& app, GenerateOptions& options);

// The script as the window writes it: GBK bytes as the game reads them, or the UTF-8 text.
std::string scriptBytes(const ScriptInput& input, Encoding encoding);
// The same from the options, after checkIntegerValues (warnings on standard error; with
// --strict it throws instead).
std::string scriptBytes(const GenerateOptions& options, Encoding encoding);

void runGenerate(const GenerateOptions& options, const OutputOptions& output);

}  // namespace quorvane::cli
