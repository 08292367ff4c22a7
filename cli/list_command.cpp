#include "cli/list_command.hpp"

#include <CLI/CLI.hpp>
#include <vector>

#include "generator/code_lists.hpp"

namespace quorvane::cli {

void setupListOptions(CLI::App& app, ListOptions& options, std::span<CLI::Option* const> scriptOptions)
{
    // Checked by hand rather than with Option::excludes, which would print the whole list of
    // script options beside every option in --help.
    struct Flags {
        CLI::Option* characters = nullptr;
        CLI::Option* weapons = nullptr;
    };
    const auto flags = std::make_shared<Flags>();
    const auto refuseOthers = [flags, others = std::vector(scriptOptions.begin(), scriptOptions.end())](
                                  const CLI::Option* chosen) {
        const CLI::Option* otherList = chosen == flags->characters ? flags->weapons : flags->characters;
        if (otherList->count() > 0)
            throw CLI::ExcludesError(chosen->get_name(), otherList->get_name());
        for (const CLI::Option* other : others)
            if (other->count() > 0)
                throw CLI::ExcludesError(chosen->get_name(), other->get_name());
    };

    flags->characters = app.add_flag_callback(
        "--list-characters",
        [&options, flags, refuseOthers] {
            refuseOthers(flags->characters);
            options.list = CodeList::Characters;
        },
        "Print the character codes (for --model) instead of a script");
    flags->weapons = app.add_flag_callback(
        "--list-weapons",
        [&options, flags, refuseOthers] {
            refuseOthers(flags->weapons);
            options.list = CodeList::Weapons;
        },
        "Print the weapon codes (for --weapon and --weapon2) instead of a script");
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
