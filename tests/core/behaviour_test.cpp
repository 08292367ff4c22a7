/*
 * Checks how a behaviour line is put together and which words each table row supplies to it. The
 * first test fixes the line's shape for different quote marks and word counts. The second then
 * builds a line from every row with that same function, so a failure in both points to the line
 * builder rather than the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "generator/behaviour.hpp"

namespace quorvane {
namespace {

// The first argument is the mark put on both sides of each word; an empty one leaves the words
// bare. An empty second word still appears as a pair of quotes, whereas omitting it drops the
// comma too. Quotes within a word aren't escaped.
TEST(BehaviourLine, Shapes)
{
    EXPECT_EQ(behaviourLine("\"", "wait"), R"(ChangeBehavior(g_self, "wait");)");
    EXPECT_EQ(behaviourLine("\"", "wait").size(), 31u);
    EXPECT_EQ(behaviourLine("\"", "follow", "player"), R"(ChangeBehavior(g_self, "follow", "player");)");
    EXPECT_EQ(behaviourLine("\"", "patrol", ""), R"(ChangeBehavior(g_self, "patrol", "");)");
    EXPECT_EQ(behaviourLine("'", "kill", "a\"b"), R"(ChangeBehavior(g_self, 'kill', 'a"b');)");
    EXPECT_EQ(behaviourLine("", "run"), "ChangeBehavior(g_self, run);");
}

// The table the window and the command line share: radio button → words, and which rows
// read their second word from an argument box.
TEST(Behaviours, TableMatchesTheWindowRows)
{
    struct Row {
        const char* radioButton;
        const char* line;  // with "ARG" standing for the argument box's text
        const char* argumentBox;
    };
    const Row expected[] = {
        {"单选框1", R"(ChangeBehavior(g_self, "wait");)", ""},
        {"单选框2", R"(ChangeBehavior(g_self, "idle");)", ""},
        {"单选框3", R"(ChangeBehavior(g_self, "run");)", ""},
        {"单选框4", R"(ChangeBehavior(g_self, "patrol", "ARG");)", "编辑框6"},
        {"单选框5", R"(ChangeBehavior(g_self, "follow", "player");)", ""},
        {"单选框6", R"(ChangeBehavior(g_self, "follow", "vip");)", ""},
        {"单选框7", R"(ChangeBehavior(g_self, "follow", "enemyvip");)", ""},
        {"单选框8", R"(ChangeBehavior(g_self, "follow", "flag");)", ""},
        {"单选框9", R"(ChangeBehavior(g_self, "follow", "ARG");)", "编辑框5"},
        {"单选框10", R"(ChangeBehavior(g_self, "kill", "ARG");)", "编辑框4"},
    };
    // An ASSERT, because the loop indexes both tables with one counter and would read past the
    // shorter one.
    ASSERT_EQ(std::size(expected), kBehaviours.size());
    for (std::size_t i = 0; i < kBehaviours.size(); ++i) {
        const Behaviour& b = kBehaviours[i];
        SCOPED_TRACE(expected[i].radioButton);
        EXPECT_EQ(b.radioButton, expected[i].radioButton);
        EXPECT_EQ(b.argumentBox, expected[i].argumentBox);
        // The argument box is tested first, so rows that read one get the placeholder "ARG" in
        // place of the table's own second word. Without a box, the row's fixed second word is used
        // if it takes one, otherwise the first word stands alone.
        const std::string line = !b.argumentBox.empty() ? behaviourLine("\"", b.firstWord, "ARG")
                                 : b.takesSecondWord()  ? behaviourLine("\"", b.firstWord, b.secondWord)
                                                        : behaviourLine("\"", b.firstWord);
        EXPECT_EQ(line, expected[i].line);
    }
}

}  // namespace
}  // namespace quorvane
