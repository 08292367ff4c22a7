/*
 * Builds the script's ChangeBehavior line from a quote text and one or two words, which go in as
 * they are, without escaping.
 */
#include "generator/behaviour.hpp"

#include "generator/join.hpp"

namespace quorvane {

namespace {
constexpr std::string_view kCallHead = "ChangeBehavior(g_self, ";
constexpr std::string_view kCallTail = ");";
}  // namespace

std::string behaviourLine(std::string_view quote, std::string_view word)
{
    return join(kCallHead, quote, word, quote, kCallTail);
}

std::string behaviourLine(std::string_view quote, std::string_view firstWord, std::string_view secondWord)
{
    return join(kCallHead, quote, firstWord, quote, ", ", quote, secondWord, quote, kCallTail);
}

std::string behaviourLine(std::string_view quote, const Behaviour& row, std::string_view argument)
{
    // Tested first, so a row with a box keeps two words even when nothing is typed: patrol gives
    // "patrol", "".
    if (!row.argumentBox.empty())
        return behaviourLine(quote, row.firstWord, argument);
    if (!row.secondWord.empty())
        return behaviourLine(quote, row.firstWord, row.secondWord);
    return behaviourLine(quote, row.firstWord);
}

}  // namespace quorvane
