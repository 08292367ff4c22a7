// What a text box shows and where: each line's geometry, the part of it laid out for a paint,
// the scroll bars, the cursor and its blinking.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "shell/qt/text_box.hpp"

namespace quorvane::qt {

namespace {

// Characters per piece of a line's geometry; the part laid out for a paint is a few pieces.
constexpr int kPiece = 256;

// Tells where a line may be cut into pieces: never inside a surrogate pair, nor between a letter
// and a combining mark after it, since either half would be shaped wrongly by itself. Both ends of
// the line count as starts.
bool startsCharacter(const QString& line, int at)
{
    if (at <= 0 || at >= line.size())
        return true;
    const QChar c = line.at(at);
    return !c.isLowSurrogate() && !c.isMark();
}

}  // namespace

// Widths are cached per code point, not per UTF-16 unit. The cache holds for one font only, so
// measureAll() empties it first. Each character is measured alone, so a sum of advances leaves out
// kerning and joining; xOf() and columnAt() shape the real text for the exact place.
qreal TextBox::advanceOf(const QString& line, int at) const
{
    const QChar c = line.at(at);
    // The high half has already brought the width of the whole pair. An unpaired surrogate falls
    // through and is measured as it is.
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

// Fills one line's geometry and leaves the scroll bars alone, so updateScrollBars() has to follow
// once the widths are final. The loop adds only the pieces after the first, while sliceCovering()
// reads entry 0 even for an empty line: a fresh LineGeometry has to bring the piece at column 0
// itself.
void TextBox::measureLine(int index)
{
    const QString& line = text_[static_cast<std::size_t>(index)];
    LineGeometry geometry;
    qreal x = 0;
    int nextPiece = kPiece;
    for (int at = 0; at < line.size(); ++at) {
        // A line of 600 plain letters gets pieces at 256 and 512. If column 256 is the low half of
        // a pair, the piece starts at 257 and the next is due from 513.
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

// The order matters: geometry_ must match text_ in size before measureLine() writes into it by
// index, and the scroll ranges are taken from the finished widths.
void TextBox::measureAll()
{
    advances_.clear();
    geometry_.assign(text_.size(), LineGeometry{});
    for (int line = 0; line < lineCount(); ++line)
        measureLine(line);
    updateScrollBars();
}

// Finds the whole pieces that cover fromX to toX, both measured from the line's start, with
// scrolling and margin taken out. With pieces at x 0, 2000 and 4000, the range 2500 to 3000 gives
// the second piece alone: it starts at 2000 and ends where the third begins.
TextBox::Slice TextBox::sliceCovering(int line, qreal fromX, qreal toX) const
{
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(line)];
    const auto first = std::upper_bound(geometry.pieceX.begin(), geometry.pieceX.end(), fromX);
    // upper_bound gives the first piece right of fromX, so the one before it holds fromX. The max
    // keeps a negative fromX, as in the left margin, on piece 0.
    const auto firstPiece = std::max<std::ptrdiff_t>(0, first - geometry.pieceX.begin() - 1);
    const auto last = std::upper_bound(geometry.pieceX.begin(), geometry.pieceX.end(), toX);
    const auto endPiece = last - geometry.pieceX.begin();
    const int length = static_cast<int>(text_[static_cast<std::size_t>(line)].size());
    const int end = endPiece < static_cast<std::ptrdiff_t>(geometry.pieceStart.size())
                        ? geometry.pieceStart[static_cast<std::size_t>(endPiece)]
                        : length;
    return {geometry.pieceStart[static_cast<std::size_t>(firstPiece)], end,
            geometry.pieceX[static_cast<std::size_t>(firstPiece)]};
}

namespace {

// Lays the text out as a single unwrapped line, which callers read as lineAt(0). The result points
// to the caller's own layout and lives no longer than that.
QTextLayout* layOut(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    // Left to itself, Qt would take the base direction from the text of each slice, and slices of
    // one line could then run opposite ways.
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return &layout;
}

}  // namespace

// Adds the piece's stored x to the shaped offset inside it, so a long line costs at most two
// pieces of layout. In a line of 600 plain letters, column 300 lies in the piece at 256: the text
// from 256 on is laid out and asked for cursor 44.
qreal TextBox::xOf(Position position) const
{
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(position.line)];
    // The last piece starting at or before the column. A negative column would step before the
    // first entry.
    const auto piece = std::upper_bound(geometry.pieceStart.begin(), geometry.pieceStart.end(), position.column) - 1;
    const auto index = static_cast<std::size_t>(piece - geometry.pieceStart.begin());
    const int start = geometry.pieceStart[index];
    const QString& line = text_[static_cast<std::size_t>(position.line)];
    // Through the next piece, so that the cursor's own character is shaped in its context.
    const int end = index + 2 < geometry.pieceStart.size() ? geometry.pieceStart[index + 2] : static_cast<int>(line.size());
    QTextLayout layout(line.mid(start, end - start), font());
    return geometry.pieceX[index] + layOut(layout)->lineAt(0).cursorToX(position.column - start);
}

// The way back from xOf(), with x measured from the line's start. Stored piece positions are sums
// of single advances and may differ a little from the shaped text, hence the extra piece.
int TextBox::columnAt(int line, qreal x) const
{
    const Slice slice = sliceCovering(line, x, x);
    const QString& text = text_[static_cast<std::size_t>(line)];
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(line)];
    // One piece further on, so a point past the slice's end still finds its character.
    const auto next = std::upper_bound(geometry.pieceStart.begin(), geometry.pieceStart.end(), slice.end);
    // A slice 0 to 256 is stretched to 512 here; the last slice already ends with the line.
    const int end = next != geometry.pieceStart.end() ? *next : static_cast<int>(text.size());
    QTextLayout layout(text.mid(slice.start, end - slice.start), font());
    return slice.start + layOut(layout)->lineAt(0).xToCursor(x - slice.x);
}

int TextBox::scrollX() const
{
    return scroller_ ? scroller_->horizontalScrollBar()->value() : scrollX_;
}

// The scroll bar keeps the value within its own range. Without one, the limit is maxScrollX_,
// which is only as fresh as the last updateScrollBars().
void TextBox::setScrollX(int x)
{
    if (scroller_) {
        scroller_->horizontalScrollBar()->setValue(x);  // the scroll area repaints
        return;
    }
    x = std::clamp(x, 0, maxScrollX_);
    if (x == scrollX_)
        return;
    scrollX_ = x;
    area_->update();
}

// The vertical bar counts lines, not pixels.
int TextBox::topLine() const
{
    return scroller_ ? scroller_->verticalScrollBar()->value() : 0;
}

void TextBox::setTopLine(int line)
{
    if (scroller_)
        scroller_->verticalScrollBar()->setValue(line);
}

int TextBox::margin() const
{
    return lines_ == Lines::One ? 2 : 4;
}

// One height serves all lines, whatever their script, so a line's y is a plain multiplication.
int TextBox::lineHeight() const
{
    return fontMetrics().height();
}

int TextBox::firstLineY() const
{
    if (lines_ == Lines::One)
        return (viewport()->height() - lineHeight() + 1) / 2;
    return margin() - topLine() * lineHeight();
}

// Counts whole lines only, and at least one, so that a box lower than a line still has a page to
// scroll by.
int TextBox::visibleLines() const
{
    return std::max(1, (viewport()->height() - 2 * margin()) / lineHeight());
}

// Takes a point in the area's coordinates. Points above or below the text go to the first or last
// line; the clamp needs at least one line to exist.
TextBox::Position TextBox::positionAt(QPoint point) const
{
    const int line = std::clamp(static_cast<int>(std::floor(qreal(point.y() - firstLineY()) / lineHeight())), 0,
                                lineCount() - 1);
    return {line, columnAt(line, point.x() - margin() + scrollX())};
}

void TextBox::updateScrollBars()
{
    qreal widest = 0;
    for (const LineGeometry& geometry : geometry_)
        widest = std::max(widest, geometry.width);
    const int room = viewport()->width() - 2 * margin() - 1;
    const int across = std::max(0, static_cast<int>(std::ceil(widest)) - room);
    const int page = std::max(1, room);
    const int step = std::max(1, fontMetrics().averageCharWidth());
    if (!scroller_) {
        maxScrollX_ = across;
        pageX_ = page;
        stepX_ = step;
        // The limit may have shrunk, so the old offset is clamped again.
        setScrollX(scrollX_);
        return;
    }
    QScrollBar& horizontal = *scroller_->horizontalScrollBar();
    horizontal.setRange(0, across);
    horizontal.setPageStep(page);
    horizontal.setSingleStep(step);
    QScrollBar& vertical = *scroller_->verticalScrollBar();
    vertical.setRange(0, std::max(0, lineCount() - visibleLines()));
    vertical.setPageStep(visibleLines());
    vertical.setSingleStep(1);
}

// Needs current geometry and scroll ranges, because both setters are held to the ranges: after an
// edit, updateScrollBars() comes first.
void TextBox::ensureCursorVisible()
{
    if (cursor_.line < topLine())
        setTopLine(cursor_.line);
    else if (cursor_.line >= topLine() + visibleLines())
        setTopLine(cursor_.line - visibleLines() + 1);
    const int room = viewport()->width() - 2 * margin() - 1;
    const int x = static_cast<int>(std::ceil(xOf(cursor_)));
    // Going left, a quarter of the room is shown before the cursor, so that moving on does not
    // scroll at each character. With room 291, a cursor at 100 scrolls to 28.
    if (x < scrollX())
        setScrollX(std::max(0, x - room / 4));
    else if (x > scrollX() + room)
        setScrollX(x - room);
}

QRect TextBox::cursorRect() const
{
    const int x = static_cast<int>(xOf(cursor_)) - scrollX() + margin();
    const int y = firstLineY() + cursor_.line * lineHeight();
    return {x - 1, y, 3, lineHeight()};
}

// Draws only the lines and pieces the event's rectangle touches, which keeps a blink cheap even in
// a very long line.
void TextBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int scrolledX = scrollX();
    const qreal fromX = scrolledX - margin() + area.left();
    // QRect::right() is the last pixel inside the rectangle, hence the 1.
    const qreal toX = scrolledX - margin() + area.right() + 1;
    const auto [selectionFrom, selectionTo] = selection();
    const int height = lineHeight();
    const int firstY = firstLineY();
    // Lines scrolled above the top stay hidden, not peeking into the margin.
    const int first = std::max({0, (area.top() - firstY) / height, topLine()});

