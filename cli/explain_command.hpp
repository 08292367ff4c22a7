#pragma once
// --explain CODE: the names behind a code, as the code table window lists them. A code can be
// both a character (模型编号) and a weapon (武器1代码, 武器2代码), so each kind it is gets a line.
#include <optional>
#include <span>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvane::cli {

struct ExplainOptions {
    std::optional<std::string> code;  // none: not asked
};

// Registers --explain. It refuses every option in `others` (a usage error): the script options
// and the lists.
void setupExplainOptions(CLI::App& app, ExplainOptions& options, std::span<CLI::Option* const> others);

// "模型 10: 无名\n武器 10: 高攻 飞镖\n"; throws std::runtime_error when the code is in neither list.
std::string explanation(std::string_view code);

// The explanation on standard output, as text for a person.
void runExplain(const ExplainOptions& options);

}  // namespace quorvane::cli
