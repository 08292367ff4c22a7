// What a text box does with keys, the mouse, input methods and drops.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <functional>

#include "shell/qt/text_box.hpp"

namespace quorvane::qt {

namespace {

// Characters either side of the cursor that word moves and the input method look at.
constexpr int kNeighbourhood = 512;

}  // namespace

// Moves without changing the text. When the selection is not extended, the anchor follows the
// cursor and the selection is empty, so there is nothing to offer.
void TextBox::moveCursor(Position to, bool extendSelection)
{
    cursor_ = to;
    if (!extendSelection)
        anchor_ = to;
    ensureCursorVisible();
    restartBlinking();
    viewport()->update();
    if (extendSelection)
        offerSelection();
}

TextBox::Position TextBox::nextCharacter(Position from, int direction) const
{
    const QString& line = text_[static_cast<std::size_t>(from.line)];
    // At either end of a line the step crosses the break, which is how Backspace and Delete join
    // two lines. At the very start or end of the text `from` comes back unchanged.
    if (direction < 0 && from.column == 0)
        return from.line > 0 ? Position{from.line - 1, static_cast<int>(text_[from.line - 1].size())} : from;
    if (direction > 0 && from.column == line.size())
        return from.line + 1 < lineCount() ? Position{from.line + 1, 0} : from;
    // The boundary finder analyses the whole string it is given, so it gets only a stretch around
    // the cursor, whatever the line's length. At column 1000 the stretch starts at 488 and the
    // cursor is at 512 in it; a boundary found at 513 is column 1001.
    const int start = std::max(0, from.column - kNeighbourhood);
    const QString around = line.mid(start, 2 * kNeighbourhood);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, around);
    graphemes.setPosition(from.column - start);
    const qsizetype next = direction > 0 ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary();
    // If the finder has no further boundary, the step is one UTF-16 unit.
    return {from.line, next < 0 ? from.column + direction : start + static_cast<int>(next)};
}

TextBox::Position TextBox::nextWord(Position from, int direction) const
{
    const QString& line = text_[static_cast<std::size_t>(from.line)];
    if ((direction < 0 && from.column == 0) || (direction > 0 && from.column == line.size()))
        return nextCharacter(from, direction);
    const int start = std::max(0, from.column - kNeighbourhood);
    const QString around = line.mid(start, 2 * kNeighbourhood);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, around);
    words.setPosition(from.column - start);
    for (qsizetype at = direction > 0 ? words.toNextBoundary() : words.toPreviousBoundary(); at >= 0;
         at = direction > 0 ? words.toNextBoundary() : words.toPreviousBoundary()) {
        // Moves stop at word starts, not at word ends: in "one two", forward from 0 passes the end
        // at 3 and stops at 4. Forward also stops at the end of the stretch, so from 4 it reaches
        // 7.
        const bool wordStart = words.boundaryReasons() & QTextBoundaryFinder::StartOfItem;
        if (direction < 0 ? wordStart : (wordStart || at == around.size()))
            return {from.line, start + static_cast<int>(at)};
    }
    // Going back with no word start in the stretch leads to the start of the line.
    return {from.line, direction > 0 ? static_cast<int>(line.size()) : 0};
}

void TextBox::selectWordAt(Position position)
{
    const QString& line = text_[static_cast<std::size_t>(position.line)];
    const int start = std::max(0, position.column - kNeighbourhood);
    const QString around = line.mid(start, 2 * kNeighbourhood);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, around);
    words.setPosition(position.column - start);
    // A position already at a word's start is kept, since looking back from there would find an
    // earlier boundary. In "one two", 4 stays 4, while 5 goes back to 4.
    qsizetype from = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                         ? words.position()
                         : words.toPreviousBoundary();
    // The look back may have moved the finder, so the search for the end starts again from the
    // given position.
    words.setPosition(position.column - start);
    qsizetype to = words.toNextBoundary();
    // The finder answers -1 when it has no boundary in that direction; the edges of the stretch
    // stand in for it.
    from = std::max<qsizetype>(from, 0);
    to = to < 0 ? around.size() : to;
    // The cursor goes to the word's end, so that a later Shift move extends from there and the
    // anchor holds its start.
    anchor_ = {position.line, start + static_cast<int>(from)};
    cursor_ = {position.line, start + static_cast<int>(to)};
    ensureCursorVisible();
    viewport()->update();
    offerSelection();
}

// Turns the span from the cursor to `otherEnd` into a selection unless there is one already, then
// deletes it. Where the two are equal, as for Backspace at the start of the text, nothing is
// changed or recorded.
void TextBox::deleteSelectionOr(Position otherEnd)
{
    if (!hasSelection())
        anchor_ = otherEnd;
    if (hasSelection())
        insert(QString());
}

