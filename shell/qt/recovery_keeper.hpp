#pragma once
// What the Qt program keeps across runs (shell/kept_across_runs.hpp), with Qt's own parts: a
// QTimer for the moment after the last change, the folder of the last save or open in a
// QSettings file, and the recovery file written at once on SIGTERM, SIGHUP or the session's end.
#include <QObject>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <string>

#include "shell/kept_across_runs.hpp"
#include "shell/qt/qt_runtime.hpp"

namespace quorvane::qt {

class RecoveryKeeper final : public QObject {
public:
    // Keeps them in `folder`; the dialogs start in the folder kept there.
    RecoveryKeeper(QtRuntime& program, const std::string& folder);
    ~RecoveryKeeper() override;

    // At start, once the window shows: offers what a program no longer running left.
    void offer();

private:
    void onSignal();

    QtRuntime& program_;
    QSettings settings_;
    QTimer timer_;
    std::unique_ptr<QSocketNotifier> signals_;
    KeptAcrossRuns kept_;
};

}  // namespace quorvane::qt
