#include "shell/qt/code_box.hpp"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>
#include <memory>

#include "generator/line_breaks.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

// A QTextDocument counts a paragraph separator between blocks, as the LF of toPlainText().
int lengthOf(const QTextDocument& document)
{
    return document.characterCount() - 1;
}

// Up to its first NUL, every line break as LF: QTextCursor would break a line at the CR and
// again at the LF of a CR LF.
QString normalised(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return withLfLineBreaks(withCrLf(toUtf8(nul < 0 ? text : text.left(nul))));
}

void dropHalfPair(QString& text)
{
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
}

}  // namespace

CodeBox::CodeBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab goes on to the next unit, as in the rest of the window; the script needs no tabs.
    setTabChangesFocus(true);
}

QString CodeBox::fitting(const QString& text) const
{
    const QTextCursor cursor = textCursor();
    const int room = kCodeBoxLimit - lengthOf(*document()) + (cursor.selectionEnd() - cursor.selectionStart());
    QString kept = normalised(text);
    if (kept.size() > room) {
        kept.truncate(std::max(room, 0));
        dropHalfPair(kept);
    }
    return kept;
}

QString CodeBox::text() const
{
    QString raw = document()->toRawText();
    for (QChar& character : raw)
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator)
            character = QLatin1Char('\n');
    return raw;
}

void CodeBox::setText(const QString& text)
{
    QString kept = normalised(text).left(kCodeBoxLimit);
    dropHalfPair(kept);
    setPlainText(kept);
}

void CodeBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    // As plain text always: the box holds a script, never formatting.
    insertPlainText(fitting(source->text()));
    ensureCursorVisible();
}

void CodeBox::keyPressEvent(QKeyEvent* event)
{
    // A typed character (Enter included) where the box is full is refused, as the system's
    // boxes refuse it: silently.
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && (typed.front().isPrint() || typed == QLatin1String("\r")) &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && fitting(typed).size() < typed.size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CodeBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString kept = commit.isEmpty() ? commit : fitting(commit);
    if (kept.size() == commit.size()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent trimmed(event->preeditString(), event->attributes());
    trimmed.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&trimmed);
    event->accept();
}

void CodeBox::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menuActions_);
    }
    menu->exec(event->globalPos());
}

}  // namespace quorvane::qt
