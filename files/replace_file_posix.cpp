#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "files/replace_file.hpp"
#include "files/replace_file_posix.hpp"

namespace quorvane::files {

namespace {

// Why the replace stopped; thrown inside this file only, caught where it began.
struct Failure {
    std::string reason;
};

// For errno, read at the throw, before any clean-up on the way out can change it.
[[noreturn]] void failLastCall()
{
    throw Failure{std::generic_category().message(errno)};
}

[[noreturn]] void fail(int error)
{
    errno = error;
    failLastCall();
}

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default action ends the
// program before it can say why or remove its temporary file. Ignored, the write fails with
// EFBIG like any other failed write. Checked on every replace, not once: a handler the
// program sets itself stays.
void ignoreFileSizeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO))
        ::signal(SIGXFSZ, SIG_IGN);
}

void writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failLastCall();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file's name while it has one in a folder, for the signal handler to remove.
std::atomic<const char*> temporaryName{nullptr};

extern "C" void removeTemporaryFileAndEnd(int signal)
{
    if (const char* name = temporaryName.load())
        ::unlink(name);
    ::raise(signal);  // SA_RESETHAND: the default action ends the program once this returns
}

// On SIGINT, SIGTERM and SIGHUP a named temporary file is removed before the program ends.
// A signal the program was started with ignored (nohup), or handles itself, is left alone.
void removeTemporaryFileOnTermination()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = removeTemporaryFileAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (const int signal : kTerminationSignals) {
            struct sigaction previous {};
            if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL &&
                !(previous.sa_flags & SA_SIGINFO))
                ::sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    static_cast<void>(installed);
}

// While it lives, the termination signals wait: a file gets its name and the name is noted
// for the handler, or neither.
class TerminationSignalsHeld {
public:
    TerminationSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kTerminationSignals)
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;
    ~TerminationSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

// ".quorvane-" and 8 random hex digits: the same length whatever the target's name, so any
// name the folder takes can be replaced.
// `folder` is empty for the current folder or ends in a separator.
std::string temporaryNameIn(std::string_view folder)
{
    static std::random_device random;
    constexpr std::string_view kStart = ".quorvane-";
    constexpr char kDigits[] = "0123456789abcdef";
    std::string name;
    name.reserve(folder.size() + kStart.size() + 8);
    name.append(folder).append(kStart);
    const auto bits = static_cast<std::uint32_t>(random());
    for (int shift = 28; shift >= 0; shift -= 4)
        name += kDigits[(bits >> shift) & 0xF];
    return name;
}

// What the new file takes over from the one it replaces; nothing for a new file, which gets
// what the system gives any new file (the umask, or the folder's default access control list).
struct Keep {
    bool existing = false;
    mode_t mode = 0;
    uid_t user = 0;
    gid_t group = 0;
};

constexpr mode_t kNewFileMode = 0666;

