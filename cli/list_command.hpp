#pragma once
// Printing the code table window's lists: character codes for 模型编号, weapon codes for the
// two weapon fields.
#include <optional>
#include <span>
#include <string>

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

// The list byte for byte as the window shows it, in the chosen encoding.
std::string listBytes(CodeList list, Encoding encoding);

void runList(CodeList list, const OutputOptions& output);

}  // namespace quorvane::cli
