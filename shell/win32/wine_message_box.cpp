#include "shell/win32/wine_message_box.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/file_commands.hpp"
#include "shell/win32/clipboard.hpp"
#include "shell/win32/dpi.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/handles.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/wine.hpp"
#include "shell/win32/wine_dialog_template.hpp"

namespace quorvane::win32 {

namespace {

constexpr WORD kIconId = 20;
constexpr WORD kTextId = 0xFFFF;
// As the text static draws its text.
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct Box {
    HWND owner;
    HWND dialog;
    std::wstring_view text;
    std::wstring_view title;
    UINT type;
    std::vector<int> buttons;
    UniqueFont font;
    UniqueFont textFont;
    UniqueIcon icon;
    // Where the strip of buttons starts: above it, the icon and text stand on the window colour.
    int buttonStripTop = 0;
};

std::vector<int> buttonsOf(UINT type)
{
    if ((type & MB_TYPEMASK) == MB_YESNOCANCEL)
        return {IDYES, IDNO, IDCANCEL};
    return {IDOK};
}

const wchar_t* systemIconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONWARNING: return IDI_WARNING;
    case MB_ICONERROR: return IDI_ERROR;
    case MB_ICONINFORMATION: return IDI_INFORMATION;
    default: return nullptr;
    }
}

SIZE measured(HDC dc, const std::wstring& text, UINT format, int width)
{
    RECT rect{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
    return {rect.right, rect.bottom};
}

// The monitor's work area the box shows on: the owner's, or the one under the cursor.
RECT workAreaFor(HWND owner)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    HMONITOR monitor = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                             : MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

// Centred on a shown owner, otherwise on the work area, and kept inside the work area.
POINT placeFor(HWND owner, SIZE outer)
{
    const RECT area = workAreaFor(owner);
    RECT around = area;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);
    POINT at{(around.left + around.right - outer.cx) / 2, (around.top + around.bottom - outer.cy) / 2};
    at.x = std::max(area.left, std::min(at.x, area.right - outer.cx));
    at.y = std::max(area.top, std::min(at.y, area.bottom - outer.cy));
    return at;
}

// Laid out as the system lays out its boxes, in measures of the font's line: the icon at the
// top left, the text beside it, wrapped at a width the box may grow to, the buttons in a row
// at the bottom right.
void layOut(HWND dialog, Box& box)
{
    const UINT dpi = dpiOf(box.owner);
    box.font = createInterfaceFont(dpi);
    // In the units' face where that shows the whole message; one that quotes what the player
    // typed may need the face that holds such characters.
    box.textFont = fontShows(box.font.get(), box.text) ? createInterfaceFont(dpi) : createTypedTextFont(dpi);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(box.font.get()), FALSE);
    SendDlgItemMessageW(dialog, kTextId, WM_SETFONT, reinterpret_cast<WPARAM>(box.textFont.get()), FALSE);

    const ScreenDc screen;
    const Selected selected(screen.get(), box.font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    const int line = metrics.tmHeight;
    const int margin = line;

    int iconSide = 0;
    if (const wchar_t* systemIcon = systemIconOf(box.type)) {
        iconSide = fromSystemDpi(GetSystemMetrics(SM_CXICON), dpi);
        box.icon.reset(static_cast<HICON>(LoadImageW(nullptr, systemIcon, IMAGE_ICON, iconSide, iconSide, 0)));
        SendDlgItemMessageW(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(box.icon.get()), 0);
    }
    const int textLeft = margin + (iconSide ? iconSide + margin : 0);

    const RECT area = workAreaFor(box.owner);
    const int widest = (area.right - area.left) * 5 / 8 - textLeft - margin;
    SIZE text{};
    {
        const Selected textFont(screen.get(), box.textFont.get());
        text = measured(screen.get(), std::wstring(box.text), kTextFormat, std::max(widest, line));
    }

    SIZE button{line * 6, line * 2};
    for (int id : box.buttons) {
        const SIZE caption = measured(screen.get(), wineButtonWord(id), DT_SINGLELINE, 0);
        button.cx = std::max(button.cx, caption.cx + line * 2);
    }
    const int gap = line / 2;
    const int buttonCount = static_cast<int>(box.buttons.size());
    const int rowWidth = buttonCount * button.cx + (buttonCount - 1) * gap;

    // Wide enough for the title beside the caption's buttons, as far as the text allows.
    const int captionExtras = GetSystemMetrics(SM_CXSIZE) * 4 + GetSystemMetrics(SM_CXSMICON);
    const int titleWidth = measured(screen.get(), std::wstring(box.title), DT_SINGLELINE | DT_NOPREFIX, 0).cx +
                           fromSystemDpi(captionExtras, dpi) + margin * 2;
    const int bodyHeight = std::max(iconSide, static_cast<int>(text.cy));
    const SIZE client{std::max({textLeft + static_cast<int>(text.cx) + margin, margin + rowWidth + margin,
                                std::min(titleWidth, textLeft + widest + margin)}),
                      margin + bodyHeight + margin + button.cy + margin};
    box.buttonStripTop = margin + bodyHeight + margin / 2;
    const int buttonTop = box.buttonStripTop + (client.cy - box.buttonStripTop - button.cy) / 2;

    if (iconSide)
        SetWindowPos(GetDlgItem(dialog, kIconId), nullptr, margin, margin, iconSide, iconSide, SWP_NOZORDER);
    SetWindowPos(GetDlgItem(dialog, kTextId), nullptr, textLeft, margin + (bodyHeight - text.cy) / 2, text.cx,
                 text.cy, SWP_NOZORDER);
    int x = client.cx - margin - rowWidth;
    for (int id : box.buttons) {
        SetWindowPos(GetDlgItem(dialog, id), nullptr, x, buttonTop, button.cx, button.cy, SWP_NOZORDER);
        x += button.cx + gap;
    }

    const auto style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE));
    const SIZE outer = outerSizeFor(style, exStyle, client, dpi);
    const POINT at = placeFor(box.owner, outer);
    SetWindowPos(dialog, nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR onInit(HWND dialog, Box& box)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&box));
    box.dialog = dialog;
    layOut(dialog, box);
    MessageBeep(box.type & MB_ICONMASK);
    const int defaultButton = box.buttons.front();
    SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(defaultButton), 0);
    SetFocus(GetDlgItem(dialog, defaultButton));
    return FALSE;  // the focus is set
}

