/*
 * Looks at recovery files through their bytes alone: the wait reads the whole folder again on each
 * try until the count fits, and the name check searches one file's bytes for an exact record.
 */
#include "tests/support/recovery_folder.hpp"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace quorvane::test {

namespace fs = std::filesystem;

std::vector<std::string> recoveryFiles(const fs::path& folder)
{
    std::vector<std::string> contents;
    std::error_code failed;
    // With the error code, a folder that cannot be opened yet gives no entries instead of
    // throwing, so the wait can begin before it exists.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed))
        if (entry.path().extension() == ".recovery") {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            contents.push_back(bytes.str());
        }
    return contents;
}

bool awaitRecoveryFiles(const fs::path& folder, std::size_t count)
{
    using namespace std::chrono_literals;
    // 400 tries 50 ms apart, about 20 seconds.
    for (int i = 0; i < 400; ++i) {
        if (recoveryFiles(folder).size() == count)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

bool holdsName(const std::string& recovery, const std::string& name)
{
    // The length counts bytes: 孟星魂 in UTF-8 is 9.
    return recovery.find("unit 编辑框36\t" + std::to_string(name.size()) + "\n" + name + "\n") != std::string::npos;
}

}  // namespace quorvane::test
