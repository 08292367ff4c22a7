// -o FILE: the bytes stdout would get, written so that FILE is either left as it was or fully
// replaced, and no temporary file stays behind. Running as root, permission bits stop nothing,
// so the failures below are ones that fail for root too.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "scratch_folder.hpp"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTypicalFighter{
    "--name", "孟星魂", "--model", "0", "--weapon", "6", "--weapon2", "15", "--team", "1", "--hp", "1000",
    "--behaviour", "kill:敌人"};
const std::string kOldContent = "the previous script\r\n";

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

mode_t permissionsOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(CliOutputFile, HoldsExactlyWhatStdoutWouldGet)
{
    const ScratchFolder folder;
    const Finished toStdout = runCli(kTypicalFighter);
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;

    const Finished toFile = runCli(with(kTypicalFighter, {"-o", folder / "ai.txt"}));
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, "");
    EXPECT_EQ(readFile(folder / "ai.txt"), toStdout.out);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.txt"});
    EXPECT_EQ(permissionsOf(folder / "ai.txt"), 0666 & ~currentUmask());
}

TEST(CliOutputFile, ReplacesAnOldFileAndKeepsItsPermissions)
{
    const ScratchFolder folder;
    writeFile(folder / "ai.txt", kOldContent);
    fs::permissions(folder / "ai.txt", fs::perms(0640));

    const Finished run = runCli({"--output", folder / "ai.txt", "--encoding", "utf-8", "--name", "孟星魂"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string written = readFile(folder / "ai.txt");
    EXPECT_EQ(written.size(), 419u + 9u);
    EXPECT_TRUE(written.starts_with("string Name = \"孟星魂\";\r\nint Model = ;\r\n"));
    EXPECT_EQ(permissionsOf(folder / "ai.txt"), 0640u);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.txt"});
}

TEST(CliOutputFile, ThroughASymbolicLinkReplacesTheFileItPointsTo)
{
    const ScratchFolder folder;
    writeFile(folder / "real.txt", kOldContent);
    fs::create_symlink("real.txt", folder / "link.txt");

    const Finished run = runCli({"-o", folder / "link.txt", "--list-weapons"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(readFile(folder / "real.txt").size(), 609u);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"link.txt", "real.txt"}));
}

TEST(CliOutputFile, CodeListGoesToTheFileUnchanged)
{
    const ScratchFolder folder;
    const Finished run = runCli({"--list-characters", "-o" + folder / "codes.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string written = readFile(folder / "codes.txt");
    EXPECT_EQ(written.size(), 265u);
    EXPECT_TRUE(written.starts_with("0  = \xC3\xCF\xD0\xC7\xBB\xEA\r\n"));
}

struct FailedWrite {
    std::string name;
    std::function<void(const ScratchFolder&)> prepare;
    std::function<std::vector<std::string>(const ScratchFolder&)> arguments;
    ChildSetup setup;
    int exitCode;
    std::string messagePart;
};

void PrintTo(const FailedWrite& c, std::ostream* os)
{
    *os << c.name;
}

void oldFile(const ScratchFolder& folder)
{
    writeFile(folder / "ai.txt", kOldContent);
}

class CliOutputFileFailure : public testing::TestWithParam<FailedWrite> {};

TEST_P(CliOutputFileFailure, LeavesTheFolderAsItWas)
{
    const FailedWrite& c = GetParam();
    const ScratchFolder folder;
    c.prepare(folder);
    const std::set<std::string> before = folder.entries();

    const Finished run = runCli(c.arguments(folder), c.setup);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    expectOneErrorLine(run);
    EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;

    EXPECT_EQ(folder.entries(), before) << "a temporary file was left behind, or a file went missing";
    if (fs::is_regular_file(folder / "ai.txt")) {
        EXPECT_EQ(readFile(folder / "ai.txt"), kOldContent);
    }
}

const FailedWrite kFailedWrites[] = {
    {"character_outside_gbk", oldFile,
     [](const ScratchFolder& f) { return with({"-o", f / "ai.txt"}, {"--name", "\U0001F600"}); }, {}, 1, "U+1F600"},
    {"malformed_behaviour", oldFile,
     [](const ScratchFolder& f) { return with({"-o", f / "ai.txt"}, {"--behaviour", "dance"}); }, {}, 2, "dance"},
    {"write_stops_at_file_size_limit", oldFile,
     [](const ScratchFolder& f) { return with({"-o", f / "ai.txt"}, kTypicalFighter); }, {.fileSizeLimit = 64}, 1,
     "File too large"},
    {"target_is_a_folder",
     [](const ScratchFolder& f) {
         fs::create_directory(f / "ai.txt");
         writeFile(f / "ai.txt/inside.txt", kOldContent);
     },
     [](const ScratchFolder& f) { return std::vector<std::string>{"-o", f / "ai.txt"}; }, {}, 1, "folder"},
    {"target_is_a_pipe",
     [](const ScratchFolder& f) { ASSERT_EQ(::mkfifo((f / "ai.fifo").c_str(), 0644), 0); },
     [](const ScratchFolder& f) { return std::vector<std::string>{"-o", f / "ai.fifo"}; }, {}, 1,
     "not a regular file"},
    {"parent_is_a_regular_file", oldFile,
     [](const ScratchFolder& f) { return std::vector<std::string>{"-o", f / "ai.txt/inner.txt"}; }, {}, 1,
     "Not a directory"},
    {"parent_folder_missing", oldFile,
     [](const ScratchFolder& f) { return std::vector<std::string>{"-o", f / "missing/ai.txt"}; }, {}, 1,
     "No such file or directory"},
};
INSTANTIATE_TEST_SUITE_P(Write, CliOutputFileFailure, testing::ValuesIn(kFailedWrites),
                         [](const auto& info) { return info.param.name; });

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
