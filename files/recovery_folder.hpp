#pragma once
// The folder where the program keeps what outlives a run, and the lock files that tell a
// recovery file whose program still runs from one a program that is gone left: each beside
// its recovery file, held while its program runs and let go by the system however the
// program ends.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::files {

// The program's folder for what it keeps across runs, made when missing:
// $XDG_STATE_HOME/quorvane (~/.local/state/quorvane) on POSIX systems, %LOCALAPPDATA%\Quorvane
// on Windows, UTF-8 there. Empty when there is no home, or no local application data folder.
std::string stateFolder();

#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// `name` in `folder`.
inline std::string inFolder(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += kFolderSeparator;
    path += name;
    return path;
}

struct FolderFile {
    std::string name;
    std::int64_t written = 0;  // the last write, comparable within one folder
};
// The plain files in `folder` whose names end with `ending`, hidden ones too.
std::vector<FolderFile> filesEndingWith(const std::string& folder, std::string_view ending);

bool fileExists(const std::string& path);
// Nothing happens when there is no such file.
void removeFile(const std::string& path);

// A lock file's lock, held by one program at a time: on POSIX systems flock() on it; on
// Windows the file opened unshared, hidden and deleted when closed.
class FileLock {
public:
    // The lock of the file at `path`, made when missing; not held when another program holds
    // it. Never waits.
    explicit FileLock(std::string path);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Lets go. The file stays on POSIX systems, so that no program that opened it before it
    // went holds a lock no other can see; on Windows it goes.
    ~FileLock();

    bool held() const;
    // Removes the lock file, then lets go.
    void remove();

private:
    std::string path_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

}  // namespace quorvane::files
