#pragma once
// Radio buttons that exclude each other while each stays a Tab stop of its own.
#include <QRadioButton>
#include <vector>

namespace quorvane::qt {

// Checking one unchecks the others; clicking the checked one leaves it checked. The arrow keys
// move focus and check together, Up and Left to the previous button, Down and Right to the
// next, round the group. Qt's own exclusive groups (QButtonGroup or autoExclusive) would do
// most of that too, but they also take every unchecked button out of the Tab chain, and the
// definitions make each row a Tab stop.
void makeExclusive(const std::vector<QRadioButton*>& buttons);

}  // namespace quorvane::qt
