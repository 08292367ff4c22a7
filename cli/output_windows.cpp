#include <algorithm>
#include <stdexcept>

#include "cli/output.hpp"
#include "cli/windows_system.hpp"

namespace quorvane::cli {

namespace {

void writeAll(HANDLE handle, std::string_view bytes, const std::string& what)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            failLastCall(what);
        bytes.remove_prefix(written);
    }
}

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console shows UTF-16 correctly whatever its code page; anything else gets the UTF-8 bytes.
void writeText(DWORD which, std::string_view utf8, const std::string& what)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;  // started without one
    if (!isConsole(handle)) {
        writeAll(handle, utf8, what);
        return;
    }
    std::wstring_view wide;
    const std::wstring text = widen(utf8);
    for (wide = text; !wide.empty();) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size(), 8192));
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data(), chunk, &written, nullptr) || written == 0)
            failLastCall(what);
        wide.remove_prefix(written);
    }
}

// The new content's file, beside the target, under a name of fixed length. Closed, and
// removed unless moved into place, at scope end.
class TemporaryFile {
public:
    TemporaryFile(const std::wstring& folder, const std::string& failure)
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
                failLastCall(failure);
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

    void moveTo(const std::wstring& destination, const std::string& failure)
    {
        if (!FlushFileBuffers(file_.get()))
            failLastCall(failure);
        if (!CloseHandle(file_.release()))
            failLastCall(failure);
        if (!MoveFileExW(path_.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            failLastCall(failure);
        moved_ = true;
    }

private:
    std::wstring path_;
    Handle file_;
    bool moved_ = false;
};

// The file to replace: `path` itself, or the file a symbolic link there points to. Refuses a
// folder and anything that is not a file on disk (a device, a pipe). Holds no handle open after.
std::wstring destinationFor(const std::string& path, const std::string& failure)
{
    const std::wstring given = widen(path);
    const Handle existing =
        own(CreateFileW(given.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!existing) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            failLastCall(failure);
        return given;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(existing.get(), &information))
        failLastCall(failure);
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw std::runtime_error(failure + ": it is a folder");
    if (GetFileType(existing.get()) != FILE_TYPE_DISK)
        throw std::runtime_error(failure + ": it is not a regular file");
    if (!(information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return given;
    // Through a symbolic link, replace the file it points to and leave the link a link.
    std::wstring real(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(existing.get(), real.data(), static_cast<DWORD>(real.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= real.size())
        failLastCall(failure);
    real.resize(length);
    return real;
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string failure = "cannot write " + path;
    const std::wstring destination = destinationFor(path, failure);

    // The folder part, up to and including its last separator ("C:" alone names a drive's
    // current folder); empty for a name in the current folder.
    const std::size_t nameStart = destination.find_last_of(L"\\/:") + 1;
    if (nameStart == destination.size())
        throw std::runtime_error(failure + ": the name ends in a folder separator");
    TemporaryFile temporary(destination.substr(0, nameStart), failure);
    writeAll(temporary.handle(), bytes, failure);
    temporary.moveTo(destination, failure);
}

// WriteFile, never the C runtime's text mode: the script's CR LF must not become CR CR LF.
void writeToStandardOutput(std::string_view bytes)
{
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        failLastCall("cannot write to standard output");
    }
    writeAll(handle, bytes, "cannot write to standard output");
}

void writeTextToStandardOutput(std::string_view utf8)
{
    writeText(STD_OUTPUT_HANDLE, utf8, "cannot write to standard output");
}

void writeTextToStandardError(std::string_view utf8)
{
    try {
        writeText(STD_ERROR_HANDLE, utf8, "cannot write to standard error");
    } catch (const std::runtime_error&) {
        // nowhere left to say it
    }
}

}  // namespace quorvane::cli
