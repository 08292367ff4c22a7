// The program's edit box on its own: the editing keys, and lines far longer than the box,
// of which it lays out only the part it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QWheelEvent>

#include "shell/qt/text_box.hpp"

namespace {

using quorvane::qt::TextBox;

// Drives the edit box with simulated keys, input method events, mouse and wheel, and checks its
// text, cursor, selection and drawn pixels. A table of key sequences feeds one parameterised test,
// while the other tests build their own windows. Each test waits for its window to be exposed
// before it sends input or grabs an image. The long-line tests compare the picture of a huge line
// with that of a short one whose visible part should be the same.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* text = nullptr;  // typed instead of `key` when set
};

// One row of the key table. Cursor positions count UTF-16 units, and a line break counts as one.
// In "a😀b" the emoji takes two units, so cursor 3 stands between it and the b, and removing it
// whole leaves the cursor at 1.
struct Editing {
    const char* name;
    TextBox::Lines lines;
    const char16_t* initial;
    int cursor;
    std::vector<Key> keys;
    const char16_t* expected;
    int expectedCursor;
};

class TextBoxEditing : public ::testing::TestWithParam<Editing> {};

TEST_P(TextBoxEditing, KeysEditAsInAnyEditBox)
{
    const Editing& editing = GetParam();
    QWidget window;
    window.resize(300, 200);
    TextBox box(editing.lines, &window);
    box.setGeometry(8, 8, 184, editing.lines == TextBox::Lines::One ? 24 : 184);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.setFocus(Qt::OtherFocusReason);
    box.setText(QString::fromUtf16(editing.initial));
    // After setText, since the position refers to the new text.
    box.setCursorPosition(editing.cursor);
    // The keys go to the same box one after another, so a selection or copy made by one is there
    // for the next.
    for (const Key& key : editing.keys) {
        if (key.text)
            QTest::keyClicks(&box, QString::fromUtf8(key.text));
        else
            QTest::keyClick(&box, key.key, key.modifiers);
    }
    EXPECT_EQ(box.text(), QString::fromUtf16(editing.expected));
    EXPECT_EQ(box.cursorPosition(), editing.expectedCursor);
}

constexpr auto One = TextBox::Lines::One;
constexpr auto Many = TextBox::Lines::Many;

// In DownKeepsTheColumn the cursor starts at column 2 of "abc"; Down takes it to index 4 + 2 = 6,
// between e and f, and the typed x moves it to 7. The undo row types c and d as two key clicks and
// expects a single Ctrl+Z to take back both. In CopyThenPaste, End drops the selection first, so
// that the paste appends instead of replacing.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextBoxEditing,
    ::testing::Values(
        Editing{"BackspaceRemovesTheCharacterBefore", One, u"abc", 2, {{Qt::Key_Backspace}}, u"ac", 1},
        Editing{"BackspaceRemovesACharacterOutsideTheBmpWhole", One, u"a😀b", 3, {{Qt::Key_Backspace}}, u"ab", 1},
        Editing{"DeleteRemovesTheCharacterAfter", One, u"abc", 1, {{Qt::Key_Delete}}, u"ac", 1},
        Editing{"ShiftLeftSelectsAndTypingReplacesTheSelection", One, u"abcd", 4,
                {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_unknown, {}, "x"}},
                u"abx", 3},
        Editing{"HomeAndEnd", One, u"abc", 1,
                {{Qt::Key_Home}, {Qt::Key_unknown, {}, "x"}, {Qt::Key_End}, {Qt::Key_unknown, {}, "y"}}, u"xabcy", 5},
        Editing{"UndoTakesBackWhatWasTyped", One, u"ab", 2,
                {{Qt::Key_unknown, {}, "cd"}, {Qt::Key_Z, Qt::ControlModifier}}, u"ab", 2},
        Editing{"RedoPutsItBack", One, u"ab", 2,
                {{Qt::Key_unknown, {}, "cd"}, {Qt::Key_Z, Qt::ControlModifier},
                 {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}},
                u"abcd", 4},
        Editing{"CopyThenPaste", One, u"abc", 3,
                {{Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_End},
                 {Qt::Key_V, Qt::ControlModifier}},
                u"abcabc", 6},
        Editing{"EnterInASingleLineBoxPutsNothingIn", One, u"ab", 1, {{Qt::Key_Return}}, u"ab", 1},
        Editing{"EnterInAMultiLineBoxBreaksTheLine", Many, u"ab", 1, {{Qt::Key_Return}}, u"a\nb", 2},
        Editing{"ShiftEnterBreaksTheLineToo", Many, u"ab", 1, {{Qt::Key_Return, Qt::ShiftModifier}}, u"a\nb", 2},
        Editing{"BackspaceAtALineStartJoinsTheLines", Many, u"a\nb", 2, {{Qt::Key_Backspace}}, u"ab", 1},
        Editing{"DownKeepsTheColumn", Many, u"abc\ndef", 2, {{Qt::Key_Down}, {Qt::Key_unknown, {}, "x"}}, u"abc\ndexf", 7},
        Editing{"SelectAllAndTypeReplacesEveryLine", Many, u"a\nb\nc", 0,
                {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_unknown, {}, "z"}}, u"z", 1}),
    [](const ::testing::TestParamInfo<Editing>& info) { return std::string(info.param.name); });

