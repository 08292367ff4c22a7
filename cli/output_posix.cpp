#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "cli/output.hpp"
#include "cli/posix_system.hpp"

namespace quorvane::cli {

namespace {

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default action ends the
// program before it can say why or remove its temporary file. Ignored, the write fails with
// EFBIG like any other failed write.
void ignoreFileSizeSignal()
{
    static const bool ignored = ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    static_cast<void>(ignored);
}

void writeAll(int descriptor, std::string_view bytes, const std::string& what)
{
    ignoreFileSizeSignal();
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failLastCall(what);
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
// A signal the program was started with ignored (nohup) stays ignored.
void removeTemporaryFileOnTermination()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = removeTemporaryFileAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (const int signal : kTerminationSignals) {
            struct sigaction previous {};
            if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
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
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;
    ~TerminationSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

// ".quorvane-" and 8 random hex digits: the same length whatever the target's name, so any
// name the folder takes can be replaced.
std::string temporaryNameIn(const std::filesystem::path& folder)
{
    static std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    return (folder / (std::string(".quorvane-") + suffix)).string();
}

// The new content's file. Where the file system allows, it starts without a name (O_TMPFILE)
// and is linked into the folder only just before the rename, so that even SIGKILL, which no
// handler sees, leaves nothing behind while it is written. Elsewhere it has a name from the
// start, removed on SIGINT, SIGTERM and SIGHUP. Closed, and removed unless renamed, at scope end.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& folder, mode_t mode, const std::string& failure) : folder_(folder)
    {
        removeTemporaryFileOnTermination();
        descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (descriptor_ < 0) {
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                failLastCall(failure);
            const TerminationSignalsHeld held;
            for (int attempt = 0; descriptor_ < 0; ++attempt) {
                name_ = temporaryNameIn(folder);
                descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                if (descriptor_ < 0 && (errno != EEXIST || attempt == 100)) {
                    name_.clear();
                    failLastCall(failure);
                }
            }
            temporaryName = name_.c_str();
        }
        if (::fchmod(descriptor_, mode) != 0)
            failLastCall(failure);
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
    void moveTo(const std::string& destination, const std::string& failure)
    {
        {
            // Linked and renamed in two calls back to back: the only moment a SIGKILL can
            // leave a file behind.
            const TerminationSignalsHeld held;
            if (name_.empty())
                link(failure);
            if (::rename(name_.c_str(), destination.c_str()) != 0)
                failLastCall(failure);
            renamed_ = true;
            temporaryName = nullptr;
        }
        // close() reports write-back errors some file systems hold until then, so it is checked;
        // the new content is in place by then, as fsync() already reported it written.
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        if (closed != 0)
            failLastCall(failure);
    }

private:
    // An anonymous file can only be linked under a new name, not over the destination.
    void link(const std::string& failure)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        for (int attempt = 0;; ++attempt) {
            std::string name = temporaryNameIn(folder_);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                (errno == ENOENT && ::linkat(descriptor_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
                name_ = std::move(name);
                temporaryName = name_.c_str();
                return;
            }
            if (errno != EEXIST || attempt == 100)
                failLastCall(failure);
        }
    }

    std::filesystem::path folder_;
    std::string name_;  // empty while the file has none
    int descriptor_ = -1;
    bool renamed_ = false;
};

// The file `path` names once each symbolic link is followed, whether that file exists or not:
// through a dangling link it is the name the link points to, as an editor would write it.
std::string followLinks(std::string path, const std::string& failure)
{
    for (int hop = 0; hop < 40; ++hop) {  // the kernel's own limit before ELOOP
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return path;
            failLastCall(failure);
        }
        if (!S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            failLastCall(failure);
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path link(path);
        path = target.starts_with('/') ? target : (link.parent_path() / target).string();
    }
    errno = ELOOP;
    failLastCall(failure);
}

mode_t modeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string failure = "cannot write " + path;

    const std::string destination = followLinks(path, failure);
    mode_t mode = 0;
    struct stat existing {};
    if (::stat(destination.c_str(), &existing) == 0) {
        // Renaming over a directory fails anyway; over a device or a pipe (as root) it would
        // replace the device node instead of writing to it.
        if (S_ISDIR(existing.st_mode))
            throw std::runtime_error(failure + ": it is a folder");
        if (!S_ISREG(existing.st_mode))
            throw std::runtime_error(failure + ": it is not a regular file");
        mode = existing.st_mode & 07777;
    } else if (errno != ENOENT) {
        failLastCall(failure);
    } else {
        mode = modeForNewFile();
    }

    const std::filesystem::path target(destination);
    if (!target.has_filename())
        throw std::runtime_error(failure + ": the name ends in a folder separator");
    TemporaryFile temporary(target.has_parent_path() ? target.parent_path() : ".", mode, failure);
    writeAll(temporary.descriptor(), bytes, failure);
    if (::fsync(temporary.descriptor()) != 0)
        failLastCall(failure);
    temporary.moveTo(destination, failure);
}

void writeToStandardOutput(std::string_view bytes)
{
    writeAll(STDOUT_FILENO, bytes, "cannot write to standard output");
}

void writeTextToStandardOutput(std::string_view utf8)
{
    writeToStandardOutput(utf8);
}

void writeTextToStandardError(std::string_view utf8)
{
    while (!utf8.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, utf8.data(), utf8.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;  // nowhere left to say it
        utf8.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace quorvane::cli
