#pragma once
// The code box: Qt's stock QPlainTextEdit, unwrapped, Tab moving the focus on, with a limit on
// its length and no NUL, so that what it holds can always be saved as a file that Open reads
// back. Its right-click menu is Qt's own with the file commands below.
#include <QList>
#include <QPlainTextEdit>

#include "shell/qt/single_line_box.hpp"

class QAction;

namespace quorvane::qt {

// Room for a script made of every field and an argument at their limit, with its fixed lines.
// Each UTF-16 unit saves as at most two GBK bytes and each LF as CR LF, so a full box saves to
// a file far below the largest one the program opens.
inline constexpr int kCodeBoxLimit = 20 * kSingleLineLimit + 4096;

class ScriptBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ScriptBox(QWidget* parent);

    // All the text, lines joined by LF, every character as it was put in (toPlainText() would
    // turn a no-break space into a space).
    QString text() const;
    // Replaces everything, up to the first NUL and the limit; clears the undo history. Each
    // line break of any kind (quorvane::lineBreakLength) starts a new line.
    void setText(const QString& text);
    // UTF-16 units of text().
    int length() const;
    void setCursorPosition(int offset);

    // Listed in the right-click menu below Qt's own editing commands.
    void addMenuActions(const QList<QAction*>& actions) { menuActions_ += actions; }

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // How much of `text` fits in place of the selection: up to its first NUL, every line break
    // one LF, within the limit, never half a surrogate pair.
    QString fitting(const QString& text) const;
    // Any other way in (an assistive tool's edit) is held to the same rules after the fact.
    void enforceRules(int position, int added);

    QList<QAction*> menuActions_;
    bool enforcing_ = false;
};

}  // namespace quorvane::qt
