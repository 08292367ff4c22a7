#pragma once
// The --behaviour value: the words of the ChangeBehavior call, as the player spells them.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane::cli {

struct BehaviourChoice {
    std::string_view firstWord;             // one of the first words of kBehaviours
    std::optional<std::string> secondWord;  // as typed after the colon; may be empty
};

class MalformedBehaviour : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "wait", "patrol:3", "kill:a:b" (the second word is everything after the first colon).
// A first word takes a second one exactly when a row of kBehaviours with that word does.
// Throws MalformedBehaviour with a one-line reason.
BehaviourChoice parseBehaviour(std::string_view text);

// The accepted spellings, from kBehaviours: "wait, idle, run, patrol:WORD, follow:WORD (...)".
std::string behaviourSpellings();

// ChangeBehavior(g_self, "first"[, "second"]); with the given quote text.
std::string behaviourLineFor(const BehaviourChoice& choice, std::string_view quote);

}  // namespace quorvane::cli
