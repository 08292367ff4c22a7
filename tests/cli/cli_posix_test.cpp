// What only a POSIX system can show: permission bits, symbolic links, pipes, the file-size
// limit, a standard output that refuses bytes, the longest names, and signals during a write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process_posix.hpp"
#include "scratch_folder.hpp"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

const std::string kOldContent = "the previous script\r\n";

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

TEST(CliOutputFilePosix, NewFileTakesTheUmaskAndAnOldFileKeepsItsPermissions)
{
    const ScratchFolder folder;
    ASSERT_EQ(runCli({"-o", folder / "new.txt"}).exitCode, 0);
    EXPECT_EQ(permissionsOf(folder / "new.txt"), 0666 & ~currentUmask());

    writeFile(folder / "old.txt", kOldContent);
    fs::permissions(folder / "old.txt", fs::perms(0640));
    ASSERT_EQ(runCli({"-o", folder / "old.txt"}).exitCode, 0);
    EXPECT_EQ(permissionsOf(folder / "old.txt"), 0640u);
    EXPECT_EQ(readFile(folder / "old.txt").size(), 419u);
}

struct LinkCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    std::vector<std::string> folders;
    std::string existing;  // the file at the end of the links before the run, if any
    std::string written;   // the file that must hold the script afterwards
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliOutputThroughLink : public testing::TestWithParam<LinkCase> {};

// Like an editor: the file at the end of the links gets the script, created if it is missing,
// and every link stays a link.
TEST_P(CliOutputThroughLink, WritesTheFileItPointsToAndKeepsTheLink)
{
    const LinkCase& c = GetParam();
    const ScratchFolder folder;
    for (const std::string& sub : c.folders)
        fs::create_directory(folder / sub);
    if (!c.existing.empty())
        writeFile(folder / c.existing, kOldContent);
    for (const auto& [link, target] : c.links)
        fs::create_symlink(target, folder / link);

    const Finished run = runCli({"-o", folder / c.links.front().first, "--list-weapons", "--encoding", "gbk"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const auto& [link, target] : c.links)
        EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    EXPECT_EQ(readFile(folder / c.written).size(), 609u);

    const auto topLevel = [](const std::string& name) { return fs::path(name).begin()->string(); };
    std::set<std::string> expected{topLevel(c.written)};
    for (const auto& [link, target] : c.links)
        expected.insert(topLevel(link));
    for (const std::string& sub : c.folders)
        expected.insert(sub);
    EXPECT_EQ(folder.entries(), expected) << "a temporary file was left behind, or a link was replaced";
}

const LinkCase kLinks[] = {
    {"to_an_existing_file", {{"link.txt", "real.txt"}}, {}, "real.txt", "real.txt"},
    {"dangling", {{"link.txt", "real.txt"}}, {}, "", "real.txt"},
    {"dangling_into_a_folder", {{"link.txt", "sub/real.txt"}}, {"sub"}, "", "sub/real.txt"},
    {"dangling_chain", {{"first.txt", "second.txt"}, {"second.txt", "sub/real.txt"}}, {"sub"}, "", "sub/real.txt"},
    {"relative_to_the_link_not_the_current_folder", {{"sub/link.txt", "real.txt"}}, {"sub"}, "", "sub/real.txt"},
};
INSTANTIATE_TEST_SUITE_P(Links, CliOutputThroughLink, testing::ValuesIn(kLinks),
                         [](const auto& info) { return info.param.name; });

TEST(CliOutputFilePosix, LinkThatPointsToItselfIsAnError)
{
    const ScratchFolder folder;
    fs::create_symlink("loop.txt", folder / "loop.txt");
    const Finished run = runCli({"-o", folder / "loop.txt"});
    EXPECT_EQ(run.exitCode, 1);
    expectOneErrorLine(run);
    EXPECT_NE(run.err.find("Too many levels of symbolic links"), std::string::npos) << run.err;
    EXPECT_EQ(folder.entries(), std::set<std::string>{"loop.txt"});
}

TEST(CliOutputFilePosix, PipeTargetIsRefused)
{
    const ScratchFolder folder;
    ASSERT_EQ(::mkfifo((folder / "ai.fifo").c_str(), 0644), 0);
    const Finished run = runCli({"-o", folder / "ai.fifo"});
    EXPECT_EQ(run.exitCode, 1);
    expectOneErrorLine(run);
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.fifo"});
}

// Started as from a shell after "ulimit -f": SIGXFSZ at its default action would end the
// program by signal, with no message and its temporary file left behind.
TEST(CliOutputFilePosix, FileSizeLimitIsAWriteErrorLikeAnyOther)
{
    const ScratchFolder folder;
    writeFile(folder / "ai.txt", kOldContent);
    for (const rlim_t limit : {rlim_t{0}, rlim_t{64}}) {
        SCOPED_TRACE(limit);
        const Finished run = runCli({"--name", "孟星魂", "-o", folder / "ai.txt"}, {.fileSizeLimit = limit});
        EXPECT_EQ(run.exitCode, 1);
        expectOneErrorLine(run);
        EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
        EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.txt"});
        EXPECT_EQ(readFile(folder / "ai.txt"), kOldContent);
    }
}

TEST(CliWriteErrorPosix, StandardOutputThatRefusesBytesExitsWithOne)
{
    const Finished run = runCli({"--name", "x"}, {.stdoutToFullDevice = true});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("standard output"), std::string::npos) << run.err;
    expectOneErrorLine(run);
}

