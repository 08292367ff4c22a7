// The code box on its own: editing with keys and the mouse, scrolling, the input method, and
// what assistive tools read and change through its accessibility interfaces.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "shell/qt/code_box.hpp"

namespace {

using quorvane::qt::CodeBox;
using quorvane::qt::kCodeBoxLimit;

// The box in a window of its own, with a line box after it to take the focus on Tab.
class QtCodeBox : public ::testing::Test {
protected:
    // Runs before each test, so every test gets a fresh window and an empty undo history. The
    // order matters: the window must be on screen before the box is given the focus, since tests
    // send keys to the box and one reads its focused state.
    void SetUp() override
    {
        // Handing the window to the layout and both boxes makes it their parent, so Qt deletes
        // them along with window_. The fixture must not delete box_ or next_ itself.
        auto* layout = new QVBoxLayout(&window_);
        box_ = new CodeBox(&window_);
        box_->setAccessibleName(QStringLiteral("代码预览"));
        next_ = new QLineEdit(&window_);
        layout->addWidget(box_);
        layout->addWidget(next_);
        window_.resize(240, 200);
        window_.show();
        // A fatal failure here makes the test framework skip the test body, so no test goes on
        // with a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        box_->setFocus(Qt::OtherFocusReason);
    }

    QWidget window_;
    CodeBox* box_ = nullptr;
    QLineEdit* next_ = nullptr;
};

// One character outside the basic plane, which QString holds as two UTF-16 units. It adds 2 to
// size() and to the offsets after it: in "a" + pair() + "b" the b stands at offset 3, not 2.
QString pair()
{
    return QString::fromUcs4(U"𠀀");
}

// What the player does, a key at a time.
using Keys = std::function<void(CodeBox&)>;

Keys press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1)
{
    // Captures by copy, because the returned function runs later, from a case table, when the
    // arguments of press are gone.
    return [=](CodeBox& box) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&box, key, modifiers);
    };
}

// Each character as a key of its own, as a keyboard layout delivers Chinese too.
Keys typed(const char* text)
{
    // Copies only the pointer, not the characters, so the text must outlive the returned function.
    // String literals do; the buffer of a temporary string would not.
    return [=](CodeBox& box) {
        // Goes by UTF-16 unit, so a character made of a surrogate pair would arrive as two
        // separate half characters. Keep to characters of one unit, such as 孟, in the text given
        // here.
        for (const QChar character : QString::fromUtf8(text)) {
            // The event carries its character only as text, with an unknown key code, so the box
            // has to insert what the event says and not work it out from the key.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(&box, &key);
        }
    };
}

Keys inTurn(std::initializer_list<Keys> steps)
{
    // The steps are copied into a vector because the array behind an initializer_list dies with
    // the call's full expression, while this function is kept and run later.
    return [all = std::vector<Keys>(steps)](CodeBox& box) {
        for (const Keys& step : all)
            step(box);
    };
}

// One row of the key table: the text and cursor to start from, the keys, and what must be left.
// Both cursors count UTF-16 units. A row that leaves out selectedAfter demands that nothing is
// selected at the end.
struct EditCase {
    const char* name;
    QString before;
    int cursor;
    Keys keys;
    QString after;
    int cursorAfter;
    QString selectedAfter = {};
};

