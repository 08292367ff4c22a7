/*
 * Reads and writes whole files, reporting failures as a flag with the system's text. Writing goes
 * to a temporary file in the target's folder that replaces the target only once it is complete,
 * flushed and closed. FileHandle and TemporaryFile clean up on each early return, the handle
 * first, because the file is opened without sharing and could not be deleted while open.
 */
#include "shell/win32/script_files.hpp"

#include <windows.h>

#include <algorithm>

#include "shell/file_names.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    bool close()
    {
        // True when there was nothing to close. The handle is then marked invalid, so the
        // destructor does not close it a second time.
        const bool closed = !valid() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Removed again unless it was moved into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
    ~TemporaryFile()
    {
        if (!moved_)
            DeleteFileW(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& path() const { return path_; }
    void moved() { moved_ = true; }

private:
    std::wstring path_;
    bool moved_ = false;
};

FileWritten lastFailure()
{
    // Runs while the return value is being built, before the destructors make system calls that
    // could replace the error code.
    return {false, systemMessage(GetLastError())};
}

}  // namespace

std::string systemMessage(unsigned long error)
{
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and the
    // LocalFree. Inserts are ignored because no arguments are passed for them.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // With no text for code 5, for example, the result is "error 5".
    std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return toUtf8(message);
}

FileWritten writeFileAtomically(const std::wstring& path, std::string_view bytes)
{
    const std::string folder = quorvane::folderOf(toUtf8(path));
    wchar_t name[MAX_PATH + 1]{};
    // The 0 makes the call create the file under a unique name, which is why it is opened with
    // TRUNCATE_EXISTING below. The same folder means the same volume, so the final move needs no
    // copying.
    if (!GetTempFileNameW(folder.empty() ? L"." : toWide(folder).c_str(), L"pst", 0, name))
        return lastFailure();
    TemporaryFile temporary(name);
    {
        FileHandle file(CreateFileW(temporary.path().c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid())
            return lastFailure();
        for (std::string_view rest = bytes; !rest.empty();) {
            DWORD written = 0;
            // Limited before the cast, so a large size is not cut off by DWORD: 2.5 MiB goes out
            // as 1, 1 and 0.5 MiB.
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 20));
            if (!WriteFile(file.get(), rest.data(), chunk, &written, nullptr) || written == 0)
                return lastFailure();
            // Advances by what was really written, which may be less than the chunk.
            rest.remove_prefix(written);
        }
        if (!FlushFileBuffers(file.get()) || !file.close())
            return lastFailure();
    }
    if (!MoveFileExW(temporary.path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastFailure();
    // From here the temporary name no longer exists, and the destructor must leave it alone.
    temporary.moved();
    return {true, {}};
}

FileRead readFile(const std::wstring& path, std::size_t maxBytes)
{
    // Sharing for writing lets a file be read that another program still has open for writing.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return {false, {}, systemMessage(GetLastError())};
    std::string bytes;
    char buffer[64 * 1024];
    while (bytes.size() <= maxBytes) {
        DWORD read = 0;
        // Reads up to one byte past the limit, so the caller can tell a file that is too long:
        // with maxBytes 100, a file of 500 bytes gives 101, still reported as success.
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, maxBytes + 1 - bytes.size()));
        if (!ReadFile(file.get(), buffer, wanted, &read, nullptr))
            return {false, {}, systemMessage(GetLastError())};
        // End of file; an empty file thus succeeds with no bytes.
        if (read == 0)
            break;
        bytes.append(buffer, read);
    }
    return {true, std::move(bytes), {}};
}

}  // namespace quorvane::win32
