#include "shell/qt/qt_runtime.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSessionManager>
#include <QUrl>
#include <functional>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "forms/unit_names.hpp"
#include "shell/qt/script_box.hpp"
#include "shell/qt/spaced_lines.hpp"
#include "shell/qt/file_command_bindings.hpp"
#include "shell/qt/file_dialogs.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

using forms::WindowId;

// The main window closes only when the program agrees (it asks about unsaved changes), and
// its close ends the program; reference windows never keep it alive, and closing one of them
// asks nothing and ends nothing.
class CloseGuard final : public QObject {
public:
    CloseGuard(QObject* parent, std::function<bool()> mayClose) : QObject(parent), mayClose_(std::move(mayClose)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        if (!mayClose_()) {
            // Both steps are needed: ignore() keeps the window open, and returning true keeps the
            // event from the widget's own handler, which would accept it.
            event->ignore();
            return true;
        }
        QCoreApplication::quit();
        return false;
    }

private:
    std::function<bool()> mayClose_;
};

// Accepts a bare line edit or the container of a labelled one; null for other widgets, so callers
// can go on to the next kind.
QLineEdit* lineBoxOf(QWidget* widget)
{
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box;
    return labelledEditBoxField(*widget);
}

void bringToFront(QWidget& window)
{
    // Clears only the minimized flag, so a maximized window comes back maximized.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

}  // namespace


QtRuntime::QtRuntime()
{
    BuiltWindow& main = slot(WindowId::Main).emplace(buildWindow(
        forms::mainWindow(), [this](WindowId window, std::string_view unit) { onClick(window, unit); }));
    main.window->installEventFilter(new CloseGuard(main.window.get(), [this] {
        if (sessionKept_)
            return true;
        const bool mayClose = mainWindowMayClose(*this, state_);
        if (mayClose && watchers_.closing)
            watchers_.closing();
        return mayClose;
    }));
    // The session is ending: the window's work kept for the next start, or else the same
    // question, where the session manager lets the program ask.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, main.window.get(), [this](QSessionManager& session) {
        sessionKept_ = watchers_.sessionEnding && watchers_.sessionEnding();
        if (!sessionKept_ && session.allowsInteraction() && !mainWindowMayClose(*this, state_))
            session.cancel();
    });
    dispatch(*this, state_, WindowId::Main, "", forms::Event::Created);

    auto* codeBox = qobject_cast<ScriptBox*>(main.unit(forms::units::kCodeBox));
    bindFileCommands(*main.window, *codeBox,
                     {.command =
                          [this](Command command) {
                              runCommand(*this, state_, command);
                              changed();
                          },
                      .drop = [this](const QString& path) { openFile(toUtf8(path)); }});
    watchFormChanges(*main.window, [this] {
        formChanged(*this, state_);
        changed();
    });
}

void QtRuntime::openFile(std::string_view path)
{
    quorvane::openFile(*this, state_, path);
    changed();
}

void QtRuntime::changed()
{
    // Still at work: a session that was to end did not.
    sessionKept_ = false;
    if (watchers_.afterChange)
        watchers_.afterChange();
}

QtRuntime::~QtRuntime() = default;

void QtRuntime::showMainWindow()
{
    mainWindow().show();
}

// Relies on the slot the constructor fills before anything else; other windows' slots may be empty
// and go through slot().
QWidget& QtRuntime::mainWindow() const
{
    return *windows_[static_cast<std::size_t>(WindowId::Main)]->window;
}

std::optional<BuiltWindow>& QtRuntime::slot(WindowId window)
{
    return windows_.at(static_cast<std::size_t>(window));
}

// Null for a window that has not been built yet; the methods below then read an empty text or an
// unchecked state, and writes do nothing.
QWidget* QtRuntime::find(UnitRef unit)
{
    const std::optional<BuiltWindow>& built = slot(unit.window);
    return built ? built->unit(unit.unit) : nullptr;
}

void QtRuntime::onClick(WindowId window, std::string_view unit)
{
    dispatch(*this, state_, window, unit, forms::Event::Click);
    changed();
}

std::string QtRuntime::readText(UnitRef unit)
{
    QWidget* widget = find(unit);
    if (!widget)
        return {};
    if (auto* box = qobject_cast<ScriptBox*>(widget))
        return toUtf8(box->text());
    if (QLineEdit* box = lineBoxOf(widget))
        return toUtf8(box->text());
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        return toUtf8(box->toPlainText());
    return {};
}

