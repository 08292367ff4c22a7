/*
 * Prints the code lists, or the names behind one code, in place of a script. The setup functions
 * register options whose callbacks first look for a conflicting option and then record the
 * request; runList and runExplain act on it after parsing. The conflict check reads how often the
 * other options were given, so they must be registered before the setup functions are called.
 */
#include "cli/list_command.hpp"

#include <CLI/CLI.hpp>
#include <string>
#include <stdexcept>
#include <vector>

#include "generator/blanks.hpp"
#include "generator/code_lists.hpp"
#include "generator/code_names.hpp"
#include "generator/join.hpp"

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
                // The vector also holds the flag itself, hence the name test. Since both callbacks
                // share one vector, --list-characters sees --list-weapons even though that flag is
                // added after its callback is made.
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
    // A given --encoding keeps the CR LF breaks of the list and goes through writeOutput; without
    // it the text is UTF-8 and its breaks may change below.
    if (output.encodingGiven) {
        writeOutput(listBytes(list, output.encoding), output);
        return;
    }
    std::string text = listBytes(list, Encoding::Utf8);
#ifndef _WIN32
    // In UTF-8 a CR byte is never part of another character, so erasing the bytes leaves plain LF
    // breaks and harms no name.
    std::erase(text, '\r');  // the lists break their lines with CR LF alone
#endif
    if (output.file.empty())
        writeTextToStandardOutput(text);
    else
        writeFileAtomically(output.file, text);
}

void setupExplainOptions(CLI::App& app, ExplainOptions& options, std::span<CLI::Option* const> others)
{
    const auto exclusive = std::make_shared<std::vector<CLI::Option*>>(others.begin(), others.end());
    app.add_option_function<std::string>(
           "--explain",
           [&options, exclusive](const std::string& code) {
               // No name test is needed here, unlike in the list flags, because --explain is never
               // added to its own vector.
               for (const CLI::Option* other : *exclusive)
                   if (other->count() > 0)
                       throw CLI::ExcludesError("--explain", other->get_name());
               options.code = code;
           },
           "Print the character and the weapon that CODE stands for (for --model, --weapon and --weapon2) "
           "instead of a script")
        ->type_name("CODE");
}

std::string explanation(std::string_view code)
{
    // Trimming comes before both lookups, so blanks around the code do not matter and the messages
    // show it without them.
    code = trimmed(code);
    std::string lines;
    if (const std::optional<std::string> character = characterName(code))
        lines += join({"模型 ", code, ": ", *character, "\n"});
    if (const std::optional<std::string> weapon = weaponName(code))
        lines += join({"武器 ", code, ": ", *weapon, "\n"});
    // Reached with no lines only when both lookups failed; a code known to one list alone is no
    // error.
    if (lines.empty())
        throw std::runtime_error(join({"'", code, "' is no character or weapon code; --list-characters and "
                                                  "--list-weapons print them all"}));
    return lines;
}

void runExplain(const ExplainOptions& options)
{
    // The code must be set, since the optional is read without a check; run() calls this only when
    // it is.
    writeTextToStandardOutput(explanation(*options.code));
}

}  // namespace quorvane::cli
