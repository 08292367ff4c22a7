// The built windows against their definitions, measured on the real widgets: frames, field
// rows, focus, fonts, captions that must fit, and the runtime's text conversions.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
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
#include "shell/qt/script_box.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/text.hpp"
#include "tests/qt/main_window_fixture.hpp"
#include "tests/qt/widget_lookup.hpp"

namespace {

using namespace quorvane;
using forms::WindowId;
using qt::testing::openWindow;
using qt::testing::unitIn;

// Counts the distinct pixel values in a picture. Text drawn with one bit per pixel gives 2,
// background and ink, and a blank picture gives 1; smoothed glyph edges add shades in between, so
// a count above 2 shows antialiasing.
int colourCount(const QImage& picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Base of the fixtures here. Its lookups throw when a widget is missing, because ASSERT macros
// cannot be used in a function that returns a value; GoogleTest reports the exception as a failure
// of the running test.
class QtWindows : public qt::testing::MainWindowTest {
protected:
    // Works in two steps: the program is asked to open the window, then the shown widget is looked
    // up separately. A window that the program failed to show therefore ends the test instead of
    // yielding a null reference.
    QWidget& open(WindowId window)
    {
        program_.openWindow(window);
        QWidget* shown = openWindow(window);
        if (!shown)
            throw std::runtime_error("window did not open");
        return *shown;
    }

    // The window has to be open already for a unit of a reference window, so tests call open()
    // first. The returned widget is the unit as a whole; for a labelled edit box that is the
    // container, not the QLineEdit inside it.
    QWidget& unit(WindowId window, std::string_view name)
    {
        QWidget* widget = unitIn(window, name);
        if (!widget)
            throw std::runtime_error("no unit " + std::string(name));
        return *widget;
    }

    // The ten behaviour rows, top to bottom.
    std::vector<QRadioButton*> behaviourRows()
    {
        // Row order follows kBehaviours, and the tests index into it. The static_cast is
        // unchecked, so each radioButton entry there must name a QRadioButton.
        std::vector<QRadioButton*> rows;
        for (const Behaviour& behaviour : kBehaviours)
            rows.push_back(&static_cast<QRadioButton&>(unit(WindowId::Main, behaviour.radioButton)));
        return rows;
    }

    // The names of the checked rows, each followed by a blank.
    static std::string checkedNames(const std::vector<QRadioButton*>& rows)
    {
        // Stays empty when no row is checked, and holds two names if two rows are. Comparing it
        // with one expected name plus a blank thus also proves that no other row is checked.
        std::string names;
        for (const QRadioButton* row : rows)
            if (row->isChecked())
                names += row->objectName().toStdString() + " ";
        return names;
    }
};

struct Frame {
    WindowId window;
    const char* caption;
    QSize clientSize;  // the outer size less the classic frame: 3-pixel borders, a 19-pixel caption
};

// Runs the same checks once for each Frame in the instantiation below, with the helpers of
// QtWindows at hand.
class QtWindowFrames : public QtWindows, public ::testing::WithParamInterface<Frame> {};

TEST_P(QtWindowFrames, CaptionFixedClientSizePositionButtonsAndIcon)
{
    const Frame& frame = GetParam();
    QWidget& window = open(frame.window);

    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(frame.caption));
    EXPECT_EQ(window.size(), frame.clientSize);
    // Equal minimum and maximum sizes are how Qt expresses a window that cannot be resized.
    EXPECT_EQ(window.minimumSize(), frame.clientSize) << "not fixed-size";
    EXPECT_EQ(window.maximumSize(), frame.clientSize) << "not fixed-size";
    const forms::Size outer = forms::window(frame.window).outerSize;
    // Ties the size written in the table to the definition: a client area of 448 by 507 needs an
    // outer size of 454 by 532, that is 6 more across for two borders and 25 more down for two
    // borders and the caption. Changing a definition's size means changing its Frame too.
    EXPECT_EQ(QSize(outer.width - 3 - 3, outer.height - 3 - 19 - 3), frame.clientSize);
    EXPECT_EQ(window.pos(), QPoint(50, 50));

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));

    // Reads the sizes the icon really holds. Asking the icon for a pixmap of a given size could
    // hide a lacking one, since Qt scales a larger picture down.
    const QList<QSize> iconSizes = window.windowIcon().availableSizes();
    for (const int side : {16, 32, 48})
        EXPECT_TRUE(iconSizes.contains(QSize(side, side))) << "icon lacks " << side << " px";
}

