#include "shell/qt/widget_factory.hpp"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <limits>
#include <utility>

#include "forms/unit_names.hpp"
#include "shell/qt/fonts.hpp"
#include "shell/qt/group_box.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/script_box.hpp"
#include "shell/qt/exclusive_radio_buttons.hpp"
#include "shell/qt/single_line_box.hpp"
#include "shell/qt/spaced_lines.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

using forms::ScrollBars;
using forms::Unit;
using forms::UnitKind;

// What assistive tools call the boxes that have no caption of their own beside them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kBoxNames{{
    {"编辑框6", "巡逻点"},
    {"编辑框5", "跟随的人"},
    {"编辑框4", "要杀的人"},
    {forms::units::kCodeBox, "代码预览"},
}};

QString accessibleNameOf(const Unit& unit)
{
    for (const auto& [name, accessible] : kBoxNames)
        if (name == unit.name)
            return toQString(accessible);
    return {};
}

QWidget* createLabel(const Unit& unit, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setText(withLfLineBreaks(unit.text));
    if (unit.multiLine)
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* createButton(const Unit& unit, QWidget* parent)
{
    auto* button = new QPushButton(toQString(unit.text), parent);
    // Enter presses the focused button, as Space does. None is the window's default (the
    // windows are no dialogs): Enter in an edit box presses nothing behind the user's back.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

Qt::ScrollBarPolicy policy(bool shown)
{
    return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

// The code box holds to a limit and takes no NUL (script_box.hpp); the reference windows' code
// lists are Qt's box as it is.
QAbstractScrollArea* multiLineBoxFor(const Unit& unit, QWidget* parent)
{
    if (unit.name == forms::units::kCodeBox) {
        auto* box = new ScriptBox(parent);
        box->setText(toQString(unit.text));
        return box;
    }
    auto* box = new QPlainTextEdit(parent);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next unit, as in the rest of the window.
    box->setTabChangesFocus(true);
    box->setPlainText(withLfLineBreaks(unit.text));
    return box;
}

QWidget* createMultiLineEditBox(const Unit& unit, QWidget* parent)
{
    QAbstractScrollArea* box = multiLineBoxFor(unit, parent);
    box->setVerticalScrollBarPolicy(policy(unit.scrollBars == ScrollBars::Vertical || unit.scrollBars == ScrollBars::Both));
    box->setHorizontalScrollBarPolicy(
        policy(unit.scrollBars == ScrollBars::Horizontal || unit.scrollBars == ScrollBars::Both));
    return box;
}

QWidget* createEditBox(const Unit& unit, QWidget* parent)
{
    if (unit.multiLine)
        return createMultiLineEditBox(unit, parent);
    auto* box = new SingleLineBox(parent);
    // The boxes the program keeps the quote and the behaviour line in hold a whole line of the
    // script, longer than any value. Hidden, so that a screen reader does not offer them as
    // boxes to fill: they lie beyond the window's edge, where no one sees them.
    if (!unit.takesFocus) {
        box->setMaxLength(std::numeric_limits<int>::max());
        box->hide();
    }
    box->setText(toQString(unit.text));
    return box;
}

QWidget* createKindWidget(const Unit& unit, QWidget* parent)
{
    switch (unit.kind) {
    case UnitKind::GroupBox: return new CaptionedGroupBox(toQString(unit.text), parent);
    case UnitKind::Label: return createLabel(unit, parent);
    case UnitKind::Button: return createButton(unit, parent);
    case UnitKind::RadioButton: return new ExclusiveRadioButton(toQString(unit.text), parent);
    case UnitKind::EditBox: return createEditBox(unit, parent);
    case UnitKind::LabelledEditBox: return createLabelledEditBox(unit, parent);
    }
    return new QWidget(parent);
}

}  // namespace

QWidget* createUnitWidget(const Unit& unit, QWidget* parent)
{
    QWidget* widget = createKindWidget(unit, parent);
    widget->setObjectName(toQString(unit.name));
    widget->setGeometry(unit.rect.left, unit.rect.top, unit.rect.width, unit.rect.height);
    if (unit.fieldFont)
        widget->setFont(fieldFont());
    // Qt shows a disabled widget's tooltip too: the one saying why it is disabled.
    widget->setEnabled(unit.enabled);
    // Once its size and font are known: they decide how its lines are spaced.
    if (auto* label = qobject_cast<QLabel*>(widget); label && unit.multiLine)
        setSpacedText(*label, withLfLineBreaks(unit.text));
    if (!unit.toolTip.empty())
        widget->setToolTip(toQString(unit.toolTip));
    if (const QString name = accessibleNameOf(unit); !name.isEmpty())
        widget->setAccessibleName(name);

    if (!unit.takesFocus) {
        widget->setFocusPolicy(Qt::NoFocus);
        if (QWidget* proxy = widget->focusProxy())
            proxy->setFocusPolicy(Qt::NoFocus);
    } else if (widget->focusProxy()) {
        // The proxy's own policy decides; the container must accept focus to hand it on.
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    return widget;
}

}  // namespace quorvane::qt