TEST_F(QtCodeBox, KeysEditAsInEveryTextBox)
{
    // The offsets count a line break as one unit. In ShiftDownSelectsToTheSameColumn the cursor
    // starts at 1 in "abc\ndef", column 1 of the first line; the second line begins at 4, so the
    // same column there is 5, and the selection from 1 to 5 is "bc\nd".
    const EditCase cases[] = {
        {"TypedInTheMiddle", "abcd", 2, typed("x孟"), "abx孟cd", 4},
        {"EnterSplitsTheLine", "abcd", 2, press(Qt::Key_Return), "ab\ncd", 3},
        {"BackspaceJoinsLines", "ab\ncd", 3, press(Qt::Key_Backspace), "abcd", 2},
        {"DeleteJoinsLines", "ab\ncd", 2, press(Qt::Key_Delete), "abcd", 2},
        {"BackspaceTakesAWholePair", "a" + pair() + "b", 3, press(Qt::Key_Backspace), "ab", 1},
        {"RightStepsOverAWholePair", "a" + pair() + "b", 1, inTurn({press(Qt::Key_Right), typed("x")}),
         "a" + pair() + "xb", 4},
        {"ShiftRightSelectsAndTypingReplaces", "abcd", 1,
         inTurn({press(Qt::Key_Right, Qt::ShiftModifier, 2), typed("x")}), "axd", 2},
        {"ShiftDownSelectsToTheSameColumn", "abc\ndef", 1, press(Qt::Key_Down, Qt::ShiftModifier), "abc\ndef", 5,
         "bc\nd"},
        {"ShiftEndSelectsToTheLineEnd", "abc\ndef", 1, press(Qt::Key_End, Qt::ShiftModifier), "abc\ndef", 3, "bc"},
        {"CtrlASelectsAll", "ab\ncd", 1, press(Qt::Key_A, Qt::ControlModifier), "ab\ncd", 5, "ab\ncd"},
        {"CtrlAThenBackspaceEmpties", "ab\ncd", 1,
         inTurn({press(Qt::Key_A, Qt::ControlModifier), press(Qt::Key_Backspace)}), "", 0},
        {"HomeThenType", "ab\ncd", 5, inTurn({press(Qt::Key_Home), typed("x")}), "ab\nxcd", 4},
        {"UpKeepsTheColumn", "abc\ndef", 6, inTurn({press(Qt::Key_Up), typed("x")}), "abxc\ndef", 3},
        {"CtrlEndGoesToTheEnd", "ab\ncd", 0, inTurn({press(Qt::Key_End, Qt::ControlModifier), typed("x")}),
         "ab\ncdx", 6},
        {"UndoTakesBackAWordTypedAtOnce", "ab", 2, inTurn({typed("xyz"), press(Qt::Key_Z, Qt::ControlModifier)}),
         "ab", 2},
        {"RedoPutsItBack", "ab", 2,
         inTurn({typed("xyz"), press(Qt::Key_Z, Qt::ControlModifier),
                 press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)}),
         "abxyz", 5},
        {"UndoTakesBackADeletedSelection", "abcd", 0,
         inTurn({press(Qt::Key_Right, Qt::ShiftModifier, 3), press(Qt::Key_Delete),
                 press(Qt::Key_Z, Qt::ControlModifier)}),
         "abcd", 3},
        {"CutThenPasteMovesText", "ab\ncd", 3,
         inTurn({press(Qt::Key_End, Qt::ShiftModifier), press(Qt::Key_X, Qt::ControlModifier),
                 press(Qt::Key_Home, Qt::ControlModifier), press(Qt::Key_V, Qt::ControlModifier)}),
         "cdab\n", 2},
        {"TabLeavesTheTextAlone", "ab", 1, press(Qt::Key_Tab), "ab", 1},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Given again in every round, because the Tab row moves the focus to the line box; without
        // this, a row added after it would start with the focus elsewhere.
        box_->setFocus(Qt::OtherFocusReason);
        box_->setText(c.before);
        // Comes after setText, since the offset refers to the new text.
        box_->setCursorPosition(c.cursor);
        c.keys(*box_);
        EXPECT_EQ(box_->text(), c.after);
        EXPECT_EQ(box_->cursorPosition(), c.cursorAfter);
        EXPECT_EQ(box_->selectedText(), c.selectedAfter);
    }
}

