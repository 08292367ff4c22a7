/*
 * Checks that readScript turns a script's bytes back into the form: its values, its behaviour
 * line, the encoding found and a report for what was not taken over. One group of tests writes
 * scripts with the fixture's gameBytes or assembled, swaps the line breaks with withBreaks, reads
 * the result and compares it with what went in. Another starts from a hand-typed script, edits it
 * with small replace helpers and expects exact values and report texts. The last group feeds input
 * that must be refused and compares the failure's kind, line, offset and byte. Line numbers, field
 * indexes and behaviour rows are written out as literals, so a change to the typed script or to
 * the tables moves them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "generator/behaviour.hpp"
#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script.hpp"
#include "generator/script_reader.hpp"
#include "script_fixture.hpp"

namespace quorvane {
namespace {

using testing_support::assembled;
using testing_support::gameBytes;
using testing_support::Values;

// What saving the read form gives: the window and the command line write it this way.
std::string gameBytesAgain(const FormFromScript& form)
{
    return gameBytes(form.values, behaviourLineToWrite(form.behaviour));
}

// Exchanges CR LF pairs only; a CR or LF that stands alone is copied. It works on bytes in either
// encoding, because no byte of a multi-byte character is CR or LF: trail bytes start at 0x40 in
// GBK and at 0x80 in UTF-8.
std::string withBreaks(std::string text, std::string_view lineBreak)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // At the last byte compare sees a single character, which never equals the pair, so
        // nothing is read past the end.
        if (text.compare(at, 2, "\r\n") == 0) {
            out += lineBreak;
            // Steps onto the LF; the loop's own increment then passes it.
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

// Turns the reports into their texts, in order, so that one comparison checks their number, order
// and wording and a failure prints them readably.
std::vector<std::string> describedReports(const FormFromScript& form)
{
    std::vector<std::string> described;
    for (const ScriptReport& report : form.reports)
        described.push_back(describeReport(report));
    return described;
}

// A behaviour line and the row it stands for, as the window writes it.
struct WrittenBehaviour {
    std::string line;
    // Index into kBehaviours; none when the line is expected to match no row and to be kept as
    // text.
    std::optional<std::size_t> row;
    // Filled only for rows with an argument box; for the others the tests expect an empty
    // argument.
    std::string argument;
};

// Yields each row of kBehaviours at least once, then lines that belong to no row. Because it walks
// the table itself, a row added there is tested without a change here.
std::vector<WrittenBehaviour> everyKindOfBehaviourLine()
{
    std::vector<WrittenBehaviour> lines;
    const char* const arguments[] = {"3", "", "孟星魂", R"(a", "b)", R"(x");)", " ;= "};
    // Runs on across the rows instead of starting again for each, so rows get different arguments:
    // the first row with a box takes the first two, the next one takes 孟星魂 and a", "b, and after
    // six the list begins again.
    std::size_t next = 0;
    for (std::size_t row = 0; row < kBehaviours.size(); ++row) {
        const Behaviour& b = kBehaviours[row];
        if (!b.argumentBox.empty()) {
            for (int twice = 0; twice < 2; ++twice) {
                const std::string argument = arguments[next++ % std::size(arguments)];
                lines.push_back({behaviourLine(kDefaultQuote, b.firstWord, argument), row, argument});
            }
        } else if (b.takesSecondWord()) {
            lines.push_back({behaviourLine(kDefaultQuote, b.firstWord, b.secondWord), row, ""});
        } else {
            lines.push_back({behaviourLine(kDefaultQuote, b.firstWord), row, ""});
        }
    }
    lines.push_back({"", std::nullopt, ""});  // no row has been checked yet
    lines.push_back({R"(ChangeBehavior(g_self, "guard");)", std::nullopt, ""});
    lines.push_back({R"(  ChangeBehavior(g_self,"wait");)", std::nullopt, ""});  // a kept line stays as it is
    // A value line in the behaviour's place must come back as the kept line. The tests also
    // compare all values, so taking it as a second HP line would show.
    lines.push_back({"int HP = 1;", std::nullopt, ""});
    return lines;
}

// Compares the line as text and, where a row is expected, the row and its argument. It is a void
// helper, so a failed ASSERT here leaves only this function and the calling test goes on.
void expectSameBehaviour(const ReadBehaviour& read, const WrittenBehaviour& written)
{
    EXPECT_EQ(read.line, written.line);
    // Both optionals must agree before the block below dereferences them; stopping here keeps
    // *written.row from being read when it is empty.
    ASSERT_EQ(read.row.has_value(), written.row.has_value()) << written.line;
    if (read.row) {
        EXPECT_EQ(read.row->row, *written.row);
        EXPECT_EQ(read.row->argument, written.argument);
    }
}

struct ValueCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    std::string value;
};

class ReadsBackWhatItWrote : public testing::TestWithParam<ValueCase> {};

// Every field holds the value, the odd ones with their index after it, so that a value read
// into the wrong field shows.
TEST_P(ReadsBackWhatItWrote, WithEveryBehaviourAndLineBreak)
{
    Values values;
    // For the value "5;" field 0 holds "5;", field 1 "5;1", field 2 "5;" and field 3 "5;3". The
    // even fields keep the value's own ending, which matters for those that end in a quote, a
    // semicolon or a blank.
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        values[i] = i % 2 == 0 ? GetParam().value : GetParam().value + std::to_string(i);

    for (const WrittenBehaviour& behaviour : everyKindOfBehaviourLine()) {
        // Written once per behaviour line and never changed: withBreaks works on a copy, so this
        // stays the reference for the comparison after each reading.
        const std::string bytes = gameBytes(values, behaviour.line);
        for (const std::string_view lineBreak : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(testing::Message() << behaviour.line << " with break "
                                            << testing::PrintToString(std::string(lineBreak)));
            const FormFromScript form = readScript(withBreaks(bytes, lineBreak));
            EXPECT_EQ(form.values, values);
            expectSameBehaviour(form.behaviour, behaviour);
            EXPECT_EQ(describedReports(form), std::vector<std::string>{});
            EXPECT_EQ(form.encoding, ScriptEncoding::Gbk);
            // Saving gives the same bytes whichever line break was read, so the form does not
            // carry the file's own breaks along.
            EXPECT_EQ(gameBytesAgain(form), bytes);
        }
    }
}

// The values imitate the script's own syntax: closing quotes with semicolons, equals signs, whole
// value lines, a behaviour call. A reader that looks for the first such mark, instead of the end
// of the line as written, would cut them short. The control characters in the last case must stay
// inside the value.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadsBackWhatItWrote,
    testing::Values(ValueCase{"Empty", ""}, ValueCase{"Minus", "-5"}, ValueCase{"Letters", "abc"},
                    ValueCase{"InnerAndOuterBlanks", "  1 2  "}, ValueCase{"Tab", "\t7\t"},
                    ValueCase{"DoubleQuote", "a\"b"}, ValueCase{"NameTailInside", "x\";y"},
                    ValueCase{"EndsInQuoteSemicolon", "x\";"}, ValueCase{"Backslash", "C:\\x\\"},
                    ValueCase{"Semicolon", "1;int X = 2"}, ValueCase{"EndsInSemicolon", "5;"},
                    ValueCase{"OnlySemicolon", ";"}, ValueCase{"EqualsWithBlanks", " = "},
                    ValueCase{"AWholeValueLine", "int HP = 5;"}, ValueCase{"AWholeNameLine", "string Name = \"a\";"},
                    ValueCase{"ABehaviourCall", R"(ChangeBehavior(g_self, "wait");)"},
                    ValueCase{"Braces", "}{"}, ValueCase{"Chinese", "无名"}, ValueCase{"EuroSign", "€"},
                    ValueCase{"OutsideGb2312", "丂亐"},
                    ValueCase{"ControlsThatBreakNoLine", "\x1C\x1D\x1E\x1F\x7F\x1B"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random values built from the pieces most likely to confuse a reader, in random fields, with
// a random behaviour line, line break and encoding: each reads back and writes the same bytes.
TEST(ReadScript, ReadsBackThousandsOfRandomScripts)
{
    const std::vector<std::string> pieces = {
        "", " ", "\t", "\"", ";", "=", " = ", "\";", "int HP = 5;", "string Name = \"x\";", "ChangeBehavior(",
        "\"wait\");", "g_self", "{", "}", "//", "0", "17", "-", "\\", "a", "Z", "无", "名", "孟星魂", "丂", "€",
        "，", "·", "\x1C", "\x7F"};
    const std::vector<WrittenBehaviour> behaviours = everyKindOfBehaviourLine();
    // The seed is fixed so that a failing run repeats. The standard fixes this engine's output but
    // not how uniform_int_distribution maps it, so another standard library may draw other scripts
    // from the same seed.
    std::mt19937 random(20261218);
    // The upper bound is inclusive, hence count - 1; count must be at least 1, since 0 would wrap
    // around to the largest size.
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto randomText = [&] {
        std::string text;
        // Joins zero to five pieces; pick(6) runs once, in the loop's initialiser. Pieces that are
        // harmless alone can form syntax together, such as a quote followed by a semicolon.
        for (std::size_t n = pick(6); n > 0; --n)
            text += pieces[pick(pieces.size())];
        return text;
    };

    for (int round = 0; round < 5000; ++round) {
        Values values;
        for (std::string& value : values)
            value = randomText();
        WrittenBehaviour behaviour = behaviours[pick(behaviours.size())];
        // Only rows with an argument box get a fresh argument. The line has to be rebuilt with it,
        // because the line and the argument are compared separately after reading.
        if (behaviour.row && !kBehaviours[*behaviour.row].argumentBox.empty()) {
            behaviour.argument = randomText();
            behaviour.line = behaviourLine(kDefaultQuote, kBehaviours[*behaviour.row].firstWord, behaviour.argument);
        }
        const std::string bytes = gameBytes(values, behaviour.line);
        const bool asUtf8 = pick(2) == 1;
        // Copied into a string of its own, because the vector it is picked from is gone at the end
        // of the statement.
        const std::string lineBreak = std::vector<std::string>{"\r\n", "\n", "\r"}[pick(3)];
        // The UTF-8 files carry the byte order mark, which settles the encoding. Without it random
        // text may read as GBK as well, and the exact encoding expected below would depend on the
        // guess.
        const std::string file =
            withBreaks(asUtf8 ? "\xEF\xBB\xBF" + assembled(values, behaviour.line) : bytes, lineBreak);

        SCOPED_TRACE(testing::Message() << "round " << round << ": " << testing::PrintToString(file));
        const FormFromScript form = readScript(file);
        ASSERT_EQ(form.values, values);
        expectSameBehaviour(form.behaviour, behaviour);
        // The streamed message is evaluated only when the check fails, and then there is a first
        // report to take.
        ASSERT_TRUE(form.reports.empty()) << describeReport(form.reports.front());
        ASSERT_EQ(form.encoding, asUtf8 ? ScriptEncoding::Utf8WithBom : ScriptEncoding::Gbk);
        // Holds for the UTF-8 files too: what was read from UTF-8 is written as the GBK bytes that
        // the same values gave before.
        ASSERT_EQ(gameBytesAgain(form), bytes);
    }
}

// Any value without a line break of the one set, written in each encoding with CR LF or LF,
// reads back unchanged: or, for UTF-8 without a byte order mark that also reads as GBK, the
// reader names the other reading, and that one gives the values back.
TEST(ReadScript, EveryValueWithoutALineBreakReadsBack)
{
    // Besides characters that GBK lacks, such as the emoji, the list holds the nearest neighbours
    // of line breaks: U+0084 and U+0086 lie on either side of the break U+0085, U+2027 and U+202A
    // just outside the breaks U+2028 and U+2029. A range test that is off by one would split a
    // value here.
    const std::vector<std::string> pieces = {
        "", " ", "\t", "\"", ";", " = ", "\";", "a", "Z", "0", "-", "\\", "无", "名", "孟星魂", "丂", "€", "，", "·",
        "\x1C", "\x1D", "\x1E", "\x1F", "\x7F", "é", "Иван", "\u0084", "\u0086", "\u2027", "\u202A", "\u00A0",
        "😀"};
    std::mt19937 random(1318);
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto randomText = [&] {
        std::string text;
        for (std::size_t n = pick(5); n > 0; --n)
            text += pieces[pick(pieces.size())];
        return text;
    };
    enum class As { Gbk, Utf8, Utf8WithBom };

    std::size_t namedTheOtherReading = 0;
    for (int round = 0; round < 3000; ++round) {
        Values values;
        for (std::string& value : values)
            value = randomText();
        const std::string argument = randomText();
        // The "kill" line takes an argument, so the same random text is tested inside the
        // behaviour call as well as in the value fields.
        const std::string behaviour = behaviourLine(kDefaultQuote, "kill", argument);
        const std::string text = assembled(values, behaviour);
        // Guards the list of pieces: a line break added to it by mistake would fail here, with its
        // cause plain, and not later as a value that was cut.
        ASSERT_EQ(firstLineBreak(argument), std::string::npos);

        // Stays empty when some drawn character has no GBK form. Only that exception is caught, so
        // any other error from the writing still fails the test.
        std::optional<std::string> inGbk;
        try {
            inGbk = gameBytes(values, behaviour);
        } catch (const UnencodableCharacter&) {
        }
        // A round without GBK bytes skips just that form; both UTF-8 forms are tested in every
        // round.
        for (const As as : {As::Gbk, As::Utf8, As::Utf8WithBom}) {
            if (as == As::Gbk && !inGbk)
                continue;
            for (const std::string_view lineBreak : {"\r\n", "\n"}) {
                const std::string file =
                    withBreaks(as == As::Gbk ? *inGbk : as == As::Utf8 ? text : "\xEF\xBB\xBF" + text, lineBreak);
                SCOPED_TRACE(testing::Message() << "round " << round << ": " << testing::PrintToString(file));
                FormFromScript form = readScript(file);
                // Only UTF-8 without a mark may be misread at first, and then the reader must name
                // UTF-8 as the alternative. The second reading, told the encoding, has to pass the
                // same checks below; GBK and marked files get no second try.
                if (form.values != values && as == As::Utf8) {
                    ASSERT_EQ(form.alternative, ScriptEncoding::Utf8);
                    form = readScript(file, EncodingChoice::Utf8);
                    ++namedTheOtherReading;
                }
                ASSERT_EQ(form.values, values);
                ASSERT_TRUE(form.behaviour.row.has_value());
                ASSERT_EQ(form.behaviour.row->argument, argument);
                ASSERT_TRUE(form.reports.empty()) << describeReport(form.reports.front());
            }
        }
    }
    // The 6000 is 3000 rounds times two line breaks and is written out by hand, so it must follow
    // a change to either. The count is printed for information and has no limit set on it.
    std::printf("UTF-8 without a mark read first as GBK: %zu of 6000 files\n", namedTheOtherReading);
}

// Nineteen value lines as someone might type them, then the routines in another layout.
const std::string kTypedValues =
    "string Name=\"剑客甲\";\n"
    "int Model=17;\n"
    "int  Weapon =6;\n"
    "int Weapon2 = 51;\n"
    "int Team\t= 2;\n"
    "int View = 1000;\n"
    "int Think = 80;\n"
    "int Attack1 = 30;\n"
    "int Attack2 = 20;\n"
    "int Attack3 = 10;\n"
    "int Guard = 40;\n"
    "int Dodge = 5;\n"
    "int Jump = 15;\n"
    "int Look = 25;\n"
    "int Burst = 35;\n"
    "int Aim = 90;\n"
    "int GetItem = 50;\n"
    "int Spawn = 3 ;\n"
    "   int HP = 3000;   \n";
const std::string kTypedRoutines =
    "\n"
    "int g_selfAddr;\n"
    "int g_self;\n"
    "OnInit(int this) {\n"
    "    g_selfAddr = this;\n"
    "}\n"
    "\n"
    "OnStart()\n"
    "{\n"
    "    g_self = GetSelf( g_selfAddr );\n"
    "    ChangeBehavior(g_self,\"kill\",\"孟星魂\");\n"
    "}\n";
// "int Spawn = 3 ;" is exactly how the value "3 " is written, so that is what it reads as.
const Values kTypedFighter = {"剑客甲", "17", "6", "51", "2", "1000", "80", "30", "20", "10",
                              "40", "5", "15", "25", "35", "90", "50", "3 ", "3000"};

// Changes the first match only. The check on the position keeps a case from quietly running on an
// unchanged script after kTypedValues or kTypedRoutines has been edited.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

std::string replacedEverywhere(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement may contain what it replaces,
    // as "\n" does within "\r\n"; searching from the same place would never end. An empty "from"
    // must not be passed, as it matches everywhere.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Takes pairs of field index and new value: {18, "1"} sets HP, the last of the nineteen fields.
// The list is passed by value, so its strings can be moved out.
Values typedFighterWith(std::vector<std::pair<std::size_t, std::string>> changes)
{
    Values values = kTypedFighter;
    for (auto& [field, value] : changes)
        values[field] = std::move(value);
    return values;
}

// A hand-written file may hold a line break the form never writes inside a value: the line
// ends there and the rest is reported, never kept silently as part of the value.
TEST(ReadScript, EndsALineAtEveryBreakOfTheSetAndReportsTheRest)
{
    for (const std::string_view lineBreak : {"\v", "\f", "\u0085", "\u2028", "\u2029"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(lineBreak)));
        // The mark makes the file UTF-8 for certain; U+0085, for one, is the bytes C2 85, which
        // could otherwise be taken for part of a GBK character.
        const FormFromScript form =
            readScript("\xEF\xBB\xBF" + assembled(Values{"夜行侠", join({"1", lineBreak, "2"})}, ""));
        EXPECT_EQ(form.values, (Values{"夜行侠"}));
        EXPECT_EQ(describedReports(form),
                  (std::vector<std::string>{"line 2 is not kept, it is no part of the form: int Model = 1",
                                            "line 3 is not kept, it is no part of the form: 2;",
                                            "no line sets Model (模型编号), so it stays empty"}));
    }
}

struct HandWrittenCase {
    const char* name;
    std::string bytes;
    Values values;
    std::optional<std::size_t> row;  // none: the line is kept as it is
    std::string argument;
    // The line as it stands in the file, with its indentation and any comment behind it, not the
    // form the window would write.
    std::string behaviourLine;
    // Complete and in order: first what concerns lines, by line number, then the fields that no
    // line sets, by field.
    std::vector<std::string> reports;
    ScriptEncoding encoding;
};

std::vector<HandWrittenCase> handWrittenCases()
{
    const std::string typed = kTypedValues + kTypedRoutines;
    const std::string killLine = R"(ChangeBehavior(g_self,"kill","孟星魂");)";
    // The behaviour line that is read keeps its four leading blanks, while the report about a
    // replaced line shows it without them; hence the two strings.
    const std::string killLineRead = "    " + killLine;
    // The bare numbers are indexes: rows 0, 5 and 9 are "wait", "follow" with "vip" and "kill" in
    // kBehaviours; fields 3, 13, 15, 17 and 18 are Weapon2, Look, Aim, Spawn and HP. Reordering
    // either table means changing them here.
    return {
        {"OtherSpacingUtf8Lf", typed, kTypedFighter, 9, "孟星魂", killLineRead, {}, ScriptEncoding::Utf8},
        {"OtherSpacingGbkCrLf", toGbk(replacedEverywhere(typed, "\n", "\r\n"), "test"), kTypedFighter, 9,
         "孟星魂", killLineRead, {}, ScriptEncoding::Gbk},
        {"OtherSpacingUtf8WithBomCr", "\xEF\xBB\xBF" + replacedEverywhere(typed, "\n", "\r"), kTypedFighter, 9,
         "孟星魂", killLineRead, {}, ScriptEncoding::Utf8WithBom},
        {"NoFinalLineBreakAndTrailingBlankLines", typed.substr(0, typed.size() - 1) + "  \n\n\t\n", kTypedFighter, 9,
         "孟星魂", killLineRead, {}, ScriptEncoding::Utf8},
        {"CommentsAndOtherStatementsAreReported",
         "// 剑客甲, level 3\n" + replaced(replaced(typed, "int HP = 3000;", "int HP = 3000; // tough"),
                                         "    ChangeBehavior", "    SetHP(g_self, 10);\n    ChangeBehavior") +
             "int Foo = 3;\n/* written by hand for the third level of the tower, where the boss waits at the top */\n",
         kTypedFighter,
         9,
         "孟星魂",
         killLineRead,
         {"line 1 is not kept, it is no part of the form: // 剑客甲, level 3",
          "line 20: // tough after the ';' is not kept",
          "line 31 is not kept, it is no part of the form: SetHP(g_self, 10);",
          "line 34 is not kept, it is no part of the form: int Foo = 3;",
          "line 35 is not kept, it is no part of the form: /* written by hand for the third level of the tower, where "
          "t…"},
         ScriptEncoding::Utf8},
        {"ALaterLineWins",
         replaced(typed, "}\n\nOnStart", "int HP = 1;\n}\n\nOnStart") + "ChangeBehavior(g_self, \"wait\"); // later\n",
         typedFighterWith({{18, "1"}}),
         0,
         "",
         "ChangeBehavior(g_self, \"wait\"); // later",
         {"line 19 is not kept, line 25 sets HP again: int HP = 3000;",
          "line 31 is not kept, line 33 is a later behaviour line: " + killLine,
          "line 33: // later after the ';' is not kept"},
         ScriptEncoding::Utf8},
        {"MissingValuesStayEmpty", replaced(replaced(typed, "int Weapon2 = 51;\n", ""), "int Spawn = 3 ;\n", ""),
         typedFighterWith({{3, ""}, {17, ""}}),
         9,
         "孟星魂",
         killLineRead,
         {"no line sets Weapon2 (武器2代码), so it stays empty", "no line sets Spawn (出生点编号), so it stays empty"},
         ScriptEncoding::Utf8},
        {"OtherBehaviourKeptAsItIs", replaced(typed, killLine, R"(ChangeBehavior(g_self, "guard", 3);)"),
         kTypedFighter, std::nullopt, "", R"(    ChangeBehavior(g_self, "guard", 3);)", {}, ScriptEncoding::Utf8},
        {"FollowWithAFixedWordIsItsRow", replaced(typed, killLine, R"(ChangeBehavior(g_self, "follow","vip");)"),
         kTypedFighter, 5, "", R"(    ChangeBehavior(g_self, "follow","vip");)", {}, ScriptEncoding::Utf8},
        {"NoBehaviourLine", replaced(typed, "    " + killLine + "\n", ""), kTypedFighter, std::nullopt, "", "", {},
         ScriptEncoding::Utf8},
        {"TypedNameHoldsSemicolon", replaced(typed, "string Name=\"剑客甲\";", "string Name = \"a;b\" ;"),
         typedFighterWith({{0, "a;b"}}), 9, "孟星魂", killLineRead, {}, ScriptEncoding::Utf8},
        // Typed by hand, the name ends at the first quote that a ";" follows.
        {"TypedNameEndsAtTheFirstQuoteBeforeASemicolon",
         replaced(typed, "string Name=\"剑客甲\";", "string Name = \"a\"; // say \"hi\""),
         typedFighterWith({{0, "a"}}), 9, "孟星魂", killLineRead,
         {"line 1: // say \"hi\" after the ';' is not kept"}, ScriptEncoding::Utf8},
        {"WrongTypeOrUnknownNameIsReported",
         replaced(replaced(typed, "int Aim = 90;", "string Aim = \"90\";"), "int Look", "int look"),
         typedFighterWith({{13, ""}, {15, ""}}),
         9,
         "孟星魂",
         killLineRead,
         {"line 14 is not kept, it is no part of the form: int look = 25;",
          "line 16 is not kept, it is no part of the form: string Aim = \"90\";",
          "no line sets Look (四处看机率), so it stays empty", "no line sets Aim (瞄准准确度), so it stays empty"},
         ScriptEncoding::Utf8},
        // 石群 in GBK happens to be valid UTF-8 (two Latin letters); GBK, the default, wins.
        {"GbkThatIsAlsoValidUtf8", gameBytes(Values{"石群"}, ""), Values{"石群"}, std::nullopt, "", "", {},
         ScriptEncoding::Gbk},
        {"Utf8WithoutBomAsCliWritesIt", assembled(Values{"孟星魂", "0"}, R"(ChangeBehavior(g_self, "kill", "叶翔");)"),
         Values{"孟星魂", "0"}, 9, "叶翔", R"(ChangeBehavior(g_self, "kill", "叶翔");)", {}, ScriptEncoding::Utf8},
    };
}