INSTANTIATE_TEST_SUITE_P(Windows, QtWindowFrames,
                         ::testing::Values(Frame{WindowId::Main, "Quorvane", {448, 507}},
                                           Frame{WindowId::CodeTable, "人物/武器 代码", {302, 303}},
                                           Frame{WindowId::Instructions, "说明", {421, 88}}),
                         [](const ::testing::TestParamInfo<Frame>& info) {
                             // GoogleTest allows only ASCII letters, digits and underscores in a
                             // parameter's name, so the window captions, two of them Chinese,
                             // cannot serve as names.
                             return std::string(info.param.window == WindowId::Main        ? "Main"
                                                : info.param.window == WindowId::CodeTable ? "CodeTable"
                                                                                           : "Instructions");
                         });

// Checks each attribute's row in the coordinates of the group box, since the rows are separate
// containers and positions inside them could not be compared with each other.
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

        // mapTo carries each child's top left corner up to the group box, which must be an
        // ancestor of the row for the mapping to hold.
        const QRect captionRect(caption->mapTo(&group, QPoint(0, 0)), caption->size());
        const QRect boxRect(box->mapTo(&group, QPoint(0, 0)), box->size());
        // Uses x plus width, the first column past the caption, because QRect::right() is one
        // less. The caption ends at 80, exactly where the box begins, and the box is 216 - 80 =
        // 136 pixels wide.
        EXPECT_EQ(captionRect.x() + captionRect.width(), 80);
        EXPECT_EQ(boxRect.x(), 80);
        EXPECT_EQ(boxRect.x() + boxRect.width(), 216);
        EXPECT_EQ(captionRect.center().y(), boxRect.center().y()) << "caption not centred on its box";

        // The caption is exactly as wide as the field font draws it: nothing cut, no gap.
        EXPECT_EQ(caption->text(), qt::toQString(attribute.label));
        EXPECT_EQ(caption->buddy(), box);
        // Equality is stricter than a fit: a wider label would leave a gap and a narrower one
        // would cut the text. A change of the field font or of a label's wording therefore needs a
        // new caption width.
        EXPECT_EQ(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), caption->width());
        EXPECT_EQ(caption->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);

        // Both checks are needed: the palette colour shows behind the text only when the label
        // fills its own background.
        EXPECT_TRUE(caption->autoFillBackground());
        EXPECT_EQ(caption->palette().color(QPalette::Window), caption->palette().color(QPalette::Button));
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));

        // Drawn smoothly: an outline face drawn without antialiasing (one bit, two colours)
        // is ragged at 12 px.
        EXPECT_GT(colourCount(caption->grab().toImage()), 2) << "caption drawn without antialiasing";
        // QFontInfo describes the font actually found on the system, where QFont would repeat what
        // was asked for. A missing face or a substituted size shows up here.
        const QFontInfo font(box->font());
        EXPECT_EQ(font.pixelSize(), 12);
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_EQ(QFontInfo(caption->font()).family(), font.family());
    }
    EXPECT_EQ(unit(WindowId::Main, "编辑框36").toolTip(), QStringLiteral("电脑人的名字"));
}

// The two boxes hold text for the program, so they exist as widgets but must be neither seen nor
// reached by the keyboard.
TEST_F(QtWindows, StorageBoxesLieOutsideTheClientAreaAndTakeNoFocus)
{
    QWidget& window = program_.mainWindow();
    for (const std::string_view name : {forms::units::kQuoteBox, forms::units::kBehaviourStore}) {
        SCOPED_TRACE(name.data());
        QWidget& box = unit(WindowId::Main, name);
        // Compares in the window's coordinates. Even one pixel of overlap with the client area
        // fails, so a box partly outside is not enough.
        EXPECT_FALSE(window.rect().intersects(QRect(box.mapTo(&window, QPoint(0, 0)), box.size())));
        EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
    }
}

