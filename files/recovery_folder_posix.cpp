/*
 * Works out the state folder from the environment, lists and checks files by stat(), and holds a
 * lock as an open descriptor with flock() on it. Failures come back without a reason: an empty
 * path, an empty list, or a FileLock whose descriptor is -1, the value its other methods test.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "files/recovery_folder.hpp"

namespace quorvane::files {

namespace {

void makeFolders(const std::string& path)
{
    // The search starts past the root's slash: "/a/b/c" makes "/a", then "/a/b", and the call
    // after the loop the whole path. Results go unchecked because mkdir() also fails for a folder
    // already there.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    ::mkdir(path.c_str(), 0700);
}

}  // namespace

std::string stateFolder()
{
    std::string base;
    // An empty or relative value is passed over, and HOME is tried next.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        base = state;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.local/state";
    else
        return {};
    std::string folder = base + "/quorvane";
    makeFolders(folder);
    return folder;
}

std::vector<FolderFile> filesEndingWith(const std::string& folder, std::string_view ending)
{
    std::vector<FolderFile> found;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!name.ends_with(ending))
            continue;
        struct stat information {};
        // stat() follows links, so a link to a regular file counts. The time is in nanoseconds: 2
        // s and 5 ns give 2000000005.
        if (::stat(inFolder(folder, name).c_str(), &information) == 0 && S_ISREG(information.st_mode))
            found.push_back({std::string(name), std::int64_t(information.st_mtim.tv_sec) * 1'000'000'000 +
                                                     information.st_mtim.tv_nsec});
    }
    ::closedir(listing);
    return found;
}

bool fileExists(const std::string& path)
{
    struct stat information {};
    return ::stat(path.c_str(), &information) == 0;
}

void removeFile(const std::string& path)
{
    ::unlink(path.c_str());
}

FileLock::FileLock(std::string path) : path_(std::move(path))
{
    descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

FileLock::FileLock(FileLock&& other) noexcept : path_(std::move(other.path_)), descriptor_(other.descriptor_)
{
    // Otherwise the moved-from object's destructor would close the descriptor and let the lock go.
    other.descriptor_ = -1;
}

FileLock::~FileLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool FileLock::held() const
{
    return descriptor_ >= 0;
}

void FileLock::remove()
{
    // Without the lock the file may be another program's, so it is left in place.
    if (descriptor_ < 0)
        return;
    ::unlink(path_.c_str());
    ::close(descriptor_);
    descriptor_ = -1;
}

}  // namespace quorvane::files
