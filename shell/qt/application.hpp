#pragma once
#include <QApplication>
#include <string>

namespace quorvane::qt {

// Process-wide settings: Qt's own texts in Chinese, the interface font, the program icon on
// every window, and an event loop that ends with the main window rather than with the last
// window.
void configureApplication(QApplication& application);

// What `quorvane [FILE.pst]` does: configure, build and show the main window, open the file
// if one is named, run until the window is closed. Returns the event loop's exit code. The
// file is named by its own bytes, as the command line gives them: a name that is not UTF-8
// opens too.
int runProgram(QApplication& application, const std::string& fileToOpen = {});

}  // namespace quorvane::qt
