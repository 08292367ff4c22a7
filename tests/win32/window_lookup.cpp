#include "tests/win32/window_lookup.hpp"

#include <commctrl.h>
#include <oleacc.h>

#include <cstring>
#include <vector>

#include "shell/win32/com_apartment.hpp"
#include "shell/win32/form_window.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32::testing {

namespace {

std::vector<HWND> openWindows(forms::WindowId id)
{
    struct Search {
        std::wstring caption;
        std::vector<HWND> found;
    } search{toWide(forms::window(id).caption), {}};
    // The enumeration finishes before this call returns, so the callback can safely fill the local
    // struct through its address. Returning TRUE throughout collects duplicates too, which
    // openWindowCount relies on.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            if (classOf(window) == kWindowClassName && IsWindowVisible(window) &&
                shownText(window) == toUtf8(search.caption))
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND toolTipControlOf(HWND owner)
{
    struct Search {
        HWND owner;
        HWND found = nullptr;
    } search{owner};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            // A tooltip control is a top-level popup, so it is matched by owner, not parent; FALSE
            // then ends the search at the first match.
            if (classOf(window) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == search.owner) {
                search.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Whether the property service takes a description, tried on a window of its own.
bool descriptionsAreTaken()
{
    // The probe runs once and its answer is kept for later calls. The COM apartment must be joined
    // before the service can be created.
    static const bool taken = [] {
        joinComApartment();
        HWND probe = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        IAccPropServices* service = nullptr;
        bool set = false;
        if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                       reinterpret_cast<void**>(&service)))) {
            set = SUCCEEDED(service->SetHwndPropStr(probe, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION, L"?"));
            service->Release();
        }
        DestroyWindow(probe);
        return set;
    }();
    return taken;
}

}  // namespace

std::wstring toolTipOf(HWND control)
{
    HWND owner = GetParent(control);
    HWND tips = toolTipControlOf(owner);
    if (!tips)
        return {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // The parent and the control's own handle together identify the tool; zero means this control
    // isn't registered, even though the window has a tooltip control.
    if (!SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        return {};
    // The size passed includes the terminator, so longer tips are cut to 1023 characters. The zero
    // fill leaves an empty string if nothing is written.
    std::wstring text(1024, L'\0');
    tool.lpszText = text.data();
    SendMessageW(tips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcslen(text.c_str()));
    return text;
}

std::optional<std::wstring> accessibleDescriptionOf(HWND control)
{
    if (!descriptionsAreTaken())
        return std::nullopt;
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return L"(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR description = nullptr;
    const HRESULT read = accessible->get_accDescription(self, &description);
    // A success code such as S_FALSE can come with a null string, so both are checked; no
    // description reads as empty text, distinct from nullopt.
    std::wstring text = SUCCEEDED(read) && description ? std::wstring(description, SysStringLen(description)) : L"";
    SysFreeString(description);
    accessible->Release();
    return text;
}

HWND openWindow(forms::WindowId window)
{
    const std::vector<HWND> found = openWindows(window);
    return found.empty() ? nullptr : found.front();
}

int openWindowCount(forms::WindowId window)
{
    return static_cast<int>(openWindows(window).size());
}

HWND unitIn(forms::WindowId window, std::string_view unit)
{
    HWND shown = openWindow(window);
    const int id = controlIdOf(forms::window(window), unit);
    return shown && id >= 0 ? GetDlgItem(shown, id) : nullptr;
}

RECT clientRectOf(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    // The two corners are mapped as two points: a screen corner at (110, 220) becomes (10, 20)
    // when the parent's client area starts at (100, 200).
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring classOf(HWND window)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

std::string shownText(HWND control)
{
    return toUtf8(windowText(control));
}

void click(HWND control, POINT at)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    // Both messages are queued before either is delivered, so a control that runs its own loop on
    // the press finds the release waiting.
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(control, WM_LBUTTONUP, 0, where);
    deliverPendingMessages();
}

void clickCentre(HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    click(control, {client.right / 2, client.bottom / 2});
}

void pressKey(HWND control, WPARAM key)
{
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(control, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scanCode << 16)));
    // Bits 30 and 31 mark a key that was down and is now released. For scan code 0x1C, the press
    // carries 0x001C0001 and the release 0xC01C0001.
    PostMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)));
    deliverPendingMessages();
}

void pressWithControl(HWND window, WPARAM key, bool shift)
{
    BYTE state[256]{};
    GetKeyboardState(state);
    BYTE held[256];
    std::memcpy(held, state, sizeof held);
    held[VK_CONTROL] = 0x80;
    if (shift)
        held[VK_SHIFT] = 0x80;
    SetKeyboardState(held);
    HWND target = GetFocus() ? GetFocus() : window;
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scanCode << 16)));
    deliverPendingMessages();
    SetKeyboardState(state);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)));
    deliverPendingMessages();
}

void typeCharacters(HWND control, std::wstring_view characters)
{
    for (const wchar_t character : characters)
        PostMessageW(control, WM_CHAR, character, 1);
    deliverPendingMessages();
}

}  // namespace quorvane::win32::testing
