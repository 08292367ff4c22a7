// The name behind a code in the boxes of codes: as a screen reader is told it, as it fits a
// box narrower than the window's, and as it is drawn, clear of the typed text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QTest>
#include <vector>

#include "shell/qt/labelled_edit_box.hpp"
#include "tests/qt/main_window_fixture.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/single_line_box.hpp"
#include "shell/qt/text.hpp"

namespace {

using namespace quorvane;
using forms::WindowId;

class QtCodeHints : public qt::testing::MainWindowTest {
protected:
    qt::SingleLineBox& box(std::string_view name)
    {
        auto* found = dynamic_cast<qt::SingleLineBox*>(qt::labelledEditBoxField(unit(name)));
        if (!found)
            throw std::runtime_error("no single-line box " + std::string(name));
        return *found;
    }
};

// What a screen reader reads of the box after each key: its name, and the name behind the
// code as its description, gone once the value is no code.
TEST_F(QtCodeHints, AScreenReaderReadsTheNameBehindTheCodeAsTheDescription)
{
    struct Key {
        QString typed;  // empty: Backspace
        QString description;
    };
    const Key keys[] = {
        {QStringLiteral("4"), QStringLiteral("中庸 双刺")},
        {QStringLiteral("7"), QStringLiteral("中庸 乾坤刀")},
        {QString(), QStringLiteral("中庸 双刺")},
        {QStringLiteral("x"), QString()},
    };
    qt::SingleLineBox& weapon = box("编辑框34");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&weapon);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description), QString());
    weapon.setFocus(Qt::OtherFocusReason);
    for (const Key& key : keys) {
        if (key.typed.isEmpty())
            QTest::keyClick(&weapon, Qt::Key_Backspace);
        else
            QTest::keyClicks(&weapon, key.typed);
        SCOPED_TRACE(weapon.text().toStdString());
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("武器1代码"));
        EXPECT_EQ(accessible->text(QAccessible::Description), key.description);
    }
}

// However narrow the box, the typed text keeps room for the longest code; the name is cut to
// what is left, or not drawn when not one of its characters would fit, and the tooltip and
// the description keep it whole.
TEST_F(QtCodeHints, ANarrowBoxCutsTheNameOrDropsItButKeepsRoomForTheCode)
{
    struct Width {
        const char* name;
        int width;
        bool whole;
        bool drawn;
    };
    const Width widths[] = {
        {"as defined", 0, true, true},
        {"narrow", 80, false, true},
        {"too narrow for any of it", 40, false, false},
    };
    qt::SingleLineBox& weapon = box("编辑框34");
    const int definedWidth = weapon.width();
    weapon.setText(QStringLiteral("47"));
    const int longestCode = weapon.fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    for (const Width& row : widths) {
        SCOPED_TRACE(row.name);
        weapon.resize(row.width ? row.width : definedWidth, weapon.height());
        EXPECT_EQ(weapon.toolTip(), QStringLiteral("中庸 乾坤刀"));
        EXPECT_EQ(weapon.accessibleDescription(), QStringLiteral("中庸 乾坤刀"));
        EXPECT_EQ(weapon.drawnCodeHint() == QStringLiteral("中庸 乾坤刀"), row.whole) << weapon.drawnCodeHint().toStdString();
        EXPECT_EQ(!weapon.drawnCodeHint().isEmpty(), row.drawn);
        if (row.drawn && !row.whole) {
            EXPECT_TRUE(weapon.drawnCodeHint().endsWith(QChar(0x2026)));
            EXPECT_GE(weapon.drawnCodeHint().size(), 2);
        }
        EXPECT_GE(weapon.textArea().width(), longestCode) << "room left for typing";
        if (row.drawn) {
            EXPECT_LT(weapon.textArea().right(), weapon.codeHintRect().left());
            EXPECT_LE(weapon.codeHintRect().right(), weapon.rect().right());
        } else {
            EXPECT_EQ(weapon.textMargins().right(), 0);
        }
    }
}

// As drawn: the name in the placeholder grey, where no typed character reaches, however far
// spaces before the code push its digits.
TEST_F(QtCodeHints, TheNameIsDrawnGreyWhereNoTypedTextReaches)
{
    qt::SingleLineBox& model = box("编辑框35");
    model.setText(QString(60, QChar(u' ')) + QStringLiteral("10"));
    ASSERT_EQ(model.drawnCodeHint(), QStringLiteral("无名"));
    const QImage drawn = model.grab().toImage();
    const QRect hint = model.codeHintRect();
    const QRect text = model.textArea();

    // Dark as typed text: well below the grey the name is drawn in.
    const auto darkIn = [&](const QRect& area, int below) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(drawn.pixel(x, y)) < below;
        return count;
    };
    // The placeholder colour may be partly transparent: as it shows on the box's background.
    const QColor placeholder = model.palette().color(QPalette::PlaceholderText);
    const int base = qGray(model.palette().color(QPalette::Base).rgb());
    const int grey = (qGray(placeholder.rgb()) * placeholder.alpha() + base * (255 - placeholder.alpha())) / 255;
    const int typed = qGray(model.palette().color(QPalette::Text).rgb());
    ASSERT_LT(typed + 40, grey) << "the name's grey is not lighter than the typed text";
    EXPECT_GT(darkIn(text, typed + 40), 0) << "the digits are not drawn";
    EXPECT_EQ(darkIn(hint, typed + 40), 0) << "typed text under the name";
    EXPECT_GT(darkIn(hint, 250), 0) << "the name is not drawn";
}

}  // namespace

