#include "shell/win32/subclassing.hpp"

#include <map>
#include <vector>

namespace quorvane::win32 {

namespace {

struct Subclass {
    SubclassProcedure procedure;
    DWORD_PTR data;
};

struct SubclassedWindow {
    WNDPROC original = nullptr;
    std::vector<Subclass> subclasses;  // the newest last
    // How many subclasses lie below the one handling the current message.
    std::size_t below = 0;
};

// The program's windows all live on one thread.
std::map<HWND, SubclassedWindow>& subclassedWindows()
{
    static std::map<HWND, SubclassedWindow> windows;
    return windows;
}

SubclassedWindow* subclassedWindow(HWND window)
{
    std::map<HWND, SubclassedWindow>& windows = subclassedWindows();
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

LRESULT CALLBACK subclassedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SubclassedWindow* subclassed = subclassedWindow(window);
    if (!subclassed)
        return DefWindowProcW(window, message, wParam, lParam);
    // A subclass may send its window messages of its own; each starts at the front again.
    const std::size_t outer = subclassed->below;
    subclassed->below = subclassed->subclasses.size();
    const LRESULT result = callNextSubclass(window, message, wParam, lParam);
    // Looked up again: the window may have been destroyed while the message was handled.
    if (message == WM_NCDESTROY)
        subclassedWindows().erase(window);
    else if ((subclassed = subclassedWindow(window)))
        subclassed->below = outer;
    return result;
}

}  // namespace

void addSubclass(HWND window, SubclassProcedure subclass, DWORD_PTR data)
{
    SubclassedWindow& subclassed = subclassedWindows()[window];
    if (!subclassed.original)
        subclassed.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassedProcedure)));
    subclassed.subclasses.push_back({subclass, data});
}

LRESULT callNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SubclassedWindow* subclassed = subclassedWindow(window);
    if (!subclassed)
        return DefWindowProcW(window, message, wParam, lParam);
    if (subclassed->below == 0)
        return CallWindowProcW(subclassed->original, window, message, wParam, lParam);
    const Subclass subclass = subclassed->subclasses[--subclassed->below];
    return subclass.procedure(window, message, wParam, lParam, subclass.data);
}

}  // namespace quorvane::win32