// The temporary name does not grow with the target's, so every name the folder takes works.
TEST(CliOutputFilePosix, LongestNamesAreWritten)
{
    const ScratchFolder folder;
    const long longest = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 8);
    for (const long length : {longest - 8, longest - 1, longest}) {
        SCOPED_TRACE(length);
        const std::string name(static_cast<std::size_t>(length), 'a');
        const Finished run = runCli({"-o", folder / name});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(readFile(folder / name).size(), 419u);
        fs::remove(folder / name);
        EXPECT_TRUE(folder.entries().empty());
    }
}

// Signals sent at moments spread over a whole run: while the arguments are read, while the
// bytes are written and flushed, while the file is put in place, or after. Whatever the
// moment, the target holds the old content or the new, never a part. A signal the program
// handles leaves no temporary file; one it cannot (SIGKILL) may, and the next save into the
// folder removes it, its process being gone. The points that matter are each hit for certain
// by CliOutputFileSignalAt.
void signalDuringWrites(int signal, int runs)
{
    const bool handled = signal != SIGKILL;
    const ScratchFolder folder;
    std::vector<std::string> arguments{"-o", folder / "ai.txt"};
    for (const char* option : {"--name", "--model", "--weapon", "--team", "--view", "--think", "--hp"}) {
        arguments.push_back(option);
        arguments.push_back(std::string(100000, '7'));
    }
    const Finished complete = runCli(arguments);
    ASSERT_EQ(complete.exitCode, 0) << complete.err;
    const std::string newContent = readFile(folder / "ai.txt");

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    waitForExit(startCli(arguments));
    const auto duration = Clock::now() - started;

    for (int run = 0; run < runs; ++run) {
        writeFile(folder / "ai.txt", kOldContent);
        const pid_t child = startCli(arguments);
        std::this_thread::sleep_for(duration * run / runs);
        ::kill(child, signal);
        const int exitCode = waitForExit(child);
        EXPECT_TRUE(exitCode == 0 || exitCode == 128 + signal) << "run " << run << ": exit " << exitCode;
        if (handled) {
            EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.txt"}) << "run " << run << ": a temporary file was left";
        }
        const std::string content = readFile(folder / "ai.txt");
        EXPECT_TRUE(content == kOldContent || content == newContent) << "run " << run << ": a part was written";
    }
    const Finished after = runCli(arguments);
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.txt"}) << "a later save left a dead save's temporary file";
}

// No handler sees SIGKILL: a kill between linking the file and renaming it leaves it named.
TEST(CliOutputFileSignals, KillDuringAWriteLeavesNothingALaterSaveKeeps)
{
    signalDuringWrites(SIGKILL, 100);
}

// SIGTERM and SIGINT wait while the file is linked and renamed, and remove a named one.
TEST(CliOutputFileSignals, TerminateDuringAWriteLeavesNothingBehind)
{
    signalDuringWrites(SIGTERM, 40);
}

