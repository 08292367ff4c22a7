#pragma once
// The main window's ways into the file commands: Ctrl+S, Ctrl+Shift+S and Ctrl+O, the code
// box's right-click menu, a .pst dropped anywhere on the window; and the change signals of
// its units.
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>
#include <functional>

#include "shell/file_commands.hpp"

namespace quorvane::qt {

struct FileCommandHooks {
    std::function<void(Command)> command;
    std::function<void(const QString& path)> drop;  // after the drop has ended
};

void bindFileCommands(QWidget& mainWindow, QPlainTextEdit& codeBox, FileCommandHooks hooks);

// Calls `changed` whenever an edit box's text or a radio button's state changes.
void watchFormChanges(QWidget& mainWindow, std::function<void()> changed);

// The one local .pst file the drag carries, or empty.
QString droppedScript(const class QMimeData& mime);

}  // namespace quorvane::qt