// Builds the expected order from the definitions, then walks it with real Tab presses and compares
// the two lists.
TEST_F(QtWindows, TabVisitsTheFocusableUnitsInDefinitionOrder)
{
    QWidget& window = program_.mainWindow();
    window.activateWindow();
    // Without an active window QApplication::focusWidget() can be null, and the key presses below
    // are sent to what it returns.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    std::vector<std::string> expected;
    for (const forms::Unit& definition : forms::mainWindow().units)
        if (definition.takesFocus)
            expected.emplace_back(definition.name);
    // Fixes the count as well as the order. Otherwise a unit that lost its takesFocus mark would
    // vanish from both the expected list and the walk, and the test would still pass. Adding a
    // focusable unit means raising this number.
    ASSERT_EQ(expected.size(), 37u);

    auto focusedUnit = [&] {
        QWidget* focused = QApplication::focusWidget();
        // A labelled edit box's box has no name of its own; the unit is its container.
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        // The placeholder keeps a lost focus readable in the failure message and cannot match a
        // unit's name.
        return focused ? focused->objectName().toStdString() : std::string("(nothing)");
    };
    unit(WindowId::Main, expected.front()).setFocus(Qt::OtherFocusReason);
    std::vector<std::string> visited{focusedUnit()};
    // Presses Tab once per unit, 37 times, giving 38 entries with the starting one. The last press
    // must come back to the first unit, which shows that the chain closes and holds no extra
    // stops.
    for (std::size_t i = 1; i <= expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(focusedUnit());
    }
    std::vector<std::string> wrapped = expected;
    wrapped.push_back(expected.front());
    // Joined into one string so that a failure prints both orders whole, side by side.
    auto joined = [](const std::vector<std::string>& names) {
        std::string all;
        for (const std::string& name : names)
            all += name + " ";
        return all;
    };
    EXPECT_EQ(joined(visited), joined(wrapped));
}

// A unit the build greys (an instructions button without its address) says why to a screen
// reader too: Qt reads a widget's tooltip as its accessible description.
TEST_F(QtWindows, AGreyedUnitTellsAScreenReaderWhy)
{
    open(WindowId::Instructions);
    int greyed = 0;
    for (const forms::Unit& defined : forms::instructionsWindow().units) {
        // Units that are enabled have nothing to explain. Which ones are greyed depends on how the
        // program was built, so the loop asks the definitions rather than naming buttons.
        if (defined.enabled)
            continue;
        SCOPED_TRACE(std::string(defined.name));
        ++greyed;
        QWidget& button = unit(WindowId::Instructions, defined.name);
        EXPECT_FALSE(button.isEnabled());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_TRUE(accessible->state().disabled);
        EXPECT_EQ(accessible->text(QAccessible::Description), qt::toQString(defined.toolTip));
    }
    // A loop that met no greyed unit has checked nothing, so the test reports itself skipped
    // rather than passed.
    if (greyed == 0)
        GTEST_SKIP() << "built with both addresses: no unit is greyed";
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
            // For a button the size hint already includes the style's margins and frame around the
            // text, so comparing it with the real size is enough.
            EXPECT_LE(button->sizeHint().width(), button->width());
            EXPECT_LE(button->sizeHint().height(), button->height());
        }
        for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
            SCOPED_TRACE(radio->text().toStdString());
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            // A radio button's text shares the widget with the round indicator, so the style is
            // asked for the rectangle left to the contents. The option carries the widget's own
            // state and size into that question.
            const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            EXPECT_LE(radio->fontMetrics().horizontalAdvance(radio->text()), room.width());
            EXPECT_LE(radio->fontMetrics().height(), room.height());
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->text().toStdString());
            if (label->textFormat() == Qt::RichText) {
                // Lines spaced as their face is: the whole text still fits.
                EXPECT_LE(label->sizeHint().width(), label->width());
                EXPECT_LE(label->sizeHint().height(), label->height());
                continue;
            }
            // What is drawn must lie inside: the ink of each line (a glyph's blank right
            // bearing may be cut), and every line but blank last ones.
            QStringList lines = label->text().split(QLatin1Char('\n'));
            // Only the trailing empty lines go. Blank lines between texts stay, since they push
            // the later lines down and count towards the height.
            while (!lines.isEmpty() && lines.back().isEmpty())
                lines.pop_back();
            const QFontMetrics metrics = label->fontMetrics();
            for (const QString& line : lines)
                if (!line.isEmpty()) {
                    // QRect::right() is the last column inside, so ink over columns 0 to 39 gives
                    // 39 + 1 = 40 and fits a label 40 wide.
                    EXPECT_LE(metrics.tightBoundingRect(line).right() + 1, label->width()) << line.toStdString();
                }
            // Measures the remaining lines together, with the label's own alignment flags, so that
            // line spacing counts. Only the height is taken; the widths were judged line by line
            // above.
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

