#include <windows.h>

#include <algorithm>
#include <string>

#include "files/replace_file.hpp"
#include "files/windows_handle.hpp"
#include "files/windows_text.hpp"

namespace quorvane::files {

namespace {

// Why the replace stopped; thrown inside this file only, caught where it began.
struct Failure {
    std::string reason;
};

// For GetLastError(), read at the throw, before any clean-up on the way out can change it.
[[noreturn]] void failLastCall()
{
    throw Failure{systemMessage(GetLastError())};
}

// The attributes a replaced file keeps; the rest (read-only, compressed, …) are the system's
// or refused before.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

void writeAll(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            failLastCall();
        bytes.remove_prefix(written);
    }
}

// The new content's file, beside the target, under a name of fixed length. Closed, and
// removed unless moved into place, at scope end. When it cannot be made, the reason is the
// system's for that file (a folder the user may not write says "access denied").
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& folder)
    {
        static unsigned counter = 0;
        for (int attempt = 0; !file_; ++attempt) {
            path_ = folder + L".quorvane-";
            unsigned number = GetCurrentProcessId() * 7919u + GetTickCount() + ++counter;
            for (int digit = 0; digit < 8; ++digit, number >>= 4)
                path_ += L"0123456789abcdef"[number & 0xF];
            file_ = own(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file_ && (GetLastError() != ERROR_FILE_EXISTS || attempt == 100)) {
                path_.clear();
                failLastCall();
            }
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        file_.reset();
        if (!path_.empty() && !moved_)
            DeleteFileW(path_.c_str());
    }

    HANDLE handle() const { return file_.get(); }

    void moveTo(const std::wstring& destination, DWORD attributes)
    {
        if (!FlushFileBuffers(file_.get()))
            failLastCall();
        if (!CloseHandle(file_.release()))
            failLastCall();
        if (attributes != 0 && !SetFileAttributesW(path_.c_str(), attributes))
            failLastCall();
        if (!MoveFileExW(path_.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            failLastCall();
        moved_ = true;
    }

private:
    std::wstring path_;
    Handle file_;
    bool moved_ = false;
};

struct Destination {
    std::wstring path;
    DWORD attributes = 0;  // to keep; 0 for a new file
};

// The file to replace: `path` itself, or the file a symbolic link there points to. Refuses a
// folder, anything that is not a file on disk (a device, a pipe) and a read-only file. Holds
// no handle open after.
Destination destinationFor(std::string_view path)
{
    const std::wstring given = toWide(path);
    const Handle existing =
        own(CreateFileW(given.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!existing) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            failLastCall();
        return {given};
    }
    if (GetFileType(existing.get()) != FILE_TYPE_DISK)
        throw Failure{kNotRegularFileReason};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(existing.get(), &information))
        failLastCall();
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw Failure{kFolderReason};
    // The file's own attributes, not the link's: the handle is the file's.
    if (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        SetLastError(ERROR_ACCESS_DENIED);
        failLastCall();
    }
    const DWORD attributes = information.dwFileAttributes & kKeptAttributes;
    if (!(information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // A link's handle describes the file; the name's own attributes say whether it is one.
        const DWORD nameAttributes = GetFileAttributesW(given.c_str());
        if (nameAttributes == INVALID_FILE_ATTRIBUTES || !(nameAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return {given, attributes};
    }
    // Through a symbolic link, replace the file it points to and leave the link a link.
    std::wstring real(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(existing.get(), real.data(), static_cast<DWORD>(real.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= real.size())
        failLastCall();
    real.resize(length);
    return {real, attributes};
}

void replace(std::string_view path, std::string_view bytes)
{
    const Destination destination = destinationFor(path);
    // The folder part, up to and including its last separator ("C:" alone names a drive's
    // current folder); empty for a name in the current folder.
    const std::size_t nameStart = destination.path.find_last_of(L"\\/:") + 1;
    if (nameStart == destination.path.size())
        throw Failure{kEndsInSeparatorReason};
    TemporaryFile temporary(destination.path.substr(0, nameStart));
    writeAll(temporary.handle(), bytes);
    temporary.moveTo(destination.path, destination.attributes);
}

}  // namespace

FileReplaced replaceFile(std::string_view path, std::string_view bytes)
{
    try {
        replace(path, bytes);
    } catch (const Failure& failure) {
        return {false, failure.reason};
    }
    return {true, {}};
}

}  // namespace quorvane::files
