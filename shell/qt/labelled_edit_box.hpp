#pragma once
// A caption and a single-line box in one rectangle: the caption takes exactly the width the
// field font gives it (forms::captionWidth), the box the rest.
#include <QLineEdit>
#include <QWidget>

#include "forms/definition.hpp"

namespace quorvane::qt {

// The returned widget stands for the unit; its focus proxy is the box, so a click on the
// caption or a Tab onto the unit lands in the box. The caption is the box's buddy: its name
// to assistive tools.
QWidget* createLabelledEditBox(const forms::Unit& unit, QWidget* parent);

// The box of a widget made by createLabelledEditBox.
QLineEdit* labelledEditBoxField(const QWidget& labelledEditBox);

}  // namespace quorvane::qt