class ReadsHandWrittenScripts : public testing::TestWithParam<HandWrittenCase> {};

TEST_P(ReadsHandWrittenScripts, TakesWhatMapsAndReportsTheRest)
{
    const HandWrittenCase& c = GetParam();
    // No encoding is passed, so each case also tests the guess, which the last check compares.
    const FormFromScript form = readScript(c.bytes);
    EXPECT_EQ(form.values, c.values);
    expectSameBehaviour(form.behaviour, {c.behaviourLine, c.row, c.argument});
    EXPECT_EQ(describedReports(form), c.reports);
    EXPECT_EQ(form.encoding, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ReadsHandWrittenScripts, testing::ValuesIn(handWrittenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the reports' fields themselves, where the other tests compare only the sentences made
// from them.
TEST(ReadScript, ReportsCarryLineFieldAndText)
{
    const FormFromScript form =
        readScript(replaced(kTypedValues, "int Team\t= 2;\n", "") + "int HP = 1; //x\n" + kTypedRoutines);
    // Stops the test on any other count, since the lines below index the first three reports.
    ASSERT_EQ(form.reports.size(), 3u);
    EXPECT_EQ(form.reports[0].kind, ReportKind::ValueReplaced);
    EXPECT_EQ(form.reports[0].line, 18u);
    EXPECT_EQ(form.reports[0].attribute, 18u);
    EXPECT_EQ(form.reports[0].keptLine, 19u);
    // The report holds the line with its outer blanks; it is describeReport's sentence that shows
    // it without them.
    EXPECT_EQ(form.reports[0].text, "   int HP = 3000;   ");
    EXPECT_EQ(form.reports[1].kind, ReportKind::TextNotKept);
    EXPECT_EQ(form.reports[1].line, 19u);
    EXPECT_EQ(form.reports[1].text, "//x");
    EXPECT_EQ(form.reports[2].kind, ReportKind::ValueMissing);
    // Lines count from 1, so 0 says that the report belongs to no line.
    EXPECT_EQ(form.reports[2].line, 0u);
    EXPECT_EQ(form.reports[2].attribute, 4u);
}

struct BadInputCase {
    const char* name;
    std::string bytes;
    // In order: kind, line, offset and byte. Lines count from 1; offsets count from 0 over the
    // whole file, a byte order mark included. Parts a case leaves out keep their defaults, and
    // those are compared too.
    ReadFailureDetails failure;
    EncodingChoice choice = EncodingChoice::Guess;
};

class RefusesWhatIsNoScript : public testing::TestWithParam<BadInputCase> {};

TEST_P(RefusesWhatIsNoScript, NamingTheFaultAndWhereItIs)
{
    const BadInputCase& c = GetParam();
    try {
        // Reading must throw. FAIL records the failure and returns without throwing, so the
        // handler below does not see it; an exception of another type passes the handler and fails
        // the test as well.
        readScript(c.bytes, c.choice);
        FAIL() << "read without an error";
    } catch (const ScriptReadError& error) {
        EXPECT_EQ(error.kind(), c.failure.kind);
        EXPECT_EQ(error.line(), c.failure.line);
        EXPECT_EQ(error.details().offset, c.failure.offset);
        EXPECT_EQ(error.details().byte, c.failure.byte);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusesWhatIsNoScript,
    testing::Values(
        BadInputCase{"BinaryFile", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {ReadFailure::NulByte, 3, 8, 0}},
        BadInputCase{"NulAfterFormFeed", std::string("a\f\v\0", 4), {ReadFailure::NulByte, 3, 3, 0}},
        BadInputCase{"Utf16", std::string("\xFF\xFEs\0t\0", 6), {ReadFailure::Utf16}},
        // Its mark starts as UTF-16's does; it is not UTF-16 for that.
        BadInputCase{"Utf32", std::string("\xFF\xFE\0\0s\0\0\0", 8), {ReadFailure::Utf32}},
        BadInputCase{"Utf32BigEndian", std::string("\0\0\xFE\xFF\0\0\0s", 8), {ReadFailure::Utf32}},
        // A line added in GBK (李四, C0 EE CB C4) to a file that is UTF-8 elsewhere (张三): GBK
        // would read both, and turn 张三 into 寮犱笁.
        BadInputCase{"GbkLineInUtf8",
                     "string Name = \"\xE5\xBC\xA0\xE4\xB8\x89\";\r\nChangeBehavior(g_self, \"kill\", "
                     "\"\xC0\xEE\xCB\xC4\");\r\n",
                     {ReadFailure::BrokenUtf8, 2, 57, 0xC0}},
        BadInputCase{"BrokenUtf8BeforeTheUtf8Line", "int HP = \xC0;\nstring Name = \"\xE5\xBC\xA0\xE4\xB8\x89\";\n",
                     {ReadFailure::BrokenUtf8, 1, 9, 0xC0}},
        // Broken both ways, yet UTF-8 elsewhere: named as broken UTF-8.
        BadInputCase{"NoEncodingButUtf8Elsewhere", "string Name = \"\xE5\xBC\xA0\xE4\xB8\x89\";\nint HP = \xFF;\n",
                     {ReadFailure::BrokenUtf8, 2, 33, 0xFF}},
        BadInputCase{"NeitherGbkNorUtf8", "string Name = \"a\";\r\nint Model = \x81 ;\r\n",
                     {ReadFailure::NeitherGbkNorUtf8, 2, 32, 0x81}},
        BadInputCase{"JunkFromTheFirstByte", "\xFF\xFD\xFC\xFB", {ReadFailure::NeitherGbkNorUtf8, 1, 0, 0xFF}},
        BadInputCase{"BrokenUtf8AfterByteOrderMark", "\xEF\xBB\xBFstring Name = \"a\";\r\r\xC3(\n",
                     {ReadFailure::NotUtf8AfterBom, 3, 23, 0xC3}},
        // Told the encoding, the reader takes no other: 孟 in UTF-8 is no GBK, in GBK no UTF-8.
        BadInputCase{"Utf8ToldGbk", "string Name = \"\xE5\xAD\x9F\";\r\n", {ReadFailure::NotGbk, 1, 17, 0x9F},
                     EncodingChoice::Gbk},
        BadInputCase{"GbkToldUtf8", "\r\nstring Name = \"\xC3\xCF\";\r\n", {ReadFailure::NotUtf8, 2, 17, 0xC3},
                     EncodingChoice::Utf8},
        BadInputCase{"NoNameLine", assembled({}, "").substr(std::string_view(R"(string Name = "";)").size() + 2),
                     {ReadFailure::NoNameLine}},
        BadInputCase{"NameWithoutQuotes", replaced(kTypedValues, "\"剑客甲\"", "剑客甲"), {ReadFailure::NoNameLine}},
        BadInputCase{"EmptyFile", "", {ReadFailure::NoNameLine}},
        BadInputCase{"OnlyBlankLines", " \r\n\t\n\n", {ReadFailure::NoNameLine}},
        BadInputCase{"MostlySomethingElse",
                     "string Name = \"x\";\n" + replacedEverywhere(std::string(2000, 'a'), "a", "a\n"),
                     {ReadFailure::MostlySomethingElse, 1002}},
        BadInputCase{"OneByteMoreThanAnyScript", std::string(kMaxScriptBytes + 1, 'a'), {ReadFailure::TooLarge}},
        BadInputCase{"ForcedReadingIsStillLimited", std::string(kMaxScriptBytes + 1, 'a'), {ReadFailure::TooLarge},
                     EncodingChoice::Utf8}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is the reader's, not one byte less: a script of exactly that size opens.
TEST(ReadScript, TakesAFileOfExactlyTheLargestSize)
{
    std::string bytes = gameBytes(Values{"x"}, "");
    // Fills up with one line of blanks, leaving 2 bytes for its CR LF. The sizes are unsigned, so
    // the short script must be at least 2 bytes below the limit.
    bytes += std::string(kMaxScriptBytes - bytes.size() - 2, ' ') + "\r\n";
    // Makes sure the sum came out exactly: with a shorter file the test would pass without
    // touching the limit. One byte more is refused in the cases above.
    ASSERT_EQ(bytes.size(), kMaxScriptBytes);
    const FormFromScript form = readScript(bytes);
    EXPECT_EQ(form.values[0], "x");
}

}  // namespace
}  // namespace quorvane
