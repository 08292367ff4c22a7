#pragma once
#include <QApplication>
#include <memory>

namespace quorvane::qt {

// The QApplication, once it has a display to show windows on. Where none can be opened (no
// X11 or Wayland server, or none reachable), Qt would abort; this ends the process instead
// with exit code 1 and one line on standard error saying so. Qt's messages from a start that
// succeeds are passed on as they came.
std::unique_ptr<QApplication> applicationOnDisplay(int& argc, char** argv);

}  // namespace quorvane::qt
