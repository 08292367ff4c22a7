// What the code box shows and where: each line's geometry, the part of it laid out for a paint,
// the scroll bars, the cursor and its blinking.
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "shell/qt/code_box.hpp"

namespace quorvane::qt {

namespace {

// Characters per piece of a line's geometry; the part laid out for a paint is a few pieces.
constexpr int kPiece = 256;

// False for a low surrogate or a combining mark, which belong to the character before. Both ends
// of the line count as starts.
bool startsCharacter(const QString& line, int at)
{
    if (at <= 0 || at >= line.size())
        return true;
    const QChar c = line.at(at);
    return !c.isLowSurrogate() && !c.isMark();
}

}  // namespace

// The width of a character measured alone, remembered by code point. A pair is counted whole at
// its high half, so its low half adds 0 and a sum over all units comes out right. The cache holds
// for one font and has to be emptied when that changes.
qreal CodeBox::advanceOf(const QString& line, int at) const
{
    const QChar c = line.at(at);
    if (c.isLowSurrogate() && at > 0 && line.at(at - 1).isHighSurrogate())
        return 0;
    const bool pair = c.isHighSurrogate() && at + 1 < line.size() && line.at(at + 1).isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(c, line.at(at + 1)) : c.unicode();
    const auto known = advances_.constFind(code);
    if (known != advances_.constEnd())
        return *known;
    const QFontMetricsF metrics(font());
    const qreal advance = metrics.horizontalAdvance(line.mid(at, pair ? 2 : 1));
    advances_.insert(code, advance);
    return advance;
}

// Records where pieces of the line begin and at what x, so that later lookups need not go through
// the line from its start. A plain line of 600 characters gets pieces at 256 and 512 besides the
// first, which is not added here: the lookups count on a fresh LineGeometry holding it, at column
// 0 and x 0.
void CodeBox::measureLine(int index)
{
    const QString& line = lines_[static_cast<std::size_t>(index)];
    LineGeometry geometry;
    qreal x = 0;
    int nextPiece = kPiece;
    for (int at = 0; at < line.size(); ++at) {
        // A piece never begins inside a character. If column 256 is a combining mark, the piece
        // starts at 257 and the next is due at 513.
        if (at >= nextPiece && startsCharacter(line, at)) {
            geometry.pieceStart.push_back(at);
            geometry.pieceX.push_back(x);
            nextPiece = at + kPiece;
        }
        x += advanceOf(line, at);
    }
    geometry.width = x;
    geometry_[static_cast<std::size_t>(index)] = std::move(geometry);
}

// The order matters: widths of the old font go first, geometry gets its slots before measureLine
// writes to them by index, and the scroll bars come last because they read the widths.
void CodeBox::measureAll()
{
    advances_.clear();
    geometry_.assign(lines_.size(), LineGeometry{});
    for (int line = 0; line < lineCount(); ++line)
        measureLine(line);
    updateScrollBars();
}

// Finds the whole pieces that cover a stretch of x. With 600 characters 10 wide, pieces begin at x
// 0, 2560 and 5120; from 2600 to 3000 gives columns 256 to 512, starting at x 2560.
CodeBox::Slice CodeBox::sliceCovering(int line, qreal fromX, qreal toX) const
{
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(line)];
    const auto first = std::upper_bound(geometry.pieceX.begin(), geometry.pieceX.end(), fromX);
    // upper_bound gives the first piece beyond the point, so the one before contains it. Left of
    // the text, as in the margin, that would be -1 and is held to 0.
    const auto firstPiece = std::max<std::ptrdiff_t>(0, first - geometry.pieceX.begin() - 1);
    const auto last = std::upper_bound(geometry.pieceX.begin(), geometry.pieceX.end(), toX);
    const auto endPiece = last - geometry.pieceX.begin();
    const int length = static_cast<int>(lines_[static_cast<std::size_t>(line)].size());
    const int end = endPiece < static_cast<std::ptrdiff_t>(geometry.pieceStart.size())
                        ? geometry.pieceStart[static_cast<std::size_t>(endPiece)]
                        : length;
    return {geometry.pieceStart[static_cast<std::size_t>(firstPiece)], end,
            geometry.pieceX[static_cast<std::size_t>(firstPiece)]};
}