// Enter presses the focused button (the scenario table's rows); none is pressed by Enter from
// elsewhere, as the window's default would be.
TEST_F(QtWindows, EnterPressesTheFocusedButtonAndNoneIsTheDefault)
{
    open(WindowId::Instructions);
    for (const WindowId id : {WindowId::Main, WindowId::Instructions})
        for (QPushButton* button : openWindow(id)->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->text().toStdString());
            // autoDefault lets a QPushButton react to Enter while it has the focus. The default
            // button is the one a dialog presses when Enter comes from another widget, which must
            // not happen here.
            EXPECT_TRUE(button->autoDefault());
            EXPECT_FALSE(button->isDefault());
        }
}

// Esc puts a reference window away from whichever of its units has the focus; in the main
// window, which holds the player's work, it closes nothing.
TEST_F(QtWindows, EscClosesAReferenceWindowButNotTheMainWindow)
{
    struct Case {
        WindowId window;
        const char* focused;
    };
    // The code table appears twice, once for each of its boxes. The first Esc closes it, so the
    // loop opens the window afresh for each case.
    for (const Case c : {Case{WindowId::CodeTable, "编辑框1"}, Case{WindowId::CodeTable, "编辑框2"},
                         Case{WindowId::Instructions, "按钮1"}}) {
        SCOPED_TRACE(c.focused);
        QWidget& window = open(c.window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget& focused = unit(c.window, c.focused);
        focused.setFocus();
        QTest::keyClick(&focused, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << "still open after Esc";
    }
    QWidget& main = program_.mainWindow();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // A labelled field, a scrolling text box and a button: different kinds of widget may handle or
    // pass on the key differently, so each is tried.
    for (const char* name : {"编辑框36", "代码寄存", "按钮2"}) {
        SCOPED_TRACE(name);
        QWidget& focused = unit(WindowId::Main, name);
        focused.setFocus();
        QTest::keyClick(&focused, Qt::Key_Escape);
        EXPECT_TRUE(main.isVisible()) << "the main window closed on Esc";
    }
}

TEST_F(QtWindows, TheTenBehaviourRowsExcludeEachOtherNoneCheckedAtStart)
{
    const std::vector<QRadioButton*> rows = behaviourRows();
    auto checkedRows = [&] { return checkedNames(rows); };
    EXPECT_EQ(checkedRows(), "");
    for (QRadioButton* row : rows) {
        // Clicks near the row's left end, 6 pixels in and halfway down, rather than at the
        // widget's centre, where mouseClick would aim by itself and which may lie beyond a short
        // caption.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(6, row->height() / 2));
        EXPECT_EQ(checkedRows(), row->objectName().toStdString() + " ");
    }
    // A second click on the checked row, with the mouse or the space bar, keeps it checked.
    QRadioButton* last = rows.back();
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(6, last->height() / 2));
    QTest::keyClick(last, Qt::Key_Space);
    EXPECT_EQ(checkedRows(), last->objectName().toStdString() + " ");
}

// One box to check: name becomes the test's suffix and so must be plain ASCII, while unit is the
// name the box is looked up by.
struct MultiLineBox {
    const char* name;
    WindowId window;
    const char* unit;
    Qt::ScrollBarPolicy vertical;
    Qt::ScrollBarPolicy horizontal;
};

class QtMultiLineBoxes : public QtWindows, public ::testing::WithParamInterface<MultiLineBox> {};

TEST_P(QtMultiLineBoxes, ScrollBarsAsDefined)
{
    const MultiLineBox& expected = GetParam();
    if (expected.window != WindowId::Main)
        open(expected.window);
    // Cast to the common base class, because the boxes need not be of one type: both policies
    // belong to QAbstractScrollArea, and the wrap mode below is asked of a QPlainTextEdit only.
    auto* box = qobject_cast<QAbstractScrollArea*>(&unit(expected.window, expected.unit));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->verticalScrollBarPolicy(), expected.vertical);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), expected.horizontal);
    // Never wrapped: the code box has no wrapping at all.
    if (auto* stock = qobject_cast<QPlainTextEdit*>(box)) {
        EXPECT_EQ(stock->lineWrapMode(), QPlainTextEdit::NoWrap);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtMultiLineBoxes,
    ::testing::Values(MultiLineBox{"CodePreviewBoth", WindowId::Main, "代码寄存", Qt::ScrollBarAsNeeded,
                                   Qt::ScrollBarAsNeeded},
                      MultiLineBox{"CharacterCodesNone", WindowId::CodeTable, "编辑框1", Qt::ScrollBarAlwaysOff,
                                   Qt::ScrollBarAlwaysOff},
                      MultiLineBox{"WeaponCodesVertical", WindowId::CodeTable, "编辑框2", Qt::ScrollBarAsNeeded,
                                   Qt::ScrollBarAlwaysOff}),
    [](const ::testing::TestParamInfo<MultiLineBox>& info) { return std::string(info.param.name); });

