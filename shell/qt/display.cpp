/*
 * Puts a message handler of its own in place just while QApplication is constructed: a fatal
 * message ends the process there, and the others are queued. Once the earlier handler is back, the
 * queue is replayed in order and emptied.
 */
#include "shell/qt/display.hpp"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quorvane::qt {

namespace {

struct HeldMessage {
    // The category is copied because the log context holds only a raw pointer to its name.
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage>& heldMessages()
{
    static std::vector<HeldMessage> held;
    return held;
}

// While the platform starts, Qt's messages are held back: if it fails, its several lines about
// plugins would only hide the one that matters.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("quorvane: cannot open a display: the window needs an X11 or Wayland display "
                   "(none reachable through DISPLAY or WAYLAND_DISPLAY)\n",
                   stderr);
        // Flushed by hand, since _Exit need not flush stdio and runs no destructors or exit
        // handlers.
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages().push_back({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

std::unique_ptr<QApplication> applicationOnDisplay(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    // Must come before the replay: with holdMessage still installed, qt_message_output would add
    // to the vector being looped over.
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : heldMessages()) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
    return application;
}

}  // namespace quorvane::qt
