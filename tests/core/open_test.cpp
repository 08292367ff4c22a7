/*
 * Opens scripts through the file commands, by dialog or by a dropped file, and checks the form,
 * code box, caption and messages that result. The fake runtime supplies the files, the answers to
 * questions and the paths picked in dialogs, which are queued before the command that uses them. A
 * star in the caption marks a form whose save would differ from its file, and such a form brings
 * up a question before another file replaces it. Files that cannot be read leave the form alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "file_fixture.hpp"
#include "files/file_results.hpp"
#include "generator/behaviour.hpp"
#include "generator/script_encoding.hpp"

namespace quorvane {
namespace {

using testing_support::assembled;
using testing_support::DialogShown;
using testing_support::FileCommands;
using testing_support::gameBytes;
using testing_support::Message;
using testing_support::typicalValues;
using testing_support::Values;
namespace units = forms::units;

// A behaviour line and the form state it must produce. No row means that no radio button is
// checked, and an empty argumentBox means that all three argument boxes end up empty.
struct BehaviourInFile {
    const char* name;
    std::string line;
    std::optional<std::string> row;  // the radio button it checks
    std::string argumentBox;
    std::string argument;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it, failures would print the parameter in a generic form.
void PrintTo(const BehaviourInFile& c, std::ostream* out)
{
    *out << c.name;
}

// FileCommands is already a test fixture, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class OpenedBehaviour : public FileCommands, public ::testing::WithParamInterface<BehaviourInFile> {};

TEST_P(OpenedBehaviour, FillsTheFormAndSavesBackTheSameBytes)
{
    const BehaviourInFile& c = GetParam();
    const std::string bytes = gameBytes(typicalValues(), c.line);
    runtime.files["/levels/a.pst"] = bytes;
    // What an earlier fighter left in the rows and boxes goes.
    type("编辑框6", "left over");
    type("编辑框5", "left over");
    type("编辑框4", "left over");
    check("单选框2");
    // The typing and the checked row count as unsaved changes, so opening asks first; No goes on
    // without saving.
    runtime.answers = {Answer::No};
    runtime.chosenFiles = {"/levels/a.pst"};
    command(Command::Open);

    // The false marks an open dialog, as opposed to a save dialog. With no file opened or saved
    // yet, it has neither a folder nor a name to suggest.
    EXPECT_EQ(runtime.dialogs, (std::vector<DialogShown>{{false, "", ""}}));
    EXPECT_EQ(shownValues(), typicalValues());
    EXPECT_EQ(runtime.checked, c.row ? std::set<std::string>{*c.row} : std::set<std::string>{});
    // The box that belongs to the row takes the argument and the other two must be emptied.
    for (const char* box : {"编辑框6", "编辑框5", "编辑框4"})
        EXPECT_EQ(runtime.text(box), box == c.argumentBox ? c.argument : "") << box;
    // The store gets the line even when no row matches it. That is what lets 生成代码 write an unknown
    // behaviour back unchanged.
    EXPECT_EQ(runtime.text(units::kBehaviourStore), c.line);
    EXPECT_EQ(runtime.text(units::kCodeBox), assembled(typicalValues(), c.line));
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst");
    EXPECT_TRUE(runtime.messages.empty());

    // 生成代码 and a save give the file back byte for byte.
    click(units::kGenerateButton);
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst");
    // With the old entry gone, the bytes found below can come only from the save. The dialog count
    // stays at 1 because the save reuses the opened path.
    runtime.files.clear();
    command(Command::Save);
    EXPECT_EQ(runtime.dialogs.size(), 1u);
    EXPECT_EQ(runtime.files.at("/levels/a.pst"), bytes);
}

// In KillWithQuotes the argument runs from the quote after "kill", to the last quote of the line,
// giving a", "b. Put back between quotes, it yields the same line again, so inner quotes survive
// the round trip.
INSTANTIATE_TEST_SUITE_P(
    Lines, OpenedBehaviour,
    ::testing::Values(
        BehaviourInFile{"Wait", R"(ChangeBehavior(g_self, "wait");)", "单选框1", "", ""},
        BehaviourInFile{"Patrol", R"(ChangeBehavior(g_self, "patrol", "P1");)", "单选框4", "编辑框6", "P1"},
        BehaviourInFile{"FollowVip", R"(ChangeBehavior(g_self, "follow", "vip");)", "单选框6", "", ""},
        BehaviourInFile{"FollowNamed", R"(ChangeBehavior(g_self, "follow", "队长");)", "单选框9", "编辑框5", "队长"},
        BehaviourInFile{"KillWithQuotes", R"(ChangeBehavior(g_self, "kill", "a", "b");)", "单选框10", "编辑框4",
                        R"(a", "b)"},
        BehaviourInFile{"NoneOfTheTenGoesToTheStoreAsItIs", R"(ChangeBehavior(g_self, "dance", "slowly");)",
                        std::nullopt, "", ""},
        BehaviourInFile{"NoBehaviourLine", "", std::nullopt, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, OpenedScriptShowsInTheCodeBoxAsTheFormWritesIt)
{
    // Other spacing in the file: the code box shows the script as the form writes it.
    runtime.files["/a.pst"] = "string Name = \"夜行侠\";\r\nint Model=3 ;\r\nChangeBehavior( g_self,\"run\" );\r\n";
    drop("/a.pst");
    EXPECT_TRUE(runtime.dialogs.empty()) << "a dropped file needs no dialog";
    // Fields the file does not set are expected to be empty.
    Values expected{};
    expected[0] = "夜行侠";
    expected[1] = "3";
    EXPECT_EQ(runtime.text(units::kCodeBox), assembled(expected, R"(ChangeBehavior(g_self, "run");)"));

    // The next dialog starts in the folder of the file opened last.
    runtime.chosenFiles = {""};
    // The empty path queued above stands for a cancelled dialog. The suggested name comes from the
    // AI name in the form, 夜行侠, and not from the opened file, a.pst.
    command(Command::SaveAs);
    EXPECT_EQ(runtime.dialogs, (std::vector<DialogShown>{{true, "/", "夜行侠.pst"}}));
}

TEST_F(FileCommands, HandWrittenFileIsReadWithANoteOnWhatTheFormDoesNotHold)
{
    // UTF-8, LF line breaks, a comment, no HP line, other blanks.
    runtime.files["/levels/手写.pst"] =
        "// 手写的\n"
        "string Name = \"夜行侠\";\n"
        "int  Model=3;\n"
        "\n"
        "OnStart()\n"
        "{\n"
        "ChangeBehavior(g_self, \"run\");\n"
        "}\n";
    drop("/levels/手写.pst");

    Values expected{};
    expected[0] = "夜行侠";
    expected[1] = "3";
    EXPECT_EQ(shownValues(), expected);
    // The behaviour is recognised inside the braces of a hand-written function, not just at a
    // fixed line.
    EXPECT_EQ(runtime.checked, std::set<std::string>{"单选框3"});
    ASSERT_EQ(runtime.messages.size(), 1u);
    const Message& note = runtime.messages[0];
    EXPECT_EQ(note.title, "打开 手写.pst");
    EXPECT_TRUE(note.text.starts_with("已打开 手写.pst，有几处要注意：\r\n"
                                      "这个文件是 UTF-8 编码的，保存时会存成游戏读的 GBK 编码。\r\n"
                                      "第 1 行不属于表单，保存时不会写回：// 手写的\r\n"))
        << note.text;
    // The list has 17 names: the 19 fields less the name and the model number. Start and end are
    // checked apart, which leaves the lines between them open.
    EXPECT_TRUE(note.text.ends_with("\r\n文件里没有这些栏的值，它们空着：武器1代码、武器2代码、所属队伍、视线距离、反应速度、"
                                    "轻击几率、中击几率、重击几率、防御机率、逃跑机率、跳跃机率、四处看机率、快速移动机率、"
                                    "瞄准准确度、抢宝物几率、出生点编号、初始生命值"))
        << note.text;
    // Saving would change the file, so the caption says so from the start.
    EXPECT_EQ(runtime.caption, "Quorvane - 手写.pst*");
}

TEST_F(FileCommands, FilesThatCannotBeOpenedLeaveTheFormAsItWas)
{
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // none: no such file
        std::string message;
        std::string readFailure = {};  // what the system says instead of reading the file
    } cases[] = {
        {"Missing", std::nullopt, "打不开 /x.pst：No such file or directory"},
        // The file layer's own reasons are said in the window's words, the system's as it says them.
        {"Pipe", std::nullopt, "打不开 /x.pst：这不是普通文件", files::kNotRegularFileReason},
        {"Folder", std::nullopt, "打不开 /x.pst：这是一个文件夹", files::kFolderReason},
        {"Denied", std::nullopt, "打不开 /x.pst：Permission denied", "Permission denied"},
        {"NoNameLine", std::string("int HP = 1;\r\n"),
         "/x.pst 不是能读进表单的 AI 脚本：没有设定 AI 姓名的一行（string Name = \"…\";），所以这不是 AI 脚本。"},
        {"Binary", std::string("string Name = \"a\";\r\n\0\x01\x02", 23),
         "/x.pst 不是能读进表单的 AI 脚本：第 2 行有 NUL 字节，脚本文字里没有这种字节：这是二进制文件。"},
        {"OneByteTooLarge", std::string(kMaxScriptBytes + 1, 'a'),
         "/x.pst 不是能读进表单的 AI 脚本：文件超过 4194304 字节，远远大于任何 AI 脚本。"},
        {"NeitherEncoding", std::string("string Name = \"\xFF\";"),
         "/x.pst 不是能读进表单的 AI 脚本：第 1 行既不是 GBK（代码页 936）也不是 UTF-8 文字（偏移 15 处的字节 0xFF）。"},
    };
    type("编辑框36", "甲");
    runtime.chosenFiles = {"/kept.pst"};
    // Saving first gives the form a file that it matches, so the drops below raise no question
    // about changes.
    command(Command::Save);
    for (const auto& c : cases) {
        runtime.messages.clear();
        // Both maps are reset so that a row's file or failure cannot carry over to the next row.
        runtime.files.erase("/x.pst");
        runtime.readFailures.erase("/x.pst");
        if (!c.readFailure.empty())
            runtime.readFailures["/x.pst"] = c.readFailure;
        if (c.bytes)
            runtime.files["/x.pst"] = *c.bytes;
        drop("/x.pst");
        EXPECT_EQ(runtime.text("编辑框36"), "甲") << c.name;
        EXPECT_EQ(runtime.caption, "Quorvane - kept.pst") << c.name;
        // Exactly one message per file; the check also guards the indexing below.
        ASSERT_EQ(runtime.messages.size(), 1u) << c.name;
        EXPECT_EQ(runtime.messages[0].title, "打开失败") << c.name;
        EXPECT_EQ(runtime.messages[0].text, c.message) << c.name;
    }
}

// A file that can be read in two encodings, the answer to the offer of the other one, and the
// state of the form after that answer.
struct BothWaysCase {
    const char* name;
    std::string bytes;
    Answer answer;
    std::string nameRead;  // in the form afterwards
    std::string question;  // the encoding line and the question of the first note
    std::vector<Message> messages;  // after the question
    std::string caption;
};

void PrintTo(const BothWaysCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenedBothWays : public FileCommands, public ::testing::WithParamInterface<BothWaysCase> {};

// Bytes that read as GBK and as UTF-8: the note says which reading was taken and offers the other.
TEST_P(OpenedBothWays, NamesTheEncodingAndOpensAgainInTheOtherOneIfAsked)
{
    const BothWaysCase& c = GetParam();
    runtime.files["/b.pst"] = c.bytes;
    runtime.answers = {c.answer};
    drop("/b.pst");
    EXPECT_EQ(runtime.text("编辑框36"), c.nameRead);
    // One question in total: opening again in the other encoding must not offer to switch back.
    ASSERT_EQ(runtime.questions.size(), 1u);
    EXPECT_EQ(runtime.questions[0].title, "打开 b.pst");
    EXPECT_TRUE(runtime.questions[0].text.starts_with("已打开 b.pst，有几处要注意：\r\n" + c.question))
        << runtime.questions[0].text;
    EXPECT_EQ(runtime.messages, c.messages);
    EXPECT_EQ(runtime.caption, c.caption);
}

// In UTF-8, é is the bytes C3 A9, which GBK reads as the one character 茅.
const std::string kJose = assembled(Values{"José"}, "");
// In GBK these three characters are the bytes E4 B8 B0 E5 B0 A1. UTF-8 reads the same six as two
// characters of three bytes, 丰尡.
const std::string kGbkTwice = gameBytes(Values{"涓板啊"}, "");
// The caption follows the encoding finally taken. Kept as UTF-8, the file would change when saved
// as GBK, so a star appears; reopened as GBK, it already has the bytes a save would write. The
// last row goes the other way and gets a star and a plain note on the conversion.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenedBothWays,
    ::testing::Values(
        BothWaysCase{"Utf8KeptOnNo", kJose, Answer::No, "José",
                     "这个文件按 UTF-8 编码读入，保存时会存成游戏读的 GBK 编码；它也能按 GBK 编码读，读出来的字不一样。\r\n\r\n"
                     "如果字不对，要按 GBK 编码重新打开这个文件吗？",
                     {}, "Quorvane - b.pst*"},
        // Read as GBK, the bytes are what the form saves: nothing to say, nothing changed.
        BothWaysCase{"Utf8OpenedAsGbkOnYes", kJose, Answer::Yes, "Jos茅", "这个文件按 UTF-8 编码读入", {},
                     "Quorvane - b.pst"},
        BothWaysCase{"GbkOpenedAsUtf8OnYes", kGbkTwice, Answer::Yes, "丰尡",
                     "这个文件按 GBK 编码读入；它也能按 UTF-8 编码读，读出来的字不一样。\r\n\r\n"
                     "如果字不对，要按 UTF-8 编码重新打开这个文件吗？",
                     {{"已打开 b.pst，有几处要注意：\r\n这个文件是 UTF-8 编码的，保存时会存成游戏读的 GBK 编码。", "打开 b.pst"}},
                     "Quorvane - b.pst*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, ABehaviourLineCutShortIsNamedInTheNote)
{
    // The line stops after the comma, so the row cannot be told from "kill" alone. No radio button
    // is checked, and the text is kept for the next save.
    runtime.files["/c.pst"] = gameBytes(typicalValues(), R"(ChangeBehavior(g_self, "kill",)");
    drop("/c.pst");
    EXPECT_TRUE(runtime.checked.empty());
    EXPECT_EQ(runtime.text(units::kBehaviourStore), R"(ChangeBehavior(g_self, "kill",)");
    ASSERT_EQ(runtime.messages.size(), 1u);
    EXPECT_EQ(runtime.messages[0].text, "已打开 c.pst，有几处要注意：\r\n第 31 行的动作语句没有写完，不是十种动作之一，原样留在动作寄存里："
                                        "ChangeBehavior(g_self, \"kill\",");
}

TEST_F(FileCommands, AFileOfExactlyTheLargestSizeOpens)
{
    std::string bytes = gameBytes(typicalValues(), "");
    // Line feeds fill the file up to the limit itself, which is still accepted; one byte more is
    // refused. A save would not write that padding back, so the caption has a star.
    bytes += std::string(kMaxScriptBytes - bytes.size(), '\n');
    runtime.files["/big.pst"] = bytes;
    drop("/big.pst");
    EXPECT_EQ(shownValues(), typicalValues());
    EXPECT_EQ(runtime.caption, "Quorvane - big.pst*");
}

// An answer to the question about unsaved changes, with the paths that the following dialogs
// return; an empty path cancels a dialog.
struct UnsavedCase {
    const char* name;
    std::deque<Answer> answers;
    std::deque<std::string> files;  // chosen in the dialogs, in order
    bool opened;
    bool savedFirst;
};

void PrintTo(const UnsavedCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnsavedChanges : public FileCommands, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedChanges, AreAskedAboutBeforeTheFormIsReplaced)
{
    const UnsavedCase& c = GetParam();
    runtime.files["/other.pst"] = gameBytes(typicalValues(), "");
    type("编辑框36", "未保存");
    runtime.answers = c.answers;
    runtime.chosenFiles = c.files;
    // The question comes before the open dialog. Yes puts a save dialog in between, as this form
    // has no file yet, and cancelling that one stops the opening too.
    command(Command::Open);

    EXPECT_EQ(runtime.questions,
              (std::vector<Message>{{"表单里的修改还没有保存。打开别的文件之前，先保存吗？", "修改没有保存"}}));
    EXPECT_EQ(runtime.text("编辑框36"), c.opened ? "夜行侠" : "未保存");
    // This path is offered just to the save dialog, so its presence shows whether a save took
    // place.
    EXPECT_EQ(runtime.files.contains("/mine.pst"), c.savedFirst);
    EXPECT_TRUE(runtime.chosenFiles.empty()) << "fewer dialogs than expected";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnsavedChanges,
    ::testing::Values(UnsavedCase{"CancelKeepsTheForm", {Answer::Cancel}, {}, false, false},
                      UnsavedCase{"NoOpensWithoutSaving", {Answer::No}, {"/other.pst"}, true, false},
                      UnsavedCase{"YesSavesThenOpens", {Answer::Yes}, {"/mine.pst", "/other.pst"}, true, true},
                      UnsavedCase{"YesWithTheSaveCancelledKeepsTheForm", {Answer::Yes}, {""}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, NothingIsAskedWhileTheFormMatchesItsFile)
{
    runtime.files["/a.pst"] = gameBytes(typicalValues(), "");
    runtime.files["/b.pst"] = gameBytes({}, "");
    drop("/a.pst");
    type("编辑框19", "1");
    // Going back to the value in the file undoes the change: the form is compared with its file by
    // content, not by whether something was typed.
    type("编辑框19", "2500");
    drop("/b.pst");
    EXPECT_TRUE(runtime.questions.empty());
    EXPECT_EQ(runtime.caption, "Quorvane - b.pst");
}

TEST_F(FileCommands, NothingIsAskedBeforeAnythingThatCountsWasTyped)
{
    runtime.files["/a.pst"] = gameBytes(typicalValues(), "");
    // This box is the argument of 单选框10. With that row off it does not reach the script, so
    // replacing it loses nothing that a save would have kept.
    type("编辑框4", "no part of the script while its row is unchecked");
    drop("/a.pst");
    EXPECT_TRUE(runtime.questions.empty());
    EXPECT_EQ(shownValues(), typicalValues());
}

}  // namespace
}  // namespace quorvane