TEST_F(QtWindows, CrLfWrittenToAMultiLineBoxShowsAsLinesAndReadsBackWithLf)
{
    const UnitRef codeBox{WindowId::Main, forms::units::kCodeBox};
    // Holds a doubled line break on purpose: the empty third line must survive both ways, giving
    // four blocks in the box and "\n\n" in the text read back.
    program_.writeText(codeBox, "first\r\nsecond\r\n\r\nfourth");
    auto& box = dynamic_cast<qt::ScriptBox&>(unit(WindowId::Main, codeBox.unit));
    EXPECT_EQ(box.blockCount(), 4);
    EXPECT_FALSE(box.text().contains(QLatin1Char('\r')));
    EXPECT_EQ(program_.readText(codeBox), "first\nsecond\n\nfourth");
}

TEST_F(QtWindows, ALabelledEditBoxReadsAndWritesItsBoxNotItsCaption)
{
    const UnitRef name{WindowId::Main, "编辑框36"};
    EXPECT_EQ(program_.readText(name), "");
    // Goes through the widget and through the program in turn. Typing into the field must show in
    // readText, and writeText must show in the field, with the caption left alone throughout.
    qt::labelledEditBoxField(unit(WindowId::Main, name.unit))->setText(QStringLiteral("叶翔"));
    EXPECT_EQ(program_.readText(name), "叶翔");
    program_.writeText(name, "孙剑");
    EXPECT_EQ(qt::labelledEditBoxField(unit(WindowId::Main, name.unit))->text(), QStringLiteral("孙剑"));
    EXPECT_EQ(unit(WindowId::Main, name.unit).findChild<QLabel*>()->text(), QStringLiteral("AI姓名"));
}

// What a player does to put text into a single-line box, each the way Qt delivers it.
struct SingleLineInput {
    const char* name;
    // A plain function pointer, so the lambdas in the instantiation must not capture anything; the
    // box and the text come in as arguments.
    void (*put)(QLineEdit& box, const QString& text);
};

