/*
 * Keeps the text as one string per line, with a parallel list of line measurements, and turns
 * edits, undo, redo and the clipboard commands into calls of replace(), where lines are spliced,
 * measured and announced through textChanged(). Text from outside goes through normalised() first,
 * so line breaks in stored edits are LF. The list of lines is never empty: an empty text is one
 * empty line, which is why the last line can be read without a test. Inside, places are line and
 * column pairs; offsetOf() and positionOf() convert them to and from the flat positions that
 * callers use.
 */
#include "shell/qt/text_box.hpp"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>

#include "generator/line_breaks.hpp"
#include "shell/qt/text.hpp"
#include "shell/single_line.hpp"

namespace quorvane::qt {

TextBox::TextBox(Lines lines, QWidget* parent) : QFrame(parent), lines_(lines)
{
    if (lines_ == Lines::Many) {
        scroller_ = new QAbstractScrollArea(this);
        // Focus and the keys stay with the box; a click on a scroll bar gives it the box.
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->setFocusProxy(this);
        area_ = scroller_->viewport();
    } else {
        // The frame a scroll area would draw, around an area like its viewport.
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        area_ = new QWidget(this);
        area_->setFocusProxy(this);
        // Read after the frame style is set, because the frame's width decides the contents
        // rectangle.
        area_->setGeometry(contentsRect());
    }
    // The area is a widget of its own and gets its own paint, mouse and drop events; the filter
    // lets the box see them first.
    area_->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    area_->setAcceptDrops(true);
    area_->setCursor(Qt::IBeamCursor);
    area_->setBackgroundRole(QPalette::Base);
    area_->setAutoFillBackground(true);
    measureAll();
}

void TextBox::setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    if (scroller_)
        scroller_->setHorizontalScrollBarPolicy(policy);
}

void TextBox::setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    if (scroller_)
        scroller_->setVerticalScrollBarPolicy(policy);
}

Qt::ScrollBarPolicy TextBox::horizontalScrollBarPolicy() const
{
    return scroller_ ? scroller_->horizontalScrollBarPolicy() : Qt::ScrollBarAlwaysOff;
}

Qt::ScrollBarPolicy TextBox::verticalScrollBarPolicy() const
{
    return scroller_ ? scroller_->verticalScrollBarPolicy() : Qt::ScrollBarAlwaysOff;
}

QString TextBox::normalised(const QString& text) const
{
    const std::string utf8 = toUtf8(text);
    if (lines_ == Lines::One)
        return toQString(singleLineOf(utf8));
    // Two passes: breaks are first brought to CR LF, then each CR LF becomes the single LF at
    // which replace() splits.
    return withLfLineBreaks(withCrLf(utf8));
}

QString TextBox::text() const
{
    // Starts with the LFs between the lines: "ab" and "c" need 1 + 2 + 1 = 4 units for "ab\nc".
    qsizetype size = static_cast<qsizetype>(text_.size()) - 1;
    for (const QString& line : text_)
        size += line.size();
    QString all;
    all.reserve(size);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (i > 0)
            all += QLatin1Char('\n');
        all += text_[i];
    }
    return all;
}

void TextBox::setText(const QString& text)
{
    replace({}, {lineCount() - 1, static_cast<int>(text_.back().size())}, normalised(text), false, false);
    // Recorded edits hold positions in the text just replaced and would cut the new one in the
    // wrong places.
    undo_.clear();
    redo_.clear();
    // A multi-line box shows a new text from its top, a single-line box with the cursor at its
    // end, ready for more.
    if (lines_ == Lines::Many)
        moveCursor({}, false);
}

// An empty `text` deletes the selection. With no selection it would still push an undo step and
// drop the redo steps, so cut() and deleteSelectionOr() test for one first.
void TextBox::insert(const QString& text)
{
    const auto [from, to] = selection();
    replace(from, to, normalised(text), false, true);
}

// Needs `from` at or before `to`. With the lines "abc", "de" and "fgh", {0, 1} to {2, 2} gives
// "bc\nde\nfg".
QString TextBox::textBetween(Position from, Position to) const
{
    if (from.line == to.line)
        return text_[from.line].mid(from.column, to.column - from.column);
    QString between = text_[from.line].mid(from.column);
    for (int line = from.line + 1; line < to.line; ++line)
        between += QLatin1Char('\n') + text_[line];
    return between + QLatin1Char('\n') + text_[to.line].left(to.column);
}

