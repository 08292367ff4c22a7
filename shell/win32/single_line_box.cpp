#include "shell/win32/single_line_box.hpp"

#include <map>
#include <optional>
#include <string>

#include "shell/code_hints.hpp"
#include "shell/win32/accessible_description.hpp"
#include "shell/win32/clipboard.hpp"
#include "shell/win32/handles.hpp"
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

// Between the typed text's room and the name, and between the name and the box's edge.
constexpr int kHintGap = 4;
constexpr int kHintEndGap = 2;

struct CodeHint {
    std::string unit;
    std::wstring name;   // whole
    std::wstring drawn;  // elided to the room; empty when not drawn
    int drawnWidth = 0;
    int fontMargin = 0;  // the right margin the box's font gave it
};

// The program's windows all live on one thread.
std::map<HWND, CodeHint>& codeHints()
{
    static std::map<HWND, CodeHint> hints;
    return hints;
}

CodeHint* codeHintIn(HWND box)
{
    const auto found = codeHints().find(box);
    return found == codeHints().end() ? nullptr : &found->second;
}

int textWidth(HDC dc, std::wstring_view text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The name as it fits `room`: whole, or cut with an ellipsis after at least one character.
std::wstring fitted(HDC dc, const std::wstring& name, int room)
{
    if (textWidth(dc, name) <= room)
        return name;
    for (std::size_t kept = name.size() - 1; kept > 0; --kept) {
        if (IS_LOW_SURROGATE(name[kept]))
            continue;
        std::wstring cut = name.substr(0, kept) + L'\u2026';
        if (textWidth(dc, cut) <= room)
            return cut;
    }
    return {};
}

void setRightMargin(HWND box, int margin)
{
    if (HIWORD(SendMessageW(box, EM_GETMARGINS, 0, 0)) != margin)
        SendMessageW(box, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, margin));
}

void layOut(HWND box, CodeHint& hint)
{
    hint.drawn.clear();
    hint.drawnWidth = 0;
    if (!hint.name.empty()) {
        RECT client;
        GetClientRect(box, &client);
        HDC dc = GetDC(box);
        {
            const Selected font(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
            // The typed text keeps room for the longest code, four digits, and the left margin.
            const int leftMargin = LOWORD(SendMessageW(box, EM_GETMARGINS, 0, 0));
            const int room = client.right - leftMargin - textWidth(dc, L"0000") - kHintGap - kHintEndGap;
            hint.drawn = room > 0 ? fitted(dc, hint.name, room) : std::wstring();
            hint.drawnWidth = hint.drawn.empty() ? 0 : textWidth(dc, hint.drawn);
        }
        ReleaseDC(box, dc);
    }
    setRightMargin(box, hint.drawn.empty() ? hint.fontMargin : hint.drawnWidth + kHintGap + kHintEndGap);
    InvalidateRect(box, nullptr, TRUE);
}

RECT hintRectOf(HWND box, const CodeHint& hint)
{
    if (hint.drawn.empty())
        return {};
    RECT client;
    GetClientRect(box, &client);
    const int right = client.right - kHintEndGap;
    return {right - hint.drawnWidth, client.top, right, client.bottom};
}

void drawHint(HWND box, const CodeHint& hint)
{
    if (hint.drawn.empty())
        return;
    RECT at = hintRectOf(box, hint);
    HDC dc = GetDC(box);
    {
        const Selected font(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        // Opaque, on the box's own background: the name is drawn again with every paint.
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &at, nullptr, 0, nullptr);
        DrawTextW(dc, hint.drawn.c_str(), static_cast<int>(hint.drawn.size()), &at,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    ReleaseDC(box, dc);
}

LRESULT codeHintProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    CodeHint* hint = codeHintIn(box);
    if (!hint)
        return callNextSubclass(box, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        const LRESULT result = callNextSubclass(box, message, wParam, lParam);
        drawHint(box, *hint);
        return result;
    }
    case WM_SETFONT: {
        // A new font gives the box new margins: the name is measured and placed anew.
        const LRESULT result = callNextSubclass(box, message, wParam, lParam);
        hint->fontMargin = HIWORD(SendMessageW(box, EM_GETMARGINS, 0, 0));
        layOut(box, *hint);
        return result;
    }
    case WM_SIZE: {
        const LRESULT result = callNextSubclass(box, message, wParam, lParam);
        layOut(box, *hint);
        return result;
    }
    case WM_NCDESTROY: {
        // The property service keeps what it was given by the window's handle.
        if (!hint->name.empty())
            setAccessibleDescription(box, {});
        const LRESULT result = callNextSubclass(box, message, wParam, lParam);
        codeHints().erase(box);
        return result;
    }
    }
    return callNextSubclass(box, message, wParam, lParam);
}

}  // namespace

void keepSingleLine(HWND box)
{
    addSubclass(box, singleLineProcedure);
}

void showCodeHints(HWND box, std::string unit)
{
    CodeHint& hint = codeHints()[box];
    hint.unit = std::move(unit);
    hint.fontMargin = HIWORD(SendMessageW(box, EM_GETMARGINS, 0, 0));
    addSubclass(box, codeHintProcedure);
    updateCodeHint(box);
}

bool updateCodeHint(HWND box)
{
    CodeHint* hint = codeHintIn(box);
    if (!hint)
        return false;
    const std::optional<std::string> name = codeHint(hint->unit, toUtf8(windowText(box)));
    std::wstring wide = name ? toWide(*name) : std::wstring();
    if (wide == hint->name)
        return false;
    hint->name = std::move(wide);
    layOut(box, *hint);
    // Read after the box's name, so a screen reader says the name behind the code too.
    setAccessibleDescription(box, hint->name);
    return true;
}

std::wstring codeHintOf(HWND box)
{
    const CodeHint* hint = codeHintIn(box);
    return hint ? hint->name : std::wstring();
}

std::wstring drawnCodeHintOf(HWND box)
{
    const CodeHint* hint = codeHintIn(box);
    return hint ? hint->drawn : std::wstring();
}

RECT codeHintRect(HWND box)
{
    const CodeHint* hint = codeHintIn(box);
    return hint ? hintRectOf(box, *hint) : RECT{};
}

}  // namespace quorvane::win32
