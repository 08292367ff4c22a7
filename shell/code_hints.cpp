/*
 * Finds the name behind a typed code. Both functions turn the unit into its attribute's variable
 * first and choose by that.
 */
#include "shell/code_hints.hpp"

#include <algorithm>

#include "generator/attributes.hpp"
#include "generator/code_names.hpp"

namespace quorvane {

namespace {

// Empty for a unit that no attribute has, which matches none of the compared names and so ends in
// no hint.
std::string_view variableOf(std::string_view unit)
{
    const auto found = std::find_if(kAttributes.begin(), kAttributes.end(),
                                    [&](const Attribute& attribute) { return attribute.unit == unit; });
    return found == kAttributes.end() ? std::string_view() : found->variable;
}

}  // namespace

bool showsCodeHint(std::string_view unit)
{
    const std::string_view variable = variableOf(unit);
    // The same three variables that codeHint looks up; the two must stay in step.
    return variable == "Model" || variable == "Weapon" || variable == "Weapon2";
}

std::optional<std::string> codeHint(std::string_view unit, std::string_view value)
{
    const std::string_view variable = variableOf(unit);
    if (variable == "Model")
        return characterName(value);
    if (variable == "Weapon" || variable == "Weapon2")
        return weaponName(value);
    return std::nullopt;
}

}  // namespace quorvane
