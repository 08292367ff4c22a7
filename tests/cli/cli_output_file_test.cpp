// -o FILE: the bytes stdout would get, written so that FILE is either left as it was or fully
// replaced, and no temporary file stays behind. Running as root, permission bits stop nothing,
// so the failures below are ones that fail for root too.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "scratch_folder.hpp"
#include "system_wording.hpp"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// Several number fields are left out, so its runs bring warnings on standard error. The first test
// compares these between the two ways of output.
const std::vector<std::string> kTypicalFighter{
    "--name", "孟星魂", "--model", "0", "--weapon", "6", "--weapon2", "15", "--team", "1", "--hp", "1000",
    "--behaviour", "kill:敌人"};
const std::string kOldContent = "the previous script\r\n";

// Appends to a copy, leaving the constant as it is.
std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}


TEST(CliOutputFile, HoldsExactlyWhatStdoutWouldGet)
{
    const ScratchFolder folder;
    const Finished toStdout = runCli(kTypicalFighter);
    // Must succeed first, since its two streams are the measure for the run with -o.
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;

    const Finished toFile = runCli(with(kTypicalFighter, {"-o", folder / "ai.txt"}));
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    // The warnings must be the same in both runs: -o moves the script and nothing else.
    EXPECT_EQ(toFile.err, toStdout.err);
    EXPECT_EQ(readFile(folder / "ai.txt"), toStdout.out);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.txt"});
}

