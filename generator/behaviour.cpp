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

}  // namespace quorvane
