#pragma once
#include <windows.h>

namespace quorvane::win32 {

// Whether the program runs under Wine, whose ntdll names its version. Wine links no
// Chinese font to the system's own fonts unless its prefix is set up for that.
bool runsUnderWine();

}  // namespace quorvane::win32
