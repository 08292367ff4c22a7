/*
 * Registers --explain and answers it by looking the code up in both the character and the weapon
 * names. The callback stores the code during parsing, and runExplain later prints the text that
 * explanation builds from it.
 */
#include "cli/explain_command.hpp"

#include <CLI/CLI.hpp>
#include <stdexcept>
#include <vector>

#include "cli/output.hpp"
#include "generator/code_names.hpp"
#include "generator/join.hpp"

namespace quorvane::cli {

void setupExplainOptions(CLI::App& app, ExplainOptions& options, std::span<CLI::Option* const> others)
{
    // The callback runs after this function has returned, so it shares ownership of a copied list
    // instead of keeping the caller's span.
    const auto exclusive = std::make_shared<std::vector<CLI::Option*>>(others.begin(), others.end());
    app.add_option_function<std::string>(
           "--explain",
           [&options, exclusive](const std::string& code) {
               // CLI11 runs this callback once the arguments are parsed, so the counts are
               // complete whichever option came first.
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
    // Trimming narrows the view itself, so the lookups, the printed lines and the error use the
    // code without its outer spaces and tabs.
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t'))
        code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t'))
        code.remove_suffix(1);
    std::string lines;
    if (const std::optional<std::string> character = characterName(code))
        lines += join({"模型 ", code, ": ", *character, "\n"});
    if (const std::optional<std::string> weapon = weaponName(code))
        lines += join({"武器 ", code, ": ", *weapon, "\n"});
    if (lines.empty())
        throw std::runtime_error(join({"'", code, "' is no character or weapon code; --list-characters and "
                                                  "--list-weapons print them all"}));
    return lines;
}

void runExplain(const ExplainOptions& options)
{
    // The code must be set before this call, as the optional is dereferenced unchecked.
    writeTextToStandardOutput(explanation(*options.code));
}

}  // namespace quorvane::cli
