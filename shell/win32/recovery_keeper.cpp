#include "shell/win32/recovery_keeper.hpp"

#include <vector>

#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

namespace {

// A moment without changes: typing goes on undisturbed, and little typed is ever lost.
constexpr UINT kQuietMilliseconds = 1000;
constexpr const wchar_t* kKey = L"Software\\Quorvane";
constexpr const wchar_t* kFolderValue = L"LastFolder";

// The one keeper whose thread timer is running; timers without a window carry no pointer.
RecoveryKeeper* running = nullptr;

std::string keptFolder()
{
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kFolderValue, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kFolderValue, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS)
        return {};
    return toUtf8(value.data());
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(Win32Runtime& program, const std::string& folder) : program_(program), files_(folder)
{
    running = this;
    ProgramState& state = program_.state();
    folderKept_ = keptFolder();
    if (state.folder.empty())
        state.folder = folderKept_;
    program_.watch({.afterChange = [this] { keepSoon(); },
                    // The system may end the process as soon as the message returns.
                    .sessionEnding =
                        [this] {
                            keepNow();
                            files_.finish();
                            return true;
                        },
                    .closing = [this] {
                        if (timer_)
                            KillTimer(nullptr, timer_);
                        timer_ = 0;
                        keepFolder();
                        files_.keep({});
                    }});
}

RecoveryKeeper::~RecoveryKeeper()
{
    if (timer_)
        KillTimer(nullptr, timer_);
    program_.watch({});
    running = nullptr;
}

void RecoveryKeeper::offer()
{
    offerRecovery(program_, program_.state(), files_);
}

void CALLBACK RecoveryKeeper::onTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (running && running->timer_ == id) {
        running->timer_ = 0;
        running->keepNow();
    }
}

void RecoveryKeeper::keepSoon()
{
    keepFolder();
    if (timer_)
        KillTimer(nullptr, timer_);
    timer_ = SetTimer(nullptr, 0, kQuietMilliseconds, onTimer);
}

void RecoveryKeeper::keepNow()
{
    keepRecovery(program_, program_.state(), files_);
}

void RecoveryKeeper::keepFolder()
{
    const std::string& folder = program_.state().folder;
    if (folder.empty() || folder == folderKept_)
        return;
    folderKept_ = folder;
    const std::wstring value = toWide(folder);
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kFolderValue, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace quorvane::win32
