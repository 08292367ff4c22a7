#include "shell/qt/text_box.hpp"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "generator/line_breaks.hpp"
#include "shell/qt/text.hpp"
#include "shell/single_line.hpp"

namespace quorvane::qt {

namespace {

// Characters per piece of a line's geometry; the part laid out for a paint is a few pieces.
constexpr int kPiece = 256;
// Characters either side of the cursor that word moves and the input method look at.
constexpr int kNeighbourhood = 512;

bool startsCharacter(const QString& line, int at)
{
    if (at <= 0 || at >= line.size())
        return true;
    const QChar c = line.at(at);
    return !c.isLowSurrogate() && !c.isMark();
}

}  // namespace

TextBox::TextBox(Lines lines, QWidget* parent) : QAbstractScrollArea(parent), lines_(lines)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    if (lines_ == Lines::One) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    measureAll();
}

// Text --------------------------------------------------------------------------------------

QString TextBox::normalised(const QString& text) const
{
    const std::string utf8 = toUtf8(text);
    if (lines_ == Lines::One)
        return toQString(singleLineOf(utf8));
    return toQString(withCrLf(utf8)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString TextBox::text() const
{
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
    undo_.clear();
    redo_.clear();
    // A multi-line box shows a new text from its top, a single-line box with the cursor at its
    // end, ready for more.
    if (lines_ == Lines::Many)
        moveCursor({}, false);
}

void TextBox::insert(const QString& text)
{
    const auto [from, to] = selection();
    replace(from, to, normalised(text), false, true);
}

QString TextBox::textBetween(Position from, Position to) const
{
    if (from.line == to.line)
        return text_[from.line].mid(from.column, to.column - from.column);
    QString between = text_[from.line].mid(from.column);
    for (int line = from.line + 1; line < to.line; ++line)
        between += QLatin1Char('\n') + text_[line];
    return between + QLatin1Char('\n') + text_[to.line].left(to.column);
}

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
        if (typed && removed.isEmpty() && last && last->typed && last->removed.isEmpty() &&
            endOf(last->from, last->inserted) == from)
            last->inserted += inserted;
        else
            undo_.push_back({from, removed, inserted, typed});
    }

    const QStringList parts = inserted.split(QLatin1Char('\n'));
    const QString head = text_[from.line].left(from.column);
    const QString tail = text_[to.line].mid(to.column);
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
}

int TextBox::offsetOf(Position position) const
{
    int offset = 0;
    for (int line = 0; line < position.line; ++line)
        offset += static_cast<int>(text_[line].size()) + 1;
    return offset + position.column;
}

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
    copy();
    insert(QString());
}

void TextBox::paste()
{
    insert(QGuiApplication::clipboard()->text());
}

// Geometry ----------------------------------------------------------------------------------

qreal TextBox::advanceOf(const QString& line, int at) const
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

void TextBox::measureLine(int index)
{
    const QString& line = text_[static_cast<std::size_t>(index)];
    LineGeometry geometry;
    qreal x = 0;
    int nextPiece = kPiece;
    for (int at = 0; at < line.size(); ++at) {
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

void TextBox::measureAll()
{
    advances_.clear();
    geometry_.assign(text_.size(), LineGeometry{});
    for (int line = 0; line < lineCount(); ++line)
        measureLine(line);
    updateScrollBars();
}

TextBox::Slice TextBox::sliceCovering(int line, qreal fromX, qreal toX) const
{
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(line)];
    const auto first = std::upper_bound(geometry.pieceX.begin(), geometry.pieceX.end(), fromX);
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

QTextLayout* layOut(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return &layout;
}

}  // namespace

qreal TextBox::xOf(Position position) const
{
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(position.line)];
    const auto piece = std::upper_bound(geometry.pieceStart.begin(), geometry.pieceStart.end(), position.column) - 1;
    const auto index = static_cast<std::size_t>(piece - geometry.pieceStart.begin());
    const int start = geometry.pieceStart[index];
    const QString& line = text_[static_cast<std::size_t>(position.line)];
    // Through the next piece, so that the cursor's own character is shaped in its context.
    const int end = index + 2 < geometry.pieceStart.size() ? geometry.pieceStart[index + 2] : static_cast<int>(line.size());
    QTextLayout layout(line.mid(start, end - start), font());
    return geometry.pieceX[index] + layOut(layout)->lineAt(0).cursorToX(position.column - start);
}

int TextBox::columnAt(int line, qreal x) const
{
    const Slice slice = sliceCovering(line, x, x);
    const QString& text = text_[static_cast<std::size_t>(line)];
    const LineGeometry& geometry = geometry_[static_cast<std::size_t>(line)];
    // One piece further on, so a point past the slice's end still finds its character.
    const auto next = std::upper_bound(geometry.pieceStart.begin(), geometry.pieceStart.end(), slice.end);
    const int end = next != geometry.pieceStart.end() ? *next : static_cast<int>(text.size());
    QTextLayout layout(text.mid(slice.start, end - slice.start), font());
    return slice.start + layOut(layout)->lineAt(0).xToCursor(x - slice.x);
}

