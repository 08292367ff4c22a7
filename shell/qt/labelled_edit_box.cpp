/*
 * Lays a caption and an edit box side by side in a container, and finds the box again later by its
 * type, as a direct child of that container.
 */
#include "shell/qt/labelled_edit_box.hpp"

#include <QLabel>
#include <QPalette>

#include "shell/code_hints.hpp"
#include "shell/qt/single_line_box.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt {

QWidget* createLabelledEditBox(const forms::Unit& unit, QWidget* parent)
{
    auto* container = new QWidget(parent);
    const int captionWidth = forms::captionWidth(unit.text);
    const int height = unit.rect.height;

    auto* caption = new QLabel(toQString(unit.text), container);
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setGeometry(0, 0, captionWidth, height);
    QPalette captionColours = caption->palette();
    // A label fills its background with the Window colour, and only with autoFillBackground on, so
    // the button colour is stored under that role.
    captionColours.setColor(QPalette::Window, captionColours.color(QPalette::Button));
    caption->setPalette(captionColours);
    caption->setAutoFillBackground(true);

    auto* box = new SingleLineBox(container);
    // A screen reader names the box by the caption it belongs to.
    caption->setBuddy(box);
    // For a unit 200 wide with a caption of 62, the box starts at x 62 and is 138 wide.
    box->setGeometry(captionWidth, 0, unit.rect.width - captionWidth, height);
    QPalette boxColours = box->palette();
    boxColours.setColor(QPalette::Base, Qt::white);
    box->setPalette(boxColours);
    if (showsCodeHint(unit.name))
        box->showCodeHintsOf(std::string(unit.name));

    container->setFocusProxy(box);
    return container;
}

// Null when the widget has no line edit as a direct child; QtRuntime relies on this when it tries
// a unit of another kind.
QLineEdit* labelledEditBoxField(const QWidget& labelledEditBox)
{
    return labelledEditBox.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace quorvane::qt
