// The code box's text: its lines, changes to them and taking changes back.
#include "shell/qt/code_box.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <algorithm>

#include "generator/line_breaks.hpp"
#include "shell/qt/code_box_accessible.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

// Up to its first NUL, every line break as LF.
QString normalised(const QString& text)
{
    // Every kind of break becomes CR LF first, so that the last step has a single kind to turn
    // into LF.
    return withLfLineBreaks(withCrLf(toUtf8(beforeFirstNul(text))));
}

void dropHalfPair(QString& text)
{
    // A cut at the limit can fall inside a surrogate pair, which leaves the high half last; alone
    // it stands for no character.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
}

}  // namespace

CodeBox::CodeBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    installCodeBoxAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input method events, and Chinese could not be
    // composed in it.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Drags are taken where the text is, in the viewport's coordinates.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    measureAll();
}

QString CodeBox::fitting(const QString& text, Position from, Position to) const
{
    // The replaced text gives its room back: three units below the limit, with five selected,
    // eight fit. The text is normalised before it is measured, so a CR LF counts as one unit.
    const int room = kCodeBoxLimit - length_ + (offsetOf(to) - offsetOf(from));
    QString kept = normalised(text);
    if (kept.size() > room) {
        kept.truncate(std::max(room, 0));
        dropHalfPair(kept);
    }
    return kept;
}

QString CodeBox::text() const
{
    QString all;
    all.reserve(length_);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            all += QLatin1Char('\n');
        all += lines_[i];
    }
    return all;
}

void CodeBox::setText(const QString& text)
{
    const Position end = documentEnd();
    // Not recorded, since both histories are emptied next; older edits hold positions that the new
    // text may not have.
    replace({}, end, fitting(text, {}, end), false, false);
    undo_.clear();
    redo_.clear();
    // A new text is shown from its top.
    moveCursor({}, false);
    horizontalScrollBar()->setValue(0);
}

void CodeBox::insert(const QString& text)
{
    const auto [from, to] = selectionRange();
    replaceRange(from, to, text);
}

void CodeBox::replaceRange(int from, int to, const QString& text)
{
    // The ends may come in either order, and positionOf brings offsets outside the text back into
    // it.
    const Position start = positionOf(std::min(from, to));
    const Position end = positionOf(std::max(from, to));
    const QString kept = fitting(text, start, end);
    // With nothing to put in and nothing to take out, no undo step is made and textChanged stays
    // silent.
    if (!kept.isEmpty() || start != end)
        replace(start, end, kept, false, true);
}

QString CodeBox::textBetween(Position from, Position to) const
{
    // Needs from at or before to. With lines "ab" and "cd", {0,1} to {1,1} gives "b", LF, "c".
    if (from.line == to.line)
        return lines_[from.line].mid(from.column, to.column - from.column);
    QString between = lines_[from.line].mid(from.column);
    for (int line = from.line + 1; line < to.line; ++line)
        between += QLatin1Char('\n') + lines_[line];
    return between + QLatin1Char('\n') + lines_[to.line].left(to.column);
}

CodeBox::Position CodeBox::endOf(Position from, const QString& inserted)
{
    // Inserting "ab", LF, "cde" at {2,3} ends at {3,3}: one line down, and the column counts only
    // what follows the last LF. Without a break, "ab" ends at {2,5}.
    const qsizetype lastBreak = inserted.lastIndexOf(QLatin1Char('\n'));
    if (lastBreak < 0)
        return {from.line, from.column + static_cast<int>(inserted.size())};
    return {from.line + static_cast<int>(inserted.count(QLatin1Char('\n'))),
            static_cast<int>(inserted.size() - lastBreak - 1)};
}

