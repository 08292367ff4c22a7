#pragma once
// The file dialogs and the yes/no/cancel question of the runtime interface.
#include <QString>
#include <QWidget>

#include "shell/runtime.hpp"

namespace quorvane::qt {

// The chosen path, or empty when the user cancels. An empty `folder` starts where Qt starts.
QString askFileToSave(QWidget* parent, const QString& folder, const QString& proposedName);
QString askFileToOpen(QWidget* parent, const QString& folder);

Answer askYesNoCancel(QWidget* parent, const QString& question, const QString& title);

// With the Yes and No buttons named `yes` and `no`, and Cancel the default.
Answer askWithButtons(QWidget* parent, const QString& question, const QString& title, const QString& yes,
                      const QString& no);

}  // namespace quorvane::qt
