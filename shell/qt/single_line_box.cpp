#include "shell/qt/single_line_box.hpp"

#include <QApplication>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "shell/qt/text.hpp"
#include "shell/single_line.hpp"

namespace quorvane::qt {

namespace {

// Where the value stops: the first line break (quorvane::singleLineOf) or NUL, as UTF-16 index.
qsizetype endOfFirstLine(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const QString beforeNul = nul < 0 ? text : text.left(nul);
    const std::string utf8 = toUtf8(beforeNul);
    const std::string_view kept = singleLineOf(utf8);
    if (kept.size() == utf8.size())
        return nul;
    return toQString(kept).size();
}

}  // namespace

QValidator::State SingleLineOnly::validate(QString& text, int& cursor) const
{
    const qsizetype end = endOfFirstLine(text);
    if (end < 0)
        return Acceptable;
    // The box held no break before, so the break came with what was just put in, which ends at
    // the cursor; a text set as a whole leaves the cursor at its end.
    const qsizetype resume = std::max<qsizetype>(end, cursor);
    text = text.left(end) + text.mid(resume);
    cursor = static_cast<int>(end);
    return Acceptable;
}

SingleLineBox::SingleLineBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(kSingleLineLimit);
    setValidator(new SingleLineOnly(this));
}

void SingleLineBox::wheelEvent(QWheelEvent* event)
{
    // QLineEdit scrolls only to keep its cursor in view, so a sideways wheel takes the cursor
    // some characters a notch beyond the edge it turns towards, as far as the line goes.
    const QPoint turned = event->angleDelta();
    const QRect shown = contentsRect();
    if (std::abs(turned.x()) <= std::abs(turned.y()) || fontMetrics().horizontalAdvance(text()) < shown.width()) {
        QLineEdit::wheelEvent(event);
        return;
    }
    const int steps = QApplication::wheelScrollLines() * turned.x() / 120;
    const int edge = cursorPositionAt(QPoint(steps < 0 ? shown.right() : shown.left(), shown.center().y()));
    const int before = cursorPosition();
    const int target = std::clamp(edge - steps, 0, static_cast<int>(text().size()));
    // Only ever the way the wheel turned.
    setCursorPosition(steps < 0 ? std::max(target, before) : std::min(target, before));
    event->setAccepted(cursorPosition() != before);
}

}  // namespace quorvane::qt
