#include "shell/qt/widget_factory.hpp"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "shell/qt/fonts.hpp"
#include "shell/qt/group_box.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/text_box.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

using forms::ScrollBars;
using forms::Unit;
using forms::UnitKind;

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
    // Enter in an edit box must not press a button behind the user's back.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

Qt::ScrollBarPolicy policy(bool shown)
{
    return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

QWidget* createMultiLineEditBox(const Unit& unit, QWidget* parent)
{
    auto* box = new TextBox(TextBox::Lines::Many, parent);
    box->setVerticalScrollBarPolicy(policy(unit.scrollBars == ScrollBars::Vertical || unit.scrollBars == ScrollBars::Both));
    box->setHorizontalScrollBarPolicy(
        policy(unit.scrollBars == ScrollBars::Horizontal || unit.scrollBars == ScrollBars::Both));
    box->setText(toQString(unit.text));
    return box;
}

QWidget* createEditBox(const Unit& unit, QWidget* parent)
{
    if (unit.multiLine)
        return createMultiLineEditBox(unit, parent);
    auto* box = new TextBox(TextBox::Lines::One, parent);
    box->setText(toQString(unit.text));
    return box;
}

QWidget* createKindWidget(const Unit& unit, QWidget* parent)
{
    switch (unit.kind) {
    case UnitKind::GroupBox: return new CaptionedGroupBox(toQString(unit.text), parent);
    case UnitKind::Label: return createLabel(unit, parent);
    case UnitKind::Button: return createButton(unit, parent);
    case UnitKind::RadioButton: return new QRadioButton(toQString(unit.text), parent);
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
    if (!unit.toolTip.empty())
        widget->setToolTip(toQString(unit.toolTip));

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
