// The window as assistive tools read it (a screen reader, an automation tool), through Qt's
// accessibility interfaces, which its AT-SPI bridge hands on as they are.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/behaviour.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "tests/qt/main_window_fixture.hpp"
#include "tests/qt/widget_lookup.hpp"
#include "shell/qt/text.hpp"

namespace {

using namespace quorvane;
using forms::WindowId;

class QtAccessibility : public qt::testing::MainWindowTest {
protected:
    // What a screen reader finds where the player types: the box itself, not its container.
    static QWidget& typedInto(QWidget& unit)
    {
        // A labelled edit box keeps its field inside the container that unit() finds; null means
        // the unit is itself the widget to read.
        QWidget* box = qt::labelledEditBoxField(unit);
        return box ? *box : unit;
    }
};

struct ReadBox {
    QAccessible::Role role;
    QString name;
    QString text;
    bool editable;
};

// A widget without an accessible interface gives an empty ReadBox with editable false, so the
// caller's expectations fail instead of a null pointer being followed.
ReadBox read(QWidget& widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (!accessible)
        return {};
    QAccessibleTextInterface* text = accessible->textInterface();
    // The range from 0 to characterCount() takes the whole content. The placeholder makes a
    // missing text interface show up in the failed comparison. A box counts as editable only with
    // both the state flag and an interface through which a tool can change the text.
    return {accessible->role(), accessible->text(QAccessible::Name),
            text ? text->text(0, text->characterCount()) : QStringLiteral("(no text interface)"),
            accessible->state().editable && accessible->editableTextInterface() != nullptr};
}

TEST_F(QtAccessibility, EachFieldIsEditableTextNamedByItsCaptionAndHoldingItsValue)
{
    for (const Attribute& attribute : kAttributes) {
        SCOPED_TRACE(attribute.unit.data());
        // The unit's own name is part of the value, so text that came from another field shows;
        // the leading 值 also sends a non-ASCII character through the conversion.
        const std::string value = "值" + std::string(attribute.unit);
        program_.writeText({WindowId::Main, attribute.unit}, value);
        const ReadBox box = read(typedInto(unit(attribute.unit)));
        EXPECT_EQ(box.role, QAccessible::EditableText);
        EXPECT_EQ(box.name, qt::toQString(attribute.label));
        EXPECT_EQ(box.text, qt::toQString(value));
        EXPECT_TRUE(box.editable);
    }
}

TEST_F(QtAccessibility, TheArgumentBoxesAndTheCodeBoxAreEditableTextWithNames)
{
    struct Named {
        std::string_view unit;
        const char* name;
        const char* value;
        const char* read;  // as the box holds it
    };
    // Only the code box reads back differently from what was written: its CR LF comes back as a
    // single LF.
    const Named boxes[] = {
        {"编辑框6", "巡逻点", "3", "3"},
        {"编辑框5", "跟随的人", "孙剑", "孙剑"},
        {"编辑框4", "要杀的人", "孟星魂", "孟星魂"},
        {forms::units::kCodeBox, "代码预览", "string Name = \"叶翔\";\r\n", "string Name = \"叶翔\";\n"},
    };
    for (const Named& expected : boxes) {
        SCOPED_TRACE(expected.unit.data());
        program_.writeText({WindowId::Main, expected.unit}, expected.value);
        // Read without typedInto(), so here the unit itself must carry the role, name and text.
        const ReadBox box = read(unit(expected.unit));
        EXPECT_EQ(box.role, QAccessible::EditableText);
        EXPECT_EQ(box.name, QString::fromUtf8(expected.name));
        EXPECT_EQ(box.text, QString::fromUtf8(expected.read));
        EXPECT_TRUE(box.editable);
    }
}

// The quote and the behaviour line the program keeps for itself are no boxes to fill.
TEST_F(QtAccessibility, TheStorageBoxesAreNotOffered)
{
    for (const std::string_view name : {forms::units::kQuoteBox, forms::units::kBehaviourStore}) {
        SCOPED_TRACE(name.data());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&unit(name));
        ASSERT_NE(accessible, nullptr);
        // The widgets still exist and still have an interface; what keeps them from the user is
        // the invisible state, so that is what is checked.
        EXPECT_TRUE(accessible->state().invisible);
    }
}

