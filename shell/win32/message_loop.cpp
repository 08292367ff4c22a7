#include "shell/win32/message_loop.hpp"

#include "shell/win32/file_command_bindings.hpp"

namespace quorvane::win32 {

namespace {

bool isEnterForNoOne(MSG& message)
{
    if ((message.message != WM_KEYDOWN && message.message != WM_CHAR) || message.wParam != VK_RETURN || !message.hwnd)
        return false;
    const LRESULT wants = SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
    // A focused push button is the default one, which the dialog manager presses on Enter.
    return !(wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_DEFPUSHBUTTON));
}

}  // namespace

void deliver(MSG& message)
{
    if (isEnterForNoOne(message) || translateFileCommandKeys(message))
        return;
    if (HWND window = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr)
        if (IsDialogMessageW(window, &message))
            return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int runMessageLoop()
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        deliver(message);
    return static_cast<int>(message.wParam);
}

void deliverPendingMessages()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Put back for runMessageLoop to find; reading on here would only fetch it again.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        deliver(message);
    }
}

}  // namespace quorvane::win32
