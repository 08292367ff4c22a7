#pragma once
// The system's file dialogs and the yes/no/cancel question of the runtime interface.
#include <windows.h>

#include <string>

#include "shell/runtime.hpp"

namespace quorvane::win32 {

// The chosen path, or empty when the user cancels. An empty `folder` starts where the
// system starts.
std::wstring askFileToSave(HWND owner, const std::wstring& folder, const std::wstring& proposedName);
std::wstring askFileToOpen(HWND owner, const std::wstring& folder);

Answer askYesNoCancel(HWND owner, const std::wstring& question, const std::wstring& title);

}  // namespace quorvane::win32
