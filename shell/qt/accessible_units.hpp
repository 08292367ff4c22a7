#pragma once
// What assistive tools are told of the windows and the units that are not Qt widgets of their
// own kind: a window reads as a frame, and a field's container around its caption and box is
// no focusable thing beside the box.
namespace quorvane::qt {

// Once per program; every window built after it is read so.
void installUnitAccessibility();

}  // namespace quorvane::qt
