// What the code box does with keys, the mouse, input methods and drops.
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <functional>

#include "shell/qt/code_box.hpp"

namespace quorvane::qt {

namespace {

// Characters either side of the cursor that word moves and the input method look at.
constexpr int kNeighbourhood = 512;

// The part of a line around a column that character and word moves look at.
struct Neighbourhood {
    // Added to a place found in the text, this turns it back into a column of the line.
    int start = 0;  // its column in the line
    QString text;
};

// Keeps the cost of a boundary search the same however long the line is. Column 2000 gives start
// 1488 and up to 1024 characters, with the column at 512 inside them; column 100 gives start 0.
// Near the line's end mid simply returns less.
Neighbourhood neighbourhoodOf(const QString& line, int column)
{
    const int start = std::max(0, column - kNeighbourhood);
    return {start, line.mid(start, 2 * kNeighbourhood)};
}

}  // namespace

// The common path for cursor moves by key and mouse. Leaving the anchor where it was is what
// extends a selection; moving it along drops one. The cursor must be set before the calls that
// follow, as they all read it, and the target must already be a valid position, since nothing here
// checks it.
void CodeBox::moveCursor(Position to, bool extendSelection)
{
    cursor_ = to;
    if (!extendSelection)
        anchor_ = to;
    ensureCursorVisible();
    restartBlinking();
    viewport()->update();
    if (extendSelection)
        offerSelection();
    tellCursorMoved();
}

void CodeBox::tellCursorMoved() const
{
    // Turning positions into offsets is spared when no assistive tool listens.
    if (!QAccessible::isActive())
        return;
    if (hasSelection()) {
        const auto [from, to] = selectionRange();
        QAccessibleTextSelectionEvent selected(const_cast<CodeBox*>(this), from, to);
        // The range does not say which end the cursor is on, and after selecting backwards it is
        // at the start, so it is given separately.
        selected.setCursorPosition(cursorPosition());
        QAccessible::updateAccessibility(&selected);
    } else {
        QAccessibleTextCursorEvent moved(const_cast<CodeBox*>(this), cursorPosition());
        QAccessible::updateAccessibility(&moved);
    }
}

// Steps over one character as the user sees it, so a surrogate pair or a letter with its combining
// marks is crossed whole. A line break counts as one step: from column 0 backwards leads to the
// end of the line above. At either end of the document the position comes back unchanged, which
// callers can take as nowhere to go.
CodeBox::Position CodeBox::nextCharacter(Position from, int direction) const
{
    const QString& line = lines_[static_cast<std::size_t>(from.line)];
    if (direction < 0 && from.column == 0)
        return from.line > 0 ? Position{from.line - 1, static_cast<int>(lines_[from.line - 1].size())} : from;
    if (direction > 0 && from.column == line.size())
        return from.line + 1 < lineCount() ? Position{from.line + 1, 0} : from;
    const auto [start, around] = neighbourhoodOf(line, from.column);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, around);
    // The finder counts from the start of the neighbourhood. Column 600 has start 88, so the
    // search begins at 512, and a boundary at 513 comes back as column 601.
    graphemes.setPosition(from.column - start);
    const qsizetype next = direction > 0 ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary();
    // The finder returns -1 when it has no further boundary; the step is then a single unit.
    return {from.line, next < 0 ? from.column + direction : start + static_cast<int>(next)};
}

// Stops at word starts in both directions, and going forward also at the line's end. In "foo bar"
// column 0 leads to 4, not to 3 where "foo" ends, and column 7 leads back to 4. From the edge of a
// line it crosses just the line break, through nextCharacter.
CodeBox::Position CodeBox::nextWord(Position from, int direction) const
{
    const QString& line = lines_[static_cast<std::size_t>(from.line)];
    if ((direction < 0 && from.column == 0) || (direction > 0 && from.column == line.size()))
        return nextCharacter(from, direction);
    const auto [start, around] = neighbourhoodOf(line, from.column);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, around);
    words.setPosition(from.column - start);
    for (qsizetype at = direction > 0 ? words.toNextBoundary() : words.toPreviousBoundary(); at >= 0;
         at = direction > 0 ? words.toNextBoundary() : words.toPreviousBoundary()) {
        const bool wordStart = words.boundaryReasons() & QTextBoundaryFinder::StartOfItem;
        // The end of the neighbourhood stops a forward move too. In a very long run without a word
        // start, column 2000 gets to 2512 at most, and the next press goes on from there.
        if (direction < 0 ? wordStart : (wordStart || at == around.size()))
            return {from.line, start + static_cast<int>(at)};
    }
    // Backwards this is reached when no word starts before the cursor, as within leading spaces,
    // and gives column 0.
    return {from.line, direction > 0 ? static_cast<int>(line.size()) : 0};
}

