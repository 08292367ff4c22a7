#pragma once
#include <QApplication>

namespace quorvane::qt {

// Process-wide settings: Qt's own texts in Chinese, the interface font, the program icon on
// every window, and an event loop that ends with the main window rather than with the last
// window.
void configureApplication(QApplication& application);

// What `quorvane [FILE.pst]` does: configure, build and show the main window, open the file
// if one is named, run until the window is closed. Returns the event loop's exit code.
int runProgram(QApplication& application, const QString& fileToOpen = {});

}  // namespace quorvane::qt
