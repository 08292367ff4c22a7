#include "shell/qt/recovery_keeper.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include "files/recovery_folder.hpp"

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
    : program_(program),
      settings_(QString::fromStdString(files::inFolder(folder, "quorvane.ini")), QSettings::IniFormat),
      kept_(program, program.state(), folder,
            {.startQuietMoment = [this] { timer_.start(); },
             .stopQuietMoment = [this] { timer_.stop(); },
             .storedFolder = settings_.value(kFolderKey).toByteArray().toStdString(),
             .storeFolder =
                 [this](const std::string& chosen) {
                     settings_.setValue(kFolderKey, QByteArray::fromStdString(chosen));
                     settings_.sync();
                 }})
{
    timer_.setSingleShot(true);
    timer_.setInterval(kQuietMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { kept_.keepNow(); });
    program_.watch(kept_.watchers());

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
    kept_.offer();
}

// The window writes its recovery file at once, then ends by the signal, as it would have
// without a handler.
void RecoveryKeeper::onSignal()
{
    unsigned char number = 0;
    if (read(signalPipe[0], &number, 1) != 1)
        return;
    kept_.keepAllNow();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace quorvane::qt
