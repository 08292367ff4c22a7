#include "cli/output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "generator/gbk.hpp"
#include "generator/join.hpp"

namespace quorvane::cli {

namespace {

constexpr std::array<std::pair<std::string_view, Encoding>, 2> kEncodings{{
    {"gbk", Encoding::Gbk},
    {"utf-8", Encoding::Utf8},
}};

// Reads errno at the throw, before any clean-up on the way out can change it.
[[noreturn]] void failLastCall(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

void writeAll(int descriptor, std::string_view bytes, const std::string& what)
{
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

// A fresh file beside the destination; closed and removed again unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern)
        : path_(std::move(pattern)), descriptor_(::mkostemp(path_.data(), O_CLOEXEC))
    {
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (descriptor_ != kNeverOpened && !renamed_)
            ::unlink(path_.c_str());
    }

    bool opened() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

    // close() reports write-back errors some file systems hold until then, so it is checked.
    bool close()
    {
        const int result = ::close(descriptor_);
        descriptor_ = kClosed;
        return result == 0;
    }

    bool renameTo(const std::string& destination)
    {
        renamed_ = ::rename(path_.c_str(), destination.c_str()) == 0;
        return renamed_;
    }

private:
    static constexpr int kNeverOpened = -1;
    static constexpr int kClosed = -2;

    std::string path_;
    int descriptor_;
    bool renamed_ = false;
};

mode_t modeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void setupOutputOptions(CLI::App& app, OutputOptions& options)
{
    app.add_option_function<std::string>(
           "--encoding",
           [&options](const std::string& name) {
               for (const auto& [encodingName, encoding] : kEncodings)
                   if (name == encodingName) {
                       options.encoding = encoding;
                       return;
                   }
               throw CLI::ValidationError("--encoding", join({"'", name, "' is not one of gbk, utf-8"}));
           },
           "Encoding of the output: gbk, which the game reads (default), or utf-8")
        ->type_name("ENCODING");

    const CLI::Validator fileName(
        [](const std::string& name) { return name.empty() ? std::string("needs a file name") : std::string(); },
        "");
    app.add_option("-o,--output", options.file,
                   "Write to FILE (replaced as a whole, never left half-written) instead of standard output")
        ->type_name("FILE")
        ->check(fileName);
}

std::string encodeText(std::string_view utf8, Encoding encoding, std::string_view field)
{
    if (encoding == Encoding::Gbk)
        return toGbk(utf8, field);
    return std::string(utf8);
}

void writeOutput(std::string_view bytes, const OutputOptions& options)
{
    if (options.file.empty())
        writeToStandardOutput(bytes);
    else
        writeFileAtomically(options.file, bytes);
}

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string failure = "cannot write " + path;

    std::string destination = path;
    mode_t mode = 0;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        // Renaming over a directory fails anyway; over a device or a pipe (as root) it would
        // replace the device node instead of writing to it.
        if (S_ISDIR(existing.st_mode))
            throw std::runtime_error(failure + ": it is a folder");
        if (!S_ISREG(existing.st_mode))
            throw std::runtime_error(failure + ": it is not a regular file");
        // Through a symbolic link, replace the file it points to and leave the link a link.
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        if (!real)
            failLastCall(failure);
        destination = real.get();
        mode = existing.st_mode & 07777;
    } else if (errno != ENOENT) {
        failLastCall(failure);
    } else {
        mode = modeForNewFile();
    }

    const std::filesystem::path target(destination);
    if (!target.has_filename())
        throw std::runtime_error(failure + ": the name ends in a folder separator");
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    TemporaryFile temporary((folder / ("." + target.filename().string() + ".XXXXXX")).string());
    if (!temporary.opened())
        failLastCall(failure);
    if (::fchmod(temporary.descriptor(), mode) != 0)
        failLastCall(failure);
    writeAll(temporary.descriptor(), bytes, failure);
    if (::fsync(temporary.descriptor()) != 0)
        failLastCall(failure);
    if (!temporary.close())
        failLastCall(failure);
    if (!temporary.renameTo(destination))
        failLastCall(failure);
}

void writeToStandardOutput(std::string_view bytes)
{
    writeAll(STDOUT_FILENO, bytes, "cannot write to standard output");
}

}  // namespace quorvane::cli
