// The built windows against their definitions, measured on the real widgets: frames, field
// rows, focus, fonts, captions that must fit, and the runtime's text conversions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <limits>

#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/behaviour.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "tests/qt/widget_lookup.hpp"

namespace {

using namespace quorvane;
using forms::WindowId;
using qt::testing::openWindow;
using qt::testing::unitIn;

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int colourCount(const QImage& picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return static_cast<int>(colours.size());
}

class QtWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program_.mainWindow()));
    }

    QWidget& open(WindowId window)
    {
        program_.openWindow(window);
        QWidget* shown = openWindow(window);
        if (!shown)
            throw std::runtime_error("window did not open");
        return *shown;
    }

    QWidget& unit(WindowId window, std::string_view name)
    {
        QWidget* widget = unitIn(window, name);
        if (!widget)
            throw std::runtime_error("no unit " + std::string(name));
        return *widget;
    }

    qt::QtRuntime program_;
};

struct Frame {
    WindowId window;
    const char* caption;
    QSize clientSize;  // the outer size less 6 × 24 of frame
};

class QtWindowFrames : public QtWindows, public ::testing::WithParamInterface<Frame> {};

TEST_P(QtWindowFrames, CaptionFixedClientSizePositionButtonsAndIcon)
{
    const Frame& frame = GetParam();
    QWidget& window = open(frame.window);

    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(frame.caption));
    EXPECT_EQ(window.size(), frame.clientSize);
    EXPECT_EQ(window.minimumSize(), frame.clientSize) << "not fixed-size";
    EXPECT_EQ(window.maximumSize(), frame.clientSize) << "not fixed-size";
    const forms::Size outer = forms::window(frame.window).outerSize;
    EXPECT_EQ(QSize(outer.width - 6, outer.height - 24), frame.clientSize);
    EXPECT_EQ(window.pos(), QPoint(50, 50));

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));

    const QList<QSize> iconSizes = window.windowIcon().availableSizes();
    for (const int side : {16, 32, 48})
        EXPECT_TRUE(iconSizes.contains(QSize(side, side))) << "icon lacks " << side << " px";
}

INSTANTIATE_TEST_SUITE_P(Windows, QtWindowFrames,
                         ::testing::Values(Frame{WindowId::Main, "Quorvane", {448, 508}},
                                           Frame{WindowId::CodeTable, "人物/武器 代码", {302, 304}},
                                           Frame{WindowId::Instructions, "说明", {421, 89}}),
                         [](const ::testing::TestParamInfo<Frame>& info) {
                             return std::string(info.param.window == WindowId::Main        ? "Main"
                                                : info.param.window == WindowId::CodeTable ? "CodeTable"
                                                                                           : "Instructions");
                         });

TEST_F(QtWindows, FieldRowsEndOnCommonLinesInsideTheirGroupBox)
{
    QWidget& group = unit(WindowId::Main, "分组框1");
    for (const Attribute& attribute : kAttributes) {
        SCOPED_TRACE(attribute.unit.data());
        QWidget& row = unit(WindowId::Main, attribute.unit);
        auto* caption = row.findChild<QLabel*>();
        QLineEdit* box = qt::labelledEditBoxField(row);
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(box, nullptr);

        const QRect captionRect(caption->mapTo(&group, QPoint(0, 0)), caption->size());
        const QRect boxRect(box->mapTo(&group, QPoint(0, 0)), box->size());
        EXPECT_EQ(captionRect.x() + captionRect.width(), 80);
        EXPECT_EQ(boxRect.x(), 80);
        EXPECT_EQ(boxRect.x() + boxRect.width(), 216);
        EXPECT_EQ(captionRect.center().y(), boxRect.center().y()) << "caption not centred on its box";

        // The caption is exactly as wide as the field font draws it: nothing cut, no gap.
        EXPECT_EQ(caption->text(), qs(attribute.label));
        EXPECT_EQ(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), caption->width());
        EXPECT_EQ(caption->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);

        EXPECT_TRUE(caption->autoFillBackground());
        EXPECT_EQ(caption->palette().color(QPalette::Window), caption->palette().color(QPalette::Button));
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));

        // Drawn smoothly: an outline face drawn without antialiasing (one bit, two colours)
        // is ragged at 12 px.
        EXPECT_GT(colourCount(caption->grab().toImage()), 2) << "caption drawn without antialiasing";
        const QFontInfo font(box->font());
        EXPECT_EQ(font.pixelSize(), 12);
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_EQ(QFontInfo(caption->font()).family(), font.family());
        EXPECT_EQ(box->maxLength(), std::numeric_limits<int>::max());
    }
    EXPECT_EQ(unit(WindowId::Main, "编辑框36").toolTip(), QStringLiteral("电脑人的名字"));
}

