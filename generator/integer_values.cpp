/*
 * Tests field values against one small integer grammar, whether they come as an array or are cut
 * out of script text. Both searches skip fields that fail holdsInteger, apply isInteger to the
 * rest and copy each failing value, so results outlive the views they came from.
 */
#include "generator/integer_values.hpp"

#include "generator/blanks.hpp"
#include "generator/join.hpp"
#include "generator/script_reader.hpp"

namespace quorvane {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool isInteger(std::string_view value)
{
    std::size_t at = 0;
    while (at < value.size() && isBlank(value[at]))
        ++at;
    if (at < value.size() && (value[at] == '+' || value[at] == '-'))
        ++at;
    // The digits' start is kept so that an empty value, blanks or a lone sign fails.
    const std::size_t digits = at;
    while (at < value.size() && isDigit(value[at]))
        ++at;
    if (at == digits)
        return false;
    while (at < value.size() && isBlank(value[at]))
        ++at;
    // Leftover text fails the value: "12a" stops at 2 of 3 characters.
    return at == value.size();
}

bool holdsInteger(std::size_t attribute)
{
    // The range test comes first because it guards the array index.
    return attribute < kAttributeCount && kAttributes[attribute].variable != "Name";
}

std::vector<ValueNotInteger> valuesNotIntegers(const std::array<std::string_view, kAttributeCount>& values)
{
    std::vector<ValueNotInteger> found;
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        if (holdsInteger(i) && !isInteger(values[i]))
            found.push_back({i, std::string(values[i])});
    return found;
}

std::vector<ValueNotInteger> valuesNotIntegersInScript(std::string_view script)
{
    std::vector<ValueNotInteger> found;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = script.size();
        const std::string_view line = script.substr(start, end - start);
        // At the end of the text nothing is left to compare, so start becomes size + 1 and the
        // loop ends.
        start = end + (script.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        const std::optional<std::size_t> attribute = attributeOfLine(line);
        if (!attribute || !holdsInteger(*attribute))
            continue;
        // "int HP = ": the head the assembly writes; the reader knows the line starts with it.
        const std::size_t head = join({"int ", kAttributes[*attribute].variable, " = "}).size();
        std::string_view value = line.substr(head);
        // Searching from the right keeps earlier semicolons in the value: "5;6;" gives "5;6",
        // which is reported.
        if (const std::size_t semicolon = value.rfind(';'); semicolon != std::string_view::npos)
            value = value.substr(0, semicolon);
        if (!isInteger(value))
            found.push_back({*attribute, std::string(value)});
    }
    return found;
}

}  // namespace quorvane
