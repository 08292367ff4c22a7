#pragma once
// Which characters of a script the game's encoding cannot hold, and where they stand, so the
// player can be told before a save or after a copy.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct CharacterOutsideGbk {
    char32_t codePoint;
    std::string character;   // UTF-8
    std::size_t line;        // 1-based line of the script
    std::string_view field;  // the field's label ("AI姓名"), "AI 动作", or "代码预览"
};

struct CharactersOutsideGbk {
    std::vector<CharacterOutsideGbk> found;  // in script order, each character once per line
    bool more = false;                        // the list stopped at its limit
};

// The bytes the game reads, or nothing when a character has none or the text is not UTF-8.
std::optional<std::string> gbkBytesOf(std::string_view text);

// A script's lines are told apart by CR LF; a line is named for the field whose value it
// holds when it starts as the assembly writes that field. A byte that is not UTF-8 counts
// as U+FFFD.
CharactersOutsideGbk charactersOutsideGbk(std::string_view script, std::size_t limit);

// The label of the field a script line sets, when it starts as the assembly writes that field
// ("AI姓名" for `string Name = "`), "AI 动作" for the behaviour call, "代码预览" otherwise.
std::string_view fieldOfScriptLine(std::string_view line);

}  // namespace quorvane
