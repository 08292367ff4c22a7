/*
 * Tells folders by their attributes, and files by the volume serial number and file index of a
 * briefly opened handle, which opens the target of a link rather than the link.
 */
#include <windows.h>

#include "files/file_kinds.hpp"
#include "files/windows_handle.hpp"
#include "files/windows_text.hpp"

namespace quorvane::files {

namespace {

// Opened for no access at all, a folder too: enough to ask which file it is.
Handle openToIdentify(std::string_view path)
{
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS; runBatch() relies on this
    // to compare two folders.
    return own(CreateFileW(toWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

}  // namespace

std::string whyNotAFolder(std::string_view path)
{
    const DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? "no such folder" : systemMessage(error);
    }
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? "" : "it is not a folder";
}

std::optional<FileIdentity> identityOf(std::string_view path)
{
    const Handle file = openToIdentify(path);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.get(), &information))
        return std::nullopt;
    // The two 32-bit halves make one index: high 1 and low 2 give 0x100000002. Widening before the
    // shift keeps the high half.
    return FileIdentity{information.dwVolumeSerialNumber,
                        std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

}  // namespace quorvane::files
