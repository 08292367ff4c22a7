/*
 * Reports the values that valuesNotIntegers finds, naming each field by its option.
 * checkIntegerValues collects all the lines first, writes them to standard error in one call, and
 * throws afterwards if strict, so a caller must run it before it writes any output.
 */
#include "cli/integer_check.hpp"

#include <stdexcept>

#include "cli/generate_command.hpp"
#include "cli/output.hpp"
#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane::cli {

namespace {

constexpr std::size_t kValueShownLength = 40;

}  // namespace

std::string notIntegerReason(const ValueNotInteger& found)
{
    return join({"'", utf8::shortened(found.value, kValueShownLength), "' is not an integer; the game may misread it"});
}

void checkIntegerValues(const std::array<std::string_view, kAttributeCount>& values, bool strict)
{
    const std::vector<ValueNotInteger> found = valuesNotIntegers(values);
    if (found.empty())
        return;
    const std::string_view prefix = strict ? "quorvane-cli: " : "quorvane-cli: warning: ";
    std::string lines;
    // Names of empty fields collect here, parted by commas, and their single line is put in front
    // of the others after the loop.
    std::string empty;
    std::size_t emptyCount = 0;
    for (const ValueNotInteger& value : found) {
        const std::string option = optionNameFor(kAttributes[value.attribute].variable);
        if (value.value.empty()) {
            empty += join({emptyCount == 0 ? "" : ", ", option});
            ++emptyCount;
        } else {
            lines += join({prefix, option, ": ", notIntegerReason(value), "\n"});
        }
    }
    // Empty fields are one line: a fighter given by a few options has many.
    if (emptyCount == 1)
        lines.insert(0, join({prefix, empty, " is empty; the game may misread it\n"}));
    else if (emptyCount > 1)
        lines.insert(0, join({prefix, std::to_string(emptyCount), " fields are empty: ", empty,
                              "; the game may misread them\n"}));
    // The lines must go out before the throw, because the exception carries only a count.
    writeTextToStandardError(lines);
    // The count takes in empty values too: two empty fields and one "12a" give "3 values are not
    // integers".
    if (strict)
        throw std::runtime_error(join({"--strict: ", std::to_string(found.size()),
                                       found.size() == 1 ? " value is not an integer" : " values are not integers",
                                       ", so nothing is written"}));
}

}  // namespace quorvane::cli