TEST(CliOutputFile, ReplacesAnOldFile)
{
    const ScratchFolder folder;
    writeFile(folder / "ai.txt", kOldContent);

    const Finished run = runCli({"--output", folder / "ai.txt", "--encoding", "utf-8", "--name", "孟星魂"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string written = readFile(folder / "ai.txt");
    // The mark has 3 bytes, the script with all values empty 419, and the three characters of the
    // name 3 bytes each in UTF-8: 431 in all. A longer sum would mean that some of the old content
    // was left.
    EXPECT_EQ(written.size(), 3u + 419u + 9u);
    EXPECT_TRUE(written.starts_with("\xEF\xBB\xBFstring Name = \"孟星魂\";\r\nint Model = ;\r\n"));
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.txt"});
}

TEST(CliOutputFile, ChineseFileNameIsKept)
{
    const ScratchFolder folder;
    const Finished run = runCli({"--name", "孟星魂", "-o", folder / "孟星魂.pst"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.entries(), std::set<std::string>{"孟星魂.pst"});
    // Without --encoding the script is GBK: no mark, and two bytes for each of the three
    // characters, so 425.
    EXPECT_EQ(readFile(folder / "孟星魂.pst").size(), 419u + 6u);
}

TEST(CliOutputFile, CodeListGoesToTheFileUnchanged)
{
    const ScratchFolder folder;
    // The path is joined to -o in one argument, the short form without a space. The slash binds
    // tighter than the plus, so the path is built before "-o" goes in front.
    const Finished run = runCli({"--list-characters", "--encoding", "gbk", "-o" + folder / "codes.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string written = readFile(folder / "codes.txt");
    EXPECT_EQ(written.size(), 265u);
    EXPECT_TRUE(written.starts_with("0  = \xC3\xCF\xD0\xC7\xBB\xEA\r\n"));

    // Without --encoding the file holds what a person reads, as the terminal shows it.
    ASSERT_EQ(runCli({"--list-characters", "-o" + folder / "codes.txt"}).exitCode, 0);
    // This second list replaces the GBK one in the same file, so a file left untouched would fail
    // the comparison.
    EXPECT_EQ(readFile(folder / "codes.txt"), runCli({"--list-characters"}).out);
}

// Preparation and arguments are functions because each test has its own scratch folder, whose path
// is known only once the test runs.
struct FailedWrite {
    std::string name;
    std::function<void(const ScratchFolder&)> prepare;
    std::function<std::vector<std::string>(const ScratchFolder&)> arguments;
    int exitCode;
    std::string messagePart;
};

// Gives gtest a readable name to print for a case.
void PrintTo(const FailedWrite& c, std::ostream* os)
{
    *os << c.name;
}

void oldFile(const ScratchFolder& folder)
{
    writeFile(folder / "ai.txt", kOldContent);
}

class CliOutputFileFailure : public testing::TestWithParam<FailedWrite> {};

// The names in the folder are taken after the preparation and before the run, so whatever a case
// sets up counts as the state to keep. The message must be a single error line that holds the
// expected part.
TEST_P(CliOutputFileFailure, LeavesTheFolderAsItWas)
{
    const FailedWrite& c = GetParam();
    const ScratchFolder folder;
    c.prepare(folder);
    const std::set<std::string> before = folder.entries();

    const Finished run = runCli(c.arguments(folder));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    expectOneErrorLine(run);
    EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;

    EXPECT_EQ(folder.entries(), before) << "a temporary file was left behind, or a file went missing";
    // In target_is_a_folder the name ai.txt belongs to a folder, which cannot be read as a file;
    // the other cases must still find the old script in it.
    if (fs::is_regular_file(folder / "ai.txt")) {
        EXPECT_EQ(readFile(folder / "ai.txt"), kOldContent);
    }
}

// A behaviour that cannot be understood is a usage error with code 2; the other cases end with 1.
// \U takes exactly eight digits, so in the tag_character name the b after it is a letter of its
// own.
const FailedWrite kFailedWrites[] = {
    {"character_outside_gbk", oldFile,
     [](const ScratchFolder& f) { return with({"-o", f / "ai.txt"}, {"--name", "\U0001F600"}); }, 1, "U+1F600"},
    {"tag_character", oldFile,
     [](const ScratchFolder& f) { return with({"-o", f / "ai.txt"}, {"--name", "a\U000E0041b"}); }, 1, "U+E0041"},
    {"malformed_behaviour", oldFile,
     [](const ScratchFolder& f) { return with({"-o", f / "ai.txt"}, {"--behaviour", "dance"}); }, 2, "dance"},
    {"target_is_a_folder",
     [](const ScratchFolder& f) {
         // The folder gets a file inside, so it is not an empty one that could simply be removed
         // and replaced.
         fs::create_directory(f / "ai.txt");
         writeFile(f / "ai.txt/inside.txt", kOldContent);
     },
     [](const ScratchFolder& f) { return std::vector<std::string>{"-o", f / "ai.txt"}; }, 1, "folder"},
    {"parent_is_a_regular_file", oldFile,
     [](const ScratchFolder& f) { return std::vector<std::string>{"-o", f / "ai.txt/inner.txt"}; }, 1,
     kFolderIsAFile},
    // Refused as the window refuses it, even for root; std::filesystem makes it read-only on Windows.
    {"write_protected_file",
     [](const ScratchFolder& f) {
         oldFile(f);
         // The write bits go from owner, group and others alike, so that the file is
         // write-protected for whoever runs the test.
         fs::permissions(pathOf(f / "ai.txt"),
                         fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
     },
     [](const ScratchFolder& f) { return std::vector<std::string>{"-o", f / "ai.txt"}; }, 1,
     "ai.txt: " + kPermissionDenied},
    {"parent_folder_missing", oldFile,
     [](const ScratchFolder& f) { return std::vector<std::string>{"-o", f / "missing/ai.txt"}; }, 1,
     kFolderMissing},
};
INSTANTIATE_TEST_SUITE_P(Write, CliOutputFileFailure, testing::ValuesIn(kFailedWrites),
                         [](const auto& info) { return info.param.name; });

// The cases above compare the names in the folder, and they read ai.txt only if it is a file. This
// test also looks inside a folder of that name and checks that its content survives the refusal.
TEST(CliOutputFileFailure, FolderTargetKeepsItsContent)
{
    const ScratchFolder folder;
    fs::create_directory(folder / "ai.txt");
    writeFile(folder / "ai.txt/inside.txt", kOldContent);
    EXPECT_EQ(runCli({"-o", folder / "ai.txt"}).exitCode, 1);
    EXPECT_TRUE(fs::is_directory(folder / "ai.txt"));
    EXPECT_EQ(readFile(folder / "ai.txt/inside.txt"), kOldContent);
}

}  // namespace
}  // namespace quorvane::test
