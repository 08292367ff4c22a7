/*
 * Answers which character or weapon a typed code stands for. Each list is split into lines and
 * parsed into a map from number to name, and both public functions pass their own map to the same
 * look-up. Lines that don't fit the expected form are skipped, and a value that is no code or
 * isn't listed gives nullopt.
 */
#include "generator/code_names.hpp"

#include <map>

#include "generator/code_lists.hpp"
#include "generator/blanks.hpp"
#include "generator/join.hpp"

namespace quorvane {

namespace {

using Names = std::map<unsigned, std::string>;

// Digits alone, a few of them: a longer run is no code of the lists and might overflow.
std::optional<unsigned> codeOf(std::string_view text)
{
    // At most 9999, so the sum below can't overflow. Leading zeros count towards the length:
    // "0047" is 47, "00047" is no code.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    unsigned code = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        code = code * 10 + static_cast<unsigned>(c - '0');
    }
    return code;
}

template <typename EachLine>
void forEachLine(std::string_view list, EachLine eachLine)
{
    while (!list.empty()) {
        const std::size_t end = list.find("\r\n");
        eachLine(list.substr(0, end));
        // The last line may lack its line break; then the whole remainder is dropped and the loop
        // ends.
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 2);
    }
}

// "10 = 无名 ": the code, " = ", the name.
Names parseCharacters()
{
    Names names;
    forEachLine(kCharacterCodeList, [&](std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return;
        // emplace keeps the first name when a code occurs twice.
        if (const std::optional<unsigned> code = codeOf(trimmed(line.substr(0, equals))))
            names.emplace(*code, trimmed(line.substr(equals + 1)));
    });
    return names;
}

// "中庸:" starts a group, "47-乾坤刀 " is a weapon of it, a blank line ends it.
Names parseWeapons()
{
    Names names;
    std::string_view group;
    forEachLine(kWeaponCodeList, [&](std::string_view line) {
        line = trimmed(line);
        if (line.ends_with(':')) {
            group = line.substr(0, line.size() - 1);
            return;
        }
        // Splits at the first dash, so a name may hold further dashes. The code must touch it: a
        // blank between them makes codeOf() refuse the line.
        const std::size_t dash = line.find('-');
        if (dash == std::string_view::npos)
            return;
        // Under "中庸:", "47-乾坤刀" is stored as 47 with "中庸 乾坤刀"; before any heading the name stands
        // without a leading space.
        if (const std::optional<unsigned> code = codeOf(line.substr(0, dash)))
            names.emplace(*code, join({group, group.empty() ? "" : " ", trimmed(line.substr(dash + 1))}));
    });
    return names;
}

std::optional<std::string> lookUp(const Names& names, std::string_view value)
{
    const std::optional<unsigned> code = codeOf(trimmed(value));
    if (!code)
        return std::nullopt;
    const auto found = names.find(*code);
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

}  // namespace

std::optional<std::string> characterName(std::string_view value)
{
    // The language runs this initialisation once even if several threads arrive together;
    // afterwards the map is only read.
    static const Names kNames = parseCharacters();
    return lookUp(kNames, value);
}

std::optional<std::string> weaponName(std::string_view value)
{
    static const Names kNames = parseWeapons();
    return lookUp(kNames, value);
}

}  // namespace quorvane
