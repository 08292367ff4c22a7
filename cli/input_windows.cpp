/*
 * Reads the start of a file with Win32 calls, refusing a folder and turning each failed call into
 * an error that names the path.
 */
#include <algorithm>
#include <stdexcept>

#include "cli/input.hpp"
#include "cli/windows_system.hpp"

namespace quorvane::cli {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

std::string readFileStart(const std::string& path, std::size_t limit)
{
    const std::string failure = "cannot read " + path;
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it can be refused as one rather
    // than with the system's "access denied".
    const Handle file =
        own(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        failLastCall(failure);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information))
        failLastCall(failure);
    // The handle may be a folder's, because the flags above let one open.
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw std::runtime_error(failure + ": it is a folder");

    std::string bytes;
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        // With a limit of 100000 and full reads the steps are 65536 and 34464 bytes. No step
        // exceeds kChunk, so the cast to DWORD below loses nothing.
        bytes.resize(had + std::min(kChunk, limit - had));
        DWORD count = 0;
        if (!ReadFile(file.get(), bytes.data() + had, static_cast<DWORD>(bytes.size() - had), &count, nullptr))
            failLastCall(failure);
        // Cuts the buffer back to what arrived, so its size stays the true number of bytes read.
        bytes.resize(had + count);
        if (count == 0)
            break;
    }
    return bytes;
}

}  // namespace quorvane::cli
