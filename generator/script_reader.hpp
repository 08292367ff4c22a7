#pragma once
// A .pst read back into the form: the nineteen values and the behaviour line.
//
//   bytes ──► text ──────────────► values + behaviour + reports
//   decodeScriptBytes()  readScriptText()
//   GBK, or UTF-8        a script this program wrote: exactly the values it was written from;
//                        one written by hand: what maps to the form, and a report of the rest
//
// The assembly escapes nothing, yet it is invertible line by line: each value stands alone on
// its own line between a fixed head ("int HP = ", "string Name = \"") and the line's last ";"
// (for the name '";'), so a value may hold quotes, ";" or " = " and still read back whole.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/attributes.hpp"
#include "generator/behaviour_reader.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script_read_error.hpp"

namespace quorvane {

struct ReadBehaviour {
    std::optional<RecognisedBehaviour> row;  // one of the ten forms: check this row, fill its box
    std::string line;                        // the line as read; empty when the script has none.
                                             // Without a row, 动作寄存 takes it word for word.
};

// Something of the file that the form does not hold, so saving it again would lose it.
enum class ReportKind {
    LineNotKept,        // a line that is no part of the form: a comment, another statement
    TextNotKept,        // text after the ";" that ends a value's or the behaviour call's line
    ValueReplaced,      // a line setting a value that a later line sets again
    BehaviourReplaced,  // a behaviour line that a later one replaces
    BehaviourCutShort,  // a ChangeBehavior line that ends before its call does: kept as it is
    ValueMissing,       // no line sets this value: its field stays empty
};

struct ScriptReport {
    ReportKind kind;
    std::size_t line = 0;       // 1-based; 0 for ValueMissing
    std::string text;           // what is not kept: the whole line, or the text after the ";"
    std::size_t attribute = 0;  // ValueReplaced, ValueMissing: index into kAttributes
    std::size_t keptLine = 0;   // ValueReplaced, BehaviourReplaced: the later line that counts
};

struct FormFromScript {
    std::array<std::string, kAttributeCount> values;  // in kAttributes order
    ReadBehaviour behaviour;
    std::vector<ScriptReport> reports;  // in line order, then the missing values in field order
    ScriptEncoding encoding = ScriptEncoding::Gbk;
    std::optional<ScriptEncoding> alternative;  // as DecodedScript's: the reading not taken
    bool otherEncodingLikely = false;           // as DecodedScript's
};

// A script with more than this many reports is no fighter script; reading it stops there.
inline constexpr std::size_t kMaxScriptReports = 1000;

// The bytes of a .pst, decoded as decodeScriptBytes() does. Throws ScriptReadError.
FormFromScript readScript(std::string_view bytes, EncodingChoice choice = EncodingChoice::Guess);

// The script's text, UTF-8; lines end at each line break of lineBreakLength(). Throws ScriptReadError when no line
// sets the name, or after more than kMaxScriptReports lines that the form does not hold.
// `encoding` of the result is left at Gbk.
FormFromScript readScriptText(std::string_view text);

// The field whose value `line` holds (an index into kAttributes), when the line starts as the
// assembly writes that field's line.
std::optional<std::size_t> attributeOfLine(std::string_view line);

// The behaviour line the form writes again: the row's line, or the line as read.
std::string behaviourLineToWrite(const ReadBehaviour& behaviour, std::string_view quote = kDefaultQuote);

// One line of English for the command line, e.g.
// "line 3 is not kept, it is no part of the form: // spawn point 2", the text without the
// blanks around it and cut after 60 characters.
std::string describeReport(const ScriptReport& report);

}  // namespace quorvane
