#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/prepared_files.hpp"
#include "files/replace_file.hpp"
#include "files/temporary_name.hpp"
#include "files/windows_handle.hpp"
#include "files/windows_text.hpp"

namespace quorvane::files {

namespace {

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

bool processHasEnded(DWORD process)
{
    const Handle handle(OpenProcess(SYNCHRONIZE, FALSE, process));
    if (!handle)
        return GetLastError() == ERROR_INVALID_PARAMETER;  // no process has that number
    return WaitForSingleObject(handle.get(), 0) == WAIT_OBJECT_0;
}

// A temporary file whose process has ended is removed. One that another computer is still
// writing to a shared folder, where its process number means nothing here, is open without
// sharing, so the system refuses to remove it.
void removeLeftTemporaryFiles(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = folder + toWide(kTemporaryStart) + L"*";
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::optional<std::uint32_t> process = temporaryNameProcess(toUtf8(found.cFileName));
        if (process && *process != GetCurrentProcessId() && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            processHasEnded(*process))
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The new content's file, beside the target, under a name of fixed length, hidden while it has
// it. Removed unless moved into place, at scope end. When it cannot be made, the reason is the
// system's for that file (a folder the user may not write says "access denied").
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& folder)
    {
        for (int attempt = 0; !file_; ++attempt) {
            path_ = folder + toWide(temporaryName(GetCurrentProcessId()));
            file_ = own(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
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

    // The content, on disk, and the file closed: ReplaceFileW needs it closed, and many waiting
    // would hold as many handles.
    void write(std::string_view bytes)
    {
        writeAll(file_.get(), bytes);
        if (!FlushFileBuffers(file_.get()))
            failLastCall();
        if (!CloseHandle(file_.release()))
            failLastCall();
    }

    // ReplaceFileW where a file is replaced: the new file takes over the old one's access control
    // list, attributes and alternate streams. Where it cannot, the documentation names what is
    // left: with the old file gone and the new one under its own name, or a file system that
    // has no such call, MoveFileExW finishes. A new file gets the folder's inherited access
    // control list from MoveFileExW. The hidden attribute goes first either way.
    void moveTo(const std::wstring& destination, bool replacing, DWORD attributes)
    {
        if (!SetFileAttributesW(path_.c_str(), attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL))
            failLastCall();
        if (replacing)
            replacing = mayReplace(destination);
        if (replacing && ReplaceFileW(destination.c_str(), path_.c_str(), nullptr,
                                      REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
            moved_ = true;
            return;
        }
        const DWORD error = GetLastError();
        if (replacing && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 &&
            error != ERROR_FILE_NOT_FOUND && error != ERROR_INVALID_FUNCTION && error != ERROR_NOT_SUPPORTED)
            failLastCall();
        if (!MoveFileExW(path_.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            failLastCall();
        moved_ = true;
    }

private:
    // A file another program holds open without letting it go (no FILE_SHARE_DELETE) is
    // refused here, with the system's reason, rather than by ReplaceFileW, which under Wine
    // leaves a file of its own behind when it fails so. False: the file has gone meanwhile.
    static bool mayReplace(const std::wstring& destination)
    {
        const Handle probe = own(CreateFileW(destination.c_str(), DELETE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
        if (!probe && GetLastError() != ERROR_FILE_NOT_FOUND)
            failLastCall();
        return probe != nullptr;
    }

    std::wstring path_;
    Handle file_;
    bool moved_ = false;
};

struct Destination {
    std::wstring path;
    bool exists = false;
    DWORD attributes = 0;  // to keep
    FileIdentity identity;  // of the file there, when it exists
};

// The whole path, as ReplaceFileW needs it under Wine (a relative name there fails with "the
// directory name is invalid"); the system reads a relative name the same way.
std::wstring fullPathOf(const std::wstring& path)
{
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            failLastCall();
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

// The file to replace: `path` itself, or the file a symbolic link there points to. Refuses a
// folder, anything that is not a file on disk (a device, a pipe) and a read-only file. Holds
// no handle open after.
Destination destinationFor(std::string_view path)
{
    const std::wstring given = fullPathOf(toWide(path));
    const Handle existing =
        own(CreateFileW(given.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!existing) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            failLastCall();
        return {given, false, 0, {}};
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
    const FileIdentity identity{information.dwVolumeSerialNumber,
                                std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
    if (!(information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // A link's handle describes the file; the name's own attributes say whether it is one.
        const DWORD nameAttributes = GetFileAttributesW(given.c_str());
        if (nameAttributes == INVALID_FILE_ATTRIBUTES || !(nameAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return {given, true, attributes, identity};
    }
    // Through a symbolic link, replace the file it points to and leave the link a link.
    std::wstring real(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(existing.get(), real.data(), static_cast<DWORD>(real.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= real.size())
        failLastCall();
    real.resize(length);
    return {real, true, attributes, identity};
}

// The same whole path with the prefix that frees it from MAX_PATH (\\?\), for a target whose
// temporary name, longer than its own, would cross that limit.
std::wstring unlimited(const std::wstring& full)
{
    if (full.starts_with(L"\\\\?\\"))
        return full;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// One target with its new content written and flushed beside it, waiting to be put in place.
class Prepared {
public:
    Prepared(std::vector<std::wstring>& cleaned, std::string_view path, std::string_view bytes,
             const std::optional<FileIdentity>& source)
        : destination_(destinationFor(path))
    {
        if (destination_.exists && source && *source == destination_.identity)
            throw Failure{std::string(kSourceFileReason)};
        // The folder part, up to and including its last separator ("C:" alone names a drive's
        // current folder); empty for a name in the current folder.
        const std::size_t nameStart = destination_.path.find_last_of(L"\\/:") + 1;
        if (nameStart == destination_.path.size())
            throw Failure{kEndsInSeparatorReason};
        std::wstring folder = destination_.path.substr(0, nameStart);
        if (folder.size() + kTemporaryNameLength >= MAX_PATH) {
            folder = unlimited(folder);
            destination_.path = unlimited(destination_.path);
            // ReplaceFileW makes a temporary file of its own beside the target, and Wine's
            // writes that name into a buffer of MAX_PATH characters, past its end for such a
            // folder: the program would crash. The file is moved into place instead.
            replaceable_ = false;
        }
        if (std::find(cleaned.begin(), cleaned.end(), folder) == cleaned.end()) {
            removeLeftTemporaryFiles(folder);
            cleaned.push_back(folder);
        }
        temporary_ = std::make_unique<TemporaryFile>(folder);
        temporary_->write(bytes);
    }

    void place()
    {
        temporary_->moveTo(destination_.path, destination_.exists && replaceable_, destination_.attributes);
    }

private:
    Destination destination_;
    bool replaceable_ = true;  // by ReplaceFileW
    std::unique_ptr<TemporaryFile> temporary_;
};

// The set as FileSetReplace describes it; replaceFile() is a set of one.
class SetOfFiles {
public:
    explicit SetOfFiles(std::optional<FileIdentity> source = std::nullopt) : source_(source) {}

    FileReplaced add(std::string_view path, std::string_view bytes)
    {
        return files_.add([](Prepared&) {}, cleaned_, path, bytes, source_);
    }

    FilesReplaced putInPlace() { return files_.putInPlace(); }

private:
    std::optional<FileIdentity> source_;
    std::vector<std::wstring> cleaned_;  // folders already rid of files left behind
    PreparedFiles<Prepared> files_;
};

}  // namespace

struct FileSetReplace::State : SetOfFiles {
    using SetOfFiles::SetOfFiles;
};

FileSetReplace::FileSetReplace(std::optional<FileIdentity> source) : state_(std::make_unique<State>(source)) {}

FileSetReplace::~FileSetReplace() = default;

FileReplaced FileSetReplace::add(std::string_view path, std::string_view bytes)
{
    return state_->add(path, bytes);
}

FilesReplaced FileSetReplace::putInPlace()
{
    return state_->putInPlace();
}

FileReplaced replaceFile(std::string_view path, std::string_view bytes)
{
    SetOfFiles one;
    if (FileReplaced added = one.add(path, bytes); !added.ok)
        return added;
    FilesReplaced placed = one.putInPlace();
    return {placed.ok, std::move(placed.failure), {}};
}

}  // namespace quorvane::files
