#pragma once
// A yes/no/cancel question whose Yes and No buttons carry other names: "替换", "另存为".
#include <windows.h>

#include <string>

#include "shell/runtime.hpp"

namespace quorvane::win32 {

// The system's message box (or Wine's stand-in), its Yes and No buttons renamed as it opens
// and Cancel the default button.
Answer askWithButtons(HWND owner, const std::wstring& question, const std::wstring& title, const std::wstring& yes,
                      const std::wstring& no);

}  // namespace quorvane::win32
