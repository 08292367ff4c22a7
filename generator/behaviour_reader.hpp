#pragma once
// The behaviour line read back into the "AI 动作" group: which row it is, and what that row's
// argument box holds.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "generator/script.hpp"

namespace quorvane {

struct RecognisedBehaviour {
    std::size_t row;       // index into kBehaviours
    std::string argument;  // the argument box's text; empty for a row without one
};

// The row whose behaviourLine() is exactly `line`, tried in kBehaviours order, so a typed
// "player" after follow is the fixed row 跟在玩家身边, which writes the same line. A typed
// argument is everything between its quote texts, quotes and commas included.
std::optional<RecognisedBehaviour> recogniseBehaviour(std::string_view line, std::string_view quote = kDefaultQuote);

// A ChangeBehavior call as people type it: other blanks and tabs around the parentheses,
// commas and words, or none, and possibly more text after its ";".
struct TypedBehaviourCall {
    RecognisedBehaviour behaviour;
    std::string_view rest;  // after the ";", blanks removed; empty when nothing follows
};

// The call on `line` if it reads as one of the rows once its blanks are set right. Each word
// stands between two double quotes and holds none.
std::optional<TypedBehaviourCall> recogniseTypedBehaviour(std::string_view line);

// Whether `line` starts a ChangeBehavior call and ends before the call does: no ")" outside
// the quotes closes its "(", or no ";" follows that ")".
bool endsBeforeItsCall(std::string_view line);

// The line a recognised row writes.
std::string behaviourLineOf(const RecognisedBehaviour& behaviour, std::string_view quote = kDefaultQuote);

}  // namespace quorvane