namespace {

// Lays the text out as one unwrapped line, which must exist before lineAt(0) is asked for. The
// pointer is the caller's own layout, returned for chaining.
QTextLayout* layOut(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Without this flag trailing spaces would not count in the line's natural width, which places
    // the highlight of a selected line break.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return &layout;
}

}  // namespace

// Lays out at most two pieces, not the whole line, and adds the x where the first begins. In a
// line of 600 characters column 10 lays out 0 to 512, and column 300 lays out 256 to 600. The
// result is in text coordinates, before scrolling and margin.
qreal CodeBox::xOf(Position position) const
{
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(position.line)];
    // Stepping back one is valid because the first piece starts at 0, so something is always at or
    // before the column.
    const auto piece = std::upper_bound(geometry.pieceStart.begin(), geometry.pieceStart.end(), position.column) - 1;
    const auto index = static_cast<std::size_t>(piece - geometry.pieceStart.begin());
    const int start = geometry.pieceStart[index];
    const QString& line = lines_[static_cast<std::size_t>(position.line)];
    // Through the next piece, so that the cursor's own character is shaped in its context.
    const int end = index + 2 < geometry.pieceStart.size() ? geometry.pieceStart[index + 2] : static_cast<int>(line.size());
    QTextLayout layout(line.mid(start, end - start), font());
    return geometry.pieceX[index] + layOut(layout)->lineAt(0).cursorToX(position.column - start);
}

// The reverse of xOf, taking x in the same text coordinates. It gives the gap between characters
// nearest to x, so a click on the right half of a letter goes after it.
int CodeBox::columnAt(int line, qreal x) const
{
    const Slice slice = sliceCovering(line, x, x);
    const QString& text = lines_[static_cast<std::size_t>(line)];
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(line)];
    // One piece further on, so a point past the slice's end still finds its character.
    const auto next = std::upper_bound(geometry.pieceStart.begin(), geometry.pieceStart.end(), slice.end);
    const int end = next != geometry.pieceStart.end() ? *next : static_cast<int>(text.size());
    QTextLayout layout(text.mid(slice.start, end - slice.start), font());
    return slice.start + layOut(layout)->lineAt(0).xToCursor(x - slice.x);
}

int CodeBox::lineHeight() const
{
    return fontMetrics().height();
}

int CodeBox::firstLineY() const
{
    return margin() - verticalScrollBar()->value() * lineHeight();
}

int CodeBox::visibleLines() const
{
    // Whole lines only. The minimum of 1 keeps page moves and scrolling working in a box too low
    // for a single line.
    return std::max(1, (viewport()->height() - 2 * margin()) / lineHeight());
}

// Points outside the text give the nearest line. While scrolled, a point above the viewport gives
// a line above those shown, so dragging there moves the cursor up and scrolls along.
CodeBox::Position CodeBox::positionAt(QPoint point) const
{
    const int line = std::clamp(static_cast<int>(std::floor(qreal(point.y() - firstLineY()) / lineHeight())), 0,
                                lineCount() - 1);
    return {line, columnAt(line, point.x() - margin() + horizontalScrollBar()->value())};
}

