#pragma once
// Finding the program's windows and units the way a player sees them: a window by its
// caption, a unit by its name inside that window.
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "forms/definition.hpp"

namespace quorvane::qt::testing {

// The open (visible) window with the definition's caption; message boxes are not counted.
QWidget* openWindow(forms::WindowId window);
int openWindowCount(forms::WindowId window);

QWidget* unitIn(forms::WindowId window, std::string_view unit);

// What the unit shows, UTF-8 with CR LF line breaks: an edit box's or labelled edit box's
// content, a label's or button's caption.
std::string shownText(QWidget& unit);

// The text a label or message box shows, lines broken by LF, whether it was set as plain text
// or as rich text.
QString plainText(const QString& text, Qt::TextFormat format);
QString messageText(const QMessageBox& box);

// Puts `text` into an edit box or labelled edit box in place of all it holds (into the code
// box as the player's edit, which the program did not write); false for a unit that is neither.
bool setBoxText(QWidget& unit, const QString& text);

}  // namespace quorvane::qt::testing
