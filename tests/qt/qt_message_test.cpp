// The messages and the 说明 window's notes as a player reads them: lines whose ink stays apart,
// whatever characters they hold, and every line inside its label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "forms/usage_text.hpp"
#include "generator/attributes.hpp"
#include "tests/qt/main_window_fixture.hpp"
#include "tests/qt/widget_lookup.hpp"

namespace {

using namespace quorvane;
using forms::WindowId;

struct Ink {
    int bands = 0;    // rows of ink apart from each other: one a line when no two lines touch
    int lastRow = -1;
};

// Scans the rows from top to bottom. A row has ink when one of its pixels is more than 96 grey
// levels darker than the background, so faint smoothing does not count and the background has to
// be light. A band begins at an inked row that follows a blank one: ink on rows 3 to 5 and 8 to 9
// gives 2 bands and lastRow 9. A picture without ink gives 0 and -1.
Ink inkOf(const QImage& picture, QColor background)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Ink found;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < qGray(background.rgb()) - 96;
        found.bands += ink && !inBand ? 1 : 0;
        found.lastRow = ink ? y : found.lastRow;
        inBand = ink;
    }
    return found;
}

// Counts the lines that can leave ink, to compare with the bands of inkOf: "a\n\nb" gives 2. A
// line holding only a carriage return would count, so callers strip those first.
int textLines(const QString& text)
{
    int lines = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines += line.isEmpty() ? 0 : 1;
    return lines;
}

class QtMessages : public qt::testing::MainWindowTest {};

TEST_F(QtMessages, TheLinesOfTheCopyMessageStandApart)
{
    // Brackets and Chinese on every line of the list, which touch at the strike's 12 pixels.
    for (const Attribute& attribute : kAttributes)
        program_.writeText({WindowId::Main, attribute.unit}, attribute.unit == kAttributes[0].unit ? "叶翔" : "（一）");
    QTest::mouseClick(&unit("按钮2"), Qt::LeftButton);

    QString shown;
    // Stays -1 when the box has no such label, which no line count can equal.
    int bands = -1;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown = qt::testing::messageText(*box);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label)
            bands = inkOf(label->grab().toImage(), label->palette().color(label->backgroundRole())).bands;
        box->close();
    });
    // Started before the click, because the box is read and closed while that click is still being
    // handled.
    look.start(5);
    QTest::mouseClick(&unit("按钮4"), Qt::LeftButton);

    ASSERT_TRUE(shown.startsWith(QStringLiteral("复制成功\n\n这些栏应当是整数，游戏可能读错：\n　　模型编号（（一））\n")))
        << shown.toStdString();
    // The 2 are the title line and the heading of the list, the 18 its entries; the blank line
    // between is not counted.
    EXPECT_EQ(textLines(shown), 2 + 18);
    EXPECT_EQ(bands, textLines(shown)) << "neighbouring lines touch";
}

TEST_F(QtMessages, TheInstructionsLinesStandApartInsideTheirLabel)
{
    QTest::mouseClick(&unit("按钮3"), Qt::LeftButton);
    QWidget* shown = qt::testing::unitIn(WindowId::Instructions, "标签1");
    ASSERT_NE(shown, nullptr);
    auto& label = dynamic_cast<QLabel&>(*shown);
    EXPECT_EQ(qt::testing::shownText(label), std::string(forms::kUsageText));
    EXPECT_LE(label.sizeHint().height(), label.height());
    const Ink ink = inkOf(label.grab().toImage(), label.palette().color(label.backgroundRole()));
    EXPECT_EQ(ink.bands, textLines(qt::toQString(forms::kUsageText).remove(QLatin1Char('\r'))));
    // At least one blank row must remain below the text, since ink on the very last row could be a
    // line cut through.
    EXPECT_LT(ink.lastRow, label.height() - 1) << "the last line is cut at the label's edge";
}

}  // namespace