bool QtRuntime::isChecked(UnitRef radioButton)
{
    // qobject_cast passes null on, so a missing unit and one that is no radio button both read as
    // unchecked.
    auto* button = qobject_cast<QRadioButton*>(find(radioButton));
    return button && button->isChecked();
}

void QtRuntime::writeText(UnitRef unit, std::string_view text)
{
    QWidget* widget = find(unit);
    if (!widget)
        return;
    if (auto* box = qobject_cast<ScriptBox*>(widget)) {
        box->setText(toQString(text));
    } else if (QLineEdit* box = lineBoxOf(widget)) {
        box->setText(toQString(text));
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->setPlainText(withLfLineBreaks(text));
    }
}

bool QtRuntime::unchangedSinceWritten(UnitRef unit)
{
    // A text set whole leaves the document unmodified; an undo back to it does too.
    auto* box = qobject_cast<QPlainTextEdit*>(find(unit));
    return box && !box->document()->isModified();
}

void QtRuntime::openWindow(WindowId window)
{
    std::optional<BuiltWindow>& built = slot(window);
    // A minimized window still counts as visible, so it is restored with its contents instead of
    // being rebuilt.
    if (built && built->window->isVisible()) {
        bringToFront(*built->window);
        return;
    }
    // A closed reference window is only hidden; it is built afresh so that it shows the
    // lists as defined, whatever was typed into them before. Clicks come from other windows
    // (a reference window opens nothing), so the widget replaced here is never the sender.
    if (window != WindowId::Main)
        built.emplace(buildWindow(forms::window(window),
                                  [this](WindowId from, std::string_view unit) { onClick(from, unit); }));
    // Shown before it is raised, because a hidden window cannot be activated.
    built->window->show();
    bringToFront(*built->window);
}

void QtRuntime::showMessage(std::string_view message, std::string_view title)
{
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, toQString(title), QString(), QMessageBox::Ok, parent ? parent : &mainWindow());
    setSpacedText(box, withLfLineBreaks(message));
    // So that an address in the message can be copied by hand.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

void QtRuntime::setClipboardText(std::string_view text)
{
    QString shared = toQString(text);
    QGuiApplication::clipboard()->setText(shared, QClipboard::Clipboard);
    clipboardSet_ = ClipboardText{std::move(shared), std::string(text)};
}

std::string QtRuntime::clipboardText()
{
    const QString held = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (clipboardSet_ && !held.isNull() && held.isSharedWith(clipboardSet_->text))
        return clipboardSet_->utf8;
    return toUtf8(held);
}

bool QtRuntime::openWebAddress(std::string_view address)
{
    return QDesktopServices::openUrl(QUrl(toQString(address)));
}

// A state that really changes emits toggled, so formChanged hears of it for the main window's
// buttons as it does for a click.
void QtRuntime::setChecked(UnitRef radioButton, bool checked)
{
    if (auto* button = qobject_cast<QRadioButton*>(find(radioButton)))
        button->setChecked(checked);
}

void QtRuntime::setWindowCaption(WindowId window, std::string_view caption)
{
    if (const std::optional<BuiltWindow>& built = slot(window))
        built->window->setWindowTitle(toQString(caption));
}

Answer QtRuntime::askYesNoCancel(std::string_view question, std::string_view title)
{
    // The qt:: prefix picks the free function; unqualified, the name would find this member. The
    // two file questions below do the same.
    return qt::askYesNoCancel(&mainWindow(), withLfLineBreaks(question), toQString(title));
}

Answer QtRuntime::askWithButtons(std::string_view question, std::string_view title, std::string_view yes,
                                 std::string_view no)
{
    return qt::askWithButtons(&mainWindow(), withLfLineBreaks(question), toQString(title), toQString(yes),
                              toQString(no));
}

std::string QtRuntime::askFileToSave(std::string_view folder, std::string_view proposedName)
{
    return toUtf8(qt::askFileToSave(&mainWindow(), toQString(folder), toQString(proposedName)));
}

std::string QtRuntime::askFileToOpen(std::string_view folder)
{
    return toUtf8(qt::askFileToOpen(&mainWindow(), toQString(folder)));
}

// Paths are the names' own bytes here, which files/ takes as they are: a name that is not
// UTF-8 still opens and saves.
FileWritten QtRuntime::writeFileAtomically(std::string_view path, std::string_view bytes)
{
    return files::replaceFile(path, bytes);
}

FileRead QtRuntime::readFile(std::string_view path, std::size_t maxBytes)
{
    return files::readFileStart(path, maxBytes + 1);
}

}  // namespace quorvane::qt