    for (int line = first; line < lineCount(); ++line) {
        const int y = firstY + line * height;
        if (y > area.bottom())
            break;
        const Slice slice = sliceCovering(line, fromX, toX);
        const QString& text = text_[static_cast<std::size_t>(line)];
        QString shown = text.mid(slice.start, slice.end - slice.start);
        QList<QTextLayout::FormatRange> formats;
        // Both ends count, so a cursor on the border of two pieces is drawn whichever of them is
        // laid out.
        const bool cursorHere = cursor_.line == line && cursor_.column >= slice.start && cursor_.column <= slice.end;
        int cursorInSlice = cursor_.column - slice.start;
        if (cursorHere && !preedit_.isEmpty()) {
            // Text being composed by an input method goes into this copy only; text_ is left as it
            // was.
            shown.insert(cursorInSlice, preedit_);
            QTextLayout::FormatRange underline{cursorInSlice, static_cast<int>(preedit_.size()), {}};
            underline.format.setFontUnderline(true);
            formats.append(underline);
        }
        if (line >= selectionFrom.line && line <= selectionTo.line && hasSelection()) {
            const int from = line == selectionFrom.line ? selectionFrom.column : 0;
            const int to = line == selectionTo.line ? selectionTo.column : static_cast<int>(text.size());
            // Selection columns are moved into the slice: with a slice from 256, a selection from
            // 200 to 300 becomes 0 to 44. One wholly outside collapses to nothing and is skipped.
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
        layout.setFormats(formats);
        layOut(layout);
        const QPointF origin(slice.x - scrolledX + margin(), y);
        painter.setPen(palette().color(QPalette::Text));
        layout.draw(&painter, origin);
        if (cursorHere && cursorOn_ && hasFocus())
            layout.drawCursor(&painter, origin, cursorInSlice + static_cast<int>(preedit_.size()), 1);
    }
}

bool TextBox::event(QEvent* event)
{
    switch (event->type()) {
    // The box's own paint is its frame; the text is painted with the area's.
    case QEvent::Paint: QFrame::paintEvent(static_cast<QPaintEvent*>(event)); return true;
    // The mouse is read in the area; here come only what it left, for the window to have.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: return false;
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            return QFrame::event(event);
        event->ignore();
        return false;
    default: return QFrame::event(event);
    }
}

// Runs the area's events through this box's own handlers. It calls QFrame::event() and not
// event(), which would turn the mouse events away and paint the frame in place of the text.
bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != area_)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    // False lets the area handle its resize as well.
    case QEvent::Resize: updateScrollBars(); return false;
    // A multi-line box's scroll area takes the wheel to its scroll bars.
    case QEvent::Wheel:
        if (scroller_)
            return false;
        [[fallthrough]];
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: return QFrame::event(event);  // to this box's handlers, in the area's coordinates
    default: return false;
    }
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (scroller_)
        scroller_->setGeometry(rect());
    else
        area_->setGeometry(contentsRect());
}