// Esc and the close box come as IDCANCEL; a box without Cancel answers them with its one button.
void onCommand(HWND dialog, const Box& box, WORD id)
{
    if (std::find(box.buttons.begin(), box.buttons.end(), id) != box.buttons.end())
        EndDialog(dialog, id);
    else if (id == IDCANCEL)
        EndDialog(dialog, box.buttons.back());
}

// As the system's boxes look since Windows Vista: the message on the window colour, the
// buttons on a strip of the dialog colour below it.
void paintBackground(HWND dialog, HDC dc, const Box& box)
{
    RECT client;
    GetClientRect(dialog, &client);
    RECT message = client;
    message.bottom = box.buttonStripTop;
    RECT strip = client;
    strip.top = box.buttonStripTop;
    FillRect(dc, &message, GetSysColorBrush(COLOR_WINDOW));
    FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
}

// The box as text, as the system's boxes copy themselves: title, text and buttons between
// dashed rules, so a player can paste a message into a report.
std::wstring copiedText(const Box& box)
{
    const std::wstring rule = L"---------------------------\r\n";
    std::wstring copied = rule + std::wstring(box.title) + L"\r\n" + rule + std::wstring(box.text) + L"\r\n" + rule;
    for (int id : box.buttons) {
        copied += wineButtonWord(id) + L"   ";
    }
    return copied + L"\r\n" + rule;
}

// Ctrl+C reaches the box's modal loop as the character ETX, whichever control has the focus;
// a message filter sees it there before any control does.
class CopyKey {
public:
    explicit CopyKey(Box& box) : previous_(shown), hook_(SetWindowsHookExW(WH_MSGFILTER, onMessage, nullptr, GetCurrentThreadId()))
    {
        shown = &box;
    }
    ~CopyKey()
    {
        if (hook_)
            UnhookWindowsHookEx(hook_);
        shown = previous_;
    }
    CopyKey(const CopyKey&) = delete;
    CopyKey& operator=(const CopyKey&) = delete;

private:
    static LRESULT CALLBACK onMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        if (code == MSGF_DIALOGBOX && shown && shown->dialog && message.message == WM_CHAR && message.wParam == 0x03 &&
            (message.hwnd == shown->dialog || IsChild(shown->dialog, message.hwnd))) {
            putOnClipboard(shown->dialog, copiedText(*shown));
            return TRUE;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline Box* shown = nullptr;
    Box* previous_;
    HHOOK hook_;
};

INT_PTR CALLBACK boxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return onInit(dialog, *reinterpret_cast<Box*>(lParam));
    case WM_COMMAND:
        if (auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER)))
            onCommand(dialog, *box, LOWORD(wParam));
        return TRUE;
    case WM_ERASEBKGND:
        if (auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER))) {
            paintBackground(dialog, reinterpret_cast<HDC>(wParam), *box);
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLORSTATIC:
        // The icon and the text stand on the window colour.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    }
    return FALSE;
}

}  // namespace

std::wstring wineButtonWord(int id)
{
    switch (id) {
    case IDYES: return toWide(kYesButton);
    case IDNO: return toWide(kNoButton);
    case IDCANCEL: return toWide(kCancelButton);
    default: return toWide(kOkButton);
    }
}

int showWineMessageBox(HWND owner, std::wstring_view text, std::wstring_view title, UINT type)
{
    Box box{owner, nullptr, text, title, type, buttonsOf(type), nullptr, nullptr, nullptr};
    const CopyKey copyKey(box);
    DialogTemplate layout(DS_MODALFRAME | DS_NOIDLEMSG | WS_POPUP | WS_CAPTION | WS_SYSMENU, title);
    if (systemIconOf(type))
        layout.add(DialogClass::Static, L"", kIconId, SS_ICON);
    layout.add(DialogClass::Static, text, kTextId, SS_LEFT | SS_NOPREFIX);
    bool first = true;
    for (int id : box.buttons) {
        const DWORD style = (first ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON) | WS_TABSTOP;
        layout.add(DialogClass::Button, wineButtonWord(id), static_cast<WORD>(id), style);
        first = false;
    }
    const INT_PTR answer =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.get(), owner, boxProcedure, reinterpret_cast<LPARAM>(&box));
    return answer > 0 ? static_cast<int>(answer) : box.buttons.back();
}

}  // namespace quorvane::win32
