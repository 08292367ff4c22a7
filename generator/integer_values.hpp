#pragma once
// Values the game reads as whole numbers. Every field but the name stands in the script as
// `int Variable = value;`, written exactly as typed, so "12a" or an empty box goes in as it is
// and the game misreads it. These functions find such values so that the player can be told;
// they never change what is written.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generator/attributes.hpp"

namespace quorvane {

// An optional sign and one or more decimal digits, with spaces or tabs around them allowed.
bool isInteger(std::string_view value);

// True for every field the script declares `int`: all but Name.
bool holdsInteger(std::size_t attribute);

struct ValueNotInteger {
    std::size_t attribute;  // index into kAttributes
    std::string value;      // as typed
};

// The `int` fields whose value is not an integer, in kAttributes order.
std::vector<ValueNotInteger> valuesNotIntegers(const std::array<std::string_view, kAttributeCount>& values);

// The same for a script's text: each line that starts as the assembly writes an `int` field's
// line gives its value, the text between that start and the line's last ";" (or its end). Lines
// end in CR LF, LF or CR. A field with no such line is not named; one set twice, each time.
std::vector<ValueNotInteger> valuesNotIntegersInScript(std::string_view script);

}  // namespace quorvane
