#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/replace_file.hpp"
#include "files/prepared_files.hpp"
#include "files/replace_file_posix.hpp"
#include "files/temporary_name.hpp"

namespace quorvane::files {

namespace {

std::string reasonOf(int error)
{
    return std::generic_category().message(error);
}

// For errno, read at the throw, before any clean-up on the way out can change it.
[[noreturn]] void failLastCall()
{
    throw Failure{reasonOf(errno)};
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

// From `offset` on; false with errno set when a write fails.
bool writeAllAt(int descriptor, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// Into a file just made, from its start.
void writeAll(int descriptor, std::string_view bytes)
{
    if (!writeAllAt(descriptor, bytes, 0))
        failLastCall();
}

std::string readAll(int descriptor)
{
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failLastCall();
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        reset();
        descriptor_ = std::exchange(other.descriptor_, -1);
        return *this;
    }
    ~Descriptor() { reset(); }

    int get() const { return descriptor_; }
    bool open() const { return descriptor_ >= 0; }
    void reset()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }
    // close() reports write-back errors some file systems hold until then, so it is checked.
    void closeChecked()
    {
        const int closed = ::close(std::exchange(descriptor_, -1));
        if (closed != 0)
            failLastCall();
    }

private:
    int descriptor_ = -1;
};

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A file of this process's that has a name in a folder while it is written, for the signal
// handler to remove. The list changes only while the termination signals wait, so the handler
// never sees it half-changed.
struct NamedFile {
    int folder = -1;
    char name[64] = {};
    NamedFile* next = nullptr;
    NamedFile* previous = nullptr;
};

std::atomic<NamedFile*> namedFiles{nullptr};

extern "C" void removeTemporaryFilesAndEnd(int signal)
{
    for (NamedFile* file = namedFiles.load(); file != nullptr; file = file->next)
        ::unlinkat(file->folder, file->name, 0);
    ::raise(signal);  // SA_RESETHAND: the default action ends the program once this returns
}

// On SIGINT, SIGTERM and SIGHUP the named temporary files are removed before the program ends.
// A signal the program was started with ignored (nohup), or handles itself, is left alone.
void removeTemporaryFilesOnTermination()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = removeTemporaryFilesAndEnd;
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
// for the handler, or neither. Held inside a hold, it costs nothing.
class TerminationSignalsHeld {
public:
    TerminationSignalsHeld()
    {
        if (depth_++ > 0)
            return;
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kTerminationSignals)
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;
    ~TerminationSignalsHeld()
    {
        if (--depth_ == 0)
            ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

private:
    static thread_local int depth_;
    sigset_t previous_;
};

thread_local int TerminationSignalsHeld::depth_ = 0;

// Notes `file` for the handler: at the head of the list, which one store makes it, so the
// handler may run at any moment. Taking a file off (forgetNamed) needs the signals held.
void noteNamed(NamedFile& file)
{
    file.previous = nullptr;
    file.next = namedFiles.load();
    if (file.next)
        file.next->previous = &file;
    namedFiles = &file;
}

void forgetNamed(NamedFile& file)
{
    if (file.previous)
        file.previous->next = file.next;
    else if (namedFiles.load() == &file)
        namedFiles = file.next;
    if (file.next)
        file.next->previous = file.previous;
    file.next = file.previous = nullptr;
}

std::atomic<std::uint32_t> cachedProcess{0};

extern "C" void forgetProcess()
{
    cachedProcess = 0;
}

// Asked once per process: a forked child asks again.
std::uint32_t thisProcess()
{
    static const bool watched = ::pthread_atfork(nullptr, nullptr, forgetProcess) == 0;
    static_cast<void>(watched);
    std::uint32_t process = cachedProcess.load();
    if (process == 0)
        cachedProcess = process = static_cast<std::uint32_t>(::getpid());
    return process;
}

// A temporary file whose process has ended is removed; one that another machine or container
// is still writing, where its process number means nothing here, holds a lock on it and stays.
void removeLeftTemporaryFiles(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::optional<std::uint32_t> process = temporaryNameProcess(entry->d_name);
        if (!process || *process == thisProcess() || *process > static_cast<std::uint32_t>(INT32_MAX))
            continue;
        if (::kill(static_cast<pid_t>(*process), 0) == 0 || errno != ESRCH)
            continue;
        const Descriptor left(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat information {};
        if (left.open() && ::fstat(left.get(), &information) == 0 && S_ISREG(information.st_mode) &&
            ::flock(left.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

// The folder a target is in, held open so that every name in it is given relative to it: a
// target whose whole path is near the system's limit stays within it with the temporary name.
class Folder {
public:
    explicit Folder(const std::string& path)
        : descriptor_(::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), path_(path)
    {
        if (!descriptor_.open())
            failLastCall();
        removeLeftTemporaryFiles(descriptor_.get());
    }

    int get() const { return descriptor_.get(); }
    // For messages: empty for the current folder, else ending in a separator.
    const std::string& path() const { return path_; }

    // Whether a new file here gets an access control list from the folder's default one.
    bool givesAccessControlList() const
    {
        if (!givesAccessControlList_)
            givesAccessControlList_ =
                ::getxattr(path_.empty() ? "." : path_.c_str(), "system.posix_acl_default", nullptr, 0) >= 0;
        return *givesAccessControlList_;
    }

    // A file's name in the folder on disk. Best effort: the file's own content is already
    // flushed, and a folder that cannot be opened for reading cannot be flushed either.
    void sync() const
    {
        const Descriptor readable(::openat(descriptor_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (readable.open())
            static_cast<void>(::fsync(readable.get()));
    }

private:
    Descriptor descriptor_;
    std::string path_;
    mutable std::optional<bool> givesAccessControlList_;
};

// What the new file takes over from the one it replaces; nothing for a new file, which gets
// what the system gives any new file (the umask, or the folder's default access control list).
struct Keep {
    bool existing = false;
    mode_t mode = 0;
    uid_t user = 0;
    gid_t group = 0;
    std::string path;  // the old file, for its extended attributes
};

constexpr mode_t kNewFileMode = 0666;
constexpr const char* kAccessControlList = "system.posix_acl_access";

// A list of extended attribute names or one's value; nothing where the file system has none.
template <typename Call>
std::optional<std::string> attributeBytes(Call call)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size <= 0)
            return size == 0 ? std::optional<std::string>(std::string()) : std::nullopt;
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        if (errno != ERANGE)  // ERANGE: it grew between the two calls
            return std::nullopt;
    }
}

// Copies the old file's extended attributes (its access control list is one) onto the new
// file, and drops an access control list the new file got from its folder that the old file did
// not have. What cannot be copied is named, with the reason, in the result; `changed` says
// whether any was set or dropped.
std::string copyExtendedAttributes(const std::string& from, int to, const Folder& folder, bool& changed)
{
    const std::optional<std::string> names =
        attributeBytes([&](char* list, std::size_t size) { return ::llistxattr(from.c_str(), list, size); });
    if (!names)
        return errno == ENOTSUP ? std::string() : std::string(kNotKeptAttributes) + " (" + reasonOf(errno) + ")";
    std::string notKept;
    const auto note = [&](std::string_view name, int error) {
        notKept.append(notKept.empty() ? "" : kNotKeptSeparator).append(kNotKeptAttribute).append(name);
        notKept.append(" (").append(reasonOf(error)).append(")");
    };
    bool hadAccessControlList = false;
    for (std::size_t start = 0; start < names->size();) {
        const std::string name = names->c_str() + start;
        start += name.size() + 1;
        if (name.empty())
            continue;
        hadAccessControlList = hadAccessControlList || name == kAccessControlList;
        const std::optional<std::string> value = attributeBytes(
            [&](char* bytes, std::size_t size) { return ::lgetxattr(from.c_str(), name.c_str(), bytes, size); });
        if (!value) {
            note(name, errno);
            continue;
        }
        // The same value already there (a security label the system gave) needs no copy.
        const std::optional<std::string> present = attributeBytes(
            [&](char* bytes, std::size_t size) { return ::fgetxattr(to, name.c_str(), bytes, size); });
        if (present == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0)
            note(name, errno);
        else
            changed = true;
    }
    if (!hadAccessControlList && folder.givesAccessControlList() && ::fremovexattr(to, kAccessControlList) == 0)
        changed = true;
    return notKept;
}

// The owner first: a change of owner clears the set-user-ID and set-group-ID bits (and some
// extended attributes). Only root may give a file away; a user may still keep a group they
// belong to. Then the extended attributes, then the mode, which open() gave less the umask and
// an access control list set would have changed. Returns what could not be kept.
std::string takeOver(int descriptor, const Keep& keep, const Folder& folder)
{
    struct stat created {};
    const bool known = ::fstat(descriptor, &created) == 0;
    const bool ownerDiffers = !known || created.st_uid != keep.user || created.st_gid != keep.group;
    if (ownerDiffers && ::fchown(descriptor, keep.user, keep.group) != 0 &&
        ::fchown(descriptor, static_cast<uid_t>(-1), keep.group) != 0) {
        // Neither may be given: the new file stays the user's, in the user's group.
    }
    bool attributesChanged = false;
    std::string notKept = copyExtendedAttributes(keep.path, descriptor, folder, attributesChanged);
    if ((ownerDiffers || attributesChanged || (created.st_mode & 07777) != keep.mode) &&
        ::fchmod(descriptor, keep.mode) != 0)
        failLastCall();
    return notKept;
}

// The new content's file. Where the file system allows, it starts without a name (O_TMPFILE)
// and is linked into the folder only when it is written, so that even SIGKILL, which no
// handler sees, leaves nothing behind while it is written. Elsewhere it has a name from the
// start, removed on SIGINT, SIGTERM and SIGHUP, and, after a SIGKILL, by the next replace into
// the folder; it holds a lock while open, so that no one takes it for a file left behind.
// Removed unless put in place, at scope end.
class TemporaryFile {
public:
    // `keptOpen`: the file stays open until it is put in place, rather than closed once written
    // (when its lock would go with the descriptor).
    TemporaryFile(const Folder& folder, const Keep& keep, TemporaryFileStart start, bool keptOpen) : folder_(folder)
    {
        removeTemporaryFilesOnTermination();
        named_.folder = folder.get();
        const mode_t mode = keep.existing ? keep.mode : kNewFileMode;
        if (start == TemporaryFileStart::UnnamedWherePossible) {
            descriptor_ = Descriptor(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (!descriptor_.open() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                failLastCall();
        }
        if (!descriptor_.open()) {
            // The name is noted for the handler before the file is made, so that no signal
            // falls between; one that comes first removes nothing. Noting it puts it at the
            // head of the list in one step, which needs no hold; taking it off again does.
            giveName(temporaryName(thisProcess()));
            for (int attempt = 0;; ++attempt) {
                descriptor_ = Descriptor(::openat(folder.get(), named_.name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
                if (descriptor_.open())
                    break;
                const int error = errno;
                const TerminationSignalsHeld held;
                forgetNamed(named_);
                named_.name[0] = '\0';
                if (error != EEXIST || attempt == 100)
                    fail(error);
                giveName(temporaryName(thisProcess()));
            }
            if (keptOpen)
                static_cast<void>(::flock(descriptor_.get(), LOCK_EX | LOCK_NB));
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        descriptor_.reset();
        if (!named() || placed_)
            return;
        const TerminationSignalsHeld held;
        ::unlinkat(folder_.get(), named_.name, 0);
        forgetNamed(named_);
    }

    const std::string& notKept() const { return notKept_; }

    // The content, on disk, with what the old file carries besides.
    void write(std::string_view bytes, const Keep& keep)
    {
        if (keep.existing)
            notKept_ = takeOver(descriptor_.get(), keep, folder_);
        writeAll(descriptor_.get(), bytes);
        if (::fsync(descriptor_.get()) != 0)
            failLastCall();
    }

    // Named in the folder and closed, to wait for its turn without holding a descriptor.
    void nameAndClose()
    {
        if (!named()) {
            const TerminationSignalsHeld held;
            link();
        }
        descriptor_.closeChecked();
    }

    // Gives the written file the name `destination` in the folder, replacing whatever had it.
    void moveTo(const std::string& destination)
    {
        {
            // Linked and renamed in two calls back to back: the only moment a SIGKILL can
            // leave an unnamed file behind.
            const TerminationSignalsHeld held;
            if (!named())
                link();
            if (::renameat(folder_.get(), named_.name, folder_.get(), destination.c_str()) != 0)
                failLastCall();
            placed_ = true;
            forgetNamed(named_);
        }
        // The new content is in place by then, as fsync() already reported it written.
        if (descriptor_.open())
            descriptor_.closeChecked();
    }

private:
    bool named() const { return named_.name[0] != '\0'; }

    void giveName(const std::string& name)
    {
        std::memcpy(named_.name, name.c_str(), name.size() + 1);
        noteNamed(named_);
    }

    // An unnamed file can only be linked under a new name, not over the destination.
    void link()
    {
        for (int attempt = 0;; ++attempt) {
            const std::string name = temporaryName(thisProcess());
            if (linkDescriptor(name)) {
                giveName(name);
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
        if (::linkat(descriptor_.get(), "", folder_.get(), name.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != ENOENT)
            return false;
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", descriptor_.get());
        return ::linkat(AT_FDCWD, self, folder_.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }

    const Folder& folder_;
    Descriptor descriptor_;
    NamedFile named_;  // its name empty while the file has none
    bool placed_ = false;
    std::string notKept_;
};

// A file with more than one name, rewritten in place so that all of them show the new
// content: its old bytes are first copied beside it and flushed, then it is written, then the
// copy goes. A failed write puts the old bytes back. A crash while it is written leaves the
// copy: ".quorvane-backup-" and the numbers of a temporary name, never removed by a replace.
class RewriteInPlace {
public:
    RewriteInPlace(const Folder& folder, std::string name) : folder_(folder), name_(std::move(name))
    {
        removeTemporaryFilesOnTermination();
        named_.folder = folder.get();
        {
            const Descriptor target(::openat(folder.get(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            if (!target.open())
                failLastCall();
            old_ = readAll(target.get());
        }
        const TerminationSignalsHeld held;
        for (int attempt = 0; !backup_.open(); ++attempt) {
            const std::string name = std::string(kTemporaryStart) + "backup-" +
                                     temporaryName(thisProcess()).substr(kTemporaryStart.size());
            backup_ = Descriptor(::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (!backup_.open() && (errno != EEXIST || attempt == 100))
                failLastCall();
            if (backup_.open()) {
                std::memcpy(named_.name, name.c_str(), name.size() + 1);
                noteNamed(named_);  // until the target is touched, a signal may remove it
            }
        }
    }
    RewriteInPlace(const RewriteInPlace&) = delete;
    RewriteInPlace& operator=(const RewriteInPlace&) = delete;
    ~RewriteInPlace()
    {
        const TerminationSignalsHeld held;
        if (!keepBackup_)
            removeBackup();
    }

    // The copy of the old bytes, on disk.
    void keepOldBeside()
    {
        writeAll(backup_.get(), old_);
        if (::fsync(backup_.get()) != 0)
            failLastCall();
        backup_.closeChecked();
        folder_.sync();
    }

    // The termination signals wait while the target is written: it ends whole, old or new.
    void write(std::string_view bytes)
    {
        const TerminationSignalsHeld held;
        forgetNamed(named_);
        const Descriptor target(::openat(folder_.get(), name_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!target.open())
            failLastCall();
        if (writeWhole(target.get(), bytes)) {
            removeBackup();
            return;
        }
        const int error = errno;
        if (!writeWhole(target.get(), old_)) {
            keepBackup_ = true;
            throw Failure{reasonOf(error) + "; its old content is in " + folder_.path() + named_.name};
        }
        removeBackup();
        fail(error);
    }

private:
    // While the termination signals are held.
    void removeBackup()
    {
        if (named_.name[0] != '\0')
            ::unlinkat(folder_.get(), named_.name, 0);
        forgetNamed(named_);
        named_.name[0] = '\0';
    }

    static bool writeWhole(int descriptor, std::string_view bytes)
    {
        return writeAllAt(descriptor, bytes, 0) && ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
               ::fsync(descriptor) == 0;
    }

    const Folder& folder_;
    std::string name_;
    std::string old_;
    Descriptor backup_;
    NamedFile named_;
    bool keepBackup_ = false;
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
// `user` is the effective user.
void refuseUnlessWritable(const std::string& path, const struct stat& existing, uid_t user)
{
    // The owner's own permission bits decide for the owner, whatever the access control list
    // says; a read-only mount refuses the temporary file in the same words.
    if (existing.st_uid == user && (existing.st_mode & S_IWUSR))
        return;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        failLastCall();
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        fail(EACCES);
}

using Folders = std::map<std::string, std::unique_ptr<Folder>>;

// The folder part of `path`, up to and including its last separator; empty for a name in the
// current folder.
std::string folderPartOf(const std::string& path)
{
    const std::size_t separator = path.rfind('/');
    return path.substr(0, separator == std::string::npos ? 0 : separator + 1);
}

Folder& folderFor(Folders& folders, const std::string& path)
{
    std::unique_ptr<Folder>& folder = folders[path];
    if (!folder)
        folder = std::make_unique<Folder>(path);
    return *folder;
}

// As followLinks(), looking the name up in its folder, which the replace opens anyway, rather
// than walking the whole path once more; a symbolic link takes the long way.
Destination locate(Folders& folders, std::string path)
{
    const std::string folderPath = folderPartOf(path);
    if (folderPath.size() < path.size()) {
        const Folder& folder = folderFor(folders, folderPath);
        struct stat info {};
        if (::fstatat(folder.get(), path.c_str() + folderPath.size(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                failLastCall();
            return {std::move(path)};
        }
        if (!S_ISLNK(info.st_mode))
            return {std::move(path), true, info};
    }
    return followLinks(std::move(path));
}

// One target on its way: its new content written and flushed beside it (or, for a file with
// more than one name, its old content copied beside it), waiting to be put in place.
class Prepared {
public:
    Prepared(Folders& folders, std::string_view path, std::string_view bytes, TemporaryFileStart start, bool keptOpen,
             uid_t user, const std::optional<FileIdentity>& source)
    {
        const Destination found = locate(folders, std::string(path));
        const std::string& destination = found.path;
        Keep keep;
        if (found.exists) {
            const struct stat& existing = found.info;
            if (source && *source == FileIdentity{static_cast<std::uint64_t>(existing.st_dev),
                                                  static_cast<std::uint64_t>(existing.st_ino)})
                throw Failure{std::string(kSourceFileReason)};
            // Renaming over a directory fails anyway; over a device or a pipe (as root) it would
            // replace the device node instead of writing to it.
            if (S_ISDIR(existing.st_mode))
                throw Failure{kFolderReason};
            if (!S_ISREG(existing.st_mode))
                throw Failure{kNotRegularFileReason};
            refuseUnlessWritable(destination, existing, user);
            keep = {.existing = true,
                    .mode = static_cast<mode_t>(existing.st_mode & 07777),
                    .user = existing.st_uid,
                    .group = existing.st_gid,
                    .path = destination};
        }
        if (destination.empty() || destination.ends_with('/'))
            throw Failure{kEndsInSeparatorReason};
        const std::string folderPath = folderPartOf(destination);
        name_ = destination.substr(folderPath.size());
        Folder& folder = folderFor(folders, folderPath);
        if (found.exists && found.info.st_nlink > 1) {
            inPlace_ = std::make_unique<RewriteInPlace>(folder, name_);
            inPlace_->keepOldBeside();
            inPlaceBytes_ = bytes;
        } else {
            temporary_ = std::make_unique<TemporaryFile>(folder, keep, start, keptOpen);
            temporary_->write(bytes, keep);
        }
    }

    std::string notKept() const { return temporary_ ? temporary_->notKept() : std::string(); }

    void nameAndClose()
    {
        if (temporary_)
            temporary_->nameAndClose();
    }

    void place()
    {
        if (temporary_)
            temporary_->moveTo(name_);
        else
            inPlace_->write(inPlaceBytes_);
    }

private:
    std::string name_;
    std::string inPlaceBytes_;  // the caller's are gone by the time it is written
    std::unique_ptr<TemporaryFile> temporary_;
    std::unique_ptr<RewriteInPlace> inPlace_;
};

// The set as FileSetReplace describes it; replaceFile() is a set of one whose file waits with
// its descriptor open, as an unnamed file. Many waiting so would use up the process's
// descriptors: they are named and closed.
class SetOfFiles {
public:
    SetOfFiles(TemporaryFileStart start, bool manyFiles, std::optional<FileIdentity> source = std::nullopt)
        : start_(start), manyFiles_(manyFiles), source_(source)
    {
        ignoreFileSizeSignal();
    }

    FileReplaced add(std::string_view path, std::string_view bytes)
    {
        std::string notKept;
        const auto written = [this, &notKept](Prepared& file) {
            if (manyFiles_)
                file.nameAndClose();
            notKept = file.notKept();
        };
        FileReplaced added = files_.add(written, folders_, path, bytes, start_, !manyFiles_, user_, source_);
        if (added.ok && !notKept.empty()) {
            notKept_.emplace_back(files_.size() - 1, notKept);
            added.notKept = std::move(notKept);
        }
        return added;
    }

    FilesReplaced putInPlace()
    {
        FilesReplaced result = files_.putInPlace();
        if (result.ok)
            result.notKept = std::move(notKept_);
        return result;
    }

private:
    TemporaryFileStart start_;
    bool manyFiles_;
    std::optional<FileIdentity> source_;
    uid_t user_ = ::geteuid();
    // Declared before the files in them, so that they outlive them.
    Folders folders_;
    // The termination signals wait until every file is in place: the set ends whole.
    PreparedFiles<Prepared, TerminationSignalsHeld> files_;
    std::vector<std::pair<std::size_t, std::string>> notKept_;
};

}  // namespace

struct FileSetReplace::State : SetOfFiles {
    explicit State(std::optional<FileIdentity> source) : SetOfFiles(TemporaryFileStart::Named, true, source) {}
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

FileReplaced replaceFile(std::string_view path, std::string_view bytes, TemporaryFileStart start)
{
    SetOfFiles one(start, false);
    if (FileReplaced added = one.add(path, bytes); !added.ok)
        return added;
    FilesReplaced placed = one.putInPlace();
    return {placed.ok, std::move(placed.failure),
            placed.notKept.empty() ? std::string() : std::move(placed.notKept.front().second)};
}

FileReplaced replaceFile(std::string_view path, std::string_view bytes)
{
    return replaceFile(path, bytes, TemporaryFileStart::UnnamedWherePossible);
}

}  // namespace quorvane::files
