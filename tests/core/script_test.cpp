/*
 * Checks the text that assembleScript builds from a ScriptInput, byte for byte against golden
 * files and line by line against literals. Tests that look at single lines pass the result through
 * scriptLines, which also checks the line endings, and then index the lines it returns. The layout
 * they rely on is fixed: 32 lines, with the 19 fields at indexes 0 to 18, the behaviour line at 30
 * and the closing brace at 31. A change to the template therefore touches the golden files, the
 * indexes and the byte counts together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generator/script.hpp"
#include "tests/support/crlf_lines.hpp"

namespace quorvane {
namespace {

std::string readGolden(const std::string& name)
{
    // Binary mode keeps CR LF as stored, so the comparison covers line endings too. A file that
    // cannot be opened records a failure here and reads as an empty string, since EXPECT does not
    // stop the test.
    std::ifstream in(std::string(QUORVANE_GOLDEN_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The script's lines; every line, the last included, must end in CR LF and hold no other break.
std::vector<std::string> scriptLines(const std::string& script)
{
    EXPECT_TRUE(script.ends_with("\r\n")) << "the last line lacks its CR LF";
    std::vector<std::string> lines = test::crLfLines(script);
    // Catches a lone CR or LF left inside a line after the split.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break in: " << line;
    return lines;
}

TEST(AssembleScript, AllFieldsEmptyWithoutBehaviourMatchesGolden)
{
    const std::string script = assembleScript({});
    EXPECT_EQ(script, readGolden("all_empty.txt"));
    // The 417 bytes of fixed text plus the two quotes around the empty name.
    EXPECT_EQ(script.size(), 419u);

    const auto lines = scriptLines(script);
    // ASSERT rather than EXPECT: with fewer lines the indexing below would run past the end of the
    // vector.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], R"(string Name = "";)");
    EXPECT_EQ(lines[1], "int Model = ;");
    EXPECT_EQ(lines[30], "");  // the behaviour line
    EXPECT_EQ(lines[31], "}");
}

TEST(AssembleScript, TypicalFighterMatchesGolden)
{
    ScriptInput input;
    // In field order, from the name at index 0 to HP at index 18.
    input.values = {"剑客甲", "17", "6", "51", "2", "1000", "80", "30", "20", "10",
                    "40", "5", "15", "25", "35", "90", "50", "3", "3000"};
    input.behaviourLine = R"(ChangeBehavior(g_self, "kill", "孟星魂");)";
    EXPECT_EQ(assembleScript(input), readGolden("typical_kill.txt"));
}

// A distinct value per field shows that each lands under its own variable and nowhere else.
TEST(AssembleScript, EveryFieldLandsOnItsOwnLineUnderItsOwnVariable)
{
    ScriptInput input;
    std::vector<std::string> values;
    // Index 0 gives "v100" and index 18 gives "v118", so a swapped pair of fields shows up in the
    // comparison.
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        values.push_back("v");
        values.back() += std::to_string(i + 100);
    }
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = values[i];

    const auto lines = scriptLines(assembleScript(input));
    ASSERT_EQ(lines.size(), 32u);
    const std::vector<std::string> expected = {
        R"(string Name = "v100";)", "int Model = v101;", "int Weapon = v102;", "int Weapon2 = v103;",
        "int Team = v104;",        "int View = v105;",  "int Think = v106;",  "int Attack1 = v107;",
        "int Attack2 = v108;",     "int Attack3 = v109;", "int Guard = v110;", "int Dodge = v111;",
        "int Jump = v112;",        "int Look = v113;",  "int Burst = v114;",  "int Aim = v115;",
        "int GetItem = v116;",     "int Spawn = v117;", "int HP = v118;",
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

struct KeptValueCase {
    const char* name;
    std::string value;
};

class ValuesGoInUnchanged : public testing::TestWithParam<KeptValueCase> {};

// Index 0 is written between quotes and index 18 bare, so both forms are covered. Nothing is
// escaped: a"b gives string Name = "a"b"; and the semicolon case gives int HP = 1;int X = 2; on
// one line.
TEST_P(ValuesGoInUnchanged, InNameAndInANumberField)
{
    const std::string& value = GetParam().value;
    ScriptInput input;
    input.values[0] = value;
    input.values[18] = value;
    const auto lines = scriptLines(assembleScript(input));
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], "string Name = \"" + value + "\";");
    EXPECT_EQ(lines[18], "int HP = " + value + ";");
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValuesGoInUnchanged,
    testing::Values(KeptValueCase{"Minus", "-5"}, KeptValueCase{"Letters", "abc"},
                    KeptValueCase{"InnerAndOuterBlanks", "  1 2  "}, KeptValueCase{"DoubleQuote", "a\"b"},
                    KeptValueCase{"Backslash", "C:\\x\\"}, KeptValueCase{"Semicolon", "1;int X = 2"},
                    KeptValueCase{"Chinese", "无名"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssembleScript, AnotherQuoteTextMovesEveryQuoteAndNothingElse)
{
    ScriptInput input;
    // Neither value holds a double quote, so each one in the output comes from the quote text or
    // the template, and the replacement below can treat them alike.
    input.values[0] = "无名";
    input.values[1] = "10";
    const std::string withDouble = assembleScript(input);

    input.quote = "'";
    std::string expected = withDouble;
    for (char& c : expected)
        if (c == '"')
            c = '\'';
    EXPECT_EQ(assembleScript(input), expected);

    input.quote = "";
    std::string unquoted;
    for (char c : withDouble)
        if (c != '"')
            unquoted += c;
    EXPECT_EQ(assembleScript(input), unquoted);
}

TEST(AssembleScript, FixedTextIs417Bytes)
{
    ScriptInput input;
    input.quote = "";
    EXPECT_EQ(assembleScript(input).size(), 417u);
}

TEST(AssembleScript, BehaviourLineStandsBetweenGetSelfAndClosingBrace)
{
    ScriptInput input;
    input.behaviourLine = "X";
    const auto lines = scriptLines(assembleScript(input));
    // Still 32 lines, as with an empty behaviour line: the text fills a line that is present
    // either way.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[29], "g_self = GetSelf(g_selfAddr);");
    EXPECT_EQ(lines[30], "X");
    EXPECT_EQ(lines[31], "}");
}

}  // namespace
}  // namespace quorvane
