#pragma once
// The recovery files on Linux: $XDG_STATE_HOME/quorvane/ (~/.local/state/quorvane/), each
// beside a lock file that its program holds (flock) while it runs, so that a file whose lock is
// free was left by a program that is gone, however it ended.
#include <map>
#include <string>

#include "shell/background_writer.hpp"
#include "shell/recovery.hpp"

namespace quorvane::qt {

// The program's folder for what it keeps across runs; made when missing. Empty when there is
// no home to put it in.
std::string stateFolder();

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

    std::string ownPath() const;

private:
    std::string folder_;
    std::string ownName_;
    int ownLock_ = -1;
    std::map<std::string, int> heldLocks_;  // left files taken over, by name
    BackgroundWriter writer_;
};

}  // namespace quorvane::qt
