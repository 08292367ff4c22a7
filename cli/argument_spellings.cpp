/*
 * Walks the arguments once, in order, and asks the CLI11 app which options take a value. Two flags
 * carry the state from one argument to the next: whether the coming one is a value, and whether
 * "--" has gone by; in both cases the argument passes through unread. Long options are settled in
 * the loop itself, while clusters of short ones go to a helper that also tells whether the next
 * argument is their value.
 */
#include "cli/argument_spellings.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>
#include <utility>

#include "generator/join.hpp"

namespace quorvane::cli {

namespace {

const CLI::Option* optionNamed(const CLI::App& app, const std::string& name)
{
    return app.get_option_no_throw(name);
}

bool takesValue(const CLI::Option* option)
{
    // An unknown name counts as taking no value, so an argument that names no option passes on
    // unchanged.
    return option != nullptr && option->get_items_expected_max() > 0;
}

// Whether a cluster of short options ("-o", "-ho", "-oFILE") ends in one that takes the next
// argument. A value attached after '=' is refused.
bool shortClusterWantsValue(const CLI::App& app, std::string_view cluster)
{
    // Starts past the dash and stops at the first letter that takes a value. For "-ho" that is the
    // last letter, so the next argument is the value; for "-oFILE" letters remain, so it is not.
    for (std::size_t i = 1; i < cluster.size(); ++i) {
        const std::string name{'-', cluster[i]};
        if (!takesValue(optionNamed(app, name)))
            continue;
        if (i + 1 < cluster.size() && cluster[i + 1] == '=')
            throw CLI::ArgumentMismatch(join({name, " takes its value as the next argument (", name,
                                              " FILE) or joined to it, not after '='"}));
        return i + 1 == cluster.size();  // otherwise the rest of the cluster is the value
    }
    return false;
}

}  // namespace

std::vector<std::string> withSpellingsSettled(const CLI::App& app, std::vector<std::string> arguments)
{
    // CLI11 looks options up by copying names; only an option spelled with '=' needs a look.
    const bool anyNeedsLook = std::any_of(arguments.begin(), arguments.end(), [](std::string_view argument) {
        return argument.starts_with('-') && argument.find('=') != std::string_view::npos;
    });
    if (!anyNeedsLook)
        return arguments;

    std::vector<std::string> settled;
    settled.reserve(arguments.size() + 1);
    bool isValue = false;
    bool pastOptions = false;
    for (std::string& argument : arguments) {
        if (isValue || pastOptions) {
            settled.push_back(std::move(argument));
            isValue = false;
            continue;
        }
        if (argument == "--") {
            pastOptions = true;
        } else if (argument.starts_with("--")) {
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            const CLI::Option* option = optionNamed(app, name);
            if (equals != std::string::npos && option != nullptr && !takesValue(option))
                throw CLI::ArgumentMismatch(join({name, " takes no value; give it alone, without '",
                                                  std::string_view(argument).substr(equals), "'"}));
            // For "--hp=" the '=' is at 4 and the size is 5. The empty string pushed here is
            // already the value, so isValue stays false and the next argument is read as an option
            // again.
            if (equals != std::string::npos && equals + 1 == argument.size() && takesValue(option)) {
                settled.push_back(name);
                settled.emplace_back();
                continue;
            }
            isValue = equals == std::string::npos && takesValue(option);
        } else if (argument.size() > 1 && argument.front() == '-') {
            isValue = shortClusterWantsValue(app, argument);
        }
        settled.push_back(std::move(argument));
    }
    return settled;
}

}  // namespace quorvane::cli
