#pragma once
// The note that names the whole-number fields whose value the game will misread, for the copy
// and the save. Values still go in as typed: the note only tells the player. Lines end in CR LF.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view kValuesNotIntegersHeading = "这些栏应当是整数，游戏可能读错：";
inline constexpr std::string_view kSavedTitle = "已经保存";

// A value longer than this many characters is cut, with "…", so that the note stays small.
inline constexpr std::size_t kValueShownLength = 20;
// An empty value, which the game misreads as well, shows as this word in its brackets.
inline constexpr std::string_view kEmptyValueShown = "空";
// The lines of a message's list stand this far in from their heading (two ideographic spaces,
// which GBK holds).
inline constexpr std::string_view kListIndent = "\u3000\u3000";

// The heading, then one indented "初始生命值（12a）" line for each `int` line of `script` whose
// value is not an integer, in script order. Empty when there is none.
std::string valuesNotIntegersNote(std::string_view script);

// `message`, with the note after a blank line when there is one.
std::string withValuesNotIntegersNote(std::string message, std::string_view script);

}  // namespace quorvane
