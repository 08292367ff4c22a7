#pragma once
// The whole-number fields whose value the game will misread ("12a", an empty value): warning
// lines on standard error, and the script is still written; with --strict they are errors
// and nothing is written.
#include <array>
#include <string>
#include <string_view>

#include "generator/attributes.hpp"
#include "generator/integer_values.hpp"

namespace quorvane::cli {

// "'12a' is not an integer; the game may misread it", the value cut after 40 characters.
std::string notIntegerReason(const ValueNotInteger& found);

// Warns of the values that are not integers: one line naming every empty one ("18 fields are
// empty: --model, ...; the game may misread them"), then one line for each other value. With
// `strict` the lines are errors and a std::runtime_error follows them, so nothing is written.
void checkIntegerValues(const std::array<std::string_view, kAttributeCount>& values, bool strict);

}  // namespace quorvane::cli
