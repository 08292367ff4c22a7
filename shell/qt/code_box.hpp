#pragma once
// The stock QPlainTextEdit for the code box and the code lists, with a limit on its length and
// no NUL: what it holds can always be saved as a file that Open reads back.
#include <QList>
#include <QPlainTextEdit>

#include "shell/qt/single_line_box.hpp"

class QAction;

namespace quorvane::qt {

// Room for a script made of every field and an argument at their limit, with its fixed lines.
// Each UTF-16 unit saves as at most two GBK bytes and each LF as CR LF, so a full box saves to
// a file far below the largest one the program opens.
inline constexpr int kCodeBoxLimit = 20 * kSingleLineLimit + 4096;

class CodeBox final : public QPlainTextEdit {
public:
    explicit CodeBox(QWidget* parent);

    // All the text, lines joined by LF, every character as it was put in (toPlainText() would
    // turn a no-break space into a space).
    QString text() const;
    // Replaces everything, up to the limit; clears the undo history. Each line break of any
    // kind (quorvane::lineBreakLength) starts a new line.
    void setText(const QString& text);

    // Listed in the right-click menu below Qt's own editing commands.
    void addMenuActions(const QList<QAction*>& actions) { menuActions_ += actions; }

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // How much of `text` fits in place of the selection: up to its first NUL, within the limit.
    QString fitting(const QString& text) const;

    QList<QAction*> menuActions_;
};

}  // namespace quorvane::qt
