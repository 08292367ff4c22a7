#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "file_fixture.hpp"
#include "generator/behaviour.hpp"
#include "generator/script_encoding.hpp"

namespace quorvane {
namespace {

using testing_support::DialogShown;
using testing_support::FileCommands;
using testing_support::gameBytes;
using testing_support::Message;
using testing_support::typicalValues;
using testing_support::Values;
namespace units = forms::units;

// The line that 单选框10 gives when 编辑框4 holds 孟星魂, so it goes with any form set up by
// fillTypicalFighter and left unchanged in those two places.
const std::string kKillLine = R"(ChangeBehavior(g_self, "kill", "孟星魂");)";

class Saving : public FileCommands {
public:
    void fillTypicalFighter()
    {
        fill(typicalValues());
        type("编辑框4", "孟星魂");
        check("单选框10");
    }
};

TEST_F(Saving, FirstSaveAsksForTheFileLaterSavesGoThereWithoutAsking)
{
    fillTypicalFighter();
    runtime.chosenFiles = {"/levels/夜行侠.pst"};
    command(Command::Save);

    // No folder is suggested because nothing has been saved yet; the suggested file name is the
    // fighter's name with .pst added.
    EXPECT_EQ(runtime.dialogs, (std::vector<DialogShown>{{true, "", "夜行侠.pst"}}));
    EXPECT_EQ(runtime.files.at("/levels/夜行侠.pst"), gameBytes(typicalValues(), kKillLine));
    EXPECT_EQ(runtime.caption, "Quorvane - 夜行侠.pst");
    EXPECT_TRUE(runtime.messages.empty());

    // Box numbers do not follow the field order: 编辑框19 holds values[18], the HP, while 编辑框36 holds
    // values[0], the name.
    type("编辑框19", "5000");
    EXPECT_EQ(runtime.caption, "Quorvane - 夜行侠.pst*");
    // chosenFiles is not refilled here, because this save has to reuse the path of the first one.
    command(Command::Save);
    Values changed = typicalValues();
    changed[18] = "5000";
    EXPECT_EQ(runtime.dialogs.size(), 1u) << "a later save asked again";
    EXPECT_EQ(runtime.files.at("/levels/夜行侠.pst"), gameBytes(changed, kKillLine));
    EXPECT_EQ(runtime.caption, "Quorvane - 夜行侠.pst");

    // Save as always asks, in the folder of the last save, and goes on with the new file.
    runtime.chosenFiles = {"/levels/copy.pst"};
    command(Command::SaveAs);
    EXPECT_EQ(runtime.dialogs.back(), (DialogShown{true, "/levels", "夜行侠.pst"}));
    EXPECT_EQ(runtime.files.at("/levels/copy.pst"), gameBytes(changed, kKillLine));
    EXPECT_EQ(runtime.caption, "Quorvane - copy.pst");
}

// The star comes from comparing the script a save would write now with the saved one, so typing
// the old name back removes it again.
TEST_F(Saving, StarFollowsWhatASaveWouldChangeNotKeystrokes)
{
    fillTypicalFighter();
    runtime.chosenFiles = {"/levels/a.pst"};
    command(Command::Save);
    type("编辑框36", "夜行侠2");
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst*");
    type("编辑框36", "夜行侠");
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst");
    // The argument box of a row that is not checked plays no part in the script.
    type("编辑框6", "P1");
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst");
    // A hand edit of the code box counts as a change too, because the box as it stands is what the
    // next save writes.
    type(units::kCodeBox, runtime.text(units::kCodeBox) + "// note");
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst*");
}

TEST_F(Saving, CaptionStaysQuorvaneUntilAFileIsSaved)
{
    fillTypicalFighter();
    // Generating fills the code box but names no file, so the caption gains neither a file name
    // nor a star.
    click(units::kGenerateButton);
    EXPECT_EQ(runtime.caption, "Quorvane");
    // An empty path is the answer of a dialog closed without a choice: nothing is written and no
    // message appears.
    runtime.chosenFiles = {""};
    command(Command::Save);
    EXPECT_EQ(runtime.caption, "Quorvane");
    EXPECT_TRUE(runtime.files.empty());
    EXPECT_TRUE(runtime.messages.empty());
}

// What a save writes: the code box as it stands, unless the form has moved on since it was
// filled, or it is empty; then the script is generated first, as 生成代码 would.
struct WhatIsSaved {
    const char* name;
    // Runs on the fixture before the save. It is a plain function pointer, so the lambdas in the
    // cases cannot capture and reach the window through the argument.
    void (*before)(Saving&);
    // Together with behaviourLine this describes the generated script; both are ignored when
    // handWritten is not empty.
    Values values;
    std::string behaviourLine;
    std::string handWritten;  // the code box's text, when it is what the file gets
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// WhatIsSaved. Without it a failure would print the raw bytes of the case.
void PrintTo(const WhatIsSaved& c, std::ostream* out)
{
    *out << c.name;
}

// Saving already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second testing::Test base.
class SavedScript : public Saving, public ::testing::WithParamInterface<WhatIsSaved> {};

TEST_P(SavedScript, IsTheCodeBoxOrTheFormsScript)
{
    const WhatIsSaved& c = GetParam();
    c.before(*this);
    runtime.chosenFiles = {"/a.pst"};
    command(Command::Save);
    // An empty handWritten means the file must hold the script generated from the form, so a case
    // cannot use it to expect an empty file.
    const std::string expected = c.handWritten.empty() ? gameBytes(c.values, c.behaviourLine) : c.handWritten;
    EXPECT_EQ(runtime.files.at("/a.pst"), expected);
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst");
}

Values namedOnly(std::string name)
{
    Values values{};
    values[0] = std::move(name);
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedScript,
    ::testing::Values(
        WhatIsSaved{"EmptyCodeBoxIsGeneratedFirst", [](Saving&) {}, {}, "", ""},
        WhatIsSaved{"EditedCodeBoxIsSavedAsShownWithCrLf",
                    [](Saving& t) {
                        // Generating first makes the box match the form. The edit after it is then
                        // newer than the last form change, so the save keeps it and turns each LF
                        // into CR LF.
                        t.click(units::kGenerateButton);
                        t.type(units::kCodeBox, "string Name = \"x\";\n// by hand\n");
                    },
                    {}, "", "string Name = \"x\";\r\n// by hand\r\n"},
        WhatIsSaved{"FormChangedAfterGeneratingIsGeneratedAgain",
                    [](Saving& t) {
                        t.click(units::kGenerateButton);
                        // The form changes after the box was filled, so the box is out of date and
                        // the save must generate again, with 甲 as the name.
                        t.type("编辑框36", "甲");
                    },
                    namedOnly("甲"), "", ""},
        WhatIsSaved{"RowCheckedAfterGeneratingIsGeneratedAgain",
                    [](Saving& t) {
                        t.click(units::kGenerateButton);
                        // This row takes no argument, so its line has just the one word, "run".
                        t.check("单选框3");
                    },
                    {}, R"(ChangeBehavior(g_self, "run");)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Saving, GeneratingFirstShowsTheSavedScriptInTheCodeBox)
{
    fillTypicalFighter();
    runtime.chosenFiles = {"/a.pst"};
    command(Command::Save);
    // Nobody clicked the generate button: the save filled the code box itself, and the behaviour
    // store with it.
    EXPECT_TRUE(runtime.text(units::kCodeBox).starts_with("string Name = \"夜行侠\";\r\n"));
    EXPECT_EQ(runtime.text(units::kBehaviourStore), kKillLine);
}

TEST_F(Saving, CharactersOutsideGbkStopTheSaveNamingEachWithItsField)
{
    fillTypicalFighter();
    type("编辑框36", "夜😀侠😀");
    type("编辑框4", "孟\u00A0星魂");
    runtime.chosenFiles = {"/a.pst"};
    command(Command::Save);

    EXPECT_TRUE(runtime.dialogs.empty()) << "asked for a file it would not write";
    EXPECT_TRUE(runtime.files.empty());
    ASSERT_EQ(runtime.messages.size(), 1u);
    EXPECT_EQ(runtime.messages[0],
              (Message{"没有保存：游戏用的 GBK 编码里没有下面这些字，请换掉它们再保存。\r\n\r\n"
                       "　　U+1F600（😀）在“AI姓名”，第 1 行\r\n"
                       "　　U+00A0（\u00A0）在“AI 动作”，第 31 行",
                       "没有保存"}));
    EXPECT_EQ(runtime.caption, "Quorvane");
}

TEST_F(Saving, CharacterOutsideGbkLeavesTheOpenFileAsItWas)
{
    fillTypicalFighter();
    runtime.chosenFiles = {"/a.pst"};
    command(Command::Save);
    const std::string saved = runtime.files.at("/a.pst");
    type("编辑框19", "２５００😀");
    command(Command::Save);
    EXPECT_EQ(runtime.files.at("/a.pst"), saved);
    ASSERT_EQ(runtime.messages.size(), 1u);
    EXPECT_NE(runtime.messages[0].text.find("U+1F600（😀）在“初始生命值”，第 19 行"), std::string::npos);
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst*");
}

// What Open would refuse is never written: the file could not be opened again.
TEST_F(Saving, ACodeBoxThatOpenWouldRefuseIsNotSaved)
{
    const struct {
        const char* name;
        // A std::string, since one case holds a NUL byte. That text is built with its length, 19
        // bytes of name line plus NUL and LF making 21; without the length it would end at the
        // NUL.
        std::string codeBox;
        std::string reason;
    } cases[] = {
        {"NulByte", std::string("string Name = \"x\";\n\0\n", 21), "第 2 行有 NUL 字节，脚本文字里没有这种字节：这是二进制文件。"},
        {"LargerThanOpenTakes", "string Name = \"x\";\n" + std::string(kMaxScriptBytes, ' '),
         "文件超过 4194304 字节，远远大于任何 AI 脚本。"},
        {"NoNameLine", "int HP = 1;\n", "没有设定 AI 姓名的一行（string Name = \"…\";），所以这不是 AI 脚本。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.messages.clear();
        // Brings the box in step with the form, so that the save takes the text typed next and
        // does not generate over it.
        click(units::kGenerateButton);
        type(units::kCodeBox, c.codeBox);
        runtime.chosenFiles = {"/a.pst"};
        command(Command::Save);
        EXPECT_TRUE(runtime.files.empty());
        // A dialog would have taken the answer off the list, so one entry left shows that none was
        // opened.
        EXPECT_EQ(runtime.chosenFiles.size(), 1u) << "asked for a file it would not write";
        runtime.chosenFiles.clear();
        ASSERT_EQ(runtime.messages.size(), 1u);
        EXPECT_EQ(runtime.messages[0],
                  (Message{"没有保存：这样存下的文件，本程序打开时会拒绝：" + c.reason + "\r\n请先删掉代码框里多余的内容。",
                           "没有保存"}));
    }

    // A script of exactly the limit is saved, since it opens.
    type(units::kCodeBox, "string Name = \"x\";\n" + std::string(kMaxScriptBytes - 20, ' '));
    runtime.chosenFiles = {"/a.pst"};
    command(Command::Save);
    // The name line has 19 bytes with its LF and the blanks add kMaxScriptBytes - 20, one byte
    // short of the limit. Writing LF as CR LF adds the last one.
    EXPECT_EQ(runtime.files.at("/a.pst").size(), kMaxScriptBytes);
}

struct WriteFailure {
    const char* name;
    void (*arrange)(testing_support::FakeRuntime&);
    // The system's error text as it must appear inside the message.
    const char* reason;
};

void PrintTo(const WriteFailure& c, std::ostream* out)
{
    *out << c.name;
}

class FailedSave : public Saving, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(FailedSave, KeepsTheFileAndTheOpenFileAndSaysSo)
{
    fillTypicalFighter();
    runtime.chosenFiles = {"/levels/a.pst"};
    command(Command::Save);
    const std::string saved = runtime.files.at("/levels/a.pst");
    type("编辑框19", "5000");
    // The failure is set up after the first save, which has to succeed so that there is an open
    // file to protect.
    GetParam().arrange(runtime);

    command(Command::Save);
    EXPECT_EQ(runtime.files.at("/levels/a.pst"), saved);
    ASSERT_EQ(runtime.messages.size(), 1u);
    EXPECT_EQ(runtime.messages[0], (Message{std::string("没有保存到 /levels/a.pst：") + GetParam().reason +
                                                "\r\n磁盘上的文件没有改动。",
                                            "保存失败"}));
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst*");

    // A save as that fails stays with the file that was open.
    runtime.chosenFiles = {"/levels/b.pst"};
    command(Command::SaveAs);
    EXPECT_FALSE(runtime.files.contains("/levels/b.pst"));
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst*");
    // Both failures are lifted, whichever one the case arranged, so the last save can go through.
    runtime.diskFull = false;
    runtime.readOnlyFolders.clear();
    command(Command::Save);
    // The first save and the save as asked for a file; the failed save and this last one went
    // straight to a.pst.
    EXPECT_EQ(runtime.dialogs.size(), 2u);
    EXPECT_NE(runtime.files.at("/levels/a.pst"), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSave,
    ::testing::Values(WriteFailure{"ReadOnlyFolder", [](auto& r) { r.readOnlyFolders = {"/levels"}; },
                                   "Permission denied"},
                      WriteFailure{"DiskFull", [](auto& r) { r.diskFull = true; }, "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save over a file whose extended attributes the new file could not all take says which, one
// line each, after the file's name and before the note on values that are no integers; the
// system's reasons stay as they are.
struct NotKeptCase {
    const char* name;
    std::string notKept;  // as files/ words it
    std::string hp;
    std::string message;
};

void PrintTo(const NotKeptCase& c, std::ostream* out)
{
    *out << c.name;
}

class NotKeptSave : public Saving, public ::testing::WithParamInterface<NotKeptCase> {};

TEST_P(NotKeptSave, SaysWhatTheNewFileCouldNotKeep)
{
    const NotKeptCase& c = GetParam();
    fill(typicalValues());
    runtime.chosenFiles = {"/levels/a.pst"};
    runtime.notKeptOnReplace = c.notKept;
    command(Command::Save);
    EXPECT_TRUE(runtime.messages.empty()) << "a new file has nothing of an old one to keep";

    type("编辑框19", c.hp);
    command(Command::Save);
    EXPECT_EQ(runtime.messages, (std::vector<Message>{{c.message, "已经保存"}}));
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst") << "the save went through";
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, NotKeptSave,
    ::testing::Values(
        NotKeptCase{"One", "the extended attribute security.quorvane (Operation not permitted)", "5000",
                    "已经保存到 a.pst。\r\n\r\n新文件没能留住原来那个文件的这些：\r\n"
                    "　　扩展属性 security.quorvane (Operation not permitted)"},
        // A separator inside an attribute's name does not split it.
        NotKeptCase{"TwoOneWithACommaInItsName",
                    "the extended attribute security.a, b (Operation not permitted), the extended attribute "
                    "trusted.c (Operation not supported)",
                    "5000",
                    "已经保存到 a.pst。\r\n\r\n新文件没能留住原来那个文件的这些：\r\n"
                    "　　扩展属性 security.a, b (Operation not permitted)\r\n"
                    "　　扩展属性 trusted.c (Operation not supported)"},
        NotKeptCase{"NoneCouldBeRead", "its extended attributes (Permission denied)", "5000",
                    "已经保存到 a.pst。\r\n\r\n新文件没能留住原来那个文件的这些：\r\n"
                    "　　所有的扩展属性 (Permission denied)"},
        NotKeptCase{"BesideAValueThatIsNoInteger", "the extended attribute user.x (Disk quota exceeded)", "12a",
                    "已经保存到 a.pst。\r\n\r\n新文件没能留住原来那个文件的这些：\r\n"
                    "　　扩展属性 user.x (Disk quota exceeded)\r\n\r\n"
                    "这些栏应当是整数，游戏可能读错：\r\n　　初始生命值（12a）"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
