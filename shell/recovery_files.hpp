#pragma once
// The recovery files in the program's state folder, each beside a lock file that its program
// holds while it runs, so that a file whose lock is free was left by a program that is gone,
// however it ended.
#include <map>
#include <memory>
#include <string>

#include "shell/background_writer.hpp"
#include "shell/recovery.hpp"

namespace quorvane {

namespace files {
class FileLock;
}

class RecoveryFiles final : public RecoveryStore {
public:
    explicit RecoveryFiles(std::string folder);
    ~RecoveryFiles();
    RecoveryFiles(const RecoveryFiles&) = delete;
    RecoveryFiles& operator=(const RecoveryFiles&) = delete;

    std::vector<Left> left() override;
    void removeLeft(const std::string& name) override;
    void keep(std::string bytes) override;
    // Returns once every write asked for is on disk.
    void finish();

private:
    std::string recoveryPath(std::string_view name) const;
    std::string lockPath(std::string_view name) const;

    std::string folder_;
    std::string ownName_;
    std::unique_ptr<files::FileLock> ownLock_;
    // Left files taken over, by name; shared with the write that removes one.
    std::map<std::string, std::shared_ptr<files::FileLock>> heldLocks_;
    BackgroundWriter writer_;
};

}  // namespace quorvane