// Fills the clipboard's separate selection, which a middle click inserts, on platforms that have
// one; the ordinary clipboard is left alone.
void TextBox::offerSelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && hasSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// Tries the cursor moves first, then the editing commands, and takes what is left as typed text if
// it is printable. A key the box has no use for is ignored, so that Qt offers it to the parent
// widget.
void TextBox::keyPressEvent(QKeyEvent* event)
{
    const Position lineStart{cursor_.line, 0};
    const Position lineEnd{cursor_.line, static_cast<int>(text_[cursor_.line].size())};
    const Position documentEnd{lineCount() - 1, static_cast<int>(text_.back().size())};
    // A negative count goes down, and the line is held within the text. The target is found by x
    // rather than by column, as characters differ in width; x is taken from the cursor at each
    // move, and none is remembered from earlier ones.
    auto lineAbove = [&](int count) {
        const int line = std::clamp(cursor_.line - count, 0, lineCount() - 1);
        return Position{line, columnAt(line, xOf(cursor_))};
    };
    // The target is a function so that it is worked out for the matching key alone; some of them
    // search for boundaries.
    struct Move {
        QKeySequence::StandardKey key;
        bool select;
        std::function<Position()> to;
    };
    // A plain step left or right with a selection only collapses it to that side: from {0, 2} to
    // {0, 5}, Right goes to {0, 5} and Left to {0, 2}.
    const Move moves[] = {
        {QKeySequence::MoveToNextChar, false, [&] { return hasSelection() ? selection().second : nextCharacter(cursor_, 1); }},
        {QKeySequence::MoveToPreviousChar, false, [&] { return hasSelection() ? selection().first : nextCharacter(cursor_, -1); }},
        {QKeySequence::SelectNextChar, true, [&] { return nextCharacter(cursor_, 1); }},
        {QKeySequence::SelectPreviousChar, true, [&] { return nextCharacter(cursor_, -1); }},
        {QKeySequence::MoveToNextWord, false, [&] { return nextWord(cursor_, 1); }},
        {QKeySequence::MoveToPreviousWord, false, [&] { return nextWord(cursor_, -1); }},
        {QKeySequence::SelectNextWord, true, [&] { return nextWord(cursor_, 1); }},
        {QKeySequence::SelectPreviousWord, true, [&] { return nextWord(cursor_, -1); }},
        {QKeySequence::MoveToStartOfLine, false, [&] { return lineStart; }},
        {QKeySequence::MoveToEndOfLine, false, [&] { return lineEnd; }},
        {QKeySequence::SelectStartOfLine, true, [&] { return lineStart; }},
        {QKeySequence::SelectEndOfLine, true, [&] { return lineEnd; }},
        {QKeySequence::MoveToStartOfDocument, false, [&] { return Position{}; }},
        {QKeySequence::MoveToEndOfDocument, false, [&] { return documentEnd; }},
        {QKeySequence::SelectStartOfDocument, true, [&] { return Position{}; }},
        {QKeySequence::SelectEndOfDocument, true, [&] { return documentEnd; }},
        {QKeySequence::MoveToPreviousLine, false, [&] { return lineAbove(1); }},
        {QKeySequence::MoveToNextLine, false, [&] { return lineAbove(-1); }},
        {QKeySequence::SelectPreviousLine, true, [&] { return lineAbove(1); }},
        {QKeySequence::SelectNextLine, true, [&] { return lineAbove(-1); }},
        {QKeySequence::MoveToPreviousPage, false, [&] { return lineAbove(visibleLines()); }},
        {QKeySequence::MoveToNextPage, false, [&] { return lineAbove(-visibleLines()); }},
        {QKeySequence::SelectPreviousPage, true, [&] { return lineAbove(visibleLines()); }},
        {QKeySequence::SelectNextPage, true, [&] { return lineAbove(-visibleLines()); }},
    };
    for (const Move& move : moves)
        if (event->matches(move.key)) {
            // Up and Down have nowhere to go in one line; the window may use them.
            if (lines_ == Lines::One && (move.key == QKeySequence::MoveToPreviousLine ||
                                         move.key == QKeySequence::MoveToNextLine ||
                                         move.key == QKeySequence::MoveToPreviousPage ||
                                         move.key == QKeySequence::MoveToNextPage)) {
                event->ignore();
                return;
            }
            moveCursor(move.to(), move.select);
            return;
        }

    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Undo))
        undo();
    else if (event->matches(QKeySequence::Redo))
        redo();
    else if (event->matches(QKeySequence::Delete))
        deleteSelectionOr(nextCharacter(cursor_, 1));
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        deleteSelectionOr(nextWord(cursor_, 1));
    else if (event->matches(QKeySequence::DeleteStartOfWord))
        deleteSelectionOr(nextWord(cursor_, -1));
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        deleteSelectionOr(nextCharacter(cursor_, -1));
    else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && lines_ == Lines::Many)
        insert(QStringLiteral("\n"));
    else {
        const QString typed = event->text();
        // A tab is a control character and not printable to Qt, so it is let through by name.
        const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
            return c.isPrint() || c == QLatin1Char('\t');
        });
        // Return in a single-line box ends up here too: its text is a control character, so the
        // key is passed on, for a default button for instance.
        if (!printable || (event->modifiers() & Qt::ControlModifier)) {
            event->ignore();
            return;
        }
        const auto [from, to] = selection();
        // Goes to replace() and not to insert(), because only an edit marked as typed joins the
        // one before it. Return and pasted text use insert() and are undo steps of their own.
        replace(from, to, normalised(typed), true, true);
    }
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    const Position at = positionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        selecting_ = true;
        // With Shift the anchor stays, so the selection runs from there to the click.
        moveCursor(at, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Puts the insertion at the click and drops the box's selection, which would otherwise be
        // replaced. A move that does not extend offers nothing, so the text read next is still the
        // one offered before.
        moveCursor(at, false);
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    // The press set the anchor, and dragging moves the other end. A drag that did not start with a
    // left press here selects nothing.
    if (selecting_ && (event->buttons() & Qt::LeftButton))
        moveCursor(positionAt(event->position().toPoint()), true);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
}