int TextBox::margin() const
{
    return lines_ == Lines::One ? 2 : 4;
}

int TextBox::lineHeight() const
{
    return fontMetrics().height();
}

int TextBox::firstLineY() const
{
    if (lines_ == Lines::One)
        return (viewport()->height() - lineHeight() + 1) / 2;
    return margin() - verticalScrollBar()->value() * lineHeight();
}

int TextBox::visibleLines() const
{
    return std::max(1, (viewport()->height() - 2 * margin()) / lineHeight());
}

TextBox::Position TextBox::positionAt(QPoint point) const
{
    const int line = std::clamp(static_cast<int>(std::floor(qreal(point.y() - firstLineY()) / lineHeight())), 0,
                                lineCount() - 1);
    return {line, columnAt(line, point.x() - margin() + horizontalScrollBar()->value())};
}

void TextBox::updateScrollBars()
{
    qreal widest = 0;
    for (const LineGeometry& geometry : geometry_)
        widest = std::max(widest, geometry.width);
    const int room = viewport()->width() - 2 * margin() - 1;
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(widest)) - room));
    horizontalScrollBar()->setPageStep(std::max(1, room));
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
    if (lines_ == Lines::Many) {
        verticalScrollBar()->setRange(0, std::max(0, lineCount() - visibleLines()));
        verticalScrollBar()->setPageStep(visibleLines());
        verticalScrollBar()->setSingleStep(1);
    }
}

void TextBox::ensureCursorVisible()
{
    if (lines_ == Lines::Many) {
        QScrollBar& lines = *verticalScrollBar();
        if (cursor_.line < lines.value())
            lines.setValue(cursor_.line);
        else if (cursor_.line >= lines.value() + visibleLines())
            lines.setValue(cursor_.line - visibleLines() + 1);
    }
    const int room = viewport()->width() - 2 * margin() - 1;
    const int x = static_cast<int>(std::ceil(xOf(cursor_)));
    QScrollBar& across = *horizontalScrollBar();
    if (x < across.value())
        across.setValue(std::max(0, x - room / 4));
    else if (x > across.value() + room)
        across.setValue(x - room);
}

QRect TextBox::cursorRect() const
{
    const int x = static_cast<int>(xOf(cursor_)) - horizontalScrollBar()->value() + margin();
    const int y = firstLineY() + cursor_.line * lineHeight();
    return {x - 1, y, 3, lineHeight()};
}

// Painting ----------------------------------------------------------------------------------

void TextBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int scrollX = horizontalScrollBar()->value();
    const qreal fromX = scrollX - margin() + area.left();
    const qreal toX = scrollX - margin() + area.right() + 1;
    const auto [selectionFrom, selectionTo] = selection();
    const int height = lineHeight();
    const int firstY = firstLineY();
    // Lines scrolled above the top stay hidden, not peeking into the margin.
    const int first = std::max({0, (area.top() - firstY) / height, lines_ == Lines::Many ? verticalScrollBar()->value() : 0});

    for (int line = first; line < lineCount(); ++line) {
        const int y = firstY + line * height;
        if (y > area.bottom())
            break;
        const Slice slice = sliceCovering(line, fromX, toX);
        const QString& text = text_[static_cast<std::size_t>(line)];
        QString shown = text.mid(slice.start, slice.end - slice.start);
        QList<QTextLayout::FormatRange> formats;
        const bool cursorHere = cursor_.line == line && cursor_.column >= slice.start && cursor_.column <= slice.end;
        int cursorInSlice = cursor_.column - slice.start;
        if (cursorHere && !preedit_.isEmpty()) {
            shown.insert(cursorInSlice, preedit_);
            QTextLayout::FormatRange underline{cursorInSlice, static_cast<int>(preedit_.size()), {}};
            underline.format.setFontUnderline(true);
            formats.append(underline);
        }
        if (line >= selectionFrom.line && line <= selectionTo.line && hasSelection()) {
            const int from = line == selectionFrom.line ? selectionFrom.column : 0;
            const int to = line == selectionTo.line ? selectionTo.column : static_cast<int>(text.size());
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
        const QPointF origin(slice.x - scrollX + margin(), y);
        painter.setPen(palette().color(QPalette::Text));
        layout.draw(&painter, origin);
        if (cursorHere && cursorOn_ && hasFocus())
            layout.drawCursor(&painter, origin, cursorInSlice + static_cast<int>(preedit_.size()), 1);
    }
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TextBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measureAll();
}