TEST_F(QtWindows, StorageBoxesLieOutsideTheClientAreaAndTakeNoFocus)
{
    QWidget& window = program_.mainWindow();
    for (const std::string_view name : {forms::units::kQuoteBox, forms::units::kBehaviourStore}) {
        SCOPED_TRACE(name.data());
        QWidget& box = unit(WindowId::Main, name);
        EXPECT_FALSE(window.rect().intersects(QRect(box.mapTo(&window, QPoint(0, 0)), box.size())));
        EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(QtWindows, TabVisitsTheFocusableUnitsInDefinitionOrder)
{
    QWidget& window = program_.mainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    std::vector<std::string> expected;
    for (const forms::Unit& definition : forms::mainWindow().units)
        if (definition.takesFocus)
            expected.emplace_back(definition.name);
    ASSERT_EQ(expected.size(), 37u);

    auto focusedUnit = [&] {
        QWidget* focused = QApplication::focusWidget();
        // A labelled edit box's box has no name of its own; the unit is its container.
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        return focused ? focused->objectName().toStdString() : std::string("(nothing)");
    };
    unit(WindowId::Main, expected.front()).setFocus(Qt::OtherFocusReason);
    std::vector<std::string> visited{focusedUnit()};
    for (std::size_t i = 1; i <= expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(focusedUnit());
    }
    std::vector<std::string> wrapped = expected;
    wrapped.push_back(expected.front());
    auto joined = [](const std::vector<std::string>& names) {
        std::string all;
        for (const std::string& name : names)
            all += name + " ";
        return all;
    };
    EXPECT_EQ(joined(visited), joined(wrapped));
}

// A caption that fits its rectangle as the definitions laid it out: the text within the
// space the style leaves it, for every button, radio button, label and group box.
TEST_F(QtWindows, EveryCaptionFitsItsRectangle)
{
    open(WindowId::CodeTable);
    open(WindowId::Instructions);
    for (const WindowId id : {WindowId::Main, WindowId::CodeTable, WindowId::Instructions}) {
        QWidget* window = openWindow(id);
        ASSERT_NE(window, nullptr);
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_LE(button->sizeHint().width(), button->width());
            EXPECT_LE(button->sizeHint().height(), button->height());
        }
        for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
            SCOPED_TRACE(radio->text().toStdString());
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            EXPECT_LE(radio->fontMetrics().horizontalAdvance(radio->text()), room.width());
            EXPECT_LE(radio->fontMetrics().height(), room.height());
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->text().toStdString());
            // What is drawn must lie inside: the ink of each line (a glyph's blank right
            // bearing may be cut), and every line but blank last ones.
            QStringList lines = label->text().split(QLatin1Char('\n'));
            while (!lines.isEmpty() && lines.back().isEmpty())
                lines.pop_back();
            const QFontMetrics metrics = label->fontMetrics();
            for (const QString& line : lines)
                if (!line.isEmpty()) {
                    EXPECT_LE(metrics.tightBoundingRect(line).right() + 1, label->width()) << line.toStdString();
                }
            EXPECT_LE(metrics.boundingRect(QRect(QPoint(0, 0), label->size()), int(label->alignment()),
                                           lines.join(QLatin1Char('\n')))
                          .height(),
                      label->height());
        }
        for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
            SCOPED_TRACE(group->title().toStdString());
            EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()), group->width());
        }
    }
}

