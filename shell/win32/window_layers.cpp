#include "shell/win32/window_layers.hpp"

#include <map>
#include <vector>

namespace quorvane::win32 {

namespace {

struct Layer {
    WindowLayer procedure;
    DWORD_PTR data;
};

struct LayeredWindow {
    WNDPROC original = nullptr;
    std::vector<Layer> layers;  // the newest last
    // How many layers lie below the one handling the current message.
    std::size_t below = 0;
};

// The program's windows all live on one thread.
std::map<HWND, LayeredWindow>& layeredWindows()
{
    static std::map<HWND, LayeredWindow> windows;
    return windows;
}

LayeredWindow* layeredWindow(HWND window)
{
    std::map<HWND, LayeredWindow>& windows = layeredWindows();
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

LRESULT CALLBACK layeredProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LayeredWindow* layered = layeredWindow(window);
    if (!layered)
        return DefWindowProcW(window, message, wParam, lParam);
    // A layer may send its window messages of its own; each starts at the front again.
    const std::size_t outer = layered->below;
    layered->below = layered->layers.size();
    const LRESULT result = callLayerBelow(window, message, wParam, lParam);
    // Looked up again: the window may have been destroyed while the message was handled.
    if (message == WM_NCDESTROY)
        layeredWindows().erase(window);
    else if ((layered = layeredWindow(window)))
        layered->below = outer;
    return result;
}

}  // namespace

void addWindowLayer(HWND window, WindowLayer layer, DWORD_PTR data)
{
    LayeredWindow& layered = layeredWindows()[window];
    if (!layered.original)
        layered.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&layeredProcedure)));
    layered.layers.push_back({layer, data});
}

LRESULT callLayerBelow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LayeredWindow* layered = layeredWindow(window);
    if (!layered)
        return DefWindowProcW(window, message, wParam, lParam);
    if (layered->below == 0)
        return CallWindowProcW(layered->original, window, message, wParam, lParam);
    const Layer layer = layered->layers[--layered->below];
    return layer.procedure(window, message, wParam, lParam, layer.data);
}

}  // namespace quorvane::win32
