#pragma once
// Printing the code table window's lists: character codes for 模型编号, weapon codes for the
// two weapon fields; and --explain CODE, the names behind one code. A code can be both a
// character and a weapon, so each kind it is gets a line.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/output.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvane::cli {

enum class CodeList { Characters, Weapons };

struct ListOptions {
    std::optional<CodeList> list;  // none: write the script instead
};

// Registers --list-characters and --list-weapons. Each refuses the other and every option in
// `scriptOptions` (a usage error): a list and a script in one output would be neither.
void setupListOptions(CLI::App& app, ListOptions& options, std::span<CLI::Option* const> scriptOptions);

// The list byte for byte as the window shows it (CR LF), in the chosen encoding.
std::string listBytes(CodeList list, Encoding encoding);

// The list is for a person: text in the terminal's encoding (UTF-8, on a Windows console its
// wide output) with the system's line breaks, to standard output or the file. Only a given
// --encoding asks for the window's bytes.
void runList(CodeList list, const OutputOptions& output);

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
