#include "shell/qt/file_command_bindings.hpp"

#include <QAbstractButton>
#include <QDropEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>
#include <memory>

#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

QKeySequence keysOf(const CommandDefinition& definition)
{
    const auto key = static_cast<Qt::Key>(Qt::Key_A + (definition.key - 'A'));
    return QKeySequence(definition.shift ? (Qt::CTRL | Qt::SHIFT | key) : (Qt::CTRL | key));
}

// Takes drags of a .pst before any box does, so that a file dropped onto a field opens
// instead of pasting its address into the field.
class ScriptDrops final : public QObject {
public:
    ScriptDrops(QObject* parent, std::function<void(const QString&)> drop) : QObject(parent), drop_(std::move(drop)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (droppedScript(*drag->mimeData()).isEmpty())
                return QObject::eventFilter(watched, event);
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedScript(*drop->mimeData());
            if (path.isEmpty())
                return QObject::eventFilter(watched, event);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // Opened once the drop is over: the open may ask questions, and the program that
            // the file was dragged from waits until the drop ends.
            QMetaObject::invokeMethod(this, [this, path] { drop_(path); }, Qt::QueuedConnection);
            return true;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    std::function<void(const QString&)> drop_;
};

void addFileCommandsTo(QMenu& menu)
{
    menu.addSeparator();
    for (const CommandDefinition& definition : kFileCommands) {
        QAction* action = menu.addAction(toQString(definition.caption));
        action->setShortcut(keysOf(definition));
        action->setData(static_cast<int>(definition.command));
    }
}

}  // namespace

QString droppedScript(const QMimeData& mime)
{
    const QList<QUrl> urls = mime.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString path = urls.constFirst().toLocalFile();
    return path.endsWith(QLatin1Char('.') + toQString(kScriptSuffix), Qt::CaseInsensitive) ? path : QString();
}

void bindFileCommands(QWidget& mainWindow, QPlainTextEdit& codeBox, FileCommandHooks hooks)
{
    for (const CommandDefinition& definition : kFileCommands) {
        auto* shortcut = new QShortcut(keysOf(definition), &mainWindow);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &mainWindow,
                         [command = hooks.command, which = definition.command] { command(which); });
    }

    codeBox.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&codeBox, &QWidget::customContextMenuRequested, &codeBox, [&codeBox, hooks](const QPoint& at) {
        const std::unique_ptr<QMenu> menu(codeBox.createStandardContextMenu(at));
        addFileCommandsTo(*menu);
        // Run after the menu has closed, as a key press would.
        const QAction* chosen = menu->exec(codeBox.viewport()->mapToGlobal(at));
        if (chosen && chosen->data().isValid())
            hooks.command(static_cast<Command>(chosen->data().toInt()));
    });

    mainWindow.setAcceptDrops(true);
    auto* drops = new ScriptDrops(&mainWindow, hooks.drop);
    mainWindow.installEventFilter(drops);
    for (QWidget* child : mainWindow.findChildren<QWidget*>())
        child->installEventFilter(drops);
}

void watchFormChanges(QWidget& mainWindow, std::function<void()> changed)
{
    for (QLineEdit* box : mainWindow.findChildren<QLineEdit*>())
        QObject::connect(box, &QLineEdit::textChanged, &mainWindow, [changed] { changed(); });
    for (QPlainTextEdit* box : mainWindow.findChildren<QPlainTextEdit*>())
        QObject::connect(box, &QPlainTextEdit::textChanged, &mainWindow, [changed] { changed(); });
    for (QAbstractButton* button : mainWindow.findChildren<QAbstractButton*>())
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, &mainWindow, [changed] { changed(); });
}

}  // namespace quorvane::qt
