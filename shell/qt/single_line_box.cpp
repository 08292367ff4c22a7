#include "shell/qt/single_line_box.hpp"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "shell/code_hints.hpp"
#include "shell/qt/text.hpp"
#include "shell/single_line.hpp"

namespace quorvane::qt {

namespace {

// Where the value stops: the first line break (quorvane::singleLineOf) or NUL, as UTF-16 index.
qsizetype endOfFirstLine(const QString& text)
{
    const QString beforeNul = beforeFirstNul(text);
    const std::string utf8 = toUtf8(beforeNul);
    const std::string_view kept = singleLineOf(utf8);
    if (kept.size() < utf8.size())
        return toQString(kept).size();
    return beforeNul.size() < text.size() ? beforeNul.size() : -1;
}

// Between the typed text's room and the name, and between the name and the box's edge.
constexpr int kHintGap = 4;
constexpr int kHintEndGap = 2;
// QLineEdit keeps its text this far from either side of its text area.
constexpr int kLineEditTextInset = 2;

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

void SingleLineBox::showCodeHintsOf(std::string unit)
{
    hintUnit_ = std::move(unit);
    connect(this, &QLineEdit::textChanged, this, &SingleLineBox::updateCodeHint, Qt::UniqueConnection);
    updateCodeHint();
}

void SingleLineBox::updateCodeHint()
{
    const std::optional<std::string> hint = codeHint(hintUnit_, toUtf8(text()));
    const QString name = hint ? toQString(*hint) : QString();
    if (name == codeHint_)
        return;
    codeHint_ = name;
    // The whole name, however little of it the box has room to draw.
    setToolTip(codeHint_);
    setAccessibleDescription(codeHint_);
    layOutCodeHint();
}

QRect SingleLineBox::contentsArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

void SingleLineBox::layOutCodeHint()
{
    // The typed text keeps room for the longest code, four digits; the name takes what is
    // left, elided, and is not drawn when not one of its characters would show.
    const QFontMetrics metrics = fontMetrics();
    const int typedRoom = metrics.horizontalAdvance(QStringLiteral("0000")) + 2 * kLineEditTextInset;
    const int room = contentsArea().width() - typedRoom - kHintGap - kHintEndGap;
    QString drawn = room > 0 ? metrics.elidedText(codeHint_, Qt::ElideRight, room) : QString();
    if (drawn == QString(QChar(0x2026)))
        drawn.clear();
    drawnHint_ = drawn;
    const int margin = drawnHint_.isEmpty() ? 0 : metrics.horizontalAdvance(drawnHint_) + kHintGap + kHintEndGap;
    if (textMargins().right() != margin)
        setTextMargins(0, 0, margin, 0);
    update();
}

QRect SingleLineBox::codeHintRect() const
{
    if (drawnHint_.isEmpty())
        return {};
    const QRect area = contentsArea();
    const int right = area.right() - kHintEndGap;
    const int width = fontMetrics().horizontalAdvance(drawnHint_);
    return QRect(QPoint(right - width + 1, area.top()), QPoint(right, area.bottom()));
}

void SingleLineBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (drawnHint_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(codeHintRect(), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, drawnHint_);
}

void SingleLineBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (!codeHint_.isEmpty())
        layOutCodeHint();
}

void SingleLineBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && !codeHint_.isEmpty())
        layOutCodeHint();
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
