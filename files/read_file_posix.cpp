#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "files/read_file.hpp"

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
    return {false, {}, std::generic_category().message(errno)};
}

}  // namespace

FileRead readFileStart(std::string_view path, std::size_t limit)
{
    // O_NONBLOCK: opening a pipe with no writer, or some devices, would otherwise wait for ever.
    // It changes nothing for a regular file, the only kind read.
    const Descriptor file(::open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return lastCallFailed();
    struct stat information {};
    if (::fstat(file.get(), &information) != 0)
        return lastCallFailed();
    if (S_ISDIR(information.st_mode))
        return {false, {}, kFolderReason};
    if (!S_ISREG(information.st_mode))
        return {false, {}, kNotRegularFileReason};

    // Room for the size the file has and one byte more, which shows it grew: a small file is
    // read in one call, and the buffer is no bigger than the file needs.
    const auto size = static_cast<std::size_t>(information.st_size);
    std::string bytes;
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        const std::size_t room = had < size ? size - had + 1 : kChunk;
        bytes.resize(had + std::min(room, limit - had));
        const ssize_t count = ::read(file.get(), bytes.data() + had, bytes.size() - had);
        if (count < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (count < 0)
            return lastCallFailed();
        bytes.resize(had + static_cast<std::size_t>(count));
        // A regular file gives fewer bytes than asked only at its end.
        if (count == 0 || (bytes.size() == size && had < size))
            break;
    }
    return {true, std::move(bytes), {}};
}

}  // namespace quorvane::files
