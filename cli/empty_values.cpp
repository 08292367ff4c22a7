#include "cli/empty_values.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>

namespace quorvane::cli {

namespace {

bool takesValue(const CLI::App& app, const std::string& name)
{
    const CLI::Option* option = app.get_option_no_throw(name);
    return option != nullptr && option->get_items_expected_max() > 0;
}

// Whether a cluster of short options ("-o", "-ho") ends in one that takes the next argument.
bool shortClusterWantsValue(const CLI::App& app, std::string_view cluster)
{
    for (std::size_t i = 1; i < cluster.size(); ++i)
        if (takesValue(app, std::string{'-', cluster[i]}))
            return i + 1 == cluster.size();  // otherwise the rest of the cluster is the value
    return false;
}

}  // namespace

std::vector<std::string> withEmptyValuesSplit(const CLI::App& app, std::span<const char* const> arguments)
{
    // CLI11 looks options up by copying names, slow enough to skip when no argument needs it.
    const bool anyEndsInEquals = std::any_of(arguments.begin(), arguments.end(), [](std::string_view argument) {
        return argument.starts_with("--") && argument.ends_with('=');
    });
    if (!anyEndsInEquals)
        return {arguments.begin(), arguments.end()};

    std::vector<std::string> split;
    split.reserve(arguments.size() + 1);
    bool isValue = false;
    bool pastOptions = false;
    for (const std::string_view argument : arguments) {
        if (isValue || pastOptions) {
            split.emplace_back(argument);
            isValue = false;
            continue;
        }
        if (argument == "--") {
            pastOptions = true;
        } else if (argument.starts_with("--")) {
            const std::size_t equals = argument.find('=');
            const std::string name(argument.substr(0, equals));
            if (equals != std::string_view::npos && equals + 1 == argument.size() && takesValue(app, name)) {
                split.push_back(name);
                split.emplace_back();
                continue;
            }
            isValue = equals == std::string_view::npos && takesValue(app, name);
        } else if (argument.size() > 1 && argument.front() == '-') {
            isValue = shortClusterWantsValue(app, argument);
        }
        split.emplace_back(argument);
    }
    return split;
}

}  // namespace quorvane::cli