TEST_F(QtCodeBox, TabAndShiftTabMoveTheFocusOn)
{
    QTest::keyClick(box_, Qt::Key_Tab);
    EXPECT_TRUE(next_->hasFocus());
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so sending Key_Tab with Shift would
    // not be what a real keyboard delivers.
    QTest::keyClick(next_, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(box_->hasFocus());
}

TEST_F(QtCodeBox, ACopyHoldsTheSelectionWithLfBreaks)
{
    // The break goes in as CR LF but is kept as a single LF, so offsets 1 to 4 cover b, the break
    // and c. Were the CR kept, the same range would end before the c.
    box_->setText(QStringLiteral("ab\r\ncd"));
    box_->select(1, 4);
    QTest::keyClick(box_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b\nc"));
    EXPECT_EQ(box_->text(), QStringLiteral("ab\ncd"));
}

// The mouse finds the character drawn where it points, in Latin and Chinese mixed, on every
// line, and a drag selects what it passes over.
TEST_F(QtCodeBox, TheMouseFindsWhatIsDrawnWhereItPoints)
{
    const QString text = QStringLiteral("a孟b孟cc\n孟孟d\n\nxyz孟");
    box_->setText(text);
    for (int offset = 0; offset < text.size(); ++offset) {
        // A line break has no drawn character to point at, so its offset is skipped. The empty
        // third line is therefore never pointed at here.
        if (text[offset] == QLatin1Char('\n'))
            continue;
        SCOPED_TRACE(offset);
        const QRect drawn = box_->characterRect(offset);
        // offsetAt answers with a gap between characters, not with a character: near the left edge
        // of character n it gives n, and at the right edge n + 1, the gap after it.
        EXPECT_EQ(box_->offsetAt(drawn.topLeft() + QPoint(1, drawn.height() / 2)), offset);
        EXPECT_EQ(box_->offsetAt(drawn.topRight() + QPoint(0, drawn.height() / 2)), offset + 1);
    }

    // characterRect answers in the box's coordinates, but the mouse events below go to the
    // viewport, which has its own origin. Without the mapping each point would be off by the
    // viewport's position in the box.
    auto viewportPoint = [&](int offset) {
        const QRect drawn = box_->characterRect(offset);
        return box_->viewport()->mapFrom(box_, drawn.topLeft() + QPoint(1, drawn.height() / 2));
    };
    // Offset 1 is the first 孟 and offset 9 the d on the second line. Both points lie just inside a
    // left edge, so the drag covers units 1 to 8 and leaves the d out.
    QTest::mousePress(box_->viewport(), Qt::LeftButton, {}, viewportPoint(1));
    QTest::mouseMove(box_->viewport(), viewportPoint(9));
    QTest::mouseRelease(box_->viewport(), Qt::LeftButton, {}, viewportPoint(9));
    EXPECT_EQ(box_->selectedText(), QStringLiteral("孟b孟cc\n孟孟"));
    EXPECT_EQ(box_->cursorPosition(), 9);

    // Offset 13 is the y. The word taken stops where Latin meets Chinese, so the 孟 after the z
    // stays unselected.
    QTest::mouseDClick(box_->viewport(), Qt::LeftButton, {}, viewportPoint(13));
    EXPECT_EQ(box_->selectedText(), QStringLiteral("xyz"));
}

// A line longer than the box, and more lines than it shows: the scroll bars reach them, and
// the cursor is kept in view.
TEST_F(QtCodeBox, ScrollsBothWaysToKeepTheCursorInView)
{
    // Every line ends in a break, the last one too, so the text closes with an empty line after
    // the forty long ones.
    QString lines;
    for (int line = 0; line < 40; ++line)
        lines += QStringLiteral("第%1行 ").arg(line) + QString(200, u'孟') + QLatin1Char('\n');
    box_->setText(lines);
    QScrollBar& across = *box_->horizontalScrollBar();
    QScrollBar& down = *box_->verticalScrollBar();
    EXPECT_EQ(across.value(), 0);
    EXPECT_EQ(down.value(), 0);
    EXPECT_GT(across.maximum(), 0);
    EXPECT_GT(down.maximum(), 0);

    QTest::keyClick(box_, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End lands on the empty last line, where there is nothing to scroll across. Up and then
    // End reach the far end of the last long line, which makes the box scroll sideways as well.
    QTest::keyClick(box_, Qt::Key_Up);
    QTest::keyClick(box_, Qt::Key_End);
    EXPECT_GT(across.value(), 0);
    EXPECT_EQ(down.value(), down.maximum());
    EXPECT_TRUE(box_->viewport()->rect().contains(box_->cursorRect().center()));

    QTest::keyClick(box_, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(across.value(), 0);
    EXPECT_EQ(down.value(), 0);
}

TEST_F(QtCodeBox, TheInputMethodSeesTheCursorsLineAndShowsItsComposition)
{
    box_->setText(QStringLiteral("first\nab孟cd"));
    box_->setCursorPosition(9);
    // Only the cursor's own line is reported, and the cursor counts from its start: "first\n"
    // takes 6 units, so offset 9 becomes 3, just after the 孟.
    EXPECT_EQ(box_->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("ab孟cd"));
    EXPECT_EQ(box_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
    EXPECT_TRUE(box_->inputMethodQuery(Qt::ImHints).value<Qt::InputMethodHints>() & Qt::ImhMultiLine);

    const QImage before = box_->viewport()->grab().toImage();
    // Sends the same four-letter composition with its cursor at the given place and returns the
    // cursor rectangle the input method is then told. The 1 in the attribute is a length; a zero
    // there would hide the cursor.
    auto compose = [&](int cursorInComposition) {
        QInputMethodEvent composing(QStringLiteral("meng"),
                                    {{QInputMethodEvent::Cursor, cursorInComposition, 1, {}}});
        QCoreApplication::sendEvent(box_, &composing);
        return box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    };
    const QRect atStart = compose(0);
    const QRect atEnd = compose(4);
    EXPECT_EQ(box_->text(), QStringLiteral("first\nab孟cd")) << "a composition is no text yet";
    EXPECT_NE(box_->viewport()->grab().toImage(), before) << "the composition is not shown";
    EXPECT_GT(atEnd.left(), atStart.left()) << "the candidate window does not follow the composition's cursor";
    // cursorRect counts from the viewport and the input method's rectangle from the box, so the
    // viewport's offset is added before they are compared.
    EXPECT_EQ(atStart.top(), box_->cursorRect().top() + box_->viewport()->y());

    // This event carries no composition text, so it ends the composition as it commits. The 孟 goes
    // in at offset 9 and the cursor moves to 10.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("孟"));
    QCoreApplication::sendEvent(box_, &commit);
    EXPECT_EQ(box_->text(), QStringLiteral("first\nab孟孟cd"));
    EXPECT_EQ(box_->cursorPosition(), 10);
}

// A full box takes nothing more from any way in, and cuts what comes at the limit.
TEST_F(QtCodeBox, AFullBoxTakesNothingMore)
{
    // Leaves room for exactly one character: of "xy" typed at offset 1 the x goes in and the y is
    // refused, so the text begins "axa".
    box_->setText(QString(kCodeBoxLimit - 1, u'a'));
    box_->setCursorPosition(1);
    QTest::keyClicks(box_, QStringLiteral("xy"));
    EXPECT_EQ(box_->text().size(), kCodeBoxLimit);
    EXPECT_EQ(box_->text().mid(0, 3), QStringLiteral("axa"));
    QTest::keyClick(box_, Qt::Key_Return);
    EXPECT_EQ(box_->text().count(QLatin1Char('\n')), 0);

    // A selection makes room for what replaces it, no more.
    box_->select(0, 2);
    // The two selected units free two places, so of the three characters only "12" fits, followed
    // by the a that stood after the selection.
    box_->insert(QStringLiteral("123"));
    EXPECT_EQ(box_->text().mid(0, 3), QStringLiteral("12a"));
    EXPECT_EQ(box_->length(), kCodeBoxLimit);
}

// --- what assistive tools read and change ---

QAccessibleInterface& accessibleOf(QWidget& widget)
{
    // Qt keeps and owns the interface it returns, so callers only borrow it and must not delete
    // it. It is valid no longer than the widget.
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&widget);
    if (!found)
        throw std::runtime_error("no accessible interface");
    return *found;
}

TEST_F(QtCodeBox, AssistiveToolsReadEditableMultiLineTextWithItsName)
{
    box_->setText(QStringLiteral("ab\r\n孟c"));
    QAccessibleInterface& accessible = accessibleOf(*box_);
    EXPECT_EQ(accessible.role(), QAccessible::EditableText);
    EXPECT_EQ(accessible.text(QAccessible::Name), QStringLiteral("代码预览"));
    EXPECT_EQ(accessible.text(QAccessible::Value), QStringLiteral("ab\n孟c"));
    EXPECT_TRUE(accessible.state().editable);
    EXPECT_TRUE(accessible.state().multiLine);
    EXPECT_TRUE(accessible.state().focusable);
    // Holds only because SetUp gave the box the focus.
    EXPECT_TRUE(accessible.state().focused);
    ASSERT_NE(accessible.textInterface(), nullptr);
    ASSERT_NE(accessible.editableTextInterface(), nullptr);
}

// Each read packs its answers, numbers and offsets included, into one string, so that calls of
// different shapes can share a table and a single comparison.
struct AccessibleCase {
    const char* name;
    std::function<QString(QAccessibleTextInterface&)> read;
    QString expected;
};

TEST_F(QtCodeBox, TheTextInterfaceReadsTheTextTheCursorAndTheSelection)
{
    // Seven units: a 0, b 1, the break 2, 孟 3, the pair 4 and 5, c 6. The offsets in the table
    // below rest on this layout.
    const QString text = QStringLiteral("ab\n孟") + pair() + QStringLiteral("c");
    // Builds a read for one of the interface's three boundary calls, chosen by the member pointer.
    // The result shows the text found and its half-open range, as in "b [1,2)".
    auto boundary = [](int offset, QAccessible::TextBoundaryType type,
                       QString (QAccessibleTextInterface::*at)(int, QAccessible::TextBoundaryType, int*, int*) const) {
        return [=](QAccessibleTextInterface& text) {
            // Starts at -1, which is no valid offset, so a call that leaves start or end unset
            // shows up in the compared string.
            int start = -1;
            int end = -1;
            const QString found = (text.*at)(offset, type, &start, &end);
            return QStringLiteral("%1 [%2,%3)").arg(found).arg(start).arg(end);
        };
    };
    // Plain ranges count units and may split the pair: 1 to 5 ends with its first half, and 5 to
    // 99 begins with its second half and stops at 7. The character boundary does not split it:
    // asked at 4, it gives both halves, [4,6).
    const AccessibleCase cases[] = {
        {"CharacterCount", [](auto& t) { return QString::number(t.characterCount()); }, "7"},
        {"TextOfARange", [](auto& t) { return t.text(1, 5); }, "b\n孟" + pair().left(1)},
        {"TextPastTheEndIsCut", [](auto& t) { return t.text(5, 99); }, pair().right(1) + "c"},
        {"CursorSetAndRead",
         [](auto& t) {
             t.setCursorPosition(4);
             return QString::number(t.cursorPosition());
         },
         "4"},
        {"NoSelection", [](auto& t) { return QString::number(t.selectionCount()); }, "0"},
        {"SelectionSetAndRead",
         [](auto& t) {
             t.setSelection(0, 1, 4);
             int start = -1;
             int end = -1;
             t.selection(0, &start, &end);
             return QStringLiteral("%1 %2-%3 cursor %4").arg(t.selectionCount()).arg(start).arg(end).arg(t.cursorPosition());
         },
         "1 1-4 cursor 4"},
        {"SelectionAddedThenRemoved",
         [](auto& t) {
             t.addSelection(0, 2);
             const int added = t.selectionCount();
             t.removeSelection(0);
             return QStringLiteral("%1 then %2").arg(added).arg(t.selectionCount());
         },
         "1 then 0"},
        {"CharacterAtAPair", boundary(4, QAccessible::CharBoundary, &QAccessibleTextInterface::textAtOffset),
         pair() + " [4,6)"},
        {"LineAtTheSecondLine", boundary(4, QAccessible::LineBoundary, &QAccessibleTextInterface::textAtOffset),
         "孟" + pair() + "c [3,7)"},
        {"LineBeforeTheSecondLine",
         boundary(4, QAccessible::LineBoundary, &QAccessibleTextInterface::textBeforeOffset), "ab\n [0,3)"},
        {"CharacterAfterTheFirst", boundary(0, QAccessible::CharBoundary, &QAccessibleTextInterface::textAfterOffset),
         "b [1,2)"},
    };
    for (const AccessibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        box_->setText(text);
        QAccessibleTextInterface& accessible = *accessibleOf(*box_).textInterface();
        EXPECT_EQ(c.read(accessible), c.expected);
    }
}

// Where a character is drawn, on screen, and the character at a point of the screen: what a
// screen magnifier and a reader's mouse tracking ask.
TEST_F(QtCodeBox, CharacterRectanglesAndPointsAgree)
{
    const QString text = QStringLiteral("a孟\nbb孟c");
    box_->setText(text);
    QAccessibleTextInterface& accessible = *accessibleOf(*box_).textInterface();
    const QRect boxOnScreen(box_->mapToGlobal(QPoint(0, 0)), box_->size());
    // Offset 2 is left out because it is the line break, which has no character drawn.
    for (int offset : {0, 1, 3, 4, 5, 6}) {
        SCOPED_TRACE(offset);
        const QRect drawn = accessible.characterRect(offset);
        EXPECT_TRUE(boxOnScreen.contains(drawn)) << "off the box";
        // A quarter of the width left of the centre is well inside the character's left half. The
        // centre itself would be a poor point to ask about, lying midway between the gaps before
        // and after the character.
        EXPECT_EQ(accessible.offsetAtPoint(drawn.center() - QPoint(drawn.width() / 4, 0)), offset);
    }
    EXPECT_GT(accessible.characterRect(1).width(), accessible.characterRect(0).width()) << "孟 is wider than a";
    EXPECT_GT(accessible.characterRect(3).top(), accessible.characterRect(0).top()) << "the second line is lower";
}

struct Change {
    const char* name;
    std::function<void(QAccessibleEditableTextInterface&)> change;
    QString after;
};

// Changes under the box's own rules: no NUL, line breaks as LF, each one step of undo.
TEST_F(QtCodeBox, TheEditableTextInterfaceChangesTheTextUnderTheBoxsRules)
{
    // Every row starts from "ab\ncd", five units long. An insert at 99 lands at the end, and a
    // delete from 4 to 1 removes the same "b\nc" as one from 1 to 4. CR LF and a lone CR each
    // become one LF.
    const Change changes[] = {
        {"Insert", [](auto& e) { e.insertText(2, QStringLiteral("xy")); }, "abxy\ncd"},
        {"InsertAtTheEnd", [](auto& e) { e.insertText(99, QStringLiteral("!")); }, "ab\ncd!"},
        {"Delete", [](auto& e) { e.deleteText(1, 4); }, "ad"},
        {"DeleteBackwards", [](auto& e) { e.deleteText(4, 1); }, "ad"},
        {"Replace", [](auto& e) { e.replaceText(0, 2, QStringLiteral("孟")); }, "孟\ncd"},
        {"InsertedLineBreaksAreLf", [](auto& e) { e.insertText(0, QStringLiteral("1\r\n2\r3")); }, "1\n2\n3ab\ncd"},
        {"InsertStopsAtANul",
         [](auto& e) { e.insertText(0, QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2")); }, "1ab\ncd"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        box_->setText(QStringLiteral("ab\ncd"));
        c.change(*accessibleOf(*box_).editableTextInterface());
        EXPECT_EQ(box_->text(), c.after);
        // A single undo must bring back the whole starting text, so a replacement may not count as
        // a removal and an insertion to be undone one by one.
        box_->undo();
        EXPECT_EQ(box_->text(), QStringLiteral("ab\ncd"));
    }

    // One place is free, so only the x of "xyz" goes in, ahead of the first a: the limit holds for
    // changes made through this interface too.
    box_->setText(QString(kCodeBoxLimit - 1, u'a'));
    accessibleOf(*box_).editableTextInterface()->insertText(0, QStringLiteral("xyz"));
    EXPECT_EQ(box_->length(), kCodeBoxLimit);
    EXPECT_TRUE(box_->text().startsWith(QStringLiteral("xa")));
}

}  // namespace
