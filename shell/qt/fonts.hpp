#pragma once
#include <QFont>

namespace quorvane::qt {

// "宋体" at 12 px for the attribute fields. Where it is missing, a CJK font whose ASCII is half
// the width of a Chinese character, which is what forms::captionWidth() assumes.
QFont fieldFont();

// The program's default font: 12 px with 12-pixel lines, the metrics the rectangles were laid
// out for (the usage text and the code lists need the short line height to fit their boxes).
QFont interfaceFont();

}  // namespace quorvane::qt
