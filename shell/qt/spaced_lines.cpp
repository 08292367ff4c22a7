#include "shell/qt/spaced_lines.hpp"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace quorvane::qt {

namespace {

// Measured where no bitmap strike stands in for the outlines.
constexpr int kOutlineScale = 10;

struct Lines {
    QStringList lines;
    int textLines = 0;
    int blankLines = 0;  // between lines of text, not after the last
};

Lines linesOf(const QString& text)
{
    Lines counted{text.split(QLatin1Char('\n'))};
    qsizetype last = counted.lines.size();
    while (last > 0 && counted.lines[last - 1].isEmpty())
        --last;
    for (qsizetype i = 0; i < last; ++i)
        ++(counted.lines[i].isEmpty() ? counted.blankLines : counted.textLines);
    return counted;
}

}  // namespace

int normalLineSpacing(const QFont& font)
{
    QFont large = font;
    if (font.pixelSize() > 0)
        large.setPixelSize(font.pixelSize() * kOutlineScale);
    else
        large.setPointSizeF(font.pointSizeF() * kOutlineScale);
    return static_cast<int>(std::ceil(QFontMetricsF(large).lineSpacing() / kOutlineScale));
}

QString spacedLines(const QString& text, int lineSpacing, int blankLineHeight)
{
    // A paragraph for each line, each of a fixed height. Blank lines are paragraphs marked
    // empty, as Qt writes them itself, so that the text reads back line for line.
    const Lines counted = linesOf(text);
    QString html;
    int textLinesLeft = counted.textLines;
    for (const QString& line : counted.lines) {
        if (line.isEmpty()) {
            html += QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin:0; line-height:%1px; "
                                   "-qt-line-height-type:fixed\"><br /></p>")
                        .arg(textLinesLeft > 0 ? blankLineHeight : 0);
            continue;
        }
        --textLinesLeft;
        html += QStringLiteral("<p style=\"margin:0; line-height:%1px; -qt-line-height-type:fixed; "
                               "white-space:pre-wrap\">%2</p>")
                    .arg(lineSpacing)
                    .arg(line.toHtmlEscaped());
    }
    return html;
}

void setSpacedText(QMessageBox& box, const QString& text)
{
    const int spacing = normalLineSpacing(box.font());
    box.setTextFormat(Qt::RichText);
    box.setText(spacedLines(text, spacing, spacing));
}

void setSpacedText(QLabel& label, const QString& text)
{
    const int spacing = normalLineSpacing(label.font());
    const Lines counted = linesOf(text);
    // Room below the last line too, for the ink of faces standing in for the interface's that
    // reaches below its descent.
    const int spare = label.contentsRect().height() - counted.textLines * spacing - label.fontMetrics().descent();
    const int blankHeight = counted.blankLines == 0 ? spacing : std::clamp(spare / counted.blankLines, 0, spacing);
    label.setTextFormat(Qt::RichText);
    label.setText(spacedLines(text, spacing, blankHeight));
}

}  // namespace quorvane::qt