void CodeBox::updateScrollBars()
{
    qreal widest = 0;
    for (const LineGeometry& geometry : geometry_)
        widest = std::max(widest, geometry.width);
    // The pixel taken off leaves space for the cursor after the last character of the widest line.
    // ensureCursorVisible uses the same figure and must go on doing so.
    const int room = viewport()->width() - 2 * margin() - 1;
    const int across = std::max(0, static_cast<int>(std::ceil(widest)) - room);
    const int page = std::max(1, room);
    const int step = std::max(1, fontMetrics().averageCharWidth());
    QScrollBar& horizontal = *horizontalScrollBar();
    horizontal.setRange(0, across);
    horizontal.setPageStep(page);
    horizontal.setSingleStep(step);
    QScrollBar& vertical = *verticalScrollBar();
    // The last value puts the final line at the bottom: 50 lines with 20 visible scroll to 30.
    vertical.setRange(0, std::max(0, lineCount() - visibleLines()));
    vertical.setPageStep(visibleLines());
    vertical.setSingleStep(1);
}

// The ranges must be up to date before this runs, as a scroll bar holds a new value to the range
// it has.
void CodeBox::ensureCursorVisible()
{
    QScrollBar& vertical = *verticalScrollBar();
    if (cursor_.line < vertical.value())
        vertical.setValue(cursor_.line);
    else if (cursor_.line >= vertical.value() + visibleLines())
        vertical.setValue(cursor_.line - visibleLines() + 1);
    QScrollBar& horizontal = *horizontalScrollBar();
    const int room = viewport()->width() - 2 * margin() - 1;
    const int x = static_cast<int>(std::ceil(xOf(cursor_) + preeditCursorX()));
    if (x < horizontal.value())
        horizontal.setValue(std::max(0, x - room / 4));
    else if (x > horizontal.value() + room)
        horizontal.setValue(x - room);
}

QRect CodeBox::cursorRect() const
{
    const int x = static_cast<int>(xOf(cursor_)) - horizontalScrollBar()->value() + margin();
    const int y = firstLineY() + cursor_.line * lineHeight();
    // One pixel wider on each side than the cursor drawn, so a repaint of this rectangle clears it
    // despite rounding.
    return {x - 1, y, 3, lineHeight()};
}

