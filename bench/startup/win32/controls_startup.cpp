// The second floor: the main window's controls, made from its definition with a font that
// shows Chinese, and nothing else: no handlers, no tooltips, no layout for other DPIs. What
// any Win32 program with this window costs before it does anything of its own.
#include <windows.h>

#include <string_view>

#include "bench/startup/win32/quit_after_first_paint.hpp"
#include "forms/definition.hpp"

namespace {

namespace forms = quorvane::forms;

constexpr wchar_t kClassName[] = L"QuorvaneControlsWindow";

// Long enough for every caption and content of the main window.
struct WideText {
    wchar_t text[256]{};
};

// Returned by value, so in a call such as CreateWindowExW(..., wide(text).text, ...) the temporary
// lasts until the call is over.
WideText wide(std::string_view utf8)
{
    WideText result;
    // Given an explicit length, the conversion writes no terminator. The limit of 255 leaves the
    // last of the 256 zeroed elements to end the text.
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.text, 255);
    return result;
}

// Returning 0 stops the enumeration at the first face, and EnumFontFamiliesExW hands that 0 back.
// chineseFont therefore reads 0 as found and anything else as no match.
int CALLBACK takeFirstFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<LOGFONTW*>(found) = *font;
    return 0;
}

// 宋体 where it exists, otherwise the first family that holds GB2312's characters.
HFONT chineseFont()
{
    LOGFONTW wanted{};
    wanted.lfCharSet = GB2312_CHARSET;
    lstrcpyW(wanted.lfFaceName, L"宋体");
    LOGFONTW found{};
    const HDC screen = GetDC(nullptr);
    if (EnumFontFamiliesExW(screen, &wanted, &takeFirstFace, reinterpret_cast<LPARAM>(&found), 0) != 0) {
        // An empty face name with the character set still in place enumerates every family that
        // has that set.
        wanted.lfFaceName[0] = L'\0';
        EnumFontFamiliesExW(screen, &wanted, &takeFirstFace, reinterpret_cast<LPARAM>(&found), 0);
    }
    ReleaseDC(nullptr, screen);
    // The negative height asks for characters 12 pixels high, not for a cell of 12 that includes
    // internal leading.
    return CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, found.lfFaceName);
}

// The rectangle is in the window's client coordinates. The control uses the font but does not own
// it, so the font must outlive the control.
void addControl(HWND window, HFONT font, const wchar_t* className, DWORD style, std::string_view text,
                forms::Rect rect)
{
    const HWND control = CreateWindowExW(0, className, wide(text).text, WS_CHILD | WS_VISIBLE | style, rect.left,
                                         rect.top, rect.width, rect.height, window, nullptr, nullptr, nullptr);
    // FALSE asks for no redraw: the window is still hidden while its controls are added.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void addUnit(HWND window, HFONT font, const forms::Unit& unit, forms::Rect rect)
{
    // Zero adds nothing to a style, so a unit that takes no focus can go through the same
    // expressions below.
    const DWORD tabStop = unit.takesFocus ? WS_TABSTOP : 0;
    switch (unit.kind) {
    case forms::UnitKind::GroupBox:
        addControl(window, font, L"BUTTON", BS_GROUPBOX, unit.text, rect);
        break;
    case forms::UnitKind::Label:
        addControl(window, font, L"STATIC", SS_LEFT, unit.text, rect);
        break;
    case forms::UnitKind::Button:
        addControl(window, font, L"BUTTON", BS_PUSHBUTTON | tabStop, unit.text, rect);
        break;
    case forms::UnitKind::RadioButton:
        addControl(window, font, L"BUTTON", BS_AUTORADIOBUTTON | tabStop, unit.text, rect);
        break;
    case forms::UnitKind::EditBox: {
        DWORD style = WS_BORDER | ES_AUTOHSCROLL | tabStop;
        if (unit.multiLine)
            style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL;
        addControl(window, font, L"EDIT", style, unit.text, rect);
        break;
    }
    case forms::UnitKind::LabelledEditBox: {
        // The unit's rectangle is divided in two: with left 10, width 200 and a caption of 60, the
        // edit control starts at 70 and is 140 wide.
        const int labelWidth = forms::captionWidth(unit.text);
        addControl(window, font, L"STATIC", SS_LEFT | SS_CENTERIMAGE, unit.text,
                   {rect.left, rect.top, labelWidth, rect.height});
        addControl(window, font, L"EDIT", WS_BORDER | ES_AUTOHSCROLL | tabStop, "",
                   {rect.left + labelWidth, rect.top, rect.width - labelWidth, rect.height});
        break;
    }
    }
}

// Units inside a group box are placed relative to it; the controls all belong to the window.
forms::Rect windowRect(const forms::WindowDefinition& definition, const forms::Unit& unit)
{
    // A unit at left 8 in a group box at left 100 ends up at 108. Only one level is added, so a
    // group box inside another would need more than this. The named parent must exist in the
    // definition, as the result of findUnit is used at once.
    forms::Rect rect = unit.rect;
    if (!unit.parent.empty()) {
        const forms::Rect parent = forms::findUnit(definition, unit.parent)->rect;
        rect.left += parent.left;
        rect.top += parent.top;
    }
    return rect;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    // Called before any window exists, so that the first paint cannot come ahead of it.
    quorvane::bench::quitAfterFirstPaint();
    const forms::WindowDefinition& definition = forms::mainWindow();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour passed as a brush must have 1 added, since index 0 would otherwise look like
    // no brush at all.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const forms::Size client = forms::clientSize(definition);
    RECT frame{0, 0, client.width, client.height};
    // Grows the client rectangle by the caption and borders. Left and top become negative, which
    // is why the size below is right minus left and bottom minus top. The style must be the one
    // the window is created with.
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const HWND window = CreateWindowExW(0, kClassName, wide(definition.caption).text, kStyle, definition.left,
                                        definition.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                        nullptr, instance, nullptr);

    // One font serves all the controls and is kept until the process ends.
    const HFONT font = chineseFont();
    for (const forms::Unit& unit : definition.units)
        addUnit(window, font, unit, windowRect(definition, unit));

    ShowWindow(window, show);
    // Sends the window's pending paint straight away instead of leaving it to the message loop.
    UpdateWindow(window);

    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
