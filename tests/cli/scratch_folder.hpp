#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace quorvane::test {

// A fresh folder under the test temp directory, removed with everything in it at scope end.
// Names and paths are UTF-8, as the program takes them.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const;

    // Names directly inside the folder, hidden ones included: a leftover temporary file shows.
    std::set<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// A UTF-8 path as the file system's own (std::filesystem reads a plain string in the ANSI
// code page on Windows).
std::filesystem::path pathOf(const std::string& utf8);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace quorvane::test
