#pragma once
// One top-level window built from its definition: the window class's C++ object. The units
// are the system's own controls (EDIT, BUTTON, STATIC), all children of the window itself, so
// that their notifications reach it; a unit inside a group box is placed by the box's offset.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "forms/definition.hpp"
#include "shell/win32/handles.hpp"
#include "shell/win32/radio_group.hpp"

namespace quorvane::win32 {

inline constexpr wchar_t kWindowClassName[] = L"QuorvaneWindow";

// A unit's control id is its place in the definition from here on: above IDOK, IDCANCEL and
// the other ids the dialog manager sends of its own accord (Enter, Escape).
inline constexpr int kFirstControlId = 100;
int controlIdOf(const forms::WindowDefinition& definition, std::string_view unit);

// Fixed frame with a title bar, close box and minimize box: a maximized window would uncover
// the storage boxes beyond the right edge.
inline constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD kWindowExStyle = 0;

class WindowEvents {
public:
    virtual void onClick(forms::WindowId window, std::string_view unit) = 0;
    // The close box, Alt+F4 or the session ending: false keeps the window (and the session).
    virtual bool mayClose(forms::WindowId window) = 0;
    virtual void onClosed(forms::WindowId window) = 0;
    // The session is about to end (WM_QUERYENDSESSION), or ends (`ends`, WM_ENDSESSION): true
    // when the window's work is kept without asking, so that the session may end at once.
    virtual bool onSessionEnding(forms::WindowId window, bool ends) = 0;

protected:
    ~WindowEvents() = default;
};

class FormWindow {
public:
    // Created hidden at the stored position, sized for its monitor's DPI.
    FormWindow(const forms::WindowDefinition& definition, WindowEvents& events);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    const forms::WindowDefinition& definition() const { return definition_; }
    // Null once the window has been closed.
    HWND handle() const { return window_; }
    bool isOpen() const;
    // The control that holds the unit's text or state; for a labelled edit box, its box.
    HWND unit(std::string_view name) const;
    // Checks the unit; a radio button unchecks the other rows of its group, as a click does.
    void check(std::string_view name);

    void show();
    void bringToFront();

private:
    struct Control {
        const forms::Unit* unit;
        HWND window;
        HWND caption;  // a labelled edit box's label, else null
    };

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(WPARAM wParam, LPARAM lParam);
    void onActivate(WPARAM wParam);
    void onDpiChanged(UINT dpi, const RECT& suggested);

    void createUnits();
    void createUnit(std::size_t index, int lineHeight, const std::vector<RECT>& rects);
    HWND createControl(const forms::Unit& unit, int id, int lineHeight, const RECT& rect);
    // Every unit's rectangle in the client area at the window's DPI, in definition order.
    std::vector<RECT> unitRects() const;
    void giveUpCoveredPart(std::size_t index, const std::vector<RECT>& rects);
    void drawLines(const DRAWITEMSTRUCT& item) const;
    // Once the window has painted: the tip window, and the subclass comctl32 puts on each
    // control with a tip, would slow the first paint.
    void addToolTips();
    // Adds, changes or, for an empty text, removes the control's tip.
    void setToolTip(HWND control, const std::wstring& text);
    // The tip window's tool for the control, without its text.
    TOOLINFOW toolOf(HWND control) const;
    // The name behind the code a box holds, in its tip.
    void setCodeHintTip(HWND box);
    // Places and fonts every control anew for the window's DPI.
    void layOut();
    SIZE clientSizeAt(UINT dpi) const;
    // The outer size that gives the definition's client area at the window's DPI; a
    // window already that size stays where it is unless given a new top left.
    void fitFrame(const POINT* topLeft);

    const forms::WindowDefinition& definition_;
    WindowEvents& events_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    UniqueFont font_;
    std::vector<Control> controls_;                        // in definition order
    std::map<std::string_view, RadioGroup> radioGroups_;  // by parent
    HWND toolTips_ = nullptr;
    bool toolTipsAdded_ = false;
    HWND lastFocus_ = nullptr;
};

}  // namespace quorvane::win32
