#include "shell/win32/form_window.hpp"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "generator/script_encoding.hpp"
#include "shell/code_hints.hpp"
#include "shell/win32/accessible_description.hpp"
#include "shell/win32/dpi.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/multi_line_box.hpp"
#include "shell/win32/push_button.hpp"
#include "shell/win32/single_line_box.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

namespace {

using forms::ScrollBars;
using forms::Unit;
using forms::UnitKind;

// The program's icon, the first icon resource of the executable.
constexpr int kIconResource = 1;

// A labelled edit box's box stands 2 pixels inside its 24-pixel row at top and bottom: an
// EDIT draws its line at the top, and so the text sits in the middle of the row.
constexpr int kFieldBoxInset = 2;

HINSTANCE thisModule()
{
    return GetModuleHandleW(nullptr);
}

void registerWindowClass(WNDPROC procedure)
{
    static const bool registered = [procedure] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = thisModule();
        windowClass.hIcon = static_cast<HICON>(LoadImageW(thisModule(), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                          0, 0, LR_DEFAULTSIZE));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(thisModule(), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                            GetSystemMetrics(SM_CXSMICON),
                                                            GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// The unit's rectangle in the window's client area at 96 DPI: a unit in a group box is
// placed relative to the box.
forms::Rect placement(const forms::WindowDefinition& definition, const Unit& unit)
{
    forms::Rect rect = unit.rect;
    for (const Unit* parent = forms::findUnit(definition, unit.parent); parent;
         parent = forms::findUnit(definition, parent->parent)) {
        rect.left += parent->rect.left;
        rect.top += parent->rect.top;
    }
    return rect;
}

RECT scaledRect(const forms::Rect& rect, UINT dpi)
{
    return {scaled(rect.left, dpi), scaled(rect.top, dpi), scaled(rect.right(), dpi), scaled(rect.bottom(), dpi)};
}

// Where a unit's control lies at the given DPI and, for a labelled edit box, its label.
struct ControlRects {
    RECT control;
    RECT caption;
};

ControlRects controlRects(const Unit& unit, const RECT& unitRect, UINT dpi)
{
    if (unit.kind != UnitKind::LabelledEditBox)
        return {unitRect, {}};
    RECT caption = unitRect;
    caption.right = unitRect.left + scaled(forms::captionWidth(unit.text), dpi);
    RECT box = unitRect;
    box.left = caption.right;
    box.top += scaled(kFieldBoxInset, dpi);
    box.bottom -= scaled(kFieldBoxInset, dpi);
    return {box, caption};
}

void place(HWND control, const RECT& rect)
{
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool overlap(const RECT& a, const RECT& b)
{
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

// The lines that hold text: the empty line after a last CR LF shows nothing.
std::size_t shownLineCount(std::string_view text)
{
    std::size_t lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return text.ends_with("\r\n") ? lines - 1 : lines;
}

// A multi-line box defined without a vertical scroll bar holds text that fits it in 宋体. In
// a font with taller lines it would hide its last lines with no way to reach them but the
// caret: such a box gets the scroll bar after all.
bool needsVerticalBar(const Unit& unit, int lineHeight, UINT dpi)
{
    const int room = scaled(unit.rect.height, dpi) - 2 * GetSystemMetrics(SM_CYEDGE);
    return static_cast<int>(shownLineCount(unit.text)) * lineHeight > room;
}

DWORD editStyle(const Unit& unit, int lineHeight, UINT dpi)
{
    DWORD style = ES_AUTOHSCROLL;
    if (unit.multiLine) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (unit.scrollBars == ScrollBars::Vertical || unit.scrollBars == ScrollBars::Both ||
            needsVerticalBar(unit, lineHeight, dpi))
            style |= WS_VSCROLL;
        if (unit.scrollBars == ScrollBars::Horizontal || unit.scrollBars == ScrollBars::Both)
            style |= WS_HSCROLL;
    }
    // The storage boxes: neither Tab nor a click may reach them.
    style |= unit.takesFocus ? WS_TABSTOP : WS_DISABLED;
    return style;
}

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass controlClassOf(const Unit& unit, int lineHeight, UINT dpi)
{
    switch (unit.kind) {
    case UnitKind::GroupBox: return {L"BUTTON", BS_GROUPBOX, 0};
    case UnitKind::Label:
        return {L"STATIC", static_cast<DWORD>(unit.multiLine ? SS_OWNERDRAW : SS_LEFTNOWORDWRAP | SS_NOPREFIX), 0};
    case UnitKind::Button: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case UnitKind::RadioButton: return {L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 0};
    case UnitKind::EditBox:
    case UnitKind::LabelledEditBox: return {L"EDIT", editStyle(unit, lineHeight, dpi), WS_EX_CLIENTEDGE};
    }
    return {L"STATIC", 0, 0};
}

}  // namespace

int controlIdOf(const forms::WindowDefinition& definition, std::string_view unit)
{
    for (std::size_t i = 0; i < definition.units.size(); ++i)
        if (definition.units[i].name == unit)
            return kFirstControlId + static_cast<int>(i);
    return -1;
}

FormWindow::FormWindow(const forms::WindowDefinition& definition, WindowEvents& events)
    : definition_(definition), events_(events)
{
    registerWindowClass(procedure);
    // Sized for the system's DPI, which is the window's own unless its monitor has another.
    const UINT systemDpi = dpiOf(nullptr);
    const SIZE outer = outerSizeFor(kWindowStyle, kWindowExStyle, clientSizeAt(systemDpi), systemDpi);
    CreateWindowExW(kWindowExStyle, kWindowClassName, toWide(definition.caption).c_str(), kWindowStyle,
                    definition.left, definition.top, outer.cx, outer.cy, nullptr, nullptr, thisModule(), this);
    if (!window_)
        return;
    dpi_ = dpiOf(window_);
    createUnits();
    fitFrame(nullptr);
}

FormWindow::~FormWindow()
{
    if (window_)
        DestroyWindow(window_);
}

bool FormWindow::isOpen() const
{
    return window_ && IsWindowVisible(window_);
}

HWND FormWindow::unit(std::string_view name) const
{
    for (const Control& control : controls_)
        if (control.unit->name == name)
            return control.window;
    return nullptr;
}

void FormWindow::check(std::string_view name)
{
    for (const Control& control : controls_) {
        if (control.unit->name != name)
            continue;
        if (control.unit->kind == UnitKind::RadioButton)
            radioGroups_[control.unit->parent].check(control.window);
        else
            SendMessageW(control.window, BM_SETCHECK, BST_CHECKED, 0);
        return;
    }
}

void FormWindow::show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    // No pointer rests on a unit before the window is on screen.
    addToolTips();
}

void FormWindow::bringToFront()
{
    if (IsIconic(window_))
        ShowWindow(window_, SW_RESTORE);
    // On top of the program's windows first: under Wine the window manager may keep the
    // activation where the click was, and SetForegroundWindow alone then moves nothing.
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window_);
}

LRESULT CALLBACK FormWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT FormWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: onCommand(wParam, lParam); return 0;
    case WM_DRAWITEM: drawLines(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case DM_GETDEFID: return focusedDefaultButton(window_);
    case WM_ACTIVATE: onActivate(wParam); return 0;
    case WM_DPICHANGED: onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_CLOSE:
        if (!events_.mayClose(definition_.id))
            return 0;
        break;  // the default procedure destroys the window
    // Where the window's work is kept for the next start, the session ends without a question;
    // otherwise the system lets a window ask the user here, modally, before the session ends.
    case WM_QUERYENDSESSION:
        return events_.onSessionEnding(definition_.id, false) || events_.mayClose(definition_.id) ? TRUE : FALSE;
    case WM_ENDSESSION:
        if (wParam)
            events_.onSessionEnding(definition_.id, true);
        return 0;
    case WM_DESTROY: events_.onClosed(definition_.id); return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void FormWindow::onCommand(WPARAM wParam, LPARAM lParam)
{
    // Esc closes a reference window, as it closes a dialog; the main window stays.
    if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
        if (definition_.id != forms::WindowId::Main)
            PostMessageW(window_, WM_CLOSE, 0, 0);
        return;
    }
    // Otherwise only the units' own notifications (Enter on a focused button is its BN_CLICKED):
    // IDOK from Enter elsewhere falls outside.
    const int index = LOWORD(wParam) - kFirstControlId;
    if (index < 0 || static_cast<std::size_t>(index) >= controls_.size())
        return;
    const Control& control = controls_[static_cast<std::size_t>(index)];
    if (control.window != reinterpret_cast<HWND>(lParam))
        return;
    if (HIWORD(wParam) == EN_CHANGE) {
        if (updateCodeHint(control.window))
            setCodeHintTip(control.window);
        return;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return;
    if (control.unit->kind == UnitKind::RadioButton)
        radioGroups_[control.unit->parent].check(control.window);
    if (control.unit->event == forms::Event::Click)
        events_.onClick(definition_.id, control.unit->name);
}

void FormWindow::onActivate(WPARAM wParam)
{
    // As a dialog does: the focus leaves with the window and comes back to the same unit.
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused && IsChild(window_, focused))
            lastFocus_ = focused;
        return;
    }
    HWND target = lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : GetNextDlgTabItem(window_, nullptr, FALSE);
    if (target)
        SetFocus(target);
}

