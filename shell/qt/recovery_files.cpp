/*
 * Keeps this program's unsaved work in a folder shared with other running copies, and finds the
 * work that ended copies left there. Each instance picks a random name and holds an flock on its
 * lock file until destruction; a recovery file whose lock can be taken therefore has no running
 * owner. left() takes those locks and retains them, and removeLeft() later gives up one of them
 * together with its files. Writes and removals of recovery files go through writer_, which the
 * destructor finishes before it looks at the disk.
 */
#include "shell/qt/recovery_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "generator/join.hpp"

namespace quorvane::qt {

namespace {

constexpr std::string_view kRecoverySuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";
// Far above any form: the code box holds at most what Open reads, 4 MiB.
constexpr std::size_t kLargestRecovery = 16u << 20;

void makeFolders(const std::string& path)
{
    // Starting at 1 skips the root slash: "/a/b/c" makes "/a", then "/a/b", and the call after the
    // loop makes "/a/b/c". Results are ignored because folders that already exist make mkdir fail.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
}

std::string randomName()
{
    std::random_device device;
    // Two 32-bit values at eight hex digits each, plus the terminating null.
    char name[17];
    std::snprintf(name, sizeof name, "%08x%08x", static_cast<unsigned>(device()), static_cast<unsigned>(device()));
    return name;
}

// The lock of `path`, held; -1 when another program holds it.
int takeLock(const std::string& path, bool wait)
{
    // O_CREAT lets a recovery file without a lock file be claimed too. O_CLOEXEC matters because
    // an flock belongs to the open file description: a descriptor inherited by an executed child
    // would keep the lock held after this program ends.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string stateFolder()
{
    std::string base;
    // A relative path counts as unset, so the result never depends on the working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        base = state;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = join({home, "/.local/state"});
    else
        return {};
    std::string folder = join({base, "/quorvane"});
    makeFolders(folder);
    return folder;
}

RecoveryFiles::RecoveryFiles(std::string folder) : folder_(std::move(folder)), ownName_(randomName())
{
    ownLock_ = takeLock(join({folder_, "/", ownName_, kLockSuffix}), true);
}

RecoveryFiles::~RecoveryFiles()
{
    // Must come before the stat below, or a write still pending could create the recovery file
    // after its lock file was removed.
    writer_.finish();
    // The program ends as it should: its lock file goes, its recovery file only when removed.
    if (ownLock_ >= 0) {
        struct stat info {};
        if (stat(ownPath().c_str(), &info) != 0)
            unlink(join({folder_, "/", ownName_, kLockSuffix}).c_str());
        close(ownLock_);
    }
    for (const auto& [name, fd] : heldLocks_)
        close(fd);
}

std::string RecoveryFiles::ownPath() const
{
    return join({folder_, "/", ownName_, kRecoverySuffix});
}

std::vector<RecoveryStore::Left> RecoveryFiles::left()
{
    struct Found {
        std::string name;
        timespec changed;
    };
    std::vector<Found> found;
    std::vector<std::string> locks;
    if (DIR* folder = opendir(folder_.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string_view file = entry->d_name;
            if (file.ends_with(kLockSuffix))
                locks.emplace_back(file.substr(0, file.size() - kLockSuffix.size()));
            if (!file.ends_with(kRecoverySuffix))
                continue;
            std::string name(file.substr(0, file.size() - kRecoverySuffix.size()));
            if (name == ownName_ || heldLocks_.contains(name))
                continue;
            struct stat info {};
            if (stat(join({folder_, "/", file}).c_str(), &info) == 0 && S_ISREG(info.st_mode))
                found.push_back({std::move(name), info.st_mtim});
        }
        closedir(folder);
    }
    // A window ended by a signal before it had anything to keep leaves its lock alone.
    for (const std::string& name : locks) {
        if (name == ownName_ || heldLocks_.contains(name) ||
            std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.name == name; }))
            continue;
        const std::string path = join({folder_, "/", name, kLockSuffix});
        // Getting the lock without waiting shows that no running program holds it.
        if (const int lock = takeLock(path, false); lock >= 0) {
            unlink(path.c_str());
            close(lock);
        }
    }
    // Newest first; nanoseconds decide between files changed in the same second.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.changed.tv_sec != b.changed.tv_sec ? a.changed.tv_sec > b.changed.tv_sec
                                                    : a.changed.tv_nsec > b.changed.tv_nsec;
    });
    std::vector<Left> left;
    for (Found& file : found) {
        const int lock = takeLock(join({folder_, "/", file.name, kLockSuffix}), false);
        if (lock < 0)
            continue;  // its program runs
        files::FileRead read = files::readFileStart(join({folder_, "/", file.name, kRecoverySuffix}), kLargestRecovery);
        if (!read.ok) {
            close(lock);
            continue;
        }
        // Stays locked so that no other instance offers the same work, and a later left() here
        // skips the name.
        heldLocks_[file.name] = lock;
        left.push_back({std::move(file.name), std::move(read.bytes)});
    }
    return left;
}

void RecoveryFiles::removeLeft(const std::string& name)
{
    const auto held = heldLocks_.find(name);
    if (held == heldLocks_.end())
        return;
    const int lock = held->second;
    heldLocks_.erase(held);
    // The descriptor now belongs to this job, since its entry has left heldLocks_ and the
    // destructor won't close it. The lock is released last, so others can't claim the recovery
    // file before it is gone.
    writer_.hand({}, [folder = folder_, name, lock] {
        unlink(join({folder, "/", name, kRecoverySuffix}).c_str());
        unlink(join({folder, "/", name, kLockSuffix}).c_str());
        close(lock);
    });
}

void RecoveryFiles::keep(std::string bytes)
{
    // Empty bytes mean there is nothing to keep, so the file is removed.
    writer_.hand("own", [path = ownPath(), bytes = std::move(bytes)] {
        if (bytes.empty())
            unlink(path.c_str());
        else
            files::replaceFile(path, bytes);
    });
}

void RecoveryFiles::finish()
{
    writer_.finish();
}

}  // namespace quorvane::qt
