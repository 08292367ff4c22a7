#pragma once
// The main window's ways into the file commands: Ctrl+S, Ctrl+Shift+S and Ctrl+O, the code
// box's right-click menu, a .pst dropped anywhere on the window; and the change signals of
// its units.
#include <QMimeData>
#include <QString>
#include <QWidget>
#include <functional>

#include "shell/file_commands.hpp"
#include "shell/qt/script_box.hpp"

namespace quorvane::qt {

struct FileCommandHooks {
    std::function<void(Command)> command;
    std::function<void(const QString& path)> drop;  // after the drop has ended
};

// The commands run once the key press or the menu that chose them is over.
void bindFileCommands(QWidget& mainWindow, ScriptBox& codeBox, FileCommandHooks hooks);

// Calls `changed` whenever an edit box's text or a radio button's state changes.
void watchFormChanges(QWidget& mainWindow, std::function<void()> changed);

// The one local .pst file the drag carries, or empty.
QString droppedScript(const QMimeData& mime);

}  // namespace quorvane::qt
