#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "files/read_file.hpp"
#include "files/read_one_version.hpp"
#include "files/windows_handle.hpp"
#include "files/windows_text.hpp"

namespace quorvane::files {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kMaxRead = 1u << 30;  // what one ReadFile is asked for at most

FileRead lastCallFailed()
{
    return {false, {}, systemMessage(GetLastError())};
}

// Longer than a tick of the clock that file times are stamped with.
constexpr DWORD kClockTickMilliseconds = 20;

// The first `limit` bytes from the start of the file, `expected` long by its size, into
// `bytes`; false with the last error set.
bool readFrom(HANDLE file, std::size_t limit, std::uint64_t expected, std::string& bytes)
{
    bytes.clear();
    if (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        return false;
    // Room for the size the file has and one byte more, which shows it grew: a small file is
    // read in one call, and the buffer is no bigger than the file needs.
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        const std::size_t room =
            had < expected ? static_cast<std::size_t>(std::min<std::uint64_t>(expected - had + 1, limit)) : kChunk;
        bytes.resize(had + std::min({room, kMaxRead, limit - had}));
        DWORD count = 0;
        if (!ReadFile(file, bytes.data() + had, static_cast<DWORD>(bytes.size() - had), &count, nullptr))
            return false;
        bytes.resize(had + count);
        // A disk file gives fewer bytes than asked only at its end.
        if (count == 0 || (bytes.size() == expected && had < expected))
            break;
    }
    return true;
}

std::uint64_t ticksOf(FILETIME time)
{
    return static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

bool sameVersion(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b)
{
    return a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow &&
           ticksOf(a.ftLastWriteTime) == ticksOf(b.ftLastWriteTime);
}

// Whether the file's last write is so recent that a write now could share its time stamp.
bool changedLately(const BY_HANDLE_FILE_INFORMATION& information)
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    constexpr std::uint64_t kTicksPerMillisecond = 10000;  // a FILETIME counts 100 ns
    const std::uint64_t written = ticksOf(information.ftLastWriteTime);
    return ticksOf(now) < written + kClockTickMilliseconds * kTicksPerMillisecond;
}

// A file open for reading, as readOneVersion() takes it.
struct OpenFile {
    HANDLE handle;
    std::size_t limit;
    BY_HANDLE_FILE_INFORMATION seen;

    bool read(std::string& bytes)
    {
        return readFrom(handle, limit, std::uint64_t{seen.nFileSizeHigh} << 32 | seen.nFileSizeLow, bytes);
    }

    Looked lookAgain()
    {
        BY_HANDLE_FILE_INFORMATION now{};
        if (!GetFileInformationByHandle(handle, &now))
            return Looked::Failed;
        const bool same = sameVersion(seen, now);
        seen = now;
        return same ? Looked::Same : Looked::Changed;
    }

    bool changedLately() const { return files::changedLately(seen); }
    void waitTick() const { Sleep(kClockTickMilliseconds); }
    FileRead failed() const { return lastCallFailed(); }
};

}  // namespace

FileRead readFileStart(std::string_view path, std::size_t limit)
{
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it can be refused as one rather
    // than with the system's "access denied". A device or a pipe opens without waiting, and
    // is refused before it is read.
    const Handle file =
        own(CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return lastCallFailed();
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return {false, {}, kNotRegularFileReason};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information))
        return lastCallFailed();
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {false, {}, kFolderReason};

    OpenFile opened{file.get(), limit, information};
    return readOneVersion(opened);
}

}  // namespace quorvane::files