class QtSingleLineBoxes : public QtWindows, public ::testing::WithParamInterface<SingleLineInput> {};

// Every kind of line break, and a NUL, ends what a single-line box takes of a text.
TEST_P(QtSingleLineBoxes, TextPutInKeepsWhatComesBeforeItsFirstLineBreakOrNul)
{
    // Each text starts with "12" and has its break at index 2, which the trace below relies on: it
    // prints that character's code, 13 for the first and 0 for the second, as the character itself
    // would not be readable.
    const QString inserts[] = {
        QStringLiteral("12\r\n34\n"),
        QStringLiteral("12") + QChar(u'\0') + QStringLiteral("34"),
        QStringLiteral("12") + QChar(0x2028) + QStringLiteral("34"),
        QStringLiteral("12") + QChar(0x85) + QStringLiteral("34"),
        QStringLiteral("12\v34"),
        QStringLiteral("12\f34"),
    };
    for (const char* unitName : {"编辑框19", "编辑框36", "编辑框6", "编辑框5", "编辑框4"})
        for (const QString& insert : inserts) {
            SCOPED_TRACE(std::string(unitName) + " " + std::to_string(insert.at(2).unicode()));
            QWidget& widget = unit(WindowId::Main, unitName);
            auto* box = qobject_cast<QLineEdit*>(&widget);
            // The names cover two kinds of unit. If the unit is itself a QLineEdit it is used
            // directly; otherwise it is a container and its field is fetched.
            if (!box)
                box = qt::labelledEditBoxField(widget);
            ASSERT_NE(box, nullptr);
            box->setText(QStringLiteral("ab甲d"));
            // Places the cursor between "ab" and "甲d". The insert keeps "12" and drops "34",
            // giving "ab12甲d" with the cursor at 2 + 2 = 4; the text must not be cut at the break
            // along with its old ending.
            box->setCursorPosition(2);
            GetParam().put(*box, insert);
            EXPECT_EQ(box->text(), QStringLiteral("ab12甲d")) << "the text after the cursor stays, the rest goes";
            EXPECT_EQ(box->cursorPosition(), 4);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, QtSingleLineBoxes,
    ::testing::Values(SingleLineInput{"PasteWithControlV",
                                      [](QLineEdit& box, const QString& text) {
                                          // Goes through the real clipboard and the real shortcut,
                                          // so the test covers the path of a paste and not just a
                                          // call to insert().
                                          QGuiApplication::clipboard()->setText(text);
                                          QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
                                      }},
                      SingleLineInput{"InputMethodCommit",
                                      [](QLineEdit& box, const QString& text) {
                                          // Carries a commit string without any text still being
                                          // composed, which is what arrives once the player has
                                          // chosen the characters.
                                          QInputMethodEvent commit;
                                          commit.setCommitString(text);
                                          QCoreApplication::sendEvent(&box, &commit);
                                      }},
                      SingleLineInput{"Drop",
                                      [](QLineEdit& box, const QString& text) {
                                          // May live on the stack: sendEvent delivers at once, so
                                          // all three events are done with the data before it goes
                                          // out of scope.
                                          QMimeData data;
                                          data.setText(text);
                                          // Dropped on the cursor's own place, between "ab" and "甲".
                                          QWidget* target = &box;
                                          // The drop position decides where the text lands. The
                                          // cursor's rectangle gives a point that falls on index
                                          // 2, so the result matches that of the other two inputs.
                                          const QPoint at = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
                                          QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                                          // Enter, move and drop are sent in the order in which a
                                          // real drag delivers them.
                                          QCoreApplication::sendEvent(target, &enter);
                                          QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                                          QCoreApplication::sendEvent(target, &move);
                                          QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
                                          QCoreApplication::sendEvent(target, &drop);
                                      }}),
    [](const ::testing::TestParamInfo<SingleLineInput>& info) { return std::string(info.param.name); });

TEST_F(QtWindows, ArrowKeysMoveTheCheckRoundTheBehaviourRows)
{
    QWidget& window = program_.mainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::vector<QRadioButton*> rows = behaviourRows();
    auto checkedRows = [&] { return checkedNames(rows); };

    struct Press {
        Qt::Key key;
        const char* checked;  // and focused
    };
    // Focus alone checks nothing, so the first Down goes from row 1 to row 2 and makes the first
    // check.
    rows[0]->setFocus(Qt::TabFocusReason);
    // Down and Right go forward, Up and Left go back. The list crosses the end in both directions:
    // Up from row 1 reaches row 10, Down from row 10 returns to row 1. It finishes on row 9.
    const Press presses[] = {
        {Qt::Key_Down, "单选框2"}, {Qt::Key_Right, "单选框3"}, {Qt::Key_Up, "单选框2"},  {Qt::Key_Left, "单选框1"},
        {Qt::Key_Up, "单选框10"},  {Qt::Key_Down, "单选框1"},  {Qt::Key_Left, "单选框10"}, {Qt::Key_Left, "单选框9"},
    };
    for (const Press& press : presses) {
        QTest::keyClick(QApplication::focusWidget(), press.key);
        // Check and focus must move together; comparing the whole list of checked names also
        // catches an old row left checked.
        EXPECT_EQ(checkedRows(), std::string(press.checked) + " ");
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), press.checked);
    }
    // The generate button then writes the row the arrows checked.
    QTest::mouseClick(&unit(WindowId::Main, "按钮2"), Qt::LeftButton);
    // The presses ended on 单选框9, so this is the script line of that row, read from the store box
    // outside the visible area.
    EXPECT_EQ(program_.readText({WindowId::Main, forms::units::kBehaviourStore}),
              R"(ChangeBehavior(g_self, "follow", "");)");
    // Each row is still a Tab stop: Tab leaves the row for the next unit, not the next group.
    rows[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows[2], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), rows[3]);
}

