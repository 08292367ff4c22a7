// The stock boxes as the program sets them up: how much they hold, what of a paste they keep,
// the sideways wheel, the input method's composition, and the code box's menu.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/behaviour.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script_encoding.hpp"
#include "shell/handlers.hpp"
#include "shell/qt/script_box.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "tests/qt/main_window_fixture.hpp"
#include "shell/qt/single_line_box.hpp"
#include "shell/qt/text.hpp"

namespace {

using namespace quorvane;
using forms::WindowId;

QString repeated(QChar character, qsizetype count)
{
    return QString(count, character);
}

class QtBoxes : public qt::testing::MainWindowTest {
protected:
    QLineEdit& lineBox(std::string_view name)
    {
        if (auto* box = qobject_cast<QLineEdit*>(&unit(name)))
            return *box;
        if (QLineEdit* box = qt::labelledEditBoxField(unit(name)))
            return *box;
        throw std::runtime_error(std::string(name) + " is no single-line box");
    }
    qt::ScriptBox& codeBox() { return dynamic_cast<qt::ScriptBox&>(unit(forms::units::kCodeBox)); }

    // Every box a player types into on one line: the nineteen fields and the three arguments.
    std::vector<QLineEdit*> playersLineBoxes()
    {
        std::vector<QLineEdit*> boxes;
        for (const Attribute& attribute : kAttributes)
            boxes.push_back(&lineBox(attribute.unit));
        for (const Behaviour& behaviour : kBehaviours)
            if (!behaviour.argumentBox.empty())
                boxes.push_back(&lineBox(behaviour.argumentBox));
        return boxes;
    }

    static void paste(QWidget& box, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        box.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(QtBoxes, EverySingleLineBoxHoldsQtsOwnLimitAndCutsALongerPasteThere)
{
    const std::vector<QLineEdit*> boxes = playersLineBoxes();
    ASSERT_EQ(boxes.size(), 22u);
    const QString megabyte = repeated(u'孟', 1 << 20);
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(box->parentWidget()->objectName().toStdString() + box->objectName().toStdString());
        EXPECT_EQ(box->maxLength(), qt::kSingleLineLimit);
        box->setText(QStringLiteral("ab"));
        paste(*box, megabyte);
        EXPECT_EQ(box->text().size(), qt::kSingleLineLimit);
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("ab孟")));
        // Full: a typed character is refused.
        QTest::keyClick(box, Qt::Key_X);
        EXPECT_FALSE(box->text().contains(QLatin1Char('x')));
    }
}

// The behaviour line kept off screen holds a whole argument and the words around it.
TEST_F(QtBoxes, AFullArgumentReachesTheScriptWhole)
{
    const QString argument = repeated(u'杀', qt::kSingleLineLimit);
    lineBox("编辑框4").setText(argument);
    QWidget& row = unit("单选框10");
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(6, row.height() / 2));
    QTest::mouseClick(&unit("按钮2"), Qt::LeftButton);
    const std::string line = program_.readText({WindowId::Main, forms::units::kBehaviourStore});
    EXPECT_EQ(qt::toQString(line), QStringLiteral("ChangeBehavior(g_self, \"kill\", \"") + argument +
                                       QStringLiteral("\");"));
    EXPECT_TRUE(codeBox().text().contains(argument));
}

// Whatever the form makes, the code box holds whole; and whatever the code box holds saves to
// a file that Open reads.
TEST_F(QtBoxes, TheCodeBoxHoldsTheLargestScriptTheFormMakesAndNoMore)
{
    static_assert(2 * static_cast<std::size_t>(qt::kCodeBoxLimit) < kMaxScriptBytes);
    for (QLineEdit* box : playersLineBoxes())
        box->setText(repeated(u'W', qt::kSingleLineLimit));
    QWidget& row = unit("单选框9");
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(6, row.height() / 2));
    QTest::mouseClick(&unit("按钮2"), Qt::LeftButton);
    const std::string generated = program_.readText({WindowId::Main, forms::units::kCodeBox});
    EXPECT_GT(generated.size(), 20u * qt::kSingleLineLimit);
    EXPECT_EQ(withCrLf(generated), scriptFromForm(program_, "\"")) << "the script was cut";
    EXPECT_LE(static_cast<int>(generated.size()), qt::kCodeBoxLimit);

    // A paste into the full box is cut at the limit, a character at a time.
    qt::ScriptBox& box = codeBox();
    box.setCursorPosition(box.length());
    paste(box, repeated(u'孟', qt::kCodeBoxLimit));
    EXPECT_EQ(box.text().size(), qt::kCodeBoxLimit);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.text().size(), qt::kCodeBoxLimit);

    // A whole text put in is cut at the limit too, never inside a surrogate pair.
    box.setText(repeated(u'a', qt::kCodeBoxLimit - 1) + QString::fromUcs4(U"𠀀"));
    EXPECT_EQ(box.text().size(), qt::kCodeBoxLimit - 1);

    // An assistive tool's edit is held to the limit as well, keeping what stood after it.
    box.setText(repeated(u'a', qt::kCodeBoxLimit - 2) + QStringLiteral("z"));
    QAccessible::queryAccessibleInterface(&box)->editableTextInterface()->insertText(0, QStringLiteral("123"));
    EXPECT_EQ(box.text().size(), qt::kCodeBoxLimit);
    EXPECT_TRUE(box.text().startsWith(QStringLiteral("1a")));
    EXPECT_TRUE(box.text().endsWith(QStringLiteral("az")));
}