// The one place the text changes. `inserted` holds LF line breaks only and fits.
void CodeBox::replace(Position from, Position to, const QString& inserted, bool typed, bool record)
{
    const QString removed = textBetween(from, to);
    if (record) {
        redo_.clear();
        Edit* last = undo_.empty() ? nullptr : &undo_.back();
        // Typing joins the last step only if it goes on exactly where that step ended and neither
        // replaced anything, so a run of letters is undone at once, while typing elsewhere starts
        // a new step.
        if (typed && removed.isEmpty() && last && last->typed && last->removed.isEmpty() &&
            endOf(last->from, last->inserted) == from)
            last->inserted += inserted;
        else
            undo_.push_back({from, removed, inserted, typed});
    }

    // Replacing {0,2} to {1,1} in "abcd", "efgh" with "X", LF, "Y" keeps head "ab" and tail "fgh"
    // and gives "abX", "Yfgh". Head and tail are copied first because the steps below overwrite or
    // erase the lines they come from.
    const QStringList parts = inserted.split(QLatin1Char('\n'));
    const QString head = lines_[from.line].left(from.column);
    const QString tail = lines_[to.line].mid(to.column);
    lines_.erase(lines_.begin() + from.line + 1, lines_.begin() + to.line + 1);
    // geometry_ holds one entry per line, so each erase or insert in lines_ is repeated here at
    // the same index.
    geometry_.erase(geometry_.begin() + from.line + 1, geometry_.begin() + to.line + 1);
    lines_[from.line] = head + parts.front();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        lines_.insert(lines_.begin() + from.line + i, parts[i]);
        geometry_.insert(geometry_.begin() + from.line + i, LineGeometry{});
    }
    const Position end = endOf(from, inserted);
    lines_[end.line] += tail;
    for (int line = from.line; line <= end.line; ++line)
        measureLine(line);
    // Both strings count a line break as one unit, as length_ does.
    length_ += static_cast<int>(inserted.size() - removed.size());

    if (QAccessible::isActive()) {
        // Text before from is unchanged, so this offset is right for both the removal and the
        // insertion, even though the lines have already changed.
        const int at = offsetOf(from);
        if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent gone(this, at, removed);
            QAccessible::updateAccessibility(&gone);
        }
        if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent put(this, at, inserted);
            QAccessible::updateAccessibility(&put);
        }
    }

    cursor_ = anchor_ = end;
    tellCursorMoved();
    updateScrollBars();
    ensureCursorVisible();
    restartBlinking();
    viewport()->update();
    emit textChanged();
}

int CodeBox::offsetOf(Position position) const
{
    int offset = 0;
    for (int line = 0; line < position.line; ++line)
        offset += static_cast<int>(lines_[line].size()) + 1;
    return offset + position.column;
}

CodeBox::Position CodeBox::positionOf(int offset) const
{
    // In "ab", "c", offset 2 is the end of the first line and 3 the start of the second, the LF
    // taking one unit. Negative offsets give the start, and those past the end give documentEnd().
    offset = std::max(offset, 0);
    for (int line = 0; line < lineCount(); ++line) {
        const int length = static_cast<int>(lines_[line].size());
        if (offset <= length)
            return {line, offset};
        offset -= length + 1;
    }
    return documentEnd();
}

std::pair<CodeBox::Position, CodeBox::Position> CodeBox::selection() const
{
    return {std::min(cursor_, anchor_), std::max(cursor_, anchor_)};
}

std::pair<int, int> CodeBox::selectionRange() const
{
    const auto [from, to] = selection();
    return {offsetOf(from), offsetOf(to)};
}

void CodeBox::select(int anchor, int cursor)
{
    // Set first, because moveCursor, told to extend, selects from the anchor already in place.
    anchor_ = positionOf(anchor);
    moveCursor(positionOf(cursor), true);
}

QString CodeBox::selectedText() const
{
    const auto [from, to] = selection();
    return textBetween(from, to);
}

void CodeBox::selectAll()
{
    anchor_ = {};
    moveCursor(documentEnd(), true);
}

void CodeBox::undo()
{
    if (undo_.empty())
        return;
    const Edit edit = undo_.back();
    undo_.pop_back();
    // Not recorded: recording would clear redo_ and lose the steps still to be redone. The edit
    // was copied before pop_back, which destroys the stored one.
    replace(edit.from, endOf(edit.from, edit.inserted), edit.removed, false, false);
    redo_.push_back(edit);
}

void CodeBox::redo()
{
    if (redo_.empty())
        return;
    const Edit edit = redo_.back();
    redo_.pop_back();
    replace(edit.from, endOf(edit.from, edit.removed), edit.inserted, false, false);
    undo_.push_back(edit);
}

void CodeBox::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void CodeBox::cut()
{
    if (!hasSelection())
        return;
    // The copy has to come first, since inserting an empty string deletes the selection.
    copy();
    insert(QString());
}

void CodeBox::paste()
{
    // The clipboard text needs no preparation, as insert() reaches fitting(), which cuts it at a
    // NUL, unifies its breaks and keeps it within the limit.
    insert(QGuiApplication::clipboard()->text());
}

}  // namespace quorvane::qt