// Each group box's frame, found on its pixels: drawn without its children, the first pixel
// that differs from the background along a line from the outside in.
struct FrameLines {
    int top, left, right, bottom;
};

// Scans inward from each side until a pixel differs from the background, and gives -1 for a side
// where nothing is drawn. Positions are in the group box's own coordinates, the same as its
// children's geometry().
FrameLines frameLinesOf(QGroupBox& group)
{
    QImage picture(group.size(), QImage::Format_RGB32);
    // Passing DrawWindowBackground alone leaves out DrawChildren, which is on by default;
    // otherwise a child could be taken for the frame.
    group.render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The top right corner is a reliable sample of the background because the frame's top edge
    // runs lower, in the caption's line.
    const QRgb background = picture.pixel(picture.width() - 1, 0);
    auto firstInk = [&](QPoint from, QPoint step) {
        for (QPoint at = from; picture.rect().contains(at); at += step)
            if (picture.pixel(at) != background)
                return at;
        return QPoint(-1, -1);
    };
    const int w = picture.width();
    const int h = picture.height();
    // The top is scanned 4 pixels in from the right, clear of the caption at the left; the sides
    // are scanned at half height and the bottom at half width. The order must match the fields:
    // top, left, right, bottom.
    return {firstInk({w - 4, 0}, {0, 1}).y(), firstInk({0, h / 2}, {1, 0}).x(), firstInk({w - 1, h / 2}, {-1, 0}).x(),
            firstInk({w / 2, h - 1}, {0, -1}).y()};
}

