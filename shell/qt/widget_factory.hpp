#pragma once
// One unit of a window definition → the Qt widget that shows it.
#include <QWidget>

#include "forms/definition.hpp"

namespace quorvane::qt {

// A widget with the unit's name as objectName, placed at its rectangle inside `parent` (the
// window or the unit's group box), with its initial text, tool tip, font and focus policy.
QWidget* createUnitWidget(const forms::Unit& unit, QWidget* parent);

}  // namespace quorvane::qt
