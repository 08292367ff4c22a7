#pragma once
// The one place the program's messages are taken from the queue and handed on.
#include <windows.h>

namespace quorvane::win32 {

// Keyboard navigation of whichever window owns the message (Tab, Shift+Tab, the arrow keys
// of the radio rows), then the message itself. Enter presses no button and sends no IDOK:
// it reaches only a box that takes it for a new line.
void deliver(MSG& message);

// Until the main window has been closed; returns the exit code it left.
int runMessageLoop();

// Everything waiting in the queue, for a caller that drives the windows itself.
void deliverPendingMessages();

}  // namespace quorvane::win32
