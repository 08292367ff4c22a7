#pragma once
// What the Windows program keeps across runs (shell/kept_across_runs.hpp), with its own parts:
// a thread timer for the moment after the last change, and the folder of the last save or open
// in HKCU\Software\Quorvane.
#include <windows.h>

#include <string>

#include "shell/kept_across_runs.hpp"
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
    void stopTimer();

    Win32Runtime& program_;
    UINT_PTR timer_ = 0;
    KeptAcrossRuns kept_;
};

}  // namespace quorvane::win32