// What the box shows with the focus in it, the cursor drawn.
QImage shownFocused(TextBox& box)
{
    // Only one widget in a window holds the focus, so each box is given it just before its own
    // picture is taken; otherwise one of two compared pictures would lack the cursor.
    box.setFocus(Qt::OtherFocusReason);
    return box.viewport()->grab().toImage();
}

// The end of a line of 200 000 characters must look exactly like the end of a short line
// with the same last characters: the same text at the same place, the cursor after it.
// (Chinese characters: their whole-pixel advances leave no fraction to round differently.)
TEST(TextBoxLongLines, TheEndOfAVeryLongLineShowsAsTheEndOfAShortOne)
{
    QWidget window;
    window.resize(500, 300);
    TextBox longBox(TextBox::Lines::Many, &window);
    TextBox shortBox(TextBox::Lines::Many, &window);
    longBox.setGeometry(0, 0, 184, 184);
    shortBox.setGeometry(200, 0, 184, 184);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    longBox.setText(QStringLiteral("孟").repeated(200000) + QStringLiteral("END\nsecond"));
    // The pictures can match only if these 30 characters already overflow the box's width, so that
    // the short line is scrolled to its end as well.
    shortBox.setText(QStringLiteral("孟").repeated(30) + QStringLiteral("END\nsecond"));
    for (TextBox* box : {&longBox, &shortBox})
        QTest::keyClick(box, Qt::Key_End);
    // End stops before the line break: 200000 characters plus the three of END.
    EXPECT_EQ(longBox.cursorPosition(), 200003);
    EXPECT_EQ(shownFocused(longBox), shownFocused(shortBox));

    // A click on the last character finds it, however far along the line it stands.
    const QRect cursor = longBox.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Three quarters of the D's width back from the cursor lies in the left half of the D, so the
    // click puts the cursor before it. With a D 8 pixels wide, that is 6 back from its right edge
    // and 2 in from its left.
    const int intoTheD = QFontMetrics(longBox.font()).horizontalAdvance(QLatin1Char('D')) * 3 / 4;
    // The cursor rectangle is in the box's coordinates, but the click goes to the viewport, so the
    // point has to be converted.
    const QPoint onTheD = longBox.viewport()->mapFrom(&longBox, cursor.center() - QPoint(intoTheD, 0));
    QTest::mouseClick(longBox.viewport(), Qt::LeftButton, {}, onTheD);
    EXPECT_EQ(longBox.cursorPosition(), 200002);
    // The 7 is the line break and the six letters of "second".
    EXPECT_EQ(longBox.text().size(), 200000 + 3 + 7) << "the line was cut";
}

TEST(TextBoxLongLines, HomeOnAVeryLongLineShowsItsStart)
{
    QWidget window;
    window.resize(300, 100);
    TextBox box(TextBox::Lines::One, &window);
    TextBox fresh(TextBox::Lines::One, &window);
    box.setGeometry(0, 0, 136, 24);
    fresh.setGeometry(0, 40, 136, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.setText(QStringLiteral("孟a").repeated(300000));
    // 40 characters stand in for the start of the 600000; they must reach past the box's right
    // edge for the pictures to agree.
    fresh.setText(QStringLiteral("孟a").repeated(20));
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&fresh, Qt::Key_Home);
    EXPECT_EQ(box.cursorPosition(), 0);
    EXPECT_EQ(shownFocused(box), shownFocused(fresh));
}

