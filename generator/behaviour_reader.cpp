/*
 * Turns a behaviour line back into a table row and its argument by writing each row's line with
 * behaviourLine() and comparing, so reader and writer share one format. A hand-typed call is first
 * scanned into its words, rewritten in that exact format and then matched the same way. A separate
 * check tells whether a call is still open at the end of its line.
 */
#include "generator/behaviour_reader.hpp"

#include "generator/behaviour.hpp"
#include "generator/join.hpp"

namespace quorvane {

namespace {

// Reads a typed call piece by piece; every step may skip blanks and tabs first.
class CallScanner {
public:
    explicit CallScanner(std::string_view text) : rest_(text) {}

    // On a mismatch only the blanks are consumed, so the caller can try another token at the same
    // place, as the optional second word does with "," before ")".
    bool expect(std::string_view token)
    {
        skipBlanks();
        if (!rest_.starts_with(token))
            return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    std::optional<std::string_view> quotedWord()
    {
        if (!expect("\""))
            return std::nullopt;
        // There is no escape: the next double quote ends the word, and two in a row give an empty
        // word.
        const std::size_t close = rest_.find('"');
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view word = rest_.substr(0, close);
        rest_.remove_prefix(close + 1);
        return word;
    }

    std::string_view rest()
    {
        skipBlanks();
        while (!rest_.empty() && (rest_.back() == ' ' || rest_.back() == '\t'))
            rest_.remove_suffix(1);
        return rest_;
    }

private:
    void skipBlanks()
    {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t'))
            rest_.remove_prefix(1);
    }

    std::string_view rest_;
};

}  // namespace

std::optional<RecognisedBehaviour> recogniseBehaviour(std::string_view line, std::string_view quote)
{
    for (std::size_t row = 0; row < kBehaviours.size(); ++row) {
        const Behaviour& behaviour = kBehaviours[row];
        if (!behaviour.takesSecondWord()) {
            if (line == behaviourLine(quote, behaviour.firstWord))
                return RecognisedBehaviour{row, {}};
        } else if (behaviour.argumentBox.empty()) {
            if (line == behaviourLine(quote, behaviour.firstWord, behaviour.secondWord))
                return RecognisedBehaviour{row, {}};
        } else {
            // The line with an empty argument, split where the argument goes.
            const std::string empty = behaviourLine(quote, behaviour.firstWord, "");
            // For patrol with the default quote, the empty line ends in "", then ); and the tail
            // is its last three characters. The head therefore stops just after the argument's
            // opening quote.
            const std::string tail = join(quote, ");");
            const std::string_view head = std::string_view(empty).substr(0, empty.size() - tail.size());
            // The size test keeps head and tail from sharing characters in a short line and the
            // subtraction from wrapping. What the line has beyond the empty one is the argument's
            // length.
            if (line.size() >= empty.size() && line.starts_with(head) && line.ends_with(tail))
                return RecognisedBehaviour{row, std::string(line.substr(head.size(), line.size() - empty.size()))};
        }
    }
    return std::nullopt;
}

std::optional<TypedBehaviourCall> recogniseTypedBehaviour(std::string_view line)
{
    CallScanner call(line);
    if (!call.expect("ChangeBehavior") || !call.expect("(") || !call.expect("g_self") || !call.expect(","))
        return std::nullopt;
    const auto first = call.quotedWord();
    if (!first)
        return std::nullopt;
    std::optional<std::string_view> second;
    if (call.expect(",")) {
        second = call.quotedWord();
        if (!second)
            return std::nullopt;
    }
    if (!call.expect(")") || !call.expect(";"))
        return std::nullopt;

    // Words that fit no row are refused at this match: "run" with a second word, or "follow"
    // without one, equals no row's line.
    const std::string written =
        second ? behaviourLine(kDefaultQuote, *first, *second) : behaviourLine(kDefaultQuote, *first);
    auto behaviour = recogniseBehaviour(written);
    if (!behaviour)
        return std::nullopt;
    // The argument is a string of its own, but rest points into the caller's line and must not
    // outlive it.
    return TypedBehaviourCall{std::move(*behaviour), call.rest()};
}

bool endsBeforeItsCall(std::string_view line)
{
    CallScanner call(line);
    if (!call.expect("ChangeBehavior"))
        return false;
    if (!call.expect("("))
        return true;
    std::string_view rest = call.rest();
    bool quoted = false;
    // The opening parenthesis is already consumed, so the count starts at one. Parentheses inside
    // quotes don't count, so a word such as "a)b" doesn't close the call.
    int depth = 1;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const char c = rest[at];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')' && --depth == 0)
            return !CallScanner(rest.substr(at + 1)).expect(";");
    }
    return true;
}

std::string behaviourLineOf(const RecognisedBehaviour& behaviour, std::string_view quote)
{
    // at() throws std::out_of_range for a row outside the table.
    return behaviourLine(quote, kBehaviours.at(behaviour.row), behaviour.argument);
}

}  // namespace quorvane
