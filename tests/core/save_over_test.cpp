#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "file_fixture.hpp"

namespace quorvane {
namespace {

using testing_support::DialogShown;
using testing_support::FileCommands;
using testing_support::gameBytes;
using testing_support::typicalValues;
using testing_support::Values;

const std::string kWaitLine = R"(ChangeBehavior(g_self, "wait");)";
const std::string kPath = "/levels/a.pst";
const std::string kOtherPath = "/levels/b.pst";

Values withHp(std::string hp)
{
    Values values = typicalValues();
    values[18] = std::move(hp);
    return values;
}

// Ctrl+S over a file whose bytes are no longer those the window read or wrote, or that held
// what the form dropped: the player chooses, and the disk's version stays until then.
struct SaveOverCase {
    const char* name;
    bool changedElsewhere;   // another program wrote the file after it was opened
    std::string extraLines;  // in the file as opened, after the script
    Answer answer;
    const char* title;  // of the one question asked
    std::pair<std::string, std::string> buttons;
    const char* questionHolds;
};

void PrintTo(const SaveOverCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveOver : public FileCommands, public ::testing::WithParamInterface<SaveOverCase> {};

TEST_P(SaveOver, AsksFirstAndKeepsTheDisksVersionUntilAnswered)
{
    const SaveOverCase& c = GetParam();
    const std::string opened = gameBytes(typicalValues(), kWaitLine) + c.extraLines;
    runtime.files[kPath] = opened;
    drop(kPath);
    runtime.messages.clear();
    // What `quorvane-cli --from a.pst --hp 9999 -o a.pst` would leave there.
    const std::string elsewhere = gameBytes(withHp("9999"), kWaitLine);
    if (c.changedElsewhere)
        runtime.files[kPath] = elsewhere;
    const std::string onDisk = runtime.files[kPath];
    type("编辑框19", "5000");
    const std::string ours = gameBytes(withHp("5000"), kWaitLine);

    runtime.answers = {c.answer};
    runtime.chosenFiles = {kOtherPath};
    command(Command::Save);

    ASSERT_EQ(runtime.questions.size(), 1u);
    EXPECT_EQ(runtime.questions[0].title, c.title);
    EXPECT_NE(runtime.questions[0].text.find(c.questionHolds), std::string::npos) << runtime.questions[0].text;
    EXPECT_EQ(runtime.buttonsAsked, (std::vector{c.buttons}));
    switch (c.answer) {
    case Answer::Yes:
        EXPECT_EQ(runtime.files.at(kPath), ours);
        EXPECT_TRUE(runtime.dialogs.empty());
        EXPECT_EQ(runtime.caption, "Quorvane - a.pst");
        break;
    case Answer::No:
        EXPECT_EQ(runtime.files.at(kPath), onDisk);
        EXPECT_EQ(runtime.dialogs, (std::vector<DialogShown>{{true, "/levels", "夜行侠.pst"}}));
        EXPECT_EQ(runtime.files.at(kOtherPath), ours);
        EXPECT_EQ(runtime.caption, "Quorvane - b.pst");
        break;
    case Answer::Cancel:
        EXPECT_EQ(runtime.files.at(kPath), onDisk);
        EXPECT_TRUE(runtime.dialogs.empty());
        EXPECT_FALSE(runtime.files.contains(kOtherPath));
        EXPECT_EQ(runtime.caption, "Quorvane - a.pst*");
        break;
    }

    // Once the window has written the file it is its own again: the next save asks nothing
    // (the fake runtime fails on a question nobody answers); after Cancel it asks again.
    type("编辑框19", "6000");
    if (c.answer == Answer::Cancel)
        runtime.answers = {Answer::Yes};
    command(Command::Save);
    EXPECT_EQ(runtime.files.at(c.answer == Answer::No ? kOtherPath : kPath), gameBytes(withHp("6000"), kWaitLine));
    EXPECT_EQ(runtime.questions.size(), c.answer == Answer::Cancel ? 2u : 1u);
}

const std::pair<std::string, std::string> kReplaceOrSaveAs{"替换", "另存为"};
const std::pair<std::string, std::string> kSaveOrSaveAs{"保存", "另存为"};
const std::string kComment = "// spawn 2\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveOver,
    ::testing::Values(
        SaveOverCase{"ChangedOnDiskReplaced", true, "", Answer::Yes, "文件在磁盘上已经改变", kReplaceOrSaveAs,
                     "文件在磁盘上已经改变：a.pst 在本程序打开或上次保存之后被别的程序改过。"},
        SaveOverCase{"ChangedOnDiskSavedElsewhere", true, "", Answer::No, "文件在磁盘上已经改变", kReplaceOrSaveAs,
                     "替换它，那些改动就没有了"},
        SaveOverCase{"ChangedOnDiskCancelled", true, "", Answer::Cancel, "文件在磁盘上已经改变", kReplaceOrSaveAs,
                     "a.pst 在本程序"},
        SaveOverCase{"DroppedLinesSaved", false, kComment, Answer::Yes, "保存会去掉文件里的几处", kSaveOrSaveAs,
                     "保存到 a.pst 会去掉文件里表单没有的这些内容：\r\n第 33 行不属于表单，保存时不会写回：// spawn 2\r\n"
                     "照样保存吗？"},
        SaveOverCase{"DroppedLinesSavedElsewhere", false, kComment, Answer::No, "保存会去掉文件里的几处",
                     kSaveOrSaveAs, "// spawn 2"},
        SaveOverCase{"DroppedLinesCancelled", false, kComment, Answer::Cancel, "保存会去掉文件里的几处",
                     kSaveOrSaveAs, "// spawn 2"},
        // The disk's new bytes are what a replace loses; the old file's dropped lines are gone already.
        SaveOverCase{"ChangedOnDiskIsAskedBeforeDroppedLines", true, kComment, Answer::Yes, "文件在磁盘上已经改变",
                     kReplaceOrSaveAs, "a.pst 在本程序"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, WhatTheFormDropsIsListedWhateverItIs)
{
    // A value set twice and a behaviour given twice lose their earlier lines; text after a ";"
    // goes; a behaviour line cut short stays as it is, and a missing value is no loss.
    std::string bytes = gameBytes(typicalValues(), kWaitLine);
    bytes.insert(0, "int HP = 1;\r\nChangeBehavior(g_self, \"run\");\r\n");
    const std::string modelLine = "int Model = 3;";
    bytes.replace(bytes.find(modelLine), modelLine.size(), modelLine + " // lead");
    runtime.files[kPath] = bytes;
    drop(kPath);
    runtime.answers = {Answer::Cancel};
    command(Command::Save);
    ASSERT_EQ(runtime.questions.size(), 1u);
    EXPECT_EQ(runtime.questions[0].text,
              "保存到 a.pst 会去掉文件里表单没有的这些内容：\r\n"
              "第 1 行的“初始生命值”被第 21 行取代：int HP = 1;\r\n"
              "第 2 行的动作被第 33 行取代：ChangeBehavior(g_self, \"run\");\r\n"
              "第 4 行“;”后面的文字保存时不会写回：// lead\r\n"
              "照样保存吗？");

    // Save as to another file asks nothing: the dialog has asked before replacing.
    runtime.chosenFiles = {kOtherPath};
    command(Command::SaveAs);
    EXPECT_EQ(runtime.questions.size(), 1u);
    EXPECT_TRUE(runtime.files.contains(kOtherPath));
}

TEST_F(FileCommands, AFileGoneFromDiskIsWrittenAgainWithoutAQuestion)
{
    runtime.files[kPath] = gameBytes(typicalValues(), kWaitLine);
    drop(kPath);
    runtime.files.clear();
    type("编辑框19", "5000");
    command(Command::Save);
    EXPECT_TRUE(runtime.questions.empty());
    EXPECT_EQ(runtime.files.at(kPath), gameBytes(withHp("5000"), kWaitLine));
}

// The close box, then the end of the session closing the window again: one question.
TEST_F(FileCommands, ClosingAsksOnceAboutTheSameChanges)
{
    type("编辑框36", "夜行侠");
    runtime.answers = {Answer::Cancel};
    EXPECT_FALSE(mainWindowMayClose(runtime, state));
    runtime.answers = {Answer::No};
    EXPECT_TRUE(mainWindowMayClose(runtime, state));
    EXPECT_TRUE(mainWindowMayClose(runtime, state));
    EXPECT_EQ(runtime.questions.size(), 2u);
    EXPECT_TRUE(runtime.files.empty());

    // A change after that is a new one, and is asked about.
    type("编辑框19", "5000");
    runtime.answers = {Answer::Yes};
    runtime.chosenFiles = {kPath};
    EXPECT_TRUE(mainWindowMayClose(runtime, state));
    EXPECT_EQ(runtime.questions.size(), 3u);
    EXPECT_TRUE(runtime.files.contains(kPath));
}

}  // namespace
}  // namespace quorvane
