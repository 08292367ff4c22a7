#pragma once
// The program's own message box, for Wine without a Chinese font linked to its message font,
// where MessageBoxW would show Chinese as empty boxes (showMessageBox chooses). A modal dialog
// like the system's (class #32770, a Static for the text, Buttons with the standard ids), in
// the units' font, with the system's icon and sound and the program's Chinese button words.
#include <windows.h>

#include <string>
#include <string_view>

namespace quorvane::win32 {

// `type` as for MessageBoxW: MB_OK or MB_YESNOCANCEL, with an MB_ICON… flag or none. Returns
// the pressed button's id; Esc and the close box answer IDCANCEL where there is a Cancel
// button and IDOK otherwise. CR LF in `text` breaks its lines.
// The button's word: 确定, 是, 否 or 取消.
std::wstring wineButtonWord(int id);

int showWineMessageBox(HWND owner, std::wstring_view text, std::wstring_view title, UINT type);

}  // namespace quorvane::win32
