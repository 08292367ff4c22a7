// The files layer's one policy, on each platform: what replacing a file does to what was
// there, and what reading gives, in the system's words when it refuses.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/file_kinds.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/temporary_name.hpp"
#include "scratch_folder.hpp"
#include "system_wording.hpp"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

const std::string kOldContent = "the previous script\r\n";
const std::string kNewContent = "string Name = \"\xC3\xCF\xD0\xC7\xBB\xEA\";\r\nint HP = 5000;\r\n";
// A Chinese name: on Windows it must cross to UTF-16 whole.
const std::string kName = "孟星魂.pst";

#ifdef _WIN32
const std::string kNullDevice = "NUL";
#else
const std::string kNullDevice = "/dev/null";
#endif

enum class Before { Nothing, OldFile, ReadOnlyFile, Folder, NoFolder, NullDevice };
enum class Outcome { Replaced, PermissionDenied, FolderMissing, IsAFolder, NotRegularFile };

std::string wordsFor(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Replaced: return "";
    case Outcome::PermissionDenied: return kPermissionDenied;
    case Outcome::FolderMissing: return kFolderMissing;
    case Outcome::IsAFolder: return files::kFolderReason;
    case Outcome::NotRegularFile: return files::kNotRegularFileReason;
    }
    return "?";
}

struct ReplaceCase {
    const char* name;
    Before before;
    Outcome outcome;
};

class FilesReplace : public testing::TestWithParam<ReplaceCase> {};

const fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// Whatever the case, the target holds the old content or the new one whole, and nothing else
// is left in its folder.
TEST_P(FilesReplace, GivesTheNewContentOrLeavesEverythingAsItWas)
{
    const ReplaceCase& c = GetParam();
    const ScratchFolder folder;
    std::string target = folder / kName;
    std::set<std::string> entries{kName};
    switch (c.before) {
    case Before::Nothing: break;
    case Before::OldFile: writeFile(target, kOldContent); break;
    case Before::ReadOnlyFile:
        // On Windows std::filesystem sets the read-only attribute for this.
        writeFile(target, kOldContent);
        fs::permissions(pathOf(target), kWriteBits, fs::perm_options::remove);
        break;
    case Before::Folder: fs::create_directory(pathOf(target)); break;
    case Before::NoFolder:
        target = folder / ("missing/" + kName);
        entries.clear();
        break;
    case Before::NullDevice:
        target = kNullDevice;
        entries.clear();
        break;
    }

    const files::FileReplaced replaced = files::replaceFile(target, kNewContent);
    EXPECT_EQ(replaced.ok, c.outcome == Outcome::Replaced);
    EXPECT_EQ(replaced.failure, wordsFor(c.outcome));

    if (c.outcome == Outcome::Replaced) {
        EXPECT_EQ(readFile(target), kNewContent);
    } else if (c.before == Before::OldFile || c.before == Before::ReadOnlyFile) {
        EXPECT_EQ(readFile(target), kOldContent);
    }
    EXPECT_EQ(folder.entries(), entries) << "a temporary file was left behind";

    if (c.before == Before::ReadOnlyFile)  // so that the folder can go
        fs::permissions(pathOf(target), fs::perms::owner_write, fs::perm_options::add);
}

