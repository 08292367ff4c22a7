/*
 * Parses a behaviour's spelling into words, lists the accepted spellings and builds the script
 * line from the parsed choice. All the rules come from the kBehaviours table, where several rows
 * may share a first word, so questions about a word look at its rows together. A choice should
 * come from parseBehaviour(), since behaviourLineFor() does not check it again.
 */
#include "cli/behaviour_choice.hpp"

#include <algorithm>

#include "generator/behaviour.hpp"
#include "generator/join.hpp"

namespace quorvane::cli {

namespace {

bool takesSecondWord(std::string_view firstWord)
{
    // One matching row is enough: rows with the same first word can differ in whether they take a
    // second.
    return std::any_of(kBehaviours.begin(), kBehaviours.end(), [&](const Behaviour& row) {
        return row.firstWord == firstWord && row.takesSecondWord();
    });
}

const Behaviour* firstRowWith(std::string_view firstWord)
{
    const auto row = std::find_if(kBehaviours.begin(), kBehaviours.end(),
                                  [&](const Behaviour& candidate) { return candidate.firstWord == firstWord; });
    return row == kBehaviours.end() ? nullptr : &*row;
}

}  // namespace

BehaviourChoice parseBehaviour(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::string_view firstWord = text.substr(0, colon);
    const Behaviour* row = firstRowWith(firstWord);
    if (row == nullptr)
        throw MalformedBehaviour(join({"'", text, "' is not a behaviour; use ", behaviourSpellings()}));

    const bool hasSecondWord = colon != std::string_view::npos;
    if (takesSecondWord(firstWord) && !hasSecondWord)
        throw MalformedBehaviour(join({firstWord, " needs a second word after a colon, as in ", firstWord, ":WORD"}));
    if (!takesSecondWord(firstWord) && hasSecondWord)
        throw MalformedBehaviour(join({firstWord, " takes no second word: write it without the colon"}));

    // The first word is taken from the table's row, not from `text`, so the choice does not depend
    // on the caller's string staying alive.
    if (!hasSecondWord)
        return {row->firstWord, std::nullopt};
    // "patrol:" gives an empty second word, which is still present and so differs from none.
    return {row->firstWord, std::string(text.substr(colon + 1))};
}

std::string behaviourSpellings()
{
    std::string spellings;
    for (auto row = kBehaviours.begin(); row != kBehaviours.end(); ++row) {
        // Compares addresses, so a word shared by several rows is listed once, at its first row.
        if (firstRowWith(row->firstWord) != &*row)
            continue;  // the first word is already listed
        if (!spellings.empty())
            spellings += ", ";
        spellings += row->firstWord;
        if (!takesSecondWord(row->firstWord))
            continue;
        spellings += ":WORD";

        std::string fixedWords;
        bool anyWord = false;
        for (const Behaviour& same : kBehaviours) {
            if (same.firstWord != row->firstWord)
                continue;
            // A row with an argument box stands for a free word. Fixed words A and B plus such a
            // row give ":WORD (A, B or any word)"; with no fixed words the brackets are left out.
            anyWord = anyWord || !same.argumentBox.empty();
            if (!same.secondWord.empty())
                fixedWords += join({fixedWords.empty() ? "" : ", ", same.secondWord});
        }
        if (!fixedWords.empty())
            spellings += join({" (", fixedWords, anyWord ? " or any word" : "", ")"});
    }
    return spellings;
}

std::string behaviourLineFor(const BehaviourChoice& choice, std::string_view quote)
{
    // Tests presence, not content: an empty second word is still passed on.
    if (choice.secondWord)
        return behaviourLine(quote, choice.firstWord, *choice.secondWord);
    return behaviourLine(quote, choice.firstWord);
}

}  // namespace quorvane::cli
