#include "shell/win32/single_line_box.hpp"

#include <string>

#include "shell/win32/clipboard.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/subclassing.hpp"

namespace quorvane::win32 {

namespace {

LRESULT withFirstLine(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    if (!text)
        return callNextSubclass(box, message, wParam, lParam);
    const std::wstring_view whole(text);
    const std::wstring_view kept = singleLineOf(whole);
    if (kept.size() == whole.size())
        return callNextSubclass(box, message, wParam, lParam);
    const std::wstring cut(kept);
    return callNextSubclass(box, message, wParam, reinterpret_cast<LPARAM>(cut.c_str()));
}

void paste(HWND box)
{
    if (GetWindowLongW(box, GWL_STYLE) & ES_READONLY)
        return;
    const std::wstring text = textOnClipboard(box);
    // Through the box's own replace, so the paste can be undone and is cut like any text.
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT singleLineProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    switch (message) {
    case WM_PASTE: paste(box); return 0;
    case WM_SETTEXT:
    case EM_REPLACESEL: return withFirstLine(box, message, wParam, lParam);
    case WM_CHAR:
        if (wParam == L'\r' || wParam == L'\n')
            return 0;
        break;
    }
    return callNextSubclass(box, message, wParam, lParam);
}

}  // namespace

void keepSingleLine(HWND box)
{
    addSubclass(box, singleLineProcedure);
}

}  // namespace quorvane::win32
