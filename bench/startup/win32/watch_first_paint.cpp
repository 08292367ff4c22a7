// Built into a copy of quorvane.exe made from the program's own sources: a static object
// installs the watch before wWinMain runs, so the program is measured exactly as it ships.
#include "bench/startup/win32/quit_after_first_paint.hpp"

namespace {

struct WatchFirstPaint {
    WatchFirstPaint() { quorvane::bench::quitAfterFirstPaint(); }
} watch;

}  // namespace
