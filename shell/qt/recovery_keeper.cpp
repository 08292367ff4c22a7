#include "shell/qt/recovery_keeper.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include "generator/join.hpp"

namespace quorvane::qt {

namespace {

// A moment without changes: typing goes on undisturbed, and little typed is ever lost.
constexpr int kQuietMilliseconds = 1000;
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP};
const QString kFolderKey = QStringLiteral("lastFolder");

// The signal handler only writes the signal's number here; the event loop does the rest.
int signalPipe[2] = {-1, -1};

extern "C" void noteSignal(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &number, 1);
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(QtRuntime& program, const std::string& folder)
    : program_(program), files_(folder),
      settings_(QString::fromStdString(join({folder, "/quorvane.ini"})), QSettings::IniFormat)
{
    ProgramState& state = program_.state();
    folderKept_ = settings_.value(kFolderKey).toByteArray().toStdString();
    if (state.folder.empty())
        state.folder = folderKept_;

    timer_.setSingleShot(true);
    timer_.setInterval(kQuietMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { keepNow(); });
    program_.watch({.afterChange = [this] { keepSoon(); },
                    .sessionEnding =
                        [this] {
                            keepNow();
                            files_.finish();
                            return true;
                        },
                    .closing = [this] {
                        timer_.stop();
                        keepFolder();
                        files_.keep({});
                    }});

    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        signals_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        connect(signals_.get(), &QSocketNotifier::activated, this, [this] { onSignal(); });
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : kEndingSignals)
            sigaction(signal, &action, nullptr);
    }
}

RecoveryKeeper::~RecoveryKeeper()
{
    for (const int signal : kEndingSignals)
        std::signal(signal, SIG_DFL);
    program_.watch({});
}

void RecoveryKeeper::offer()
{
    offerRecovery(program_, program_.state(), files_);
}

void RecoveryKeeper::keepSoon()
{
    keepFolder();
    timer_.start();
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
    settings_.setValue(kFolderKey, QByteArray::fromStdString(folder));
    settings_.sync();
}

// The window writes its recovery file at once, then ends by the signal, as it would have
// without a handler.
void RecoveryKeeper::onSignal()
{
    unsigned char number = 0;
    if (read(signalPipe[0], &number, 1) != 1)
        return;
    keepNow();
    files_.finish();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace quorvane::qt
