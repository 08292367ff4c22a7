/*
 * Does the same work through the Windows API, turning UTF-8 paths to wide ones for each call and
 * names back to UTF-8. The lock is the open handle itself: no flag is kept beside it, and closing
 * it both unlocks and deletes the file.
 */
#include <windows.h>

#include "files/recovery_folder.hpp"
#include "files/windows_text.hpp"

namespace quorvane::files {

std::string stateFolder()
{
    wchar_t base[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", base, MAX_PATH);
    // On success the length leaves out the terminator; a value too long gives the size needed,
    // which is at least MAX_PATH.
    if (length == 0 || length >= MAX_PATH)
        return {};
    const std::wstring folder = std::wstring(base, length) + L"\\Quorvane";
    // Fails when the folder is already there, which is fine, so the result is not checked.
    CreateDirectoryW(folder.c_str(), nullptr);
    return toUtf8(folder);
}

std::vector<FolderFile> filesEndingWith(const std::string& folder, std::string_view ending)
{
    std::vector<FolderFile> found;
    WIN32_FIND_DATAW data{};
    const HANDLE search = FindFirstFileW(toWide(inFolder(folder, "*")).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        std::string name = toUtf8(data.cFileName);
        // Here continue goes on to the FindNextFileW() test, so a skipped entry does not end or
        // stall the loop.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !std::string_view(name).ends_with(ending))
            continue;
        // The two halves make one count of 100 ns steps: high 1 and low 5 give 4294967301.
        found.push_back({std::move(name), std::int64_t((ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                                       data.ftLastWriteTime.dwLowDateTime)});
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

bool fileExists(const std::string& path)
{
    return GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void removeFile(const std::string& path)
{
    DeleteFileW(toWide(path).c_str());
}

FileLock::FileLock(std::string path) : path_(std::move(path))
{
    // Share mode 0 makes a second open fail while this handle is open.
    const HANDLE handle = CreateFileW(toWide(path_).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // Failure becomes null, so one test serves every method.
    handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

FileLock::FileLock(FileLock&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_)
{
    other.handle_ = nullptr;
}

FileLock::~FileLock()
{
    if (handle_)
        CloseHandle(handle_);
}

bool FileLock::held() const
{
    return handle_ != nullptr;
}

// Opened to be deleted on close: closing it removes it.
void FileLock::remove()
{
    if (handle_)
        CloseHandle(handle_);
    // Keeps the destructor from closing the handle again.
    handle_ = nullptr;
}

}  // namespace quorvane::files
