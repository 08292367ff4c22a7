// The files layer's one policy, on each platform: what replacing a file does to what was
// there, and what reading gives, in the system's words when it refuses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"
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