// Runs from the character's x to that of the next one, so marks and pairs are included.
QRect CodeBox::characterRect(int offset) const
{
    const Position at = positionOf(offset);
    const qreal left = xOf(at);
    const QString& line = lines_[static_cast<std::size_t>(at.line)];
    // Inside the line the next character is on the same line, so the two x values compare. At its
    // end there is none, and the width is 1.
    const qreal right = at.column < line.size() ? xOf(nextCharacter(at, 1)) : left + 1;
    const int x = static_cast<int>(std::floor(left)) - horizontalScrollBar()->value() + margin();
    const int y = firstLineY() + at.line * lineHeight();
    const QRect shown(x, y, std::max(1, static_cast<int>(std::ceil(right - left))), lineHeight());
    // Line positions are relative to the viewport, while callers get the widget's coordinates.
    return shown.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

int CodeBox::offsetAt(QPoint point) const
{
    return offsetOf(positionAt(viewport()->mapFrom(this, point)));
}

qreal CodeBox::preeditCursorX() const
{
    // Covers a cursor at the composition's start and one hidden, kept as -1.
    if (preedit_.isEmpty() || preeditCursor_ <= 0)
        return 0;
    return QFontMetricsF(font()).horizontalAdvance(preedit_.left(preeditCursor_));
}

void CodeBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int scrolledX = horizontalScrollBar()->value();
    // Turns the area's edges into text coordinates, the reverse of the origin used for drawing.
    // The 1 added below is there because right() is the last pixel inside.
    const qreal fromX = scrolledX - margin() + area.left();
    const qreal toX = scrolledX - margin() + area.right() + 1;
    const auto [selectionFrom, selectionTo] = selection();
    const int height = lineHeight();
    const int firstY = firstLineY();
    // Lines scrolled above the top stay hidden, not peeking into the margin.
    const int first = std::max({0, (area.top() - firstY) / height, verticalScrollBar()->value()});

    for (int line = first; line < lineCount(); ++line) {
        const int y = firstY + line * height;
        if (y > area.bottom())
            break;
        const Slice slice = sliceCovering(line, fromX, toX);
        const QString& text = lines_[static_cast<std::size_t>(line)];
        QString shown = text.mid(slice.start, slice.end - slice.start);
        QList<QTextLayout::FormatRange> formats;
        // Both edges count, so a composition at the very end of a line is still shown.
        const bool cursorHere = cursor_.line == line && cursor_.column >= slice.start && cursor_.column <= slice.end;
        int cursorInSlice = cursor_.column - slice.start;
        if (cursorHere && !preedit_.isEmpty()) {
            // Put into the copy to be drawn; the stored line stays as it is.
            shown.insert(cursorInSlice, preedit_);
            QTextLayout::FormatRange underline{cursorInSlice, static_cast<int>(preedit_.size()), {}};
            underline.format.setFontUnderline(true);
            formats.append(underline);
        }
        // On the line being composed no selection is drawn, as its columns no longer match the
        // text with the composition in it.
        if (line >= selectionFrom.line && line <= selectionTo.line && hasSelection() && !(cursorHere && !preedit_.isEmpty())) {
            const int from = line == selectionFrom.line ? selectionFrom.column : 0;
            const int to = line == selectionTo.line ? selectionTo.column : static_cast<int>(text.size());
            // Columns become places in the slice, held to its ends. For a slice of 256 to 512 a
            // selection of 100 to 300 gives 0 to 44.
            const int start = std::clamp(from - slice.start, 0, static_cast<int>(shown.size()));
            const int end = std::clamp(to - slice.start, 0, static_cast<int>(shown.size()));
            if (end > start) {
                QTextLayout::FormatRange selected{start, end - start, {}};
                selected.format.setBackground(palette().brush(QPalette::Highlight));
                selected.format.setForeground(palette().brush(QPalette::HighlightedText));
                formats.append(selected);
            }
        }
        QTextLayout layout(shown, font());
        // The formats must be set before laying out, which takes them into account.
        layout.setFormats(formats);
        layOut(layout);
        // The slice's own x goes in here, so the part drawn lands where it would in the whole
        // line.
        const QPointF origin(slice.x - scrolledX + margin(), y);
        painter.setPen(palette().color(QPalette::Text));
        layout.draw(&painter, origin);
        // A selected line break shows as a space's width of highlight after the line.
        if (hasSelection() && line >= selectionFrom.line && line < selectionTo.line && slice.end == text.size())
            painter.fillRect(QRectF(origin.x() + layout.lineAt(0).naturalTextWidth(), y,
                                    fontMetrics().horizontalAdvance(QLatin1Char(' ')), height),
                             palette().brush(QPalette::Highlight));
        // The input method's own cursor inside its composition, where it shows one.
        if (cursorHere && cursorOn_ && hasFocus() && (preedit_.isEmpty() || preeditCursor_ >= 0))
            layout.drawCursor(&painter, origin, cursorInSlice + (preedit_.isEmpty() ? 0 : preeditCursor_), 1);
    }
}

void CodeBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes both the room across and the number of visible lines.
    updateScrollBars();
}

void CodeBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Every stored width belongs to the old font.
    if (event->type() == QEvent::FontChange)
        measureAll();
}

// Shows the cursor at once, so it does not vanish while it is being moved. The flash time is a
// full cycle of on and off, hence the half: 1000 gives a change each 500 ms. Where the system sets
// no flashing the cursor just stays on.
void CodeBox::restartBlinking()
{
    cursorOn_ = true;
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && period > 0)
        blink_.start(period / 2, this);
    else
        blink_.stop();
}

void CodeBox::timerEvent(QTimerEvent* event)
{
    // The base class may have timers of its own, and they must reach it.
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    cursorOn_ = !cursorOn_;
    viewport()->update(cursorRect());
}

void CodeBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlinking();
    viewport()->update();
}

void CodeBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    // With the timer stopped nothing would switch the cursor off later, so it is done here.
    cursorOn_ = false;
    viewport()->update();
}

}  // namespace quorvane::qt
