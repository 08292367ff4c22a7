#pragma once
// Radio buttons that exclude each other while each stays a Tab stop of its own.
#include <QRadioButton>
#include <vector>

namespace quorvane::qt {

// A QRadioButton that makeExclusive() can take into its group; a class of its own so that
// assistive tools are given the interface below for it, not Qt's for a check box.
class ExclusiveRadioButton final : public QRadioButton {
    Q_OBJECT

public:
    ExclusiveRadioButton(const QString& caption, QWidget* parent);
};

// Checking one unchecks the others; clicking the checked one leaves it checked. The arrow keys
// move focus and check together, Up and Left to the previous button, Down and Right to the
// next, round the group. Qt's own exclusive groups (QButtonGroup or autoExclusive) would do
// most of that too, but they also take every unchecked button out of the Tab chain, and the
// definitions make each row a Tab stop. Assistive tools still read them as radio buttons, with
// their caption and checked state, and can press them.
void makeExclusive(const std::vector<ExclusiveRadioButton*>& buttons);

}  // namespace quorvane::qt
