// The integer rule, and the note that the copy and the save give for values the game misreads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_fixture.hpp"
#include "generator/integer_values.hpp"
#include "generator/script.hpp"
#include "shell/integer_warning.hpp"
#include "tests/support/integer_notes.hpp"

namespace quorvane {
namespace {

using testing_support::FileCommands;
using testing_support::Message;
using testing_support::typicalValues;
using testing_support::Values;
namespace units = forms::units;

// One value and whether the integer rule takes it; the name becomes the suffix of the test's name.
struct IntegerCase {
    const char* name;
    std::string_view value;
    bool integer;
};

class IntegerRule : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerRule, AcceptsASignedRunOfDigitsWithSpacesAround)
{
    // The quotes in the failure text make leading and trailing blanks visible.
    EXPECT_EQ(isInteger(GetParam().value), GetParam().integer) << "'" << GetParam().value << "'";
}

// Only plain spaces and tabs may surround the number, and a sign must touch its digits: " -3"
// passes, "- 5" does not. A line break, a no-break space and full-width digits are refused
// although they may look harmless on screen. In the no-break space row the escape takes exactly
// four hex digits, so the 12 after it is text.
const IntegerCase kIntegerCases[] = {
    {"digits", "1000", true},
    {"zero", "0", true},
    {"one_digit", "7", true},
    {"leading_zeros", "007", true},
    {"minus", "-5", true},
    {"plus", "+5", true},
    {"spaces_around", "  12  ", true},
    {"tabs_around", "\t12\t", true},
    {"space_before_sign", " -3", true},
    {"empty", "", false},
    {"only_spaces", "   ", false},
    {"sign_alone", "-", false},
    {"two_signs", "--5", false},
    {"space_after_sign", "- 5", false},
    {"space_inside", "1 000", false},
    {"letter_after", "12a", false},
    {"letter_before", "a12", false},
    {"decimal", "1.5", false},
    {"decimal_comma", "1,5", false},
    {"hex", "0x10", false},
    {"exponent", "1e3", false},
    {"fullwidth_digits", "１２", false},
    {"no_break_space_around", "\u00A012", false},
    {"line_break_after", "12\n", false},
    {"semicolon_after", "12;", false},
};
INSTANTIATE_TEST_SUITE_P(Values, IntegerRule, testing::ValuesIn(kIntegerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntegerFields, AreEveryFieldButTheName)
{
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        EXPECT_EQ(holdsInteger(i), kAttributes[i].variable != "Name") << kAttributes[i].variable;
    // An index one past the last field must give false and not read beyond the table.
    EXPECT_FALSE(holdsInteger(kAttributeCount));
}

TEST(ValuesNotIntegers, NamesTheIntegerFieldsInFieldOrderAndNeverTheName)
{
    // Four values are no integers, at positions 0, 3, 17 and 18. The first is the name, where any
    // text is right, so three findings remain.
    std::array<std::string_view, kAttributeCount> values{"abc", "0", "47", "14x", "1", "800", "60", "40", "25", "15",
                                                         "30", "10", "20", "5", "35", "85", "45", "", "12a"};
    const std::vector<ValueNotInteger> found = valuesNotIntegers(values);
    // Stops the test here on a wrong count, since the lines below index the findings directly.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(kAttributes[found[0].attribute].variable, "Weapon2");
    EXPECT_EQ(found[0].value, "14x");
    EXPECT_EQ(kAttributes[found[1].attribute].variable, "Spawn");
    EXPECT_EQ(found[1].value, "");
    EXPECT_EQ(kAttributes[found[2].attribute].variable, "HP");
    EXPECT_EQ(found[2].value, "12a");
}

TEST(ValuesNotIntegers, InAScriptAreReadBetweenTheLinesHeadAndItsLastSemicolon)
{
    // Two values hold a semicolon of their own. "int Weapon2 = 1;2;" cut at its first semicolon
    // would give 1, a good integer, and hide the mistake; cut at its last it gives "1;2". In the
    // same way the HP line ends in two semicolons and only the final one is taken off.
    std::array<std::string_view, kAttributeCount> values{"甲", "0", "47", "1;2", "1", "800", "60", "40", "25", "15",
                                                         "30", "10", "20", "5", "35", "85", "45", "2", " = ;"};
    const std::string script = assembleScript({.values = values, .behaviourLine = "ChangeBehavior(g_self, \"wait\");"});
    const std::vector<ValueNotInteger> found = valuesNotIntegersInScript(script);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].value, "1;2");
    EXPECT_EQ(found[1].value, " = ;");

    // Lines ended in LF alone, as a code box may keep them; a typed line without its ";";
    // the name line, whose value is text, never.
    const std::vector<ValueNotInteger> typed =
        valuesNotIntegersInScript("string Name = \"x\";\nint HP = 12a\nint Model = 3;\nint Team = ;\r\n");
    // Findings follow the lines of the script, not the order of the fields: HP comes first here
    // because its line does, though Team is the earlier field. The Model line between them holds a
    // proper 3 and is passed over.
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(kAttributes[typed[0].attribute].variable, "HP");
    EXPECT_EQ(typed[0].value, "12a");
    EXPECT_EQ(kAttributes[typed[1].attribute].variable, "Team");
    EXPECT_EQ(typed[1].value, "");
}

