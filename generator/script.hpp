#pragma once
// The generator's pipeline, from what the player typed to what the game reads:
//
//   form values ──► behaviour line ──► script ──► bytes for the game
//   (19 fields,     behaviourLine()    assembleScript()   scriptBytesForGame()
//    checked row)   ChangeBehavior     32 lines, CR LF,   GBK (code page 936);
//                   statement          UTF-8 in memory    a character GBK lacks
//                                                         is an error naming it
//
// The way back is script_reader.hpp: a .pst's bytes (GBK or UTF-8) to the form's values and
// behaviour line. Beside the pipeline, integer_values.hpp names the values of `int` fields the
// game would misread and code_names.hpp the character or weapon behind a code; neither changes
// what is written.
//
// Values go in exactly as typed: nothing is trimmed, checked or escaped. Every double quote
// of the script comes from the quote text, so another quote text moves every quote.

#include <array>
#include <string>
#include <string_view>

#include "generator/attributes.hpp"

namespace quorvane {

inline constexpr std::string_view kDefaultQuote = "\"";

struct ScriptInput {
    std::array<std::string_view, kAttributeCount> values{};  // in kAttributes order
    std::string_view behaviourLine{};                        // may be empty
    std::string_view quote = kDefaultQuote;
};

// The 32-line script, every line ending in CR LF, as one join.
std::string assembleScript(const ScriptInput& input);

// The script as the game reads it: GBK bytes. Throws UnencodableCharacter naming the field
// ("Name", "behaviour", "quote") that holds a character GBK cannot represent.
std::string scriptBytesForGame(const ScriptInput& input);

}  // namespace quorvane
