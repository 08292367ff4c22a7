#pragma once
// Ends the process once a captioned top-level window has handled its first WM_PAINT and its
// controls have painted too: the moment a user first sees the whole window. It watches from
// outside through a CBT hook on the calling thread, so the program under measurement needs
// no switch of its own; the windows are subclassed as they are created, before any message
// reaches them, which catches both a WM_PAINT sent by UpdateWindow and one from the queue.
#include <windows.h>

namespace quorvane::bench {

// Installs the watch for the calling (GUI) thread; call it before the first window exists.
void quitAfterFirstPaint();

}  // namespace quorvane::bench