TEST(ValuesNotIntegersNote, IsOneIndentedLinePerFieldAfterTheHeadingWithLongValuesCut)
{
    std::array<std::string_view, kAttributeCount> values{"甲", "10", "47", "14", "1", "800", "60", "40", "25", "15",
                                                         "30", "10", "20", "5", "35", "85", "45", "2", "12a"};
    values[5] = "一二三四五六七八九十一二三四五六七八九十一";  // 21 characters
    values[6] = "一二三四五六七八九十一二三四五六七八九十";    // 20: shown whole
    values[7] = "";                                          // no value at all: named as such
    const std::string script = assembleScript({.values = values});
    // The limit is 20 characters and not bytes: each of these takes 3 bytes in UTF-8, so the
    // second value is 60 bytes long and still shown whole, while the first loses its 21st
    // character to the ellipsis. The name never appears.
    EXPECT_EQ(valuesNotIntegersNote(script),
              "这些栏应当是整数，游戏可能读错：\r\n"
              "　　视线距离（一二三四五六七八九十一二三四五六七八九十…）\r\n"
              "　　反应速度（一二三四五六七八九十一二三四五六七八九十）\r\n"
              "　　轻击几率（空）\r\n"
              "　　初始生命值（12a）");

    // With the four values mended there must be no heading either: callers get an empty string. An
    // empty script gives the same, which is why copying an empty code box adds no note.
    values[5] = values[6] = values[7] = values[18] = "1";
    EXPECT_EQ(valuesNotIntegersNote(assembleScript({.values = values})), "");
    EXPECT_EQ(valuesNotIntegersNote(""), "");
}

class IntegerNote : public FileCommands {};

TEST_F(IntegerNote, CopyKeepsCopiedFirstAndNamesTheFieldsBelow)
{
    Values values = typicalValues();
    values[18] = "12a";
    values[2] = " 47 ";  // spaces around are fine
    fill(values);
    click(units::kGenerateButton);
    click(units::kCopyButton);

    // Mending the one bad value and generating again must bring back the plain message, with
    // nothing left over from the first copy.
    type("编辑框19", "2500");
    click(units::kGenerateButton);
    click(units::kCopyButton);
    EXPECT_EQ(runtime.messages, (std::vector<Message>{{"复制成功\r\n\r\n这些栏应当是整数，游戏可能读错：\r\n　　初始生命值（12a）",
                                                        "复制成功"},
                                                       {"复制成功", "复制成功"}}));
}

TEST_F(IntegerNote, CopyNamesWhatTheCodeBoxHoldsNotWhatTheFormHolds)
{
    fill(typicalValues());
    click(units::kGenerateButton);
    // A value mended in the code box by hand is what goes onto the clipboard.
    std::string& code = runtime.text(units::kCodeBox);
    // 13 is the length of "int Team = 1;". The reference came from text(), which marked the box as
    // edited, so the copy must examine what the box holds now; the form still has the proper 1.
    code.replace(code.find("int Team = 1;"), 13, "int Team = one;");
    click(units::kCopyButton);
    EXPECT_EQ(runtime.messages,
              (std::vector<Message>{{"复制成功\r\n\r\n这些栏应当是整数，游戏可能读错：\r\n　　所属队伍（one）", "复制成功"}}));
}

TEST_F(IntegerNote, SaveWritesAsTypedThenNamesTheFields)
{
    Values values = typicalValues();
    values[1] = "";
    values[18] = "12a";
    fill(values);
    // The save dialog takes its answer from this queue, and a dialog with no answer left throws.
    runtime.chosenFiles = {"/levels/夜行侠.pst"};
    command(Command::Save);

    // The note is only a warning: the empty and the misspelt value must reach the file unchanged.
    EXPECT_EQ(runtime.files.at("/levels/夜行侠.pst"), testing_support::gameBytes(values, ""))
        << "the values are written as typed";
    EXPECT_EQ(runtime.messages,
              (std::vector<Message>{{"已经保存到 夜行侠.pst。\r\n\r\n这些栏应当是整数，游戏可能读错：\r\n"
                                     "　　模型编号（空）\r\n　　初始生命值（12a）",
                                     "已经保存"}}));
    EXPECT_EQ(runtime.caption, "Quorvane - 夜行侠.pst") << "the caption is right while the note shows";
}

TEST_F(IntegerNote, SaveOfWholeNumbersAndFailedSavesSayNothingOfIt)
{
    fill(typicalValues());
    runtime.chosenFiles = {"/levels/a.pst"};
    command(Command::Save);
    // A save with nothing to report shows no message at all, unlike a copy, which confirms each
    // time.
    EXPECT_TRUE(runtime.messages.empty());

    type("编辑框19", "12a");
    runtime.diskFull = true;
    // No second file name is queued, so this save must go to the file chosen before; asking again
    // would throw.
    command(Command::Save);
    ASSERT_EQ(runtime.messages.size(), 1u);
    EXPECT_EQ(runtime.messages[0].title, "保存失败");
    // Nothing was written, so the failure message must not speak of the values, although 12a would
    // earn a note in a save that worked.
    EXPECT_EQ(runtime.messages[0].text.find("整数"), std::string::npos);
}

TEST_F(IntegerNote, EmptyFormNamesEveryIntegerField)
{
    // Nothing is typed, so every integer field is empty and named, while the equally empty name is
    // left out.
    runtime.chosenFiles = {"/levels/empty.pst"};
    command(Command::Save);
    EXPECT_EQ(runtime.messages,
              (std::vector<Message>{{"已经保存到 empty.pst。\r\n\r\n" + test::kEmptyIntegersNote, "已经保存"}}));
}

}  // namespace
}  // namespace quorvane
