#include "shell/qt/script_box.hpp"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <memory>

#include "generator/line_breaks.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

// A QTextDocument counts a paragraph separator between blocks, as the LF of text().
int lengthOf(const QTextDocument& document)
{
    return document.characterCount() - 1;
}

// Up to its first NUL, every line break as LF: QTextCursor would break a line at the CR and
// again at the LF of a CR LF.
QString normalised(const QString& text)
{
    return withLfLineBreaks(withCrLf(toUtf8(beforeFirstNul(text))));
}

void dropHalfPair(QString& text)
{
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
}

}  // namespace

ScriptBox::ScriptBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(NoWrap);
    // Tab goes on to the next unit, as in the rest of the window; the script needs no tabs.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { enforceRules(position, added); });
}

QString ScriptBox::fitting(const QString& text) const
{
    const QTextCursor cursor = textCursor();
    const int room = kCodeBoxLimit - length() + (cursor.selectionEnd() - cursor.selectionStart());
    QString kept = normalised(text);
    if (kept.size() > room) {
        kept.truncate(std::max(room, 0));
        dropHalfPair(kept);
    }
    return kept;
}

void ScriptBox::enforceRules(int position, int added)
{
    if (enforcing_ || added <= 0)
        return;
    // What came in, from the first NUL on, and what went past the limit, go again.
    QTextCursor inserted(document());
    inserted.setPosition(position);
    inserted.setPosition(std::min(position + added, lengthOf(*document())), QTextCursor::KeepAnchor);
    const QString text = inserted.selectedText();
    qsizetype keep = text.indexOf(QChar(u'\0'));
    if (keep < 0)
        keep = text.size();
    keep = std::clamp<qsizetype>(text.size() - std::max(0, length() - kCodeBoxLimit), 0, keep);
    if (keep >= text.size())
        return;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    enforcing_ = true;
    QTextCursor cut(document());
    cut.joinPreviousEditBlock();
    cut.setPosition(position + static_cast<int>(keep));
    cut.setPosition(position + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.endEditBlock();
    enforcing_ = false;
}

QString ScriptBox::text() const
{
    QString raw = document()->toRawText();
    for (QChar& character : raw)
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator)
            character = QLatin1Char('\n');
    return raw;
}

int ScriptBox::length() const
{
    return lengthOf(*document());
}

void ScriptBox::setText(const QString& text)
{
    QString kept = normalised(text).left(kCodeBoxLimit);
    dropHalfPair(kept);
    setPlainText(kept);
}

void ScriptBox::setCursorPosition(int offset)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(offset, 0, length()));
    setTextCursor(cursor);
}

void ScriptBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    // As plain text always: the box holds a script, never formatting.
    insertPlainText(fitting(source->text()));
    ensureCursorVisible();
}

void ScriptBox::keyPressEvent(QKeyEvent* event)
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

void ScriptBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString kept = commit.isEmpty() ? commit : fitting(commit);
    if (kept.size() == commit.size() && kept == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent trimmed(event->preeditString(), event->attributes());
    trimmed.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&trimmed);
    event->accept();
}

void ScriptBox::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menuActions_);
    }
    menu->exec(event->globalPos());
}

}  // namespace quorvane::qt