// The new content's file. Where the file system allows, it starts without a name (O_TMPFILE)
// and is linked into the folder only just before the rename, so that even SIGKILL, which no
// handler sees, leaves nothing behind while it is written. Elsewhere it has a name from the
// start, removed on SIGINT, SIGTERM and SIGHUP. Closed, and removed unless renamed, at scope end.
class TemporaryFile {
public:
    // `folder` as temporaryNameIn() takes it.
    TemporaryFile(std::string_view folder, const Keep& keep, TemporaryFileStart start) : folder_(folder)
    {
        removeTemporaryFileOnTermination();
        const mode_t mode = keep.existing ? keep.mode : kNewFileMode;
        if (start == TemporaryFileStart::UnnamedWherePossible) {
            descriptor_ = ::open(folder_.empty() ? "." : folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (descriptor_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                failLastCall();
        }
        if (descriptor_ < 0) {
            const TerminationSignalsHeld held;
            for (int attempt = 0; descriptor_ < 0; ++attempt) {
                name_ = temporaryNameIn(folder_);
                descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                if (descriptor_ < 0 && (errno != EEXIST || attempt == 100)) {
                    name_.clear();
                    failLastCall();
                }
            }
            temporaryName = name_.c_str();
        }
        if (keep.existing)
            takeOver(keep);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!name_.empty() && !renamed_)
            ::unlink(name_.c_str());
        temporaryName = nullptr;
    }

    int descriptor() const { return descriptor_; }

    // Gives the written file the name `destination`, replacing whatever had it.
    void moveTo(const std::string& destination)
    {
        {
            // Linked and renamed in two calls back to back: the only moment a SIGKILL can
            // leave a file behind.
            const TerminationSignalsHeld held;
            if (name_.empty())
                link();
            if (::rename(name_.c_str(), destination.c_str()) != 0)
                failLastCall();
            renamed_ = true;
            temporaryName = nullptr;
        }
        // close() reports write-back errors some file systems hold until then, so it is checked;
        // the new content is in place by then, as fsync() already reported it written.
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        if (closed != 0)
            failLastCall();
    }

private:
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits. Only
    // root may give a file away; a user may still keep a group they belong to. Then the mode,
    // which open() gave less the umask. Each only where the new file differs, as it mostly
    // does not when users replace their own files.
    void takeOver(const Keep& keep)
    {
        struct stat created {};
        const bool known = ::fstat(descriptor_, &created) == 0;
        const bool ownerDiffers = !known || created.st_uid != keep.user || created.st_gid != keep.group;
        if (ownerDiffers && ::fchown(descriptor_, keep.user, keep.group) != 0)
            static_cast<void>(::fchown(descriptor_, static_cast<uid_t>(-1), keep.group));
        if ((ownerDiffers || (created.st_mode & 07777) != keep.mode) && ::fchmod(descriptor_, keep.mode) != 0)
            failLastCall();
    }

    // An unnamed file can only be linked under a new name, not over the destination.
    void link()
    {
        for (int attempt = 0;; ++attempt) {
            std::string name = temporaryNameIn(folder_);
            if (linkDescriptor(name)) {
                name_ = std::move(name);
                temporaryName = name_.c_str();
                return;
            }
            if (errno != EEXIST || attempt == 100)
                failLastCall();
        }
    }

    // The descriptor itself (AT_EMPTY_PATH) is the direct way; older kernels allow it only to a
    // process that may search any folder (CAP_DAC_READ_SEARCH), newer ones also to the process
    // that opened the file. /proc/self/fd/N works for everyone where /proc is mounted. Either
    // fails with ENOENT where it is not allowed or not there.
    bool linkDescriptor(const std::string& name)
    {
        if (::linkat(descriptor_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != ENOENT)
            return false;
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", descriptor_);
        return ::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }

    std::string folder_;
    std::string name_;  // empty while the file has none
    int descriptor_ = -1;
    bool renamed_ = false;
};

// The file a path names once each symbolic link is followed, whether that file exists or not:
// through a dangling link it is the name the link points to, as an editor would write it.
struct Destination {
    std::string path;
    bool exists = false;
    struct stat info {};  // when it exists
};

Destination followLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {  // the kernel's own limit before ELOOP
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return {std::move(path)};
            failLastCall();
        }
        if (!S_ISLNK(info.st_mode))
            return {std::move(path), true, info};
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            failLastCall();
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path link(path);
        path = target.starts_with('/') ? target : (link.parent_path() / target).string();
    }
    fail(ELOOP);
}

// Whether the user may change the file, as the system decides (its permission bits, access
// control lists, a read-only mount). The system lets root write anything, but a file nobody
// may write is one its owner made read-only on purpose: root is refused it too, as editors do.
void refuseUnlessWritable(const std::string& path, const struct stat& existing)
{
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        failLastCall();
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        fail(EACCES);
}

void replace(const std::string& path, std::string_view bytes, TemporaryFileStart start)
{
    ignoreFileSizeSignal();
    const Destination found = followLinks(path);
    const std::string& destination = found.path;
    Keep keep;
    if (found.exists) {
        const struct stat& existing = found.info;
        // Renaming over a directory fails anyway; over a device or a pipe (as root) it would
        // replace the device node instead of writing to it.
        if (S_ISDIR(existing.st_mode))
            throw Failure{kFolderReason};
        if (!S_ISREG(existing.st_mode))
            throw Failure{kNotRegularFileReason};
        refuseUnlessWritable(destination, existing);
        keep = {.existing = true,
                .mode = static_cast<mode_t>(existing.st_mode & 07777),
                .user = existing.st_uid,
                .group = existing.st_gid};
    }

    if (destination.empty() || destination.ends_with('/'))
        throw Failure{kEndsInSeparatorReason};
    const std::size_t separator = destination.rfind('/');
    TemporaryFile temporary(std::string_view(destination).substr(0, separator == std::string::npos ? 0 : separator + 1),
                            keep, start);
    writeAll(temporary.descriptor(), bytes);
    if (::fsync(temporary.descriptor()) != 0)
        failLastCall();
    temporary.moveTo(destination);
}

}  // namespace

FileReplaced replaceFile(std::string_view path, std::string_view bytes, TemporaryFileStart start)
{
    try {
        replace(std::string(path), bytes, start);
    } catch (const Failure& failure) {
        return {false, failure.reason};
    }
    return {true, {}};
}

FileReplaced replaceFile(std::string_view path, std::string_view bytes)
{
    return replaceFile(path, bytes, TemporaryFileStart::UnnamedWherePossible);
}

}  // namespace quorvane::files
