#pragma once
// The program's own message box, in place of MessageBoxW: the system draws its message boxes
// in its message font, which under Wine shows Chinese as empty boxes. This one is a modal
// dialog like the system's (class #32770, a Static for the text, Buttons with the standard
// ids), in the units' font, with the system's icon, sound and button words.
#include <windows.h>

#include <string_view>

namespace quorvane::win32 {

// `type` as for MessageBoxW: MB_OK or MB_YESNOCANCEL, with an MB_ICON… flag or none. Returns
// the pressed button's id; Esc and the close box answer IDCANCEL where there is a Cancel
// button and IDOK otherwise. CR LF in `text` breaks its lines.
int showMessageBox(HWND owner, std::wstring_view text, std::wstring_view title, UINT type);

}  // namespace quorvane::win32