// Where `inserted` ends once it stands at `from`. "ab\ncde" put at {2, 5} holds one break and
// three units after it, so it ends at {3, 3}.
TextBox::Position TextBox::endOf(Position from, const QString& inserted) const
{
    const qsizetype lastBreak = inserted.lastIndexOf(QLatin1Char('\n'));
    if (lastBreak < 0)
        return {from.line, from.column + static_cast<int>(inserted.size())};
    return {from.line + static_cast<int>(inserted.count(QLatin1Char('\n'))),
            static_cast<int>(inserted.size() - lastBreak - 1)};
}

// The one place the text changes. `inserted` holds LF line breaks only.
void TextBox::replace(Position from, Position to, const QString& inserted, bool typed, bool record)
{
    const QString removed = textBetween(from, to);
    if (record) {
        redo_.clear();
        Edit* last = undo_.empty() ? nullptr : &undo_.back();
        // Typing that goes on where the last typed edit ended joins it, so one undo takes back the
        // whole run. An edit that replaced a selection is not extended.
        if (typed && removed.isEmpty() && last && last->typed && last->removed.isEmpty() &&
            endOf(last->from, last->inserted) == from)
            last->inserted += inserted;
        else
            undo_.push_back({from, removed, inserted, typed});
    }

    const QStringList parts = inserted.split(QLatin1Char('\n'));
    const QString head = text_[from.line].left(from.column);
    const QString tail = text_[to.line].mid(to.column);
    // Both lists are erased and filled at the same indexes, so that geometry_[i] keeps describing
    // text_[i].
    text_.erase(text_.begin() + from.line + 1, text_.begin() + to.line + 1);
    geometry_.erase(geometry_.begin() + from.line + 1, geometry_.begin() + to.line + 1);
    text_[from.line] = head + parts.front();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        text_.insert(text_.begin() + from.line + i, parts[i]);
        geometry_.insert(geometry_.begin() + from.line + i, LineGeometry{});
    }
    const Position end = endOf(from, inserted);
    text_[end.line] += tail;
    for (int line = from.line; line <= end.line; ++line)
        measureLine(line);

    cursor_ = anchor_ = end;
    updateScrollBars();
    ensureCursorVisible();
    restartBlinking();
    viewport()->update();
    // Sent last, so that a handler reading the box finds text, measurements and cursor in
    // agreement.
    emit textChanged();
}

int TextBox::offsetOf(Position position) const
{
    int offset = 0;
    for (int line = 0; line < position.line; ++line)
        offset += static_cast<int>(text_[line].size()) + 1;
    return offset + position.column;
}

// The reverse of offsetOf(), limited to the text at both ends. In "ab\ncde", 5 passes the first
// line and its break (3) and gives {1, 2}; 2 is still the end of the first line.
TextBox::Position TextBox::positionOf(int offset) const
{
    offset = std::max(offset, 0);
    for (int line = 0; line < lineCount(); ++line) {
        const int length = static_cast<int>(text_[line].size());
        if (offset <= length)
            return {line, offset};
        offset -= length + 1;
    }
    return {lineCount() - 1, static_cast<int>(text_.back().size())};
}

int TextBox::cursorPosition() const
{
    return offsetOf(cursor_);
}

void TextBox::setCursorPosition(int position)
{
    moveCursor(positionOf(position), false);
}

std::pair<TextBox::Position, TextBox::Position> TextBox::selection() const
{
    return {std::min(cursor_, anchor_), std::max(cursor_, anchor_)};
}

QString TextBox::selectedText() const
{
    const auto [from, to] = selection();
    return textBetween(from, to);
}

void TextBox::selectAll()
{
    anchor_ = {};
    cursor_ = {lineCount() - 1, static_cast<int>(text_.back().size())};
    ensureCursorVisible();
    viewport()->update();
    offerSelection();
}

void TextBox::undo()
{
    if (undo_.empty())
        return;
    const Edit edit = undo_.back();
    undo_.pop_back();
    // Swaps what the edit inserted for what it removed. It is not recorded, since recording would
    // clear redo_; the edit is moved to the other list by hand.
    replace(edit.from, endOf(edit.from, edit.inserted), edit.removed, false, false);
    redo_.push_back(edit);
}

void TextBox::redo()
{
    if (redo_.empty())
        return;
    const Edit edit = redo_.back();
    redo_.pop_back();
    replace(edit.from, endOf(edit.from, edit.removed), edit.inserted, false, false);
    undo_.push_back(edit);
}

void TextBox::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextBox::cut()
{
    if (!hasSelection())
        return;
    // Copied first, because the insertion ends the selection.
    copy();
    insert(QString());
}

void TextBox::paste()
{
    insert(QGuiApplication::clipboard()->text());
}

}  // namespace quorvane::qt