TEST(CliOutputFileSignals, InterruptDuringAWriteLeavesNothingBehind)
{
    signalDuringWrites(SIGINT, 40);
}

struct SignalPoint {
    const char* name;
    const char* call;  // the system call of the save the program is entering
    int signal;
    bool newContent;   // the target holds the new content afterwards, else the old
    std::size_t leftovers;
};

void PrintTo(const SignalPoint& c, std::ostream* out)
{
    *out << c.name;
}

class CliOutputFileSignalAt : public testing::TestWithParam<SignalPoint> {};

// The signal lands as the save enters each of its steps: the program ends by it, the target
// holds the old content or the new whole, and nothing is left beside it but where no handler
// can run (SIGKILL between link and rename).
TEST_P(CliOutputFileSignalAt, EndsWithTheOldOrTheNewContentWhole)
{
    const SignalPoint& c = GetParam();
    const ScratchFolder folder;
    const std::vector<std::string> arguments{"--name", "孟星魂", "-o", folder / "ai.txt"};
    const Finished unsignalled = runCli(arguments);
    ASSERT_EQ(unsignalled.exitCode, 0) << unsignalled.err;
    const std::string newContent = readFile(folder / "ai.txt");
    writeFile(folder / "ai.txt", kOldContent);
    const Finished run = runCli(arguments, {.environment = signalAtCall(c.call, c.signal)});
    EXPECT_EQ(run.exitCode, 128 + c.signal) << run.err;
    const std::string content = readFile(folder / "ai.txt");
    if (c.newContent)
        EXPECT_EQ(content, newContent);
    else
        EXPECT_EQ(content, kOldContent);
    std::set<std::string> others = folder.entries();
    others.erase("ai.txt");
    EXPECT_EQ(others.size(), c.leftovers);
}

const SignalPoint kSignalPoints[] = {
    {"kill_while_writing", "write", SIGKILL, false, 0},
    {"kill_before_the_flush", "fsync", SIGKILL, false, 0},
    {"kill_before_the_link", "linkat", SIGKILL, false, 0},
    {"kill_between_link_and_rename", "rename", SIGKILL, false, 1},
    {"terminate_while_writing", "write", SIGTERM, false, 0},
    {"terminate_before_the_flush", "fsync", SIGTERM, false, 0},
    {"terminate_at_the_link_waits_for_the_rename", "linkat", SIGTERM, true, 0},
    {"terminate_at_the_rename_waits_for_it", "rename", SIGTERM, true, 0},
    {"interrupt_while_writing", "write", SIGINT, false, 0},
    {"interrupt_at_the_rename_waits_for_it", "rename", SIGINT, true, 0},
    {"hang_up_while_writing", "write", SIGHUP, false, 0},
};
INSTANTIATE_TEST_SUITE_P(Points, CliOutputFileSignalAt, testing::ValuesIn(kSignalPoints),
                         [](const auto& info) { return std::string(info.param.name); });

struct BatchSignalPoint {
    const char* name;
    const char* call;
    int signal;
    bool newContent;  // every file holds its new script afterwards, else every file its old
    bool leftover;    // a temporary file stays, for the next batch into the folder to remove
};

class CliBatchSignalAt : public testing::TestWithParam<BatchSignalPoint> {};

