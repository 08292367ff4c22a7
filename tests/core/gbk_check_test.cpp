/*
 * Checks how characters that GBK cannot encode are found in a script and reported, and also the
 * proposed file name, the window caption and the splitting of paths. The pure functions run over
 * tables of cases. The copy note goes through the FileCommands fixture: typing fills the boxes, a
 * click on generate builds the script in the code box, and a click on copy puts that script on the
 * clipboard and shows the message compared here. Each change to the form needs a generate before
 * the copy, since the copy reports on the code box and not on the form.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "file_fixture.hpp"
#include "shell/file_messages.hpp"
#include "shell/file_names.hpp"
#include "shell/gbk_check.hpp"
#include "tests/support/integer_notes.hpp"

namespace quorvane {
namespace {

using testing_support::FileCommands;
using testing_support::Message;
namespace units = forms::units;

// Turns the findings into the lines the user would read, so that one comparison covers character,
// field and line number, and a failure prints them in full.
std::vector<std::string> described(const CharactersOutsideGbk& outside)
{
    std::vector<std::string> lines;
    for (const CharacterOutsideGbk& character : outside.found)
        lines.push_back(describeCharacter(character));
    return lines;
}

// An empty expected list means that every character of the script can be encoded.
struct OutsideCase {
    const char* name;
    std::string script;
    std::vector<std::string> expected;
};

void PrintTo(const OutsideCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutsideGbk : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideGbk, NamesEachCharacterWithItsLineAndField)
{
    const CharactersOutsideGbk outside = charactersOutsideGbk(GetParam().script, kCharactersNamed);
    EXPECT_EQ(described(outside), GetParam().expected);
    // The rows must stay within kCharactersNamed findings; a longer script would be cut short and
    // set this flag.
    EXPECT_FALSE(outside.more);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, OutsideGbk,
    ::testing::Values(
        OutsideCase{"ChineseAndAsciiEncode", "string Name = \"孟星魂 €\";\r\nint HP = 1;\r\n", {}},
        OutsideCase{"RepeatsInALineAreNamedOnce",
                    "string Name = \"😀a😀\";\r\n",
                    {"U+1F600（😀）在“AI姓名”，第 1 行"}},
        OutsideCase{"EachLineNamesItsField",
                    "string Name = \"a\";\r\nint Weapon = ☃;\r\nint Weapon2 = ☃;\r\n\r\n"
                    "ChangeBehavior(g_self, \"kill\", \"\u00A0\");\r\n// ✓\r\n",
                    {"U+2603（☃）在“武器1代码”，第 2 行", "U+2603（☃）在“武器2代码”，第 3 行",
                     "U+00A0（\u00A0）在“AI 动作”，第 5 行", "U+2713（✓）在“代码预览”，第 6 行"}},
        OutsideCase{"ByteThatIsNotUtf8IsTheReplacementCharacter",
                    "int Aim = \xFF;",
                    {"U+FFFD（\uFFFD）在“瞄准准确度”，第 1 行"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutsideGbkList, StopsAtItsLimitAndSaysThereIsMore)
{
    std::string script;
    // Thirty different characters are needed, because a repeat within a line is named once.
    // U+1F600 is F0 9F 98 80 in UTF-8, and adding up to 29 changes only the last byte, which ends
    // at 9D.
    for (char32_t c = U'\U0001F600'; c < U'\U0001F600' + 30; ++c)
        script += "\xF0\x9F\x98" + std::string(1, static_cast<char>(0x80 + (c - U'\U0001F600')));
    const CharactersOutsideGbk outside = charactersOutsideGbk(script, 5);
    EXPECT_EQ(outside.found.size(), 5u);
    EXPECT_TRUE(outside.more);
    EXPECT_TRUE(outsideGbkNotSavedMessage(outside).ends_with("……还有更多"));
}

class CopyNote : public FileCommands {};

// The empty-form note with a no-break space for the HP, which is no integer either.
const std::string kNoBreakSpaceHpNote =
    test::kEmptyIntegersNote.substr(0, test::kEmptyIntegersNote.size() - std::string("（空）").size()) + "（\u00A0）";

TEST_F(CopyNote, KeepsCopiedAndNamesEachCharacterOutsideGbkOnALineOfItsOwn)
{
    type("编辑框36", "夜行侠");
    click(units::kGenerateButton);
    click(units::kCopyButton);
    type("编辑框36", "夜行侠😀");
    // A no-break space is outside GBK and is no blank to the integer rule either, so this one
    // value must turn up in both notes, the GBK one first.
    type("编辑框19", "\u00A0");
    click(units::kGenerateButton);
    click(units::kCopyButton);
    EXPECT_EQ(runtime.messages,
              (std::vector<Message>{{"复制成功\r\n\r\n" + test::kEmptyIntegersNote, "复制成功"},
                                    {"复制成功\r\n\r\n游戏用的 GBK 编码里没有这些字，游戏里会显示错：\r\n"
                                     "　　U+1F600（😀）在“AI姓名”，第 1 行\r\n"
                                     "　　U+00A0（\u00A0）在“初始生命值”，第 19 行\r\n\r\n" +
                                         kNoBreakSpaceHpNote,
                                     "复制成功"}}));
    EXPECT_NE(runtime.clipboard.find("夜行侠😀"), std::string::npos) << "the copy itself is as before";
}

TEST(ProposedFileName, IsTheAiNameMadeFitForAFileName)
{
    // Each unfit character becomes one underscore, while plain spaces and dots at the ends are
    // dropped. Trimming shows in the device check as well: "con " loses its space and then gains
    // an underscore. An ideographic space is not trimmed, but a name of blanks alone would be
    // refused, so it gains one too.
    const std::pair<const char*, const char*> cases[] = {
        {"夜行侠", "夜行侠.pst"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.pst"},
        {"tab\there", "tab_here.pst"},
        {"  .夜行侠. ", "夜行侠.pst"},
        {"", "未命名.pst"},
        {" . ", "未命名.pst"},
        // What the file-name rule refuses beside the characters above: a device's name, with
        // blanks before the extension too, and invisible format characters.
        {"CON", "CON_.pst"},
        {"con ", "con_.pst"},
        {"COM\u00B9", "COM\u00B9_.pst"},
        {"CONOUT$", "CONOUT$_.pst"},
        {"a\u202Eb\u200Bc\x7F", "a_b_c_.pst"},
        {"\u3000", "\u3000_.pst"},
    };
    for (const auto& [name, proposed] : cases)
        EXPECT_EQ(proposedFileName(name), proposed) << name;
}

TEST(MainWindowCaption, NamesTheFileAndMarksADifference)
{
    // The star stands for unsaved differences and does not depend on there being a file.
    EXPECT_EQ(mainWindowCaption("", false), "Quorvane");
    EXPECT_EQ(mainWindowCaption("", true), "Quorvane*");
    EXPECT_EQ(mainWindowCaption("/levels/夜行侠.pst", false), "Quorvane - 夜行侠.pst");
    EXPECT_EQ(mainWindowCaption("/levels/夜行侠.pst", true), "Quorvane - 夜行侠.pst*");
}

TEST(FilePaths, SplitIntoFolderAndName)
{
    // A doubled separator is dropped from the folder, but a root keeps its own: "/" must not
    // shrink to "", which is the answer for a bare name. On Windows "C:\" likewise differs from
    // "C:", the current folder of that drive.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/levels/夜行侠.pst", "/levels", "夜行侠.pst"},
        {"/levels//夜行侠.pst", "/levels", "夜行侠.pst"},
        {"/夜行侠.pst", "/", "夜行侠.pst"},
        {"夜行侠.pst", "", "夜行侠.pst"},
#ifdef _WIN32
        {"C:\\Game\\Level\\夜行侠.pst", "C:\\Game\\Level", "夜行侠.pst"},
        {"C:\\夜行侠.pst", "C:\\", "夜行侠.pst"},
        {"C:夜行侠.pst", "C:", "夜行侠.pst"},
        {"\\\\server\\share\\夜行侠.pst", "\\\\server\\share", "夜行侠.pst"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
    }
}

}  // namespace
}  // namespace quorvane