// The first click's release has cleared selecting_, so moving the mouse before the button comes up
// again leaves the word selected.
void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selectWordAt(positionAt(event->position().toPoint()));
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    auto add = [&](const char* text, bool enabled, auto action) {
        // The texts are looked up as QLineEdit's own, so Qt's translations of its edit menu serve
        // here as well.
        menu.addAction(QCoreApplication::translate("QLineEdit", text), this, action)->setEnabled(enabled);
    };
    add("&Undo", !undo_.empty(), [this] { undo(); });
    add("&Redo", !redo_.empty(), [this] { redo(); });
    menu.addSeparator();
    add("Cu&t", hasSelection(), [this] { cut(); });
    add("&Copy", hasSelection(), [this] { copy(); });
    add("&Paste", !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    add("Delete", hasSelection(), [this] { insert(QString()); });
    menu.addSeparator();
    add("Select All", true, [this] { selectAll(); });
    if (!menuActions_.isEmpty()) {
        menu.addSeparator();
        // A menu does not take ownership of actions added this way, so they outlive this one,
        // which ends with the function.
        menu.addActions(menuActions_);
    }
    // Blocks until the menu closes; a chosen action has run by then, while the menu and the box
    // still exist.
    menu.exec(event->globalPos());
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // The part to replace is given relative to the cursor and is held within its line: at column
    // 10, start -3 and length 3 select 7 to 10, which the insertion below then replaces. An
    // existing selection takes precedence.
    if (event->replacementLength() > 0 && !hasSelection()) {
        const int from = std::max(0, cursor_.column + event->replacementStart());
        anchor_ = {cursor_.line, from};
        cursor_ = {cursor_.line, std::min(static_cast<int>(text_[cursor_.line].size()), from + event->replacementLength())};
    }
    // A replacement with an empty commit is a deletion. An event that brings only composing text
    // must not get here, as an empty insertion would delete the selection.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        insert(event->commitString());
    // Composing text is kept apart from text_, so it causes no undo step and no textChanged()
    // until it is committed.
    preedit_ = lines_ == Lines::One ? normalised(event->preeditString()) : event->preeditString();
    ensureCursorVisible();
    viewport()->update();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QString& line = text_[static_cast<std::size_t>(cursor_.line)];
    // The cursor, the anchor and the surrounding text must all count from this same start. At
    // column 1000 it is 488: the text handed out begins there and the cursor is reported as 512.
    const int start = std::max(0, cursor_.column - kNeighbourhood);
    switch (query) {
    case Qt::ImEnabled: return true;
    // cursorRect() is in viewport coordinates, while Qt expects those of the box.
    case Qt::ImCursorRectangle: return QRect(viewport()->mapTo(this, cursorRect().topLeft()), cursorRect().size());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return cursor_.column - start;
    case Qt::ImAnchorPosition:
        // An anchor on another line lies outside the text handed out, so the cursor's place is
        // given instead, which reads as no selection.
        return anchor_.line == cursor_.line ? std::clamp(anchor_.column - start, 0, 2 * kNeighbourhood)
                                            : cursor_.column - start;
    case Qt::ImSurroundingText: return line.mid(start, 2 * kNeighbourhood);
    case Qt::ImCurrentSelection: return selectedText();
    case Qt::ImHints: return QVariant::fromValue(lines_ == Lines::Many ? Qt::ImhMultiLine : Qt::ImhNone);
    default: return QFrame::inputMethodQuery(query);
    }
}

// Qt sends the later moves and the drop only to a widget that accepted the enter event, so text
// must be accepted here already.
void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextBox::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    // Drops the selection first, so that the text goes in where it was let go and replaces
    // nothing.
    moveCursor(positionAt(event->position().toPoint()), false);
    insert(event->mimeData()->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

}  // namespace quorvane::qt
