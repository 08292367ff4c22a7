#include "shell/qt/file_command_bindings.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QDropEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

QKeySequence keysOf(const CommandDefinition& definition)
{
    // Qt's codes for the keys A to Z are their capital letters.
    const auto key = static_cast<Qt::Key>(definition.key);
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

}  // namespace

QString droppedScript(const QMimeData& mime)
{
    const QList<QUrl> urls = mime.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString path = urls.constFirst().toLocalFile();
    return path.endsWith(QLatin1Char('.') + toQString(kScriptSuffix), Qt::CaseInsensitive) ? path : QString();
}

void bindFileCommands(QWidget& mainWindow, ScriptBox& codeBox, FileCommandHooks hooks)
{
    // One action each, for its keys anywhere in the window and its line in the menu.
    QList<QAction*> actions;
    for (const CommandDefinition& definition : kFileCommands) {
        auto* action = new QAction(toQString(definition.caption), &mainWindow);
        action->setShortcut(keysOf(definition));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &mainWindow,
                         [command = hooks.command, which = definition.command] { command(which); },
                         Qt::QueuedConnection);
        mainWindow.addAction(action);
        actions.push_back(action);
    }
    codeBox.addMenuActions(actions);

    mainWindow.setAcceptDrops(true);
    auto* drops = new ScriptDrops(&mainWindow, hooks.drop);
    mainWindow.installEventFilter(drops);
    // Qt hands a drag only to the widget under it that accepts drops, or else to the window:
    // the others would only pass every other event of theirs through the filter.
    for (QWidget* child : mainWindow.findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(drops);
}

void watchFormChanges(QWidget& mainWindow, std::function<void()> changed)
{
    for (QLineEdit* box : mainWindow.findChildren<QLineEdit*>())
        QObject::connect(box, &QLineEdit::textChanged, &mainWindow, [changed] { changed(); });
    for (ScriptBox* box : mainWindow.findChildren<ScriptBox*>())
        QObject::connect(box, &ScriptBox::textChanged, &mainWindow, [changed] { changed(); });
    for (QAbstractButton* button : mainWindow.findChildren<QAbstractButton*>())
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::toggled, &mainWindow, [changed] { changed(); });
}

}  // namespace quorvane::qt
