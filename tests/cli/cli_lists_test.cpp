// --list-characters, --list-weapons, --version and --help: what they print and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.hpp"

namespace quorvane::test {
namespace {

// The text is checked by its size, line count, blank lines and two outer lines, so the whole table
// need not be repeated here.
struct ListCase {
    std::string name;
    std::vector<std::string> arguments;
    std::size_t size;
    std::size_t lineCount;
    std::vector<std::size_t> blankLines;  // zero-based
    std::string firstLine;
    std::string lastLine;
    bool endsWithLineBreak;
    std::string lineBreak = "\r\n";  // the window's; for a person, the system's
};

// A Linux terminal breaks lines at LF alone; Windows' text keeps CR LF.
#ifdef _WIN32
const std::string kSystemLineBreak = "\r\n";
#else
// Its length enters the sizes expected in kLists, so the same table of cases serves both systems.
const std::string kSystemLineBreak = "\n";
#endif

// A break at the very end adds no empty line, while text after the last break counts as one:
// "a\r\n" gives one line, and "a\r\n\r\nb" gives "a", "" and "b". The blank line numbers in kLists
// rely on this.
std::vector<std::string> linesOf(const std::string& text, const std::string& lineBreak)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(lineBreak, start)) != std::string::npos; start = end + lineBreak.size())
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Lets gtest show the case's name where it prints the parameter.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliList : public testing::TestWithParam<ListCase> {};

TEST_P(CliList, PrintsTheCodeTableTextExactly)
{
    const ListCase& c = GetParam();
    const Finished run = runCli(c.arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.size(), c.size);
    EXPECT_EQ(run.out.ends_with(c.lineBreak), c.endsWithLineBreak);

    const std::vector<std::string> lines = linesOf(run.out, c.lineBreak);
    // ASSERT, because front() and back() must not be called on an empty list.
    ASSERT_EQ(lines.size(), c.lineCount);
    EXPECT_EQ(lines.front(), c.firstLine);
    EXPECT_EQ(lines.back(), c.lastLine);
    std::vector<std::size_t> blank;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Splitting at the expected break leaves any other one inside a line. With LF as the
        // break, for instance, the CR of a CR LF stays at the end of its line and is caught here.
        EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "stray line break in line " << i;
        if (lines[i].empty())
            blank.push_back(i);
    }
    EXPECT_EQ(blank, c.blankLines);
}

// The sizes are those of the text with CR LF. Each of the 21 character lines ends in a break, so
// with LF alone 315 becomes 294. The 67 weapon lines have 66 breaks between them and none at the
// end, so 750 becomes 684. On Windows nothing is taken off.
const ListCase kLists[] = {
    // For a person at a terminal: its encoding, UTF-8 (a Windows console gets it wide).
    {"characters_for_a_person", {"--list-characters"}, 315 - 21 * (2 - kSystemLineBreak.size()), 21, {}, "0  = 孟星魂",
     "20 = 随机人物", true, kSystemLineBreak},
    {"weapons_for_a_person", {"--list-weapons"}, 750 - 66 * (2 - kSystemLineBreak.size()), 67, {13, 27, 41, 55},
     "中庸:", "46-铃铛(飞镖)", false, kSystemLineBreak},
    // The window's bytes when an encoding is asked for.
    {"characters_in_gbk", {"--list-characters", "--encoding", "gbk"}, 265, 21, {}, "0  = \xC3\xCF\xD0\xC7\xBB\xEA",
     "20 = \xCB\xE6\xBB\xFA\xC8\xCB\xCE\xEF", true},
    {"characters_in_utf8", {"--list-characters", "--encoding", "utf-8"}, 315, 21, {}, "0  = 孟星魂", "20 = 随机人物",
     true},
    {"weapons_in_gbk", {"--encoding=gbk", "--list-weapons"}, 609, 67, {13, 27, 41, 55}, "\xD6\xD0\xD3\xB9:",
     "46-\xC1\xE5\xEE\xF5(\xB7\xC9\xEF\xDA)", false},
    {"weapons_in_utf8", {"--list-weapons", "--encoding", "utf-8"}, 750, 67, {13, 27, 41, 55}, "中庸:",
     "46-铃铛(飞镖)", false},
};
INSTANTIATE_TEST_SUITE_P(CodeTable, CliList, testing::ValuesIn(kLists),
                         [](const auto& info) { return info.param.name; });

TEST(CliList, KeepsTheTrailingSpacesOfTheWindowText)
{
    const Finished run = runCli({"--list-characters", "--encoding", "utf-8"});
    const std::vector<std::string> lines = crLfLines(run.out);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[1], "1  = 冷燕 ");
    EXPECT_EQ(lines[19], "19 = 律香川");
}

TEST(CliInformation, VersionIsTheProjectVersion)
{
    const Finished run = runCli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The macro has to be a string literal, as it is joined with its neighbours when compiled. The
    // line ends in LF on every system.
    EXPECT_EQ(run.out, "quorvane-cli " QUORVANE_EXPECTED_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

// Help names every option, each command's too, however it is asked for and whatever other
// options come with it.
TEST(CliInformation, HelpNamesEveryOptionAndTheBehaviours)
{
    const Finished run = runCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The space after the name keeps a longer option from standing in for a shorter one:
    // "--weapon2" does not satisfy "--weapon ", nor "--from-encoding" the search for "--from ".
    for (const char* option :
         {"--name", "--model", "--weapon", "--weapon2", "--team", "--view", "--think", "--attack1", "--attack2",
          "--attack3", "--guard", "--dodge", "--jump", "--look", "--burst", "--aim", "--get-item", "--spawn", "--hp",
          "--behaviour", "--strict", "--encoding", "--output", "--from", "--from-encoding", "--list-characters",
          "--list-weapons", "--explain", "--out-dir", "--batch", "--batch-encoding", "--export-csv",
          "--export-encoding", "--version"})
        EXPECT_NE(run.out.find(std::string(option) + " "), std::string::npos) << option;
    EXPECT_NE(run.out.find("wait, idle, run, patrol:WORD, follow:WORD"), std::string::npos) << run.out;

    // -ho joins two short options, so x.pst is the value of -o. The test creates no t.csv, and
    // help must still be printed with exit code 0.
    const std::vector<std::vector<std::string>> otherWays = {
        {"-h"}, {"--hp", "1", "-h"}, {"-ho", "x.pst"}, {"--batch", "t.csv", "--help"}};
    for (const std::vector<std::string>& asked : otherWays) {
        const Finished other = runCli(asked);
        EXPECT_EQ(other.exitCode, 0) << asked.front();
        EXPECT_EQ(other.out, run.out) << asked.front();
    }
}

}  // namespace
}  // namespace quorvane::test
