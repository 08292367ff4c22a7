#pragma once
// Finding the program's windows and units the way a player sees them: a window by its
// caption, a unit by its name inside that window; and driving them with posted input.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "forms/definition.hpp"

namespace quorvane::win32::testing {

// The open (visible) window with the definition's caption; message boxes are not counted.
HWND openWindow(forms::WindowId window);
int openWindowCount(forms::WindowId window);

// The control holding the unit's text or state, in the open window; null if there is none.
HWND unitIn(forms::WindowId window, std::string_view unit);
// A unit's rectangle in its window's client area.
RECT clientRectOf(HWND control);

// The window's class name: "#32770" for a dialog, "Static" for a label.
std::wstring classOf(HWND window);

// What the control shows, UTF-8: an edit box's content, a label's or button's caption.
std::string shownText(HWND control);

// The control's tip, as its window's tooltip control holds it; empty when it has none.
std::wstring toolTipOf(HWND control);
// What a screen reader reads as the control's description, through its accessible object;
// "(no accessible object)" when there is none. Nothing where the system's accessibility
// property service takes no descriptions (Wine's answers E_NOTIMPL), so none can be read.
std::optional<std::wstring> accessibleDescriptionOf(HWND control);

// Input as the system would queue it, then delivered through the program's own loop.
void click(HWND control, POINT at);
void clickCentre(HWND control);
void pressKey(HWND control, WPARAM key);
// The key with Ctrl held (and Shift, when asked), sent to the focused unit, or to `window`
// when nothing has the focus, as the keyboard would send it.
void pressWithControl(HWND window, WPARAM key, bool shift = false);
void typeCharacters(HWND control, std::wstring_view characters);

}  // namespace quorvane::win32::testing
