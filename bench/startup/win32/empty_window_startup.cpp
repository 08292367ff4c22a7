// The floor: the least a Win32 program does to show a window.
#include <windows.h>

#include "bench/startup/win32/quit_after_first_paint.hpp"

namespace {

constexpr wchar_t kClassName[] = L"QuorvaneEmptyWindow";

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    // The CBT hook only reports windows created after it is installed, so this has to come before
    // CreateWindowExW.
    quorvane::bench::quitAfterFirstPaint();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour given as a brush needs the + 1, as colour index 0 would otherwise be a null
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    const HWND window = CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    // Sends WM_PAINT straight to the window procedure, so the process normally ends inside this
    // call and the loop below never starts.
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