void TextBox::scrollContentsBy(int, int)
{
    viewport()->update();
}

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
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    cursorOn_ = !cursorOn_;
    viewport()->update(cursorRect());
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlinking();
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    cursorOn_ = false;
    viewport()->update();
}

// Keys and the mouse ------------------------------------------------------------------------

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
    if (direction < 0 && from.column == 0)
        return from.line > 0 ? Position{from.line - 1, static_cast<int>(text_[from.line - 1].size())} : from;
    if (direction > 0 && from.column == line.size())
        return from.line + 1 < lineCount() ? Position{from.line + 1, 0} : from;
    const int start = std::max(0, from.column - kNeighbourhood);
    const QString around = line.mid(start, 2 * kNeighbourhood);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, around);
    graphemes.setPosition(from.column - start);
    const qsizetype next = direction > 0 ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary();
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
        const bool wordStart = words.boundaryReasons() & QTextBoundaryFinder::StartOfItem;
        if (direction < 0 ? wordStart : (wordStart || at == around.size()))
            return {from.line, start + static_cast<int>(at)};
    }
    return {from.line, direction > 0 ? static_cast<int>(line.size()) : 0};
}

void TextBox::selectWordAt(Position position)
{
    const QString& line = text_[static_cast<std::size_t>(position.line)];
    const int start = std::max(0, position.column - kNeighbourhood);
    const QString around = line.mid(start, 2 * kNeighbourhood);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, around);
    words.setPosition(position.column - start);
    qsizetype from = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                         ? words.position()
                         : words.toPreviousBoundary();
    words.setPosition(position.column - start);
    qsizetype to = words.toNextBoundary();
    from = std::max<qsizetype>(from, 0);
    to = to < 0 ? around.size() : to;
    anchor_ = {position.line, start + static_cast<int>(from)};
    cursor_ = {position.line, start + static_cast<int>(to)};
    ensureCursorVisible();
    viewport()->update();
    offerSelection();
}

void TextBox::deleteSelectionOr(Position otherEnd)
{
    if (!hasSelection())
        anchor_ = otherEnd;
    if (hasSelection())
        insert(QString());
}

void TextBox::offerSelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && hasSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    const Position lineStart{cursor_.line, 0};
    const Position lineEnd{cursor_.line, static_cast<int>(text_[cursor_.line].size())};
    const Position documentEnd{lineCount() - 1, static_cast<int>(text_.back().size())};
    auto lineAbove = [&](int count) {
        const int line = std::clamp(cursor_.line - count, 0, lineCount() - 1);
        return Position{line, columnAt(line, xOf(cursor_))};
    };
    struct Move {
        QKeySequence::StandardKey key;
        bool select;
        std::function<Position()> to;
    };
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
        const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
            return c.isPrint() || c == QLatin1Char('\t');
        });
        if (!printable || (event->modifiers() & Qt::ControlModifier)) {
            event->ignore();
            return;
        }
        const auto [from, to] = selection();
        replace(from, to, normalised(typed), true, true);
    }
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    const Position at = positionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        selecting_ = true;
        moveCursor(at, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        moveCursor(at, false);
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    if (selecting_ && (event->buttons() & Qt::LeftButton))
        moveCursor(positionAt(event->position().toPoint()), true);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selectWordAt(positionAt(event->position().toPoint()));
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    auto add = [&](const char* text, bool enabled, auto action) {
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
    menu.exec(event->globalPos());
}

// Input methods and drops -------------------------------------------------------------------

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->replacementLength() > 0 && !hasSelection()) {
        const int from = std::max(0, cursor_.column + event->replacementStart());
        anchor_ = {cursor_.line, from};
        cursor_ = {cursor_.line, std::min(static_cast<int>(text_[cursor_.line].size()), from + event->replacementLength())};
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        insert(event->commitString());
    preedit_ = lines_ == Lines::One ? normalised(event->preeditString()) : event->preeditString();
    ensureCursorVisible();
    viewport()->update();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QString& line = text_[static_cast<std::size_t>(cursor_.line)];
    const int start = std::max(0, cursor_.column - kNeighbourhood);
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return QRect(viewport()->mapTo(this, cursorRect().topLeft()), cursorRect().size());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return cursor_.column - start;
    case Qt::ImAnchorPosition: return anchor_.line == cursor_.line ? std::clamp(anchor_.column - start, 0, 2 * kNeighbourhood) : cursor_.column - start;
    case Qt::ImSurroundingText: return line.mid(start, 2 * kNeighbourhood);
    case Qt::ImCurrentSelection: return selectedText();
    case Qt::ImHints: return QVariant::fromValue(lines_ == Lines::Many ? Qt::ImhMultiLine : Qt::ImhNone);
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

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
    moveCursor(positionAt(event->position().toPoint()), false);
    insert(event->mimeData()->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

}  // namespace quorvane::qt
