/*
 * Reports the values that should be integers and are not, one line each on standard error, and in
 * strict mode throws afterwards so that the caller never gets to writing.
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
    // The lines are gathered first and written in one call, before any throw, so strict mode still
    // names every bad value.
    std::string lines;
    for (const ValueNotInteger& value : found)
        lines += join({"quorvane-cli: ", strict ? "" : "warning: ", optionNameFor(kAttributes[value.attribute].variable),
                       ": ", notIntegerReason(value), "\n"});
    writeTextToStandardError(lines);
    // The exception carries only the count: one bad value gives "--strict: 1 value is not an
    // integer, so nothing is written".
    if (strict)
        throw std::runtime_error(join({"--strict: ", std::to_string(found.size()),
                                       found.size() == 1 ? " value is not an integer" : " values are not integers",
                                       ", so nothing is written"}));
}

}  // namespace quorvane::cli
