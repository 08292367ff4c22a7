#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "files/read_file.hpp"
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

    // Room for the size the file has and one byte more, which shows it grew: a small file is
    // read in one call, and the buffer is no bigger than the file needs.
    const std::uint64_t size = std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
    std::string bytes;
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        const std::size_t room = had < size ? static_cast<std::size_t>(std::min<std::uint64_t>(size - had + 1, limit))
                                            : kChunk;
        bytes.resize(had + std::min({room, kMaxRead, limit - had}));
        DWORD count = 0;
        if (!ReadFile(file.get(), bytes.data() + had, static_cast<DWORD>(bytes.size() - had), &count, nullptr))
            return lastCallFailed();
        bytes.resize(had + count);
        // A disk file gives fewer bytes than asked only at its end.
        if (count == 0 || (bytes.size() == size && had < size))
            break;
    }
    return {true, std::move(bytes), {}};
}

}  // namespace quorvane::files