// Each row by its whole phrase, the words after an argument box included.
TEST_F(QtAccessibility, TheTenRowsAreRadioButtonsNamedByTheirPhrases)
{
    const char* const names[] = {"站在原地四处看", "站在原地不动", "到处乱跑",         "在点巡逻",     "跟在玩家身边",
                                 "跟在同队VIP身边", "跟在敌队VIP身边", "跟在拿标物的人身边", "跟在身边", "以杀了为目的"};
    ASSERT_EQ(std::size(names), kBehaviours.size());
    for (std::size_t i = 0; i < kBehaviours.size(); ++i) {
        const Behaviour& behaviour = kBehaviours[i];
        SCOPED_TRACE(behaviour.radioButton.data());
        QWidget& row = unit(behaviour.radioButton);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&row);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(names[i]));
        EXPECT_TRUE(accessible->state().checkable);
        EXPECT_FALSE(accessible->state().checked);
    }
    QWidget& last = unit(kBehaviours.back().radioButton);
    QTest::mouseClick(&last, Qt::LeftButton, {}, QPoint(6, last.height() / 2));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&last)->state().checked);
}

// The windows are frames; a field's caption and box sit in a container that takes no focus
// of its own and never says it has it, so that a screen reader tells the box alone.
TEST_F(QtAccessibility, WindowsAreFramesAndOnlyTheBoxOfAFieldTakesFocus)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&program_.mainWindow())->role(), QAccessible::Window);
    QTest::mouseClick(&unit("按钮3"), Qt::LeftButton);
    QWidget* instructions = qt::testing::openWindow(WindowId::Instructions);
    ASSERT_NE(instructions, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(instructions)->role(), QAccessible::Window);

    program_.mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program_.mainWindow()));
    for (const Attribute& attribute : kAttributes) {
        SCOPED_TRACE(attribute.unit.data());
        QWidget& container = unit(attribute.unit);
        QWidget& box = typedInto(container);
        box.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box.hasFocus());
        QAccessibleInterface* wrapper = QAccessible::queryAccessibleInterface(&container);
        EXPECT_EQ(wrapper->text(QAccessible::Name), QString()) << "the container takes its group box's name";
        const QAccessible::State around = wrapper->state();
        EXPECT_FALSE(around.focusable);
        EXPECT_FALSE(around.focused);
        const QAccessible::State inside = QAccessible::queryAccessibleInterface(&box)->state();
        EXPECT_TRUE(inside.focusable);
        EXPECT_TRUE(inside.focused);
    }
}

// Qt's own words are Chinese like the window's: the copy message's one button says 确定.
TEST_F(QtAccessibility, TheCopyMessagesButtonSaysQueDing)
{
    program_.writeText({WindowId::Main, "编辑框36"}, "叶翔");
    QTest::mouseClick(&unit("按钮2"), Qt::LeftButton);
    QStringList buttons;
    QTimer look;
    // The message is modal and holds up the click that opens it, so its buttons are read from a
    // timer that fires inside the message's own loop. Ticks before it appears do nothing.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            buttons << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        // Closing the message lets the click on 按钮4 return and the test go on.
        box->close();
    });
    // Has to run before the click, since nothing after the click is reached while the message is
    // open.
    look.start(5);
    QTest::mouseClick(&unit("按钮4"), Qt::LeftButton);
    // Comparing the whole list checks the number of buttons as well as the word; if no message
    // appeared, the list is empty and this fails.
    EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});
}

// A question's buttons are Qt's own, in Qt's translation, 是 and 否 with their access keys.
TEST_F(QtAccessibility, TheQuestionsButtonsAreQtsOwnWithTheirAccessKeys)
{
    program_.writeText({WindowId::Main, "编辑框36"}, "叶翔");
    QStringList buttons;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->reject();
    });
    look.start(5);
    program_.mainWindow().close();
    // In the order the platform's style lays them out.
    buttons.sort();
    QStringList expected{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")};
    expected.sort();
    EXPECT_EQ(buttons, expected);
    EXPECT_TRUE(program_.mainWindow().isVisible()) << "Esc is 取消: the window stays";
}

}  // namespace
