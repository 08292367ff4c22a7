/*
 * Gives tests a private folder and whole-file reads and writes, with names held as UTF-8 strings
 * throughout. Strings become file system paths through one conversion and return through its
 * inverse, so non-ASCII names survive on Windows. The folder is created in the constructor and
 * removed in the destructor.
 */
#include "scratch_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace quorvane::test {

namespace {

std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace

std::filesystem::path pathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

ScratchFolder::ScratchFolder()
{
    const std::filesystem::path base = pathOf(testing::TempDir());
    std::random_device random;
    // create_directory returns false when the name is already taken, and then another random name
    // is tried, up to 101 times. Other failures, such as a missing parent, throw at once.
    for (int attempt = 0; path_.empty(); ++attempt) {
        const std::filesystem::path candidate = base / ("quorvane-cli-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate))
            path_ = candidate;
        else if (attempt == 100)
            throw std::runtime_error("cannot make a scratch folder in " + testing::TempDir());
    }
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overloads let clean-up failures pass; an exception leaving a destructor would
    // end the test program.
    std::error_code ignored;
    // A file a test made read-only cannot be deleted on Windows until it is writable again.
    for (auto entry = std::filesystem::recursive_directory_iterator(path_, ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored))
        std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::operator/(const std::string& name) const
{
    return utf8Of(path_ / pathOf(name));
}

std::set<std::string> ScratchFolder::entries() const
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.insert(utf8Of(entry.path().filename()));
    return names;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(pathOf(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // Binary mode stops Windows from turning LF into CR LF, which would spoil byte comparisons.
    std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace quorvane::test
