#pragma once
// The recovery files on Windows: %LOCALAPPDATA%\Quorvane\, each beside a hidden lock file that
// its program holds open, unshared and deleted on close, while it runs: the system closes it
// however the program ends, so a lock that opens was left by a program that is gone.
#include <windows.h>

#include <map>
#include <string>

#include "shell/background_writer.hpp"
#include "shell/recovery.hpp"

namespace quorvane::win32 {

// The program's folder for what it keeps across runs, UTF-8; made when missing. Empty when
// the system names no local application data folder.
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

private:
    std::string folder_;
    std::string ownName_;
    HANDLE ownLock_ = INVALID_HANDLE_VALUE;
    std::map<std::string, HANDLE> heldLocks_;  // left files taken over, by name
    BackgroundWriter writer_;
};

}  // namespace quorvane::win32