// A signal while the scripts are written leaves every file as it was; one while they take their
// names waits until all have. After SIGKILL, which no handler sees, the temporary file left
// goes with the next batch into the folder.
TEST_P(CliBatchSignalAt, EndsWithEveryFileOldOrEveryFileNew)
{
    const BatchSignalPoint& c = GetParam();
    const ScratchFolder folder;
    const ScratchFolder out;
    const std::string table = folder / "t.csv";
    writeFile(table, "name,hp\r\na,1\r\nb,2\r\nc,3\r\n");
    const std::vector<std::string> arguments{"--batch", table, "--out-dir", out.path().string()};
    const Finished unsignalled = runCli(arguments);
    ASSERT_EQ(unsignalled.exitCode, 0) << unsignalled.err;
    std::vector<std::string> newScripts;
    for (const char* name : {"a.pst", "b.pst", "c.pst"})
        newScripts.push_back(readFile(out / name));
    for (const char* name : {"a.pst", "b.pst", "c.pst"})
        writeFile(out / name, kOldContent);

    const Finished run = runCli(arguments, {.environment = signalAtCall(c.call, c.signal)});
    EXPECT_EQ(run.exitCode, 128 + c.signal) << run.err;
    int index = 0;
    for (const char* name : {"a.pst", "b.pst", "c.pst"})
        EXPECT_EQ(readFile(out / name), c.newContent ? newScripts[index++] : kOldContent) << name;
    const std::set<std::string> scripts{"a.pst", "b.pst", "c.pst"};
    EXPECT_EQ(out.entries().size(), scripts.size() + (c.leftover ? 1 : 0));

    ASSERT_EQ(runCli(arguments).exitCode, 0);
    EXPECT_EQ(out.entries(), scripts) << "the next batch left a temporary file in place";
}

const BatchSignalPoint kBatchSignalPoints[] = {
    {"terminate_while_writing", "write", SIGTERM, false, false},
    {"interrupt_before_a_flush", "fsync", SIGINT, false, false},
    {"terminate_at_the_renames_waits_for_all", "rename", SIGTERM, true, false},
    {"kill_while_writing", "write", SIGKILL, false, true},
};
INSTANTIATE_TEST_SUITE_P(Points, CliBatchSignalAt, testing::ValuesIn(kBatchSignalPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// What remains possible after every script is written: a rename that fails halfway. The
// summary says how many were put in place; exactly those hold their new script.
TEST(CliBatch, FailureAmongTheRenamesSaysHowManyArePlaced)
{
    const ScratchFolder folder;
    const ScratchFolder out;
    const std::string table = folder / "t.csv";
    writeFile(table, "name,hp\r\na,1\r\nb,2\r\nc,3\r\n");
    for (const char* name : {"a.pst", "b.pst", "c.pst"})
        writeFile(out / name, kOldContent);
    const Finished run = runCli({"--batch", table, "--out-dir", out.path().string()}, {.environment = failRename(2)});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write " + out.path().string() + "/b.pst: " + std::strerror(EIO) +
                           "; 1 of 3 scripts were put in place before it, the rest keep what they held\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(readFile(out / "a.pst"), kOldContent);
    EXPECT_EQ(readFile(out / "b.pst"), kOldContent);
    EXPECT_EQ(readFile(out / "c.pst"), kOldContent);
    EXPECT_EQ(out.entries(), (std::set<std::string>{"a.pst", "b.pst", "c.pst"})) << "a temporary file stayed";
}

// A pipe opened to wait for a writer would hold the program for ever.
TEST(CliFromScriptPosix, PipeIsRefusedWithoutWaiting)
{
    const ScratchFolder folder;
    ASSERT_EQ(::mkfifo((folder / "f.pst").c_str(), 0644), 0);
    const Finished run = runCli({"--from", folder / "f.pst"});
    EXPECT_EQ(run.exitCode, 1);
    expectOneErrorLine(run);
    EXPECT_EQ(run.err, "quorvane-cli: " + folder / "f.pst" + " is not a regular file\n");
}

// A file name is bytes on Linux: one that is not UTF-8 is written and read back; only the
// text of the script must be UTF-8.
TEST(CliFilesPosix, NameThatIsNotUtf8IsWrittenAndReadBack)
{
    const ScratchFolder folder;
    const std::string name = folder.path().string() + "/\xB7\xE7\xD4\xC6.pst";  // GBK, not UTF-8
    const Finished written = runCli({"--name", "孟星魂", "-o", name});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const Finished joined = runCli({"--output=" + name, "--name", "孟星魂"});
    ASSERT_EQ(joined.exitCode, 0) << joined.err;
    const Finished read = runCli({"--from", name, "--encoding", "utf-8"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_NE(read.out.find("孟星魂"), std::string::npos) << read.out;
    EXPECT_EQ(runCli({"--name", "\xB7\xE7", "-o", name}).exitCode, 2) << "a value must still be UTF-8";
}

}  // namespace
}  // namespace quorvane::test