// Sets both ends itself, because moveCursor can place just one. In "foo bar" a position at column
// 5 selects 4 to 7.
void CodeBox::selectWordAt(Position position)
{
    const QString& line = lines_[static_cast<std::size_t>(position.line)];
    const auto [start, around] = neighbourhoodOf(line, position.column);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, around);
    words.setPosition(position.column - start);
    // A position exactly on a word's start keeps it; stepping back from there would take in what
    // lies before the word.
    qsizetype from = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                         ? words.position()
                         : words.toPreviousBoundary();
    // The search backwards has moved the finder, so it is put back before looking forward.
    words.setPosition(position.column - start);
    qsizetype to = words.toNextBoundary();
    // A missing boundary comes back as -1 and stands for that edge of the neighbourhood.
    from = std::max<qsizetype>(from, 0);
    to = to < 0 ? around.size() : to;
    anchor_ = {position.line, start + static_cast<int>(from)};
    cursor_ = {position.line, start + static_cast<int>(to)};
    ensureCursorVisible();
    viewport()->update();
    offerSelection();
}

// Without a selection one is made from the cursor to the other end, so both cases are deleted by
// the same insert of nothing. The second test is not redundant: Delete at the end of the document
// gets the cursor's own position as the other end, leaves the selection empty and makes no edit.
void CodeBox::deleteSelectionOr(Position otherEnd)
{
    if (!hasSelection())
        anchor_ = otherEnd;
    if (hasSelection())
        insert(QString());
}

void CodeBox::offerSelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Platforms without a selection clipboard skip this. An empty selection does not overwrite
    // what was offered before.
    if (clipboard->supportsSelection() && hasSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

namespace {

// The keys the box takes before the window's shortcuts see them.
bool isEditingKey(const QKeyEvent& event)
{
    for (QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                          QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll,
                                          QKeySequence::Delete, QKeySequence::DeleteStartOfWord,
                                          QKeySequence::DeleteEndOfWord, QKeySequence::MoveToStartOfLine,
                                          QKeySequence::MoveToEndOfLine, QKeySequence::MoveToStartOfDocument,
                                          QKeySequence::MoveToEndOfDocument})
        if (event.matches(key))
            return true;
    // Text that prints, without Ctrl or Alt, is typing and must reach the box even where a window
    // shortcut uses the same key.
    return !event.text().isEmpty() && event.text().front().isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

// Before it triggers a shortcut Qt sends ShortcutOverride to the focused widget. Accepting it
// makes the key arrive as an ordinary press in keyPressEvent; left alone, a window's shortcut of
// the same keys would win.
bool CodeBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isEditingKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// Looks for a cursor move first, then an editing command, then text to type. A key that is none of
// these is ignored, so that it goes on to the parent.
void CodeBox::keyPressEvent(QKeyEvent* event)
{
    const Position lineStart{cursor_.line, 0};
    const Position lineEnd{cursor_.line, static_cast<int>(lines_[cursor_.line].size())};
    auto lineAbove = [&](int count) {
        const int line = std::clamp(cursor_.line - count, 0, lineCount() - 1);
        return Position{line, columnAt(line, xOf(cursor_))};
    };
    // The target is a function so that it is worked out for the matching key alone; several of
    // them lay out text.
    struct Move {
        QKeySequence::StandardKey key;
        bool select;
        std::function<Position()> to;
    };
    // With a selection, plain left and right go to its near edge instead of stepping one
    // character; selection() gives its ends in text order, whichever end the cursor is on. The
    // lambdas capture locals by reference and must not outlive this call.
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
        {QKeySequence::MoveToEndOfDocument, false, [&] { return documentEnd(); }},
        {QKeySequence::SelectStartOfDocument, true, [&] { return Position{}; }},
        {QKeySequence::SelectEndOfDocument, true, [&] { return documentEnd(); }},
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
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        typeIn(QStringLiteral("\n"));
    else {
        // Modifier keys carry no text, and Escape carries a control character; neither counts as
        // printable. Tab is let in by name because isPrint refuses it.
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
            return c.isPrint() || c == QLatin1Char('\t');
        });
        if (!printable || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->ignore();
            return;
        }
        // Where the box is full a typed character is refused, as the system's boxes refuse it:
        // silently.
        typeIn(typed);
    }
}

// All or nothing: when fitting gives back less than was typed, nothing is replaced and the
// selection stays as it was.
void CodeBox::typeIn(const QString& typed)
{
    const auto [from, to] = selection();
    const QString kept = fitting(typed, from, to);
    if (kept.size() == typed.size())
        replace(from, to, kept, true, true);
}

void CodeBox::mousePressEvent(QMouseEvent* event)
{
    const Position at = positionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        selecting_ = true;
        // With Shift the anchor stays, so the click extends the selection to the point.
        moveCursor(at, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Moving first drops the box's selection, so the paste goes in at the click and replaces
        // nothing. The selection clipboard is not touched by this move, so text selected in this
        // very box can still be pasted.
        moveCursor(at, false);
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
}

void CodeBox::mouseMoveEvent(QMouseEvent* event)
{
    // A drag counts if it began with a press here and the button is still down, which also covers
    // a release that never arrived. A double click does not set the flag, so small movements after
    // it leave the selected word alone.
    if (selecting_ && (event->buttons() & Qt::LeftButton))
        moveCursor(positionAt(event->position().toPoint()), true);
}

void CodeBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
}

void CodeBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selectWordAt(positionAt(event->position().toPoint()));
}

namespace {

// Qt's own words for its text boxes' menu, in the language of the translations loaded.
QString menuText(const char* text, QKeySequence::StandardKey key)
{
    // The text is the lookup key in Qt's own catalogue and must match it exactly, ampersand
    // included. Without a translation it comes back unchanged.
    QString shown = QCoreApplication::translate("QWidgetTextControl", text);
    if (!QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) &&
        QGuiApplication::styleHints()->showShortcutsInContextMenus())
        shown += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    return shown;
}

}  // namespace

void CodeBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu lives on the stack and exec waits for it to close, so what is enabled is settled
    // once, on opening.
    QMenu menu(this);
    auto add = [&](const QString& text, bool enabled, auto action) {
        QAction* added = menu.addAction(text, this, action);
        added->setEnabled(enabled);
        return added;
    };
    add(menuText("&Undo", QKeySequence::Undo), canUndo(), [this] { undo(); });
    add(menuText("&Redo", QKeySequence::Redo), canRedo(), [this] { redo(); });
    menu.addSeparator();
    add(menuText("Cu&t", QKeySequence::Cut), hasSelection(), [this] { cut(); });
    add(menuText("&Copy", QKeySequence::Copy), hasSelection(), [this] { copy(); });
    add(menuText("&Paste", QKeySequence::Paste), !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    add(QCoreApplication::translate("QWidgetTextControl", "Delete"), hasSelection(), [this] { insert(QString()); });
    menu.addSeparator();
    add(menuText("Select All", QKeySequence::SelectAll), length_ > 0, [this] { selectAll(); });
    if (!menuActions_.isEmpty()) {
        menu.addSeparator();
        // addActions does not take ownership, so these actions outlive the menu.
        menu.addActions(menuActions_);
    }
    menu.exec(event->globalPos());
}

void CodeBox::inputMethodEvent(QInputMethodEvent* event)
{
    // The replacement range counts from the cursor, so it is made into the selection for insert to
    // replace. At column 10 a start of -3 and length 3 selects 7 to 10. An existing selection
    // takes precedence and the range is then not used.
    if (event->replacementLength() > 0 && !hasSelection()) {
        const int from = std::max(0, cursor_.column + event->replacementStart());
        anchor_ = {cursor_.line, from};
        cursor_ = {cursor_.line, std::min(static_cast<int>(lines_[cursor_.line].size()), from + event->replacementLength())};
    }
    // While a composition merely changes, both conditions are false and the text itself is not
    // edited.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        insert(event->commitString());
    // The commit belongs to the composition before, so the new one is stored after it. It is kept
    // apart from the lines and merged in when painting.
    preedit_ = event->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    // The cursor stands after the composition unless an attribute places it; an attribute of
    // length 0 hides it, kept as -1.
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            preeditCursor_ = attribute.length > 0 ? std::clamp(attribute.start, 0, static_cast<int>(preedit_.size())) : -1;
    ensureCursorVisible();
    viewport()->update();
    event->accept();
}

QVariant CodeBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QString& line = lines_[static_cast<std::size_t>(cursor_.line)];
    // The text, cursor and anchor answers must all count from this same start, or the input method
    // would edit the wrong characters. At column 700 it is 188, and the cursor is reported at 512.
    const int start = std::max(0, cursor_.column - kNeighbourhood);
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
        // Shifted by the composition so that the candidate window follows its cursor, then mapped
        // from the viewport to the widget.
        QRect shown = cursorRect();
        shown.translate(static_cast<int>(preeditCursorX()), 0);
        return QRect(viewport()->mapTo(this, shown.topLeft()), shown.size());
    }
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return cursor_.column - start;
    case Qt::ImAnchorPosition:
        // An anchor on another line cannot be expressed in this text, so it is reported at the
        // cursor, as if nothing were selected. One too far away on the same line is held to the
        // edge.
        return anchor_.line == cursor_.line ? std::clamp(anchor_.column - start, 0, 2 * kNeighbourhood)
                                            : cursor_.column - start;
    case Qt::ImSurroundingText: return line.mid(start, 2 * kNeighbourhood);
    case Qt::ImCurrentSelection: return selectedText();
    case Qt::ImMaximumTextLength: return kCodeBoxLimit;
    case Qt::ImHints: return QVariant::fromValue(Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void CodeBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering has the same test as moving, so the two cannot disagree.
    dragMoveEvent(event);
}

void CodeBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CodeBox::dropEvent(QDropEvent* event)
{
    // As plain text always: the box holds a script, never formatting.
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // The selection is dropped before inserting, so the dropped text lands at the point and
    // replaces nothing.
    moveCursor(positionAt(event->position().toPoint()), false);
    insert(event->mimeData()->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

}  // namespace quorvane::qt
