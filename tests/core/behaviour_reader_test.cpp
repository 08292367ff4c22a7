/*
 * Tests two readers that turn a behaviour line back into a table row and an argument. The first
 * accepts only the exact text the generator writes, and its result is written out again to prove
 * the round trip. The second allows blanks between the parts of the call and also returns whatever
 * follows it. Rows are zero-based positions in the behaviour table, so reordering that table
 * changes the expected numbers in both lists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "generator/behaviour.hpp"
#include "generator/behaviour_reader.hpp"

namespace quorvane {
namespace {

struct LineCase {
    const char* name;
    std::string line;
    std::optional<std::size_t> row;  // none: not one of the ten forms
    std::string argument;
};

class RecogniseBehaviour : public testing::TestWithParam<LineCase> {};

TEST_P(RecogniseBehaviour, FindsTheRowThatWritesExactlyThisLine)
{
    const LineCase& c = GetParam();
    const auto recognised = recogniseBehaviour(c.line);
    // Must come first and must be an ASSERT: the row is dereferenced below, which is only valid
    // when both sides hold a value.
    ASSERT_EQ(recognised.has_value(), c.row.has_value());
    if (!recognised)
        return;
    EXPECT_EQ(recognised->row, *c.row);
    EXPECT_EQ(recognised->argument, c.argument);
    // Writing the result back must give the input byte for byte, so a reader that loses or tidies
    // any character fails here.
    EXPECT_EQ(behaviourLineOf(*recognised), c.line);
}

// A fixed second word is matched by case: "player" is row 4 with no argument, while "Player" falls
// to row 8 as a name. For kill, the argument runs to the final quote of the line, so the words "a"
// and "b" are read as one argument with the quotes and comma between them inside it.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecogniseBehaviour,
    testing::Values(
        LineCase{"Wait", R"(ChangeBehavior(g_self, "wait");)", 0, ""},
        LineCase{"Idle", R"(ChangeBehavior(g_self, "idle");)", 1, ""},
        LineCase{"Run", R"(ChangeBehavior(g_self, "run");)", 2, ""},
        LineCase{"PatrolPoint", R"(ChangeBehavior(g_self, "patrol", "3");)", 3, "3"},
        LineCase{"PatrolEmpty", R"(ChangeBehavior(g_self, "patrol", "");)", 3, ""},
        LineCase{"FollowPlayer", R"(ChangeBehavior(g_self, "follow", "player");)", 4, ""},
        LineCase{"FollowVip", R"(ChangeBehavior(g_self, "follow", "vip");)", 5, ""},
        LineCase{"FollowEnemyVip", R"(ChangeBehavior(g_self, "follow", "enemyvip");)", 6, ""},
        LineCase{"FollowFlag", R"(ChangeBehavior(g_self, "follow", "flag");)", 7, ""},
        LineCase{"FollowName", R"(ChangeBehavior(g_self, "follow", "孟星魂");)", 8, "孟星魂"},
        LineCase{"FollowFixedWordInOtherCase", R"(ChangeBehavior(g_self, "follow", "Player");)", 8, "Player"},
        LineCase{"KillTarget", R"(ChangeBehavior(g_self, "kill", "孟星魂");)", 9, "孟星魂"},
        // The box's text is not escaped, so quotes and commas typed into it are its own.
        LineCase{"KillArgumentWithQuotesAndComma", R"(ChangeBehavior(g_self, "kill", "a", "b");)", 9, R"(a", "b)"},
        LineCase{"KillArgumentEndingInQuoteParen", R"(ChangeBehavior(g_self, "kill", "x");");)", 9, R"(x");)"},
        LineCase{"KillWithoutTarget", R"(ChangeBehavior(g_self, "kill");)", std::nullopt, ""},
        LineCase{"WaitWithSecondWord", R"(ChangeBehavior(g_self, "wait", "x");)", std::nullopt, ""},
        LineCase{"UnknownWord", R"(ChangeBehavior(g_self, "guard");)", std::nullopt, ""},
        LineCase{"FirstWordInOtherCase", R"(ChangeBehavior(g_self, "Wait");)", std::nullopt, ""},
        LineCase{"OtherSpacing", R"(ChangeBehavior(g_self,"wait");)", std::nullopt, ""},
        LineCase{"OtherFighter", R"(ChangeBehavior(g_other, "wait");)", std::nullopt, ""},
        LineCase{"TrailingBlank", R"(ChangeBehavior(g_self, "wait"); )", std::nullopt, ""},
        LineCase{"Empty", "", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypedCase {
    const char* name;
    std::string line;
    std::optional<std::size_t> row;
    std::string argument;
    // What stands after the semicolon, without the blanks before it.
    std::string rest;
};

class RecogniseTypedBehaviour : public testing::TestWithParam<TypedCase> {};

// There is no round trip here, since the spacing of the typed line isn't kept in the result.
TEST_P(RecogniseTypedBehaviour, ReadsTheCallWhateverItsBlanks)
{
    const TypedCase& c = GetParam();
    const auto typed = recogniseTypedBehaviour(c.line);
    ASSERT_EQ(typed.has_value(), c.row.has_value());
    if (!typed)
        return;
    EXPECT_EQ(typed->behaviour.row, *c.row);
    EXPECT_EQ(typed->behaviour.argument, c.argument);
    EXPECT_EQ(typed->rest, c.rest);
}

// Blanks are ignored between parts but kept inside quotes, so " 2 " stays three characters long.
// This reader is stricter about quotes than the one above: a third quoted word gives no result,
// where the exact reader takes it as part of the argument.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecogniseTypedBehaviour,
    testing::Values(
        TypedCase{"AsWritten", R"(ChangeBehavior(g_self, "run");)", 2, "", ""},
        TypedCase{"NoBlanks", R"(ChangeBehavior(g_self,"kill","孟星魂");)", 9, "孟星魂", ""},
        TypedCase{"BlanksAndTabsEverywhere", "\t ChangeBehavior ( g_self ,\t\"follow\" , \"vip\" ) ;  ", 5, "", ""},
        TypedCase{"ArgumentKeepsItsBlanks", R"(ChangeBehavior(g_self,"patrol"," 2 ");)", 3, " 2 ", ""},
        TypedCase{"CommentAfter", R"(ChangeBehavior(g_self, "wait"); // stand guard)", 0, "", "// stand guard"},
        TypedCase{"UnknownWord", R"(ChangeBehavior(g_self,"guard");)", std::nullopt, "", ""},
        TypedCase{"MissingSemicolon", R"(ChangeBehavior(g_self, "wait"))", std::nullopt, "", ""},
        TypedCase{"ThreeWords", R"(ChangeBehavior(g_self, "kill", "a", "b");)", std::nullopt, "", ""},
        TypedCase{"UnclosedWord", R"(ChangeBehavior(g_self, "wait);)", std::nullopt, "", ""},
        TypedCase{"NotACall", "int HP = 5;", std::nullopt, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