TEST_F(QtWindows, GroupBoxCaptionsStandInTheFrameTopAndNoUnitCrossesAFrameLine)
{
    for (QGroupBox* group : program_.mainWindow().findChildren<QGroupBox*>()) {
        SCOPED_TRACE(group->objectName().toStdString());
        const FrameLines frame = frameLinesOf(*group);
        ASSERT_GE(frame.top, 0) << "no frame drawn";
        // In the caption's line, not below it.
        EXPECT_LT(frame.top, group->fontMetrics().height());
        EXPECT_GT(frame.top, 0);
        // The caption is drawn where the frame's top edge would run.
        QImage picture(group->size(), QImage::Format_RGB32);
        group->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const int captionWidth = group->fontMetrics().horizontalAdvance(group->title());
        int inkInCaptionLine = 0;
        // Counts the pixels along the caption that have the frame line's colour, sampled 4 pixels
        // from the right. A line running through the whole caption would match nearly everywhere,
        // so fewer than half means it is broken there. The caption is taken to start at x = 8.
        for (int x = 8; x < 8 + captionWidth; ++x)
            inkInCaptionLine += picture.pixel(x, frame.top) == picture.pixel(group->width() - 4, frame.top) ? 1 : 0;
        EXPECT_LT(inkInCaptionLine, captionWidth / 2) << "the frame line runs through the caption";

        // Two pixels a line: the etched frame's dark and light lines.
        for (QWidget* child : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(child->objectName().toStdString());
            const QRect r = child->geometry();
            // With the frame's top at 6, its two lines fill rows 6 and 7, so a child may start at
            // 8. The right and bottom edges work the same way inwards, as QRect::right() and
            // bottom() are the last pixels inside the child.
            EXPECT_GT(r.top(), frame.top + 1);
            EXPECT_GT(r.left(), frame.left + 1);
            EXPECT_LT(r.right(), frame.right - 1);
            EXPECT_LT(r.bottom(), frame.bottom - 1);
        }
    }
}

// Uses no fixture, because the direction has to be changed before the program's windows are built.
TEST(QtLayoutDirection, WindowsStayLeftToRightWhenTheApplicationIsMirrored)
{
    // What Qt's -reverse option does to the application.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    {
        // Lives in its own block, so the windows are destroyed before the direction is set back.
        qt::QtRuntime program;
        program.showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.mainWindow()));
        EXPECT_EQ(program.mainWindow().layoutDirection(), Qt::LeftToRight);
        for (QWidget* widget : program.mainWindow().findChildren<QWidget*>()) {
            SCOPED_TRACE(widget->objectName().toStdString());
            EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight);
        }
        // A field's caption still ends where its box begins, on x = 80.
        QWidget* hp = unitIn(WindowId::Main, "编辑框19");
        ASSERT_NE(hp, nullptr);
        EXPECT_EQ(qt::labelledEditBoxField(*hp)->mapTo(hp->parentWidget(), QPoint(0, 0)).x(), 80);
    }
    // The tests share the one QApplication that main() makes, so a direction left mirrored would
    // carry over into later ones.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(QtWindows, EveryLineBreakOfTheCodeBoxReachesTheClipboardAsCrLf)
{
    auto& box = dynamic_cast<qt::ScriptBox&>(unit(WindowId::Main, forms::units::kCodeBox));
    box.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);  // a line separator in Qt's own text boxes
    QTest::keyClicks(&box, QStringLiteral("cd"));
    QTest::keyClick(&box, Qt::Key_Return);
    // Mixes a line separator, a paragraph separator and a CR LF pair in one paste. Together with
    // the two typed breaks, that makes five breaks of different origin in the box.
    QGuiApplication::clipboard()->setText(QStringLiteral("e") + QChar::LineSeparator + QStringLiteral("f") +
                                          QChar::ParagraphSeparator + QStringLiteral("g\r\nh"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);

    // Answers the copy's message box, as the player would.
    QTimer answer;
    // Keeps firing until the box is there: early ticks may find no modal widget and do nothing.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Must be started before the click. A modal message box runs its own event loop, so mouseClick
    // does not return until the timer has closed the box.
    answer.start(5);
    QTest::mouseClick(&unit(WindowId::Main, "按钮4"), Qt::LeftButton);
    // Six pieces joined by five breaks, each of them CR LF. The pair that was pasted must come out
    // as one break, not doubled, and the button's copy must have replaced the text put on the
    // clipboard for the paste.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "ab\r\ncd\r\ne\r\nf\r\ng\r\nh");
}

}  // namespace
