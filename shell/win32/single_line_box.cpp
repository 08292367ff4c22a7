#include "shell/win32/single_line_box.hpp"

#include <commctrl.h>

#include <string>

#include "shell/win32/clipboard.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

LRESULT withFirstLine(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    if (!text)
        return DefSubclassProc(box, message, wParam, lParam);
    const std::wstring_view whole(text);
    const std::wstring_view kept = singleLineOf(whole);
    if (kept.size() == whole.size())
        return DefSubclassProc(box, message, wParam, lParam);
    const std::wstring cut(kept);
    return DefSubclassProc(box, message, wParam, reinterpret_cast<LPARAM>(cut.c_str()));
}

void paste(HWND box)
{
    if (GetWindowLongW(box, GWL_STYLE) & ES_READONLY)
        return;
    const std::wstring text = textOnClipboard(box);
    // Through the box's own replace, so the paste can be undone and is cut like any text.
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CALLBACK singleLineProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_PASTE: paste(box); return 0;
    case WM_SETTEXT:
    case EM_REPLACESEL: return withFirstLine(box, message, wParam, lParam);
    case WM_CHAR:
        if (wParam == L'\r' || wParam == L'\n')
            return 0;
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(box, singleLineProcedure, kSubclassId); break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void keepSingleLine(HWND box)
{
    SetWindowSubclass(box, singleLineProcedure, kSubclassId, 0);
}

}  // namespace quorvane::win32
