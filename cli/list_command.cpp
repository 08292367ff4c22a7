#include "cli/list_command.hpp"

#include <CLI/CLI.hpp>
#include <vector>

#include "generator/code_lists.hpp"

namespace quorvane::cli {

void setupListOptions(CLI::App& app, ListOptions& options, std::span<CLI::Option* const> scriptOptions)
{
    const struct {
        const char* name;
        CodeList list;
        const char* help;
    } lists[] = {
        {"--list-characters", CodeList::Characters, "Print the character codes (for --model) instead of a script"},
        {"--list-weapons", CodeList::Weapons, "Print the weapon codes (for --weapon and --weapon2) instead of a script"},
    };

    // Everything a list excludes: the script options and the other list. Checked by hand rather
    // than with Option::excludes, which would print the whole set beside every option in --help.
    const auto exclusive = std::make_shared<std::vector<CLI::Option*>>(scriptOptions.begin(), scriptOptions.end());
    for (const auto& entry : lists) {
        CLI::Option* flag = app.add_flag_callback(
            entry.name,
            [&options, exclusive, name = entry.name, list = entry.list] {
                for (const CLI::Option* other : *exclusive)
                    if (other->get_name() != name && other->count() > 0)
                        throw CLI::ExcludesError(name, other->get_name());
                options.list = list;
            },
            entry.help);
        exclusive->push_back(flag);
    }
}

std::string listBytes(CodeList list, Encoding encoding)
{
    if (list == CodeList::Characters)
        return encodeText(kCharacterCodeList, encoding, "character code list");
    return encodeText(kWeaponCodeList, encoding, "weapon code list");
}

void runList(CodeList list, const OutputOptions& output)
{
    writeOutput(listBytes(list, output.encoding), output);
}

}  // namespace quorvane::cli