const ReplaceCase kReplaceCases[] = {
    {"new_file", Before::Nothing, Outcome::Replaced},
    {"existing_file", Before::OldFile, Outcome::Replaced},
    {"read_only_file", Before::ReadOnlyFile, Outcome::PermissionDenied},
    {"folder", Before::Folder, Outcome::IsAFolder},
    {"in_a_folder_that_does_not_exist", Before::NoFolder, Outcome::FolderMissing},
    {"null_device", Before::NullDevice, Outcome::NotRegularFile},
};
INSTANTIATE_TEST_SUITE_P(Targets, FilesReplace, testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::uint32_t thisProcess()
{
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<std::uint32_t>(::getpid());
#endif
}

// A temporary file a killed replace left (its process number names no process) goes with the
// next replace into the folder; this process's own and any other name stay.
TEST(FilesReplaceLeftovers, NextReplaceRemovesTheFilesOfEndedProcesses)
{
    const ScratchFolder folder;
    constexpr std::uint32_t kNoProcess = 0x7FFFFFF0;  // above any process number either system gives
    const std::string ended = files::temporaryName(kNoProcess);
    const std::string own = files::temporaryName(thisProcess());
    const std::string other = ".quorvane-notes.txt";
    for (const std::string& name : {ended, own, other})
        writeFile(folder / name, "left");
    const files::FileReplaced replaced = files::replaceFile(folder / kName, kNewContent);
    ASSERT_TRUE(replaced.ok) << replaced.failure;
    EXPECT_EQ(folder.entries(), (std::set<std::string>{kName, own, other}));
}

// All or none: a target that cannot be written (a folder in its place) leaves every other as
// it was, with no temporary file beside them.
TEST(FilesReplaceSet, OneFailureLeavesEveryFileAsItWas)
{
    const ScratchFolder folder;
    writeFile(folder / "a.pst", kOldContent);
    fs::create_directory(pathOf(folder / "b.pst"));
    const std::string paths[] = {folder / "a.pst", folder / "new.pst", folder / "b.pst", folder / "c.pst"};
    {
        files::FileSetReplace refused;
        for (const std::string& path : {paths[0], paths[1]})
            ASSERT_TRUE(refused.add(path, kNewContent).ok) << path;
        EXPECT_EQ(refused.add(paths[2], kNewContent).failure, files::kFolderReason);
        EXPECT_FALSE(refused.add(paths[3], kNewContent).ok) << "a set with a failed file takes no more";
        const files::FilesReplaced placed = refused.putInPlace();
        EXPECT_FALSE(placed.ok);
        EXPECT_EQ(placed.placed, 0u);
    }
    EXPECT_EQ(readFile(folder / "a.pst"), kOldContent);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"a.pst", "b.pst"}));

    fs::remove(pathOf(folder / "b.pst"));
    {
        // A set dropped before it is put in place leaves nothing either.
        files::FileSetReplace dropped;
        ASSERT_TRUE(dropped.add(paths[0], kNewContent).ok);
    }
    EXPECT_EQ(folder.entries(), std::set<std::string>{"a.pst"});
    files::FileSetReplace set;
    for (const std::string& path : paths)
        ASSERT_TRUE(set.add(path, kNewContent).ok) << path;
    const files::FilesReplaced replaced = set.putInPlace();
    ASSERT_TRUE(replaced.ok) << replaced.failure;
    EXPECT_EQ(replaced.placed, 4u);
    for (const std::string& path : paths)
        EXPECT_EQ(readFile(path), kNewContent) << path;
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"a.pst", "b.pst", "c.pst", "new.pst"}));
}

// A set made from a file (a table of scripts) never replaces it, under its own name or another
// that reaches it (a hard link here), and a refusal voids the set; other files are written.
TEST(FilesReplaceSet, NeverReplacesTheFileItIsMadeFrom)
{
    const ScratchFolder folder;
    writeFile(folder / "table.pst", kOldContent);
    fs::create_hard_link(pathOf(folder / "table.pst"), pathOf(folder / "other.pst"));
    const std::optional<files::FileIdentity> table = files::identityOf(folder / "table.pst");
    ASSERT_TRUE(table);
    for (const char* name : {"table.pst", "other.pst"}) {
        SCOPED_TRACE(name);
        files::FileSetReplace set(table);
        ASSERT_TRUE(set.add(folder / "a.pst", kNewContent).ok);
        EXPECT_EQ(set.add(folder / name, kNewContent).failure, files::kSourceFileReason);
        EXPECT_FALSE(set.putInPlace().ok);
        EXPECT_EQ(readFile(folder / "table.pst"), kOldContent);
        EXPECT_EQ(folder.entries(), (std::set<std::string>{"table.pst", "other.pst"}));
    }
    files::FileSetReplace set(table);
    ASSERT_TRUE(set.add(folder / "a.pst", kNewContent).ok);
    ASSERT_TRUE(set.putInPlace().ok);
    EXPECT_EQ(readFile(folder / "a.pst"), kNewContent);
}

