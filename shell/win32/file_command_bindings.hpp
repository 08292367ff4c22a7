#pragma once
// The main window's ways into the file commands: Ctrl+S, Ctrl+Shift+S and Ctrl+O, the code
// box's right-click menu, a .pst dropped anywhere on the window; and the change
// notifications of its units.
#include <windows.h>

#include <functional>
#include <string>

#include "shell/file_commands.hpp"

namespace quorvane::win32 {

struct FileCommandHooks {
    std::function<void(Command)> command;
    std::function<void(const std::wstring& path)> drop;
    std::function<void()> changed;  // an edit box's text or a radio button's check
};

// Lives as long as the main window; `radioButtons` are the main window's rows.
void bindFileCommands(HWND mainWindow, HWND codeBox, const std::vector<HWND>& radioButtons, FileCommandHooks hooks);

// For the message loop: a key press of a file command, for the main window or one of its
// units, becomes that command. True when it did.
bool translateFileCommandKeys(MSG& message);

}  // namespace quorvane::win32
