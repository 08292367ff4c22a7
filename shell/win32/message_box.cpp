#include "shell/win32/message_box.hpp"

#include <string>

namespace quorvane::win32 {

int showMessageBox(HWND owner, std::wstring_view text, std::wstring_view title, UINT type)
{
    const std::wstring shownText(text);
    const std::wstring shownTitle(title);
    const int answer = MessageBoxW(owner, shownText.c_str(), shownTitle.c_str(), type);
    // Zero only when the box could not be shown: as if it had been dismissed.
    return answer ? answer : ((type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDCANCEL : IDOK);
}

}  // namespace quorvane::win32
