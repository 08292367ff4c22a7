#pragma once
#include <QFont>

namespace quorvane::qt {

// Makes the faces built into the program available to every QFont: the program's own texts
// need no system font. They are drawn as the system's and the user's font configuration say,
// as every other program's are. Call once, after the QGuiApplication exists. Returns false
// when a face could not be loaded; the system's fonts then stand in.
bool registerEmbeddedFonts();

// "宋体" at 12 px for the attribute fields. Where it is missing, the embedded field face, whose
// ASCII is half the width of a Chinese character, which is what forms::captionWidth() assumes.
// Call after registerEmbeddedFonts().
QFont fieldFont();

// The program's default font: 12 px with 12-pixel lines, the metrics the rectangles were laid
// out for (the usage text and the code lists need the short line height to fit their boxes).
QFont interfaceFont();

}  // namespace quorvane::qt
