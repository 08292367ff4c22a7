/*
 * Connects the program's changes to its recovery file through one quiet-time timer and remembers
 * the last folder in the registry. The watchers handed to the runtime report changes to kept_,
 * which asks through its callbacks for the timer to be started or stopped; when the timer fires,
 * onTimer has kept_ write at once. The timer callback carries no pointer, so it reaches the keeper
 * through `running`, which allows one keeper at a time.
 */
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

std::string storedFolder()
{
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kFolderValue, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    // The size is in bytes: "C:\" with its terminator takes 8, so 4 characters, plus one spare.
    std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kFolderValue, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS)
        return {};
    return toUtf8(value.data());
}

void storeFolder(const std::string& folder)
{
    const std::wstring value = toWide(folder);
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kFolderValue, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(Win32Runtime& program, const std::string& folder)
    : program_(program),
      kept_(program, program.state(), folder,
            {.startQuietMoment =
                 [this] {
                     stopTimer();
                     timer_ = SetTimer(nullptr, 0, kQuietMilliseconds, onTimer);
                 },
             .stopQuietMoment = [this] { stopTimer(); },
             .storedFolder = storedFolder(),
             .storeFolder = storeFolder})
{
    running = this;
    program_.watch(kept_.watchers());
}

RecoveryKeeper::~RecoveryKeeper()
{
    // The timer and the watchers both lead into kept_, so they go before it is destroyed.
    stopTimer();
    program_.watch({});
    running = nullptr;
}

void RecoveryKeeper::offer()
{
    kept_.offer();
}

void CALLBACK RecoveryKeeper::onTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // A thread timer repeats until killed. A WM_TIMER queued before stopTimer can still arrive;
    // its id then no longer matches timer_ and nothing is kept.
    KillTimer(nullptr, id);
    if (running && running->timer_ == id) {
        running->timer_ = 0;
        running->kept_.keepNow();
    }
}

void RecoveryKeeper::stopTimer()
{
    if (timer_)
        KillTimer(nullptr, timer_);
    timer_ = 0;
}

}  // namespace quorvane::win32
