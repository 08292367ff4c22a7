#pragma once
// The single-line edit box of the definitions: no length limit, and never a line break.
#include <QLineEdit>

namespace quorvane::qt {

// Whatever puts text into it (typing, a paste, a drop, an input method, setText) keeps only
// what comes before the first line break of the text put in (quorvane::singleLineOf); the
// text after the cursor stays. QLineEdit alone would keep the breaks and show them as spaces.
QLineEdit* createSingleLineBox(QWidget* parent);

}  // namespace quorvane::qt
