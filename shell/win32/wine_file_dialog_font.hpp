#pragma once
// Wine's file dialogs draw in its system font, which without a Chinese font linked to it shows
// Chinese as empty boxes: the filter's name, Chinese folder and file names. A hook gives the
// dialog's controls the font of typed text, which holds the characters of any such name.
// Only there: on Windows a hook brings back the old-style dialog, and the system's font shows
// Chinese anyway.
#include <windows.h>

#include <commdlg.h>

#include "shell/win32/handles.hpp"

namespace quorvane::win32 {

// What the hook keeps for one shown dialog; lives as long as the dialog.
struct WineFileDialogFont {
    UniqueFont font;
};

// Hooks the dialog of `settings` so that its controls show in the units' font.
void useUnitsFontInFileDialog(OPENFILENAMEW& settings, WineFileDialogFont& kept);

}  // namespace quorvane::win32
