#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace quorvane::test {

// A fresh folder under the test temp directory, removed with everything in it at scope end.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // Names directly inside the folder, hidden ones included: a leftover temporary file shows.
    std::set<std::string> entries() const;

private:
    std::filesystem::path path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace quorvane::test
