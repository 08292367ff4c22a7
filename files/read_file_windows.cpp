#include <windows.h>

#include <algorithm>

#include "files/read_file.hpp"
#include "files/windows_handle.hpp"
#include "files/windows_text.hpp"

namespace quorvane::files {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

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

    std::string bytes;
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        bytes.resize(had + std::min(kChunk, limit - had));
        DWORD count = 0;
        if (!ReadFile(file.get(), bytes.data() + had, static_cast<DWORD>(bytes.size() - had), &count, nullptr))
            return lastCallFailed();
        bytes.resize(had + count);
        if (count == 0)
            break;
    }
    return {true, std::move(bytes), {}};
}

}  // namespace quorvane::files