// An input method composes in the box (shown, not yet text), then commits.
TEST(TextBoxInputMethod, CompositionIsShownUntilItIsCommitted)
{
    QWidget window;
    TextBox box(TextBox::Lines::One, &window);
    box.setGeometry(0, 0, 136, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.setFocus(Qt::OtherFocusReason);
    box.setText(QStringLiteral("叶"));
    // Taken with focus and text already set, so that neither of them accounts for the difference
    // checked below.
    const QImage before = box.viewport()->grab().toImage();

    QInputMethodEvent composing(QStringLiteral("meng"), {});
    QCoreApplication::sendEvent(&box, &composing);
    EXPECT_EQ(box.text(), QStringLiteral("叶"));
    EXPECT_NE(box.viewport()->grab().toImage(), before) << "the composition is not shown";
    // What the input method is told leaves the composition out: the text is still one character
    // and the cursor stands at 1, not at 1 + 4.
    EXPECT_EQ(box.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("叶"));
    EXPECT_EQ(box.inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);

    // A default event carries no composition text, so this one both ends the composition of "meng"
    // and puts the committed character in.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("孟"));
    QCoreApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("叶孟"));
    EXPECT_EQ(box.cursorPosition(), 2);
}

TEST(TextBoxMouse, DragSelectsAndDoubleClickSelectsAWord)
{
    QWidget window;
    TextBox box(TextBox::Lines::One, &window);
    box.setGeometry(0, 0, 300, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.setText(QStringLiteral("alpha beta"));
    const QFontMetrics metrics(box.font());
    QWidget* area = box.viewport();
    // Points inside a character, left of its middle; the box's text starts 2 pixels in.
    auto inside = [&](int characters) {
        // One pixel past the left edge of the character with that index, so that a press there
        // rounds to the position before it. inside(4) is just within the last a of "alpha" and
        // means position 4.
        return QPoint(2 + metrics.horizontalAdvance(QStringLiteral("alpha beta").left(characters)) + 1,
                      area->height() / 2);
    };
    // The press fixes one end of the selection at 1 and the move carries the other to 4, which
    // covers indices 1 to 3.
    QTest::mousePress(area, Qt::LeftButton, {}, inside(1));
    QTest::mouseMove(area, inside(4));
    QTest::mouseRelease(area, Qt::LeftButton, {}, inside(4));
    EXPECT_EQ(box.selectedText(), QStringLiteral("lph"));

    // Index 7 is the e of "beta", so the selection has to grow both ways to take the whole word.
    QTest::mouseDClick(area, Qt::LeftButton, {}, inside(7));
    EXPECT_EQ(box.selectedText(), QStringLiteral("beta"));
}

// A single-line box has no scroll bar, yet a wheel turned sideways scrolls along its line (and
// a click then lands where the text has moved to); an upright turn is left to the window.
TEST(TextBoxMouse, SidewaysWheelScrollsASingleLine)
{
    QWidget window;
    TextBox box(TextBox::Lines::One, &window);
    box.setGeometry(0, 0, 136, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.setText(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta"));
    QTest::keyClick(&box, Qt::Key_Home);
    QWidget* area = box.viewport();
    const QImage atStart = area->grab().toImage();
    auto turn = [&](QPoint angle) {
        // The pixel delta is left empty, so the box has only the angle to go by; 120 is one notch
        // of an ordinary wheel.
        QWheelEvent wheel(QPointF(20, 10), area->mapToGlobal(QPointF(20, 10)), {}, angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area, &wheel);
        // Acceptance tells whether the box used the turn or left it for the window.
        return wheel.isAccepted();
    };

    EXPECT_FALSE(turn({0, -120})) << "an upright turn was taken";
    EXPECT_EQ(area->grab().toImage(), atStart);

    EXPECT_TRUE(turn({-120, 0}));
    EXPECT_NE(area->grab().toImage(), atStart) << "the line did not move";
    // The text starts 2 pixels in, so in an unscrolled line this point is in the first character,
    // near position 0. After the scroll a later character has to be there.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(3, area->height() / 2));
    EXPECT_GT(box.cursorPosition(), 0) << "the click fell where the line was before it moved";

    // Fifty notches back against one forward: the scroll has to stop at the start of the line.
    // From there a further turn the same way moves nothing and must be left unaccepted.
    EXPECT_TRUE(turn({120 * 50, 0}));
    EXPECT_FALSE(turn({120, 0})) << "scrolled on past the start";
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(3, area->height() / 2));
    EXPECT_EQ(box.cursorPosition(), 0);
}

}  // namespace

