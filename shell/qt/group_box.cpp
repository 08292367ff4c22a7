#include "shell/qt/group_box.hpp"

#include <QPainter>
#include <qdrawutil.h>

namespace quorvane::qt {

namespace {

// From the box's left edge to the caption's background, and around the text inside it.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;

}  // namespace

CaptionedGroupBox::CaptionedGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

int CaptionedGroupBox::frameTop() const
{
    return fontMetrics().height() / 2;
}

void CaptionedGroupBox::paintEvent(QPaintEvent*)
{
    // The style's own group box (Fusion's) puts the frame a whole caption height below the
    // top, where the definitions already have their first row.
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, frameTop(), 0, 0);
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);

    const QFontMetrics metrics = fontMetrics();
    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding, metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace quorvane::qt