TEST_F(QtWindows, ButtonsAreNeverPressedByEnter)
{
    open(WindowId::Instructions);
    for (const WindowId id : {WindowId::Main, WindowId::Instructions})
        for (QPushButton* button : openWindow(id)->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_FALSE(button->autoDefault());
            EXPECT_FALSE(button->isDefault());
        }
}

TEST_F(QtWindows, TheTenBehaviourRowsExcludeEachOtherNoneCheckedAtStart)
{
    std::vector<QRadioButton*> rows;
    for (const Behaviour& behaviour : kBehaviours)
        rows.push_back(&static_cast<QRadioButton&>(unit(WindowId::Main, behaviour.radioButton)));
    auto checkedRows = [&] {
        std::string names;
        for (const QRadioButton* row : rows)
            if (row->isChecked())
                names += row->objectName().toStdString() + " ";
        return names;
    };
    EXPECT_EQ(checkedRows(), "");
    for (QRadioButton* row : rows) {
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(6, row->height() / 2));
        EXPECT_EQ(checkedRows(), row->objectName().toStdString() + " ");
    }
    // A second click on the checked row, with the mouse or the space bar, keeps it checked.
    QRadioButton* last = rows.back();
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(6, last->height() / 2));
    QTest::keyClick(last, Qt::Key_Space);
    EXPECT_EQ(checkedRows(), last->objectName().toStdString() + " ");
}

struct MultiLineBox {
    const char* name;
    WindowId window;
    const char* unit;
    Qt::ScrollBarPolicy vertical;
    Qt::ScrollBarPolicy horizontal;
};

class QtMultiLineBoxes : public QtWindows, public ::testing::WithParamInterface<MultiLineBox> {};

TEST_P(QtMultiLineBoxes, NoWrapTabLeavesScrollBarsAsDefined)
{
    const MultiLineBox& expected = GetParam();
    if (expected.window != WindowId::Main)
        open(expected.window);
    auto* box = qobject_cast<QPlainTextEdit*>(&unit(expected.window, expected.unit));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(box->tabChangesFocus());
    EXPECT_EQ(box->verticalScrollBarPolicy(), expected.vertical);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), expected.horizontal);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtMultiLineBoxes,
    ::testing::Values(MultiLineBox{"CodePreviewBoth", WindowId::Main, "代码寄存", Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded},
                      MultiLineBox{"CharacterCodesNone", WindowId::CodeTable, "编辑框1", Qt::ScrollBarAlwaysOff,
                                   Qt::ScrollBarAlwaysOff},
                      MultiLineBox{"WeaponCodesVertical", WindowId::CodeTable, "编辑框2", Qt::ScrollBarAsNeeded,
                                   Qt::ScrollBarAlwaysOff}),
    [](const ::testing::TestParamInfo<MultiLineBox>& info) { return std::string(info.param.name); });

TEST_F(QtWindows, CrLfWrittenToAMultiLineBoxShowsAsLinesAndReadsBackWithLf)
{
    const UnitRef codeBox{WindowId::Main, forms::units::kCodeBox};
    program_.writeText(codeBox, "first\r\nsecond\r\n\r\nfourth");
    auto& box = static_cast<QPlainTextEdit&>(unit(WindowId::Main, codeBox.unit));
    EXPECT_EQ(box.blockCount(), 4);
    EXPECT_FALSE(box.toPlainText().contains(QLatin1Char('\r')));
    EXPECT_EQ(program_.readText(codeBox), "first\nsecond\n\nfourth");
}

TEST_F(QtWindows, ALabelledEditBoxReadsAndWritesItsBoxNotItsCaption)
{
    const UnitRef name{WindowId::Main, "编辑框36"};
    EXPECT_EQ(program_.readText(name), "");
    qt::labelledEditBoxField(unit(WindowId::Main, name.unit))->setText(QStringLiteral("叶翔"));
    EXPECT_EQ(program_.readText(name), "叶翔");
    program_.writeText(name, "孙剑");
    EXPECT_EQ(qt::labelledEditBoxField(unit(WindowId::Main, name.unit))->text(), QStringLiteral("孙剑"));
    EXPECT_EQ(unit(WindowId::Main, name.unit).findChild<QLabel*>()->text(), QStringLiteral("AI姓名"));
}

}  // namespace
