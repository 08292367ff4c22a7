#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "files/read_file.hpp"
#include "files/read_one_version.hpp"

namespace quorvane::files {

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

constexpr std::size_t kChunk = 64 * 1024;

FileRead lastCallFailed()
{
    // The result is built before the caller's Descriptor closes the file, so close() cannot change
    // errno first.
    return {false, {}, std::generic_category().message(errno)};
}

// Longer than the kernel's coarse clock takes for a tick, which file times are stamped with.
constexpr std::chrono::nanoseconds kClockTick = std::chrono::milliseconds(20);

// The first `limit` bytes from the start of the file, `expected` long by its size, into
// `bytes`; false with errno set.
bool readFrom(int descriptor, std::size_t limit, std::size_t expected, std::string& bytes)
{
    // Room for the size the file has and one byte more, which shows it grew: a small file is
    // read in one call, and the buffer is no bigger than the file needs.
    bytes.clear();
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        const std::size_t room = had < expected ? expected - had + 1 : kChunk;
        bytes.resize(had + std::min(room, limit - had));
        const ssize_t count = ::pread(descriptor, bytes.data() + had, bytes.size() - had, static_cast<off_t>(had));
        if (count < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (count < 0)
            return false;
        bytes.resize(had + static_cast<std::size_t>(count));
        // A regular file gives fewer bytes than asked only at its end.
        if (count == 0 || (bytes.size() == expected && had < expected))
            break;
    }
    return true;
}

bool sameVersion(const struct stat& a, const struct stat& b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Whether the file's last change is so recent that a write now could share its time stamp.
bool changedLately(const struct stat& information)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto stamp = [](const timespec& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    const auto changed = std::max(stamp(information.st_mtim), stamp(information.st_ctim));
    return stamp(now) - changed < kClockTick;
}

// A file open for reading, as readOneVersion() takes it.
struct OpenFile {
    int descriptor;
    std::size_t limit;
    struct stat seen;

    bool read(std::string& bytes) { return readFrom(descriptor, limit, static_cast<std::size_t>(seen.st_size), bytes); }

    Looked lookAgain()
    {
        struct stat now {};
        if (::fstat(descriptor, &now) != 0)
            return Looked::Failed;
        const bool same = sameVersion(seen, now);
        seen = now;
        return same ? Looked::Same : Looked::Changed;
    }

    bool changedLately() const { return files::changedLately(seen); }
    void waitTick() const { ::usleep(static_cast<useconds_t>(kClockTick.count() / 1000)); }
    FileRead failed() const { return lastCallFailed(); }
};

}  // namespace

FileRead readFileStart(std::string_view path, std::size_t limit)
{
    // O_NONBLOCK: opening a pipe with no writer, or some devices, would otherwise wait for ever.
    // It changes nothing for a regular file, the only kind read.
    const Descriptor file(::open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return lastCallFailed();
    struct stat before {};
    if (::fstat(file.get(), &before) != 0)
        return lastCallFailed();
    if (S_ISDIR(before.st_mode))
        return {false, {}, kFolderReason};
    if (!S_ISREG(before.st_mode))
        return {false, {}, kNotRegularFileReason};

    OpenFile opened{file.get(), limit, before};
    return readOneVersion(opened);
}

}  // namespace quorvane::files