void FormWindow::onDpiChanged(UINT dpi, const RECT& suggested)
{
    dpi_ = dpi;
    layOut();
    // The system's suggestion scales the outer size as a whole; the frame does not scale
    // like the client area, so only its position is taken.
    const POINT topLeft{suggested.left, suggested.top};
    fitFrame(&topLeft);
}

void FormWindow::drawLines(const DRAWITEMSTRUCT& item) const
{
    // The lines stand one character height apart, as in 宋体: with the taller line box of
    // another font, the usage text's sixth line would fall below the label.
    const std::wstring text = windowText(item.hwndItem);
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const Selected selected(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int step = std::min(lineHeightOf(font_.get()), scaled(kCharacterHeight, dpi_));
    int top = item.rcItem.top;
    for (std::size_t start = 0; start < text.size(); top += step) {
        std::size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        RECT line{item.rcItem.left, top, item.rcItem.right, item.rcItem.bottom};
        DrawTextW(dc, text.data() + start, static_cast<int>(end - start), &line,
                  DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
        start = end + 2;
    }
}

SIZE FormWindow::clientSizeAt(UINT dpi) const
{
    const forms::Size defined = forms::clientSize(definition_);
    return {scaled(defined.width, dpi), scaled(defined.height, dpi)};
}

void FormWindow::fitFrame(const POINT* topLeft)
{
    const SIZE client = clientSizeAt(dpi_);
    RECT actual;
    if (!topLeft && GetClientRect(window_, &actual) && actual.right == client.cx && actual.bottom == client.cy)
        return;
    SIZE outer = outerSizeFor(kWindowStyle, kWindowExStyle, client, dpi_);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (topLeft ? 0 : SWP_NOMOVE);
    const POINT at = topLeft ? *topLeft : POINT{};
    SetWindowPos(window_, nullptr, at.x, at.y, outer.cx, outer.cy, flags);
    // Where the system draws a frame of other metrics than it reports for this DPI (Wine
    // keeps the system's), the client area shows it: make up the difference.
    GetClientRect(window_, &actual);
    if (actual.right != client.cx || actual.bottom != client.cy) {
        outer.cx += client.cx - actual.right;
        outer.cy += client.cy - actual.bottom;
        SetWindowPos(window_, nullptr, at.x, at.y, outer.cx, outer.cy, flags);
    }
}

HWND FormWindow::createControl(const Unit& unit, int id, int lineHeight, const RECT& rect)
{
    const ControlClass kind = controlClassOf(unit, lineHeight, dpi_);
    // An edit box takes its text once its font and line rules are in place.
    const bool editBox = unit.kind == UnitKind::EditBox || unit.kind == UnitKind::LabelledEditBox;
    const DWORD disabled = unit.enabled ? 0 : WS_DISABLED;
    HWND control = CreateWindowExW(kind.exStyle, kind.name, editBox ? nullptr : toWide(unit.text).c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style | disabled, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), thisModule(), nullptr);
    // Not drawn now: the window paints everything when it first shows.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return control;
}

void FormWindow::createUnits()
{
    controls_.resize(definition_.units.size());
    font_ = createUnitFont(dpi_);
    const int lineHeight = lineHeightOf(font_.get());
    const std::vector<RECT> rects = unitRects();
    // In definition order, which the dialog manager's Tab walk follows; the group boxes
    // last, behind everything, as each window made lies behind those before it: they hold
    // their units only by position.
    for (const bool groupBoxes : {false, true})
        for (std::size_t i = 0; i < definition_.units.size(); ++i)
            if ((definition_.units[i].kind == UnitKind::GroupBox) == groupBoxes)
                createUnit(i, lineHeight, rects);
    for (std::size_t i = 0; i < controls_.size(); ++i)
        giveUpCoveredPart(i, rects);
}

void FormWindow::createUnit(std::size_t index, int lineHeight, const std::vector<RECT>& rects)
{
    const Unit& unit = definition_.units[index];
    const ControlRects placed = controlRects(unit, rects[index], dpi_);
    HWND caption = nullptr;
    if (unit.kind == UnitKind::LabelledEditBox) {
        const RECT& at = placed.caption;
        caption = CreateWindowExW(0, L"STATIC", toWide(unit.text).c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX,
                                  at.left, at.top, at.right - at.left, at.bottom - at.top, window_, nullptr,
                                  thisModule(), nullptr);
        SendMessageW(caption, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }
    HWND control = createControl(unit, kFirstControlId + static_cast<int>(index), lineHeight, placed.control);
    controls_[index] = {&unit, control, caption};
    // Why a unit is greyed, for a screen reader as for the pointer (Qt's widgets read the tip).
    if (!unit.enabled && !unit.toolTip.empty())
        setAccessibleDescription(control, toWide(unit.toolTip));

    switch (unit.kind) {
    case UnitKind::EditBox:
    case UnitKind::LabelledEditBox:
        // A single-line box keeps the system's default limit (32,767 characters on Windows). A
        // multi-line box holds what a save may write: at most two GBK bytes a character
        // (CR LF is two of each), so never more than the program's Open reads back.
        if (unit.multiLine) {
            SendMessageW(control, EM_SETLIMITTEXT, kMaxScriptBytes / 2, 0);
            letTabLeave(control);
        } else {
            keepSingleLine(control);
            if (showsCodeHint(unit.name))
                showCodeHints(control, std::string(unit.name));
        }
        if (unit.kind == UnitKind::EditBox)
            SetWindowTextW(control, toWide(unit.text).c_str());
        break;
    case UnitKind::RadioButton: radioGroups_[unit.parent].add(control); break;
    case UnitKind::Button: pressOnEnter(control); break;
    default: break;
    }
}

std::vector<RECT> FormWindow::unitRects() const
{
    std::vector<RECT> rects;
    rects.reserve(definition_.units.size());
    for (const Unit& unit : definition_.units)
        rects.push_back(scaledRect(placement(definition_, unit), dpi_));
    return rects;
}

// Whether unit `front` shows over unit `behind` where the two overlap, both in one parent: an
// argument box over the radio rows it stands on (its own row's right end, the next row's top
// edge), otherwise the unit defined later.
bool showsInFront(const Unit& front, std::size_t frontIndex, const Unit& behind, std::size_t behindIndex)
{
    const bool frontIsBox = front.kind == UnitKind::EditBox;
    const bool behindIsBox = behind.kind == UnitKind::EditBox;
    if (frontIsBox != behindIsBox && (front.kind == UnitKind::RadioButton || behind.kind == UnitKind::RadioButton))
        return frontIsBox;
    return frontIndex > behindIndex;
}

void FormWindow::giveUpCoveredPart(std::size_t index, const std::vector<RECT>& rects)
{
    // The Tab walk needs the units in definition order from the top, so a unit that shows
    // behind another does so by giving up the covered part.
    const Control& control = controls_[index];
    if (control.unit->kind == UnitKind::GroupBox)
        return;
    const RECT rect = controlRects(*control.unit, rects[index], dpi_).control;
    UniqueRegion shape(CreateRectRgn(0, 0, rect.right - rect.left, rect.bottom - rect.top));
    bool covered = false;
    for (std::size_t j = 0; j < controls_.size(); ++j) {
        const Unit& other = *controls_[j].unit;
        if (j == index || other.kind == UnitKind::GroupBox || other.parent != control.unit->parent ||
            !overlap(rect, rects[j]) || !showsInFront(other, j, *control.unit, index))
            continue;
        const UniqueRegion cover(CreateRectRgn(rects[j].left - rect.left, rects[j].top - rect.top,
                                               rects[j].right - rect.left, rects[j].bottom - rect.top));
        CombineRgn(shape.get(), shape.get(), cover.get(), RGN_DIFF);
        covered = true;
    }
    // A window owns the region it is given.
    if (covered && SetWindowRgn(control.window, shape.get(), TRUE))
        shape.release();
}

void FormWindow::addToolTips()
{
    if (toolTipsAdded_)
        return;
    toolTipsAdded_ = true;
    for (const Control& control : controls_) {
        if (!control.unit->toolTip.empty())
            setToolTip(control.window, toWide(control.unit->toolTip));
        else if (const std::wstring hint = codeHintOf(control.window); !hint.empty())
            setToolTip(control.window, hint);
    }
}

void FormWindow::setToolTip(HWND control, const std::wstring& text)
{
    if (!toolTips_ && text.empty())
        return;
    if (!toolTips_) {
        toolTips_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, thisModule(), nullptr);
        SendMessageW(toolTips_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }
    std::wstring held = text;
    TOOLINFOW tool = toolOf(control);
    // No tip at all rather than an empty one.
    TOOLINFOW existing = tool;
    const bool exists = SendMessageW(toolTips_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&existing)) != FALSE;
    if (held.empty()) {
        if (exists)
            SendMessageW(toolTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    tool.lpszText = held.data();
    SendMessageW(toolTips_, exists ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// A disabled control gets no mouse messages: the window under it does, so its tip is the
// window's, over the control's rectangle. The tool keeps the control's handle as its id.
TOOLINFOW FormWindow::toolOf(HWND control) const
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    if (IsWindowEnabled(control)) {
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    } else {
        tool.uFlags = TTF_SUBCLASS;
        GetWindowRect(control, &tool.rect);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&tool.rect), 2);
    }
    return tool;
}

void FormWindow::setCodeHintTip(HWND box)
{
    // The name the box draws, whole, where the pointer finds it; the tips come with the window.
    if (toolTipsAdded_)
        setToolTip(box, codeHintOf(box));
}

void FormWindow::layOut()
{
    // The old font goes only once every control has its new one.
    const UniqueFont oldFont = std::exchange(font_, createUnitFont(dpi_));
    const std::vector<RECT> rects = unitRects();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Control& control = controls_[i];
        const ControlRects placed = controlRects(*control.unit, rects[i], dpi_);
        if (control.caption) {
            place(control.caption, placed.caption);
            SendMessageW(control.caption, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
        }
        place(control.window, placed.control);
        SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
        giveUpCoveredPart(i, rects);
        if (toolTips_ && !IsWindowEnabled(control.window)) {
            TOOLINFOW tool = toolOf(control.window);
            SendMessageW(toolTips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    if (toolTips_)
        SendMessageW(toolTips_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

}  // namespace quorvane::win32
