#pragma once
// Texts of several lines (the messages, the 说明 window's notes) with their lines at the
// interface face's normal line spacing. The face's 12-pixel bitmap strike spaces lines 12 pixels
// apart, where Chinese on neighbouring lines touches and brackets run together; its outlines
// give the spacing the face is made for.
#include <QFont>
#include <QString>

class QLabel;
class QMessageBox;

namespace quorvane::qt {

// The line spacing of `font`'s face as its outlines give it, in pixels, rounded up.
int normalLineSpacing(const QFont& font);

// `text` (lines broken by LF) as rich text whose lines stand `lineSpacing` pixels apart, spaces
// kept as they are. A blank line between lines of text takes `blankLineHeight` pixels, one after
// the last none. Read back as plain text, it is `text` again.
QString spacedLines(const QString& text, int lineSpacing, int blankLineHeight);

// The message or question's text, lines at the face's spacing, blank lines whole.
void setSpacedText(QMessageBox& box, const QString& text);

// The label's text, lines at the face's spacing; blank lines give up what the label lacks for
// that, so that every line of text stays inside it.
void setSpacedText(QLabel& label, const QString& text);

}  // namespace quorvane::qt