// What remains possible: a file that cannot take its name once all are written (here a folder
// put in its place meanwhile). The ones before it hold their new content, the rest their old,
// and no temporary file stays.
TEST(FilesReplaceSet, FailureWhileTakingTheNamesSaysHowManyArePlaced)
{
    const ScratchFolder folder;
    const std::string paths[] = {folder / "a.pst", folder / "b.pst", folder / "c.pst"};
    for (const std::string& path : paths)
        writeFile(path, kOldContent);
    files::FileSetReplace set;
    for (const std::string& path : paths)
        ASSERT_TRUE(set.add(path, kNewContent).ok) << path;
    fs::remove(pathOf(paths[1]));
    fs::create_directory(pathOf(paths[1]));
    writeFile(folder / "b.pst/inside.txt", "x");

    const files::FilesReplaced placed = set.putInPlace();
    EXPECT_FALSE(placed.ok);
    EXPECT_FALSE(placed.failure.empty());
    EXPECT_EQ(placed.failed, 1u);
    EXPECT_EQ(placed.placed, 1u);
    EXPECT_EQ(readFile(paths[0]), kNewContent);
    EXPECT_EQ(readFile(paths[2]), kOldContent);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"a.pst", "b.pst", "c.pst"}));
}

#ifdef _WIN32
// ReplaceFileW keeps the old file's attributes; the temporary file's hidden attribute, its own
// only, does not reach a new file.
TEST(FilesReplaceWindows, KeepsTheOldAttributesAndHidesOnlyTheTemporaryFile)
{
    const ScratchFolder folder;
    const std::wstring old = pathOf(folder / kName).wstring();
    writeFile(folder / kName, kOldContent);
    ASSERT_TRUE(SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(files::replaceFile(folder / kName, kNewContent).ok);
    EXPECT_EQ(GetFileAttributesW(old.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(readFile(folder / kName), kNewContent);

    ASSERT_TRUE(files::replaceFile(folder / "new.pst", kNewContent).ok);
    EXPECT_EQ(GetFileAttributesW(pathOf(folder / "new.pst").wstring().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

    // A name in the current folder, as a command line gives it.
    const fs::path current = fs::current_path();
    fs::current_path(folder.path());
    const files::FileReplaced relative = files::replaceFile(kName, kOldContent);
    fs::current_path(current);
    EXPECT_TRUE(relative.ok) << relative.failure;
    EXPECT_EQ(readFile(folder / kName), kOldContent);
    EXPECT_EQ(GetFileAttributesW(old.c_str()) & FILE_ATTRIBUTE_HIDDEN, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(folder.entries(), (std::set<std::string>{kName, "new.pst"}));
}

// A target one character short of MAX_PATH: its temporary name, longer than "a.pst", must not
// make the save fail.
TEST(FilesReplaceWindows, TargetNearThePathLimitIsReplaced)
{
    const ScratchFolder folder;
    // The scratch folder and its separator, a folder of `room` characters, a separator, "a.pst":
    // all ASCII, so bytes and UTF-16 units agree.
    const std::size_t base = (folder / "x").size() - 1;
    const std::size_t room = MAX_PATH - 1 - base - 6;
    const std::string deep = folder / std::string(room, 'd');
    ASSERT_TRUE(fs::create_directory(pathOf(deep)));
    const std::string target = deep + "\\a.pst";
    ASSERT_EQ(target.size(), static_cast<std::size_t>(MAX_PATH - 1));
    for (const std::string& content : {kOldContent, kNewContent}) {
        const files::FileReplaced replaced = files::replaceFile(target, content);
        ASSERT_TRUE(replaced.ok) << replaced.failure << " " << target;
    }
    EXPECT_EQ(readFile(target), kNewContent);
    EXPECT_EQ(std::distance(fs::directory_iterator(pathOf(deep)), fs::directory_iterator()), 1)
        << "a temporary file stayed";
}
#endif

enum class Source { File, Folder, Missing, NullDevice };

struct ReadCase {
    const char* name;
    Source source;
    std::size_t fileSize;  // for Source::File
    std::size_t limit;
    std::size_t bytesRead;  // when read
    const char* failure;    // nullptr: read; else the reason, "" for the system's missing file
};

// Bytes that differ from one position to the next, so that a wrong part read shows.
std::string patternOf(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class FilesRead : public testing::TestWithParam<ReadCase> {};

TEST_P(FilesRead, GivesAtMostTheLimitOrTheReason)
{
    const ReadCase& c = GetParam();
    const ScratchFolder folder;
    std::string source = folder / kName;
    if (c.source == Source::File)
        writeFile(source, patternOf(c.fileSize));
    else if (c.source == Source::Folder)
        fs::create_directory(pathOf(source));
    else if (c.source == Source::NullDevice)
        source = kNullDevice;

    const files::FileRead read = files::readFileStart(source, c.limit);
    EXPECT_EQ(read.ok, c.failure == nullptr) << read.failure;
    if (c.failure == nullptr) {
        EXPECT_EQ(read.bytes, patternOf(c.bytesRead));
    } else {
        EXPECT_EQ(read.failure, *c.failure ? std::string(c.failure) : kFileMissing);
    }
    EXPECT_EQ(read.failure == files::kNotRegularFileReason, c.source == Source::NullDevice);
}

constexpr std::size_t kChunk = 64 * 1024;  // the reader's own step, whose edges matter

const ReadCase kReadCases[] = {
    {"empty_file", Source::File, 0, 16, 0, nullptr},
    {"fewer_bytes_than_the_limit", Source::File, 15, 16, 15, nullptr},
    {"exactly_the_limit", Source::File, 16, 16, 16, nullptr},
    {"one_byte_over_the_limit", Source::File, 17, 16, 16, nullptr},
    {"several_steps_cut_inside_one", Source::File, 3 * kChunk + 5, 2 * kChunk + 1, 2 * kChunk + 1, nullptr},
    {"several_steps_whole", Source::File, 3 * kChunk + 5, 4 * kChunk, 3 * kChunk + 5, nullptr},
    {"folder", Source::Folder, 0, 16, 0, files::kFolderReason},
    {"missing", Source::Missing, 0, 16, 0, ""},
    {"null_device", Source::NullDevice, 0, 16, 0, files::kNotRegularFileReason},
};
INSTANTIATE_TEST_SUITE_P(Sources, FilesRead, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file rewritten in place while it is read, again and again: each read gives one version
// whole, or is refused as changing; never the start of one and the end of the other.
TEST(FilesReadWhileRewritten, GivesOneVersionWholeOrRefuses)
{
    const ScratchFolder folder;
    const std::string path = folder / kName;
    const std::size_t size = 4 * kChunk;  // several steps of the reader
    const std::string versions[] = {std::string(size, 'a'), std::string(size, 'b')};
    writeFile(path, versions[0]);

    std::atomic<bool> done = false;
    std::thread writer([&] {
        std::fstream file(pathOf(path), std::ios::in | std::ios::out | std::ios::binary);
        for (std::size_t n = 1; !done; ++n) {
            const std::string& version = versions[n % 2];
            // In pieces a moment apart, as a program that writes in place goes, each flushed to
            // the file at once; then a pause, in which a read can find the file settled.
            for (std::size_t at = 0; at < size; at += kChunk / 2) {
                file.seekp(static_cast<std::streamoff>(at));
                file.write(version.data() + at, static_cast<std::streamsize>(kChunk / 2));
                file.flush();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
    std::size_t whole = 0;
    std::size_t refused = 0;
    std::size_t mixed = 0;
    for (int read = 0; read < 100; ++read) {
        const files::FileRead got = files::readFileStart(path, size + 1);
        if (!got.ok) {
            EXPECT_EQ(got.failure, files::kChangedWhileReadReason);
            ++refused;
        } else if (got.bytes == versions[0] || got.bytes == versions[1]) {
            ++whole;
        } else {
            ++mixed;
        }
    }
    done = true;
    writer.join();
    EXPECT_EQ(mixed, 0u) << whole << " whole, " << refused << " refused";
    EXPECT_GT(whole, 0u) << refused << " refused";
}

}  // namespace
}  // namespace quorvane::test
