#pragma once
// What the window keeps across runs, written once for both backends: the recovery file while
// the form holds changes no file has (written a moment after the last change, at once when the
// program is made to end, removed when the window closes), and the folder of the last save or
// open. What stays the backend's: its clock, where it stores the folder, and its signals.
#include <functional>
#include <string>

#include "shell/program.hpp"
#include "shell/recovery_files.hpp"

namespace quorvane {

// The backend's own parts.
struct KeepingBackend {
    // The quiet moment after a change starts again, or stops; at its end the backend calls
    // keepNow().
    std::function<void()> startQuietMoment;
    std::function<void()> stopQuietMoment;
    // The folder of the last save or open as the backend stored it in an earlier run, and
    // stores a new one.
    std::string storedFolder;
    std::function<void(const std::string&)> storeFolder;
};

class KeptAcrossRuns {
public:
    // Keeps the recovery files in `folder`; the file dialogs start in the stored folder when
    // the program names none.
    KeptAcrossRuns(Runtime& runtime, ProgramState& state, const std::string& folder, KeepingBackend backend);

    // For the runtime to call at each change, at the session's end and at the window's close.
    ProgramWatchers watchers();

    // At start, once the window shows: offers what a program no longer running left.
    void offer();
    // Writes the recovery file as the window stands; keepAllNow() returns once it is on disk,
    // for a program about to end.
    void keepNow();
    void keepAllNow();

private:
    void keepFolder();

    Runtime& runtime_;
    ProgramState& state_;
    RecoveryFiles files_;
    KeepingBackend backend_;
};

}  // namespace quorvane