// The script needs no tab characters: Tab and Shift+Tab take the focus on and back, as
// everywhere else in the window.
TEST_F(QtBoxes, TabInTheCodeBoxMovesTheFocus)
{
    qt::ScriptBox& box = codeBox();
    box.setText(QStringLiteral("ab"));
    for (const auto modifiers : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        box.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&box, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        EXPECT_FALSE(box.hasFocus());
        EXPECT_EQ(box.text(), QStringLiteral("ab"));
    }
}

TEST_F(QtBoxes, NoNulReachesTheCodeBox)
{
    qt::ScriptBox& box = codeBox();
    struct Case {
        const char* name;
        void (*put)(qt::ScriptBox& box, const QString& text);
    };
    const Case cases[] = {
        {"paste", [](qt::ScriptBox& box, const QString& text) { paste(box, text); }},
        {"drop",
         [](qt::ScriptBox& box, const QString& text) {
             QMimeData data;
             data.setText(text);
             const QPoint at = box.cursorRect().center();
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
             QCoreApplication::sendEvent(box.viewport(), &enter);
             QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
             QCoreApplication::sendEvent(box.viewport(), &move);
             QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
             QCoreApplication::sendEvent(box.viewport(), &drop);
         }},
        {"input method",
         [](qt::ScriptBox& box, const QString& text) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QCoreApplication::sendEvent(&box, &commit);
         }},
        {"set", [](qt::ScriptBox& box, const QString& text) { box.setText(QStringLiteral("ab") + text); }},
        {"assistive tool",
         [](qt::ScriptBox& box, const QString& text) {
             // Qt's text boxes take their lines from an assistive tool as they come.
             QAccessible::queryAccessibleInterface(&box)->editableTextInterface()->insertText(
                 2, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        box.setText(QStringLiteral("ab"));
        box.setCursorPosition(box.length());
        each.put(box, QStringLiteral("1\r\n2") + QChar(u'\0') + QStringLiteral("3"));
        EXPECT_EQ(box.text(), QStringLiteral("ab1\n2"));
    }
}

TEST_F(QtBoxes, ABoxComposesWithTheInputMethodAndShowsTheComposition)
{
    QLineEdit& box = lineBox("编辑框36");
    box.setFocus(Qt::OtherFocusReason);
    box.setText(QStringLiteral("叶"));
    const QImage before = box.grab().toImage();
    QInputMethodEvent composing(QStringLiteral("meng"), {});
    QCoreApplication::sendEvent(&box, &composing);
    EXPECT_EQ(box.text(), QStringLiteral("叶"));
    EXPECT_NE(box.grab().toImage(), before) << "the composition is not shown";

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("孟"));
    QCoreApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("叶孟"));
}

// A wheel turned sideways scrolls along a single line, as far as the line goes; an upright
// turn is left to the window.
TEST_F(QtBoxes, SidewaysWheelScrollsASingleLine)
{
    // Without the focus, so that no blinking cursor tells the pictures apart.
    unit("按钮2").setFocus(Qt::OtherFocusReason);
    QLineEdit& box = lineBox("编辑框36");
    box.setText(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa"));
    box.home(false);
    const QImage atStart = box.grab().toImage();
    auto turn = [&](QPoint angle) {
        QWheelEvent wheel(QPointF(20, 10), box.mapToGlobal(QPointF(20, 10)), {}, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&box, &wheel);
        return wheel.isAccepted();
    };
    EXPECT_FALSE(turn({0, -120})) << "an upright turn was taken";
    EXPECT_EQ(box.grab().toImage(), atStart);

    EXPECT_TRUE(turn({-120, 0}));
    EXPECT_NE(box.grab().toImage(), atStart) << "the line did not move";
    EXPECT_TRUE(turn({-120 * 50, 0}));
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    EXPECT_FALSE(turn({-120, 0})) << "scrolled on past the end";
    EXPECT_TRUE(turn({120 * 50, 0}));
    EXPECT_EQ(box.cursorPosition(), 0);
    EXPECT_EQ(box.grab().toImage(), atStart);

    // A line that fits has nothing to scroll: the turn is left to the window.
    box.setText(QStringLiteral("alpha"));
    box.home(false);
    EXPECT_FALSE(turn({-120, 0}));
    EXPECT_EQ(box.cursorPosition(), 0);
}

}  // namespace
