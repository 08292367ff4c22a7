#pragma once
// What the Qt program keeps across runs: the recovery file while the form holds changes no file
// has (written a moment after the last change, and at once on SIGTERM, SIGHUP or the session's
// end), and the folder of the last save or open.
#include <QObject>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <string>

#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/recovery_files.hpp"

namespace quorvane::qt {

class RecoveryKeeper final : public QObject {
public:
    // Keeps them in `folder`; the dialogs start in the folder kept there.
    RecoveryKeeper(QtRuntime& program, const std::string& folder);
    ~RecoveryKeeper() override;

    // At start, once the window shows: offers what a program no longer running left.
    void offer();

private:
    void keepSoon();
    void keepNow();
    void keepFolder();
    void onSignal();

    QtRuntime& program_;
    RecoveryFiles files_;
    QSettings settings_;
    QTimer timer_;
    std::unique_ptr<QSocketNotifier> signals_;
    std::string folderKept_;
};

}  // namespace quorvane::qt
