#pragma once
// What the Windows program keeps across runs: the recovery file while the form holds changes
// no file has (written a moment after the last change, and at once when the session ends),
// and the folder of the last save or open, in HKCU\Software\Quorvane.
#include <string>

#include "shell/win32/recovery_files.hpp"
#include "shell/win32/win32_runtime.hpp"

namespace quorvane::win32 {

class RecoveryKeeper {
public:
    RecoveryKeeper(Win32Runtime& program, const std::string& folder);
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // At start, once the window shows: offers what a program no longer running left.
    void offer();

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    void keepSoon();
    void keepNow();
    void keepFolder();

    Win32Runtime& program_;
    RecoveryFiles files_;
    UINT_PTR timer_ = 0;
    std::string folderKept_;
};

}  // namespace quorvane::win32
