/*
 * Reads the start of a file with POSIX calls, refusing a folder and closing the descriptor on
 * every way out, throws included.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "cli/input.hpp"
#include "cli/posix_system.hpp"

namespace quorvane::cli {

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    // A copy would close the same descriptor twice.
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

}  // namespace

std::string readFileStart(const std::string& path, std::size_t limit)
{
    const std::string failure = "cannot read " + path;
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        failLastCall(failure);
    struct stat information {};
    if (::fstat(file.get(), &information) != 0)
        failLastCall(failure);
    // Opening a folder read-only succeeds here, so it has to be refused before the first read.
    if (S_ISDIR(information.st_mode))
        throw std::runtime_error(failure + ": it is a folder");

    std::string bytes;
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        // Grows by a chunk at a time, so a large limit costs no memory for a small file.
        bytes.resize(had + std::min(kChunk, limit - had));
        const ssize_t count = ::read(file.get(), bytes.data() + had, bytes.size() - had);
        if (count < 0 && errno == EINTR) {
            // Drops the unfilled tail; kept, its zero bytes would count as file content.
            bytes.resize(had);
            continue;
        }
        if (count < 0)
            failLastCall(failure);
        // A short read is not the end; only a count of zero is.
        bytes.resize(had + static_cast<std::size_t>(count));
        if (count == 0)
            break;
    }
    return bytes;
}

}  // namespace quorvane::cli