// A new font makes every stored width stale. A new style may change the frame's thickness, and
// with it the room left for the area.
void TextBox::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measureAll();
    else if (event->type() == QEvent::StyleChange && !scroller_)
        area_->setGeometry(contentsRect());
}

void TextBox::wheelEvent(QWheelEvent* event)
{
    // Along a single line, as the scroll bar it would have: a wheel turned sideways scrolls
    // by lines of characters, never more than the box's width.
    const QPoint turned = event->angleDelta();
    if (scroller_ || std::abs(turned.x()) <= std::abs(turned.y())) {
        event->ignore();
        return;
    }
    // Qt reports 120 for one notch. With 3 lines and a step of 7, a notch moves 21 pixels.
    // Multiplying first keeps the small turns of a fine wheel: 40 still gives 7.
    const int steps = QApplication::wheelScrollLines() * stepX_ * turned.x() / 120;
    const int before = scrollX_;
    setScrollX(scrollX_ - std::clamp(steps, -pageX_, pageX_));
    // At either end nothing moves, and the event is left for the parent.
    event->setAccepted(scrollX_ != before);
}

// Shows the cursor at once and begins a new interval. The flash time covers on and off together,
// so the timer runs at half of it; at zero or less the cursor stays lit. Nothing is repainted
// here; that is left to the caller.
void TextBox::restartBlinking()
{
    cursorOn_ = true;
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && period > 0)
        blink_.start(period / 2, this);
    else
        blink_.stop();
}

void TextBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != blink_.timerId()) {
        QFrame::timerEvent(event);
        return;
    }
    cursorOn_ = !cursorOn_;
    viewport()->update(cursorRect());
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    restartBlinking();
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    blink_.stop();
    cursorOn_ = false;
    viewport()->update();
}

}  // namespace quorvane::qt
