#include "shell/win32/win32_runtime.hpp"

#include <shellapi.h>

#include <string>

#include "generator/line_breaks.hpp"
#include "shell/win32/clipboard.hpp"
#include "shell/win32/com_apartment.hpp"
#include "shell/win32/delay_loaded_library.hpp"
#include "shell/win32/message_box.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

using forms::WindowId;

bool openInBrowser(std::string_view address)
{
    auto* shellExecute = shell32().function<decltype(ShellExecuteW)>("ShellExecuteW");
    if (!shellExecute)
        return false;
    // The shell may hand the address to a COM handler, which wants an apartment.
    joinComApartment();
    const auto result = reinterpret_cast<INT_PTR>(
        shellExecute(nullptr, L"open", toWide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success as a value above 32; 32 and below are error codes.
    return result > 32;
}

Win32Runtime::Win32Runtime(AddressOpener openAddress) : openAddress_(std::move(openAddress))
{
    // The window is in its slot before the creation event runs, so that the event's handlers can
    // reach its controls through find(). The file commands are bound afterwards, so what that
    // event writes does not reach their changed callback.
    slot(WindowId::Main) = std::make_unique<FormWindow>(forms::mainWindow(), events());
    dispatch(*this, state_, WindowId::Main, "", forms::Event::Created);
    bindFileCommands();
}

Win32Runtime::~Win32Runtime()
{
    // Set before the windows go, because onClosed tests it: a quit message posted now would stay
    // in the thread's queue and end a later message loop.
    ending_ = true;
    for (std::unique_ptr<FormWindow>& window : windows_)
        window.reset();
}

void Win32Runtime::showMainWindow()
{
    slot(WindowId::Main)->show();
}

HWND Win32Runtime::mainWindow() const
{
    return windows_[static_cast<std::size_t>(WindowId::Main)]->handle();
}

std::unique_ptr<FormWindow>& Win32Runtime::slot(WindowId window)
{
    return windows_.at(static_cast<std::size_t>(window));
}

HWND Win32Runtime::find(UnitRef unit)
{
    // The slot may be empty or hold a window without a handle; both give null, which the callers
    // must check.
    const std::unique_ptr<FormWindow>& window = slot(unit.window);
    return window && window->handle() ? window->unit(unit.unit) : nullptr;
}

void Win32Runtime::onClick(WindowId window, std::string_view unit)
{
    dispatch(*this, state_, window, unit, forms::Event::Click);
    changed();
}

bool Win32Runtime::mayClose(WindowId window)
{
    if (window != WindowId::Main)
        return true;
    const bool mayGo = mainWindowMayClose(*this, state_);
    if (mayGo && watchers_.closing)
        watchers_.closing();
    return mayGo;
}

bool Win32Runtime::onSessionEnding(WindowId window, bool ends)
{
    if (window != WindowId::Main || !watchers_.sessionEnding || !watchers_.sessionEnding())
        return false;
    // Kept for the next start: the program ends with the session, its recovery file left.
    if (ends)
        PostQuitMessage(0);
    return true;
}

void Win32Runtime::changed() const
{
    if (watchers_.afterChange)
        watchers_.afterChange();
}

void Win32Runtime::onClosed(WindowId window)
{
    if (window == WindowId::Main && !ending_)
        PostQuitMessage(0);
}

std::string Win32Runtime::readText(UnitRef unit)
{
    HWND control = find(unit);
    return control ? toUtf8(windowText(control)) : std::string();
}

bool Win32Runtime::isChecked(UnitRef radioButton)
{
    HWND control = find(radioButton);
    return control && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Runtime::writeText(UnitRef unit, std::string_view text)
{
    HWND control = find(unit);
    if (!control)
        return;
    // A multi-line EDIT breaks lines only at CR LF; a single-line box keeps its first line.
    const bool multiLine = GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE;
    SetWindowTextW(control, toWide(multiLine ? withCrLf(text) : text).c_str());
    if (multiLine)
        SendMessageW(control, EM_SETMODIFY, FALSE, 0);
}

bool Win32Runtime::unchangedSinceWritten(UnitRef unit)
{
    // Every edit of the user's sets the modification flag; writeText alone clears it.
    HWND control = find(unit);
    return control && (GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE) && !SendMessageW(control, EM_GETMODIFY, 0, 0);
}

void Win32Runtime::openWindow(WindowId window)
{
    std::unique_ptr<FormWindow>& built = slot(window);
    if (built && built->isOpen()) {
        built->bringToFront();
        return;
    }
    // A closed reference window was destroyed; it is built afresh, showing the lists as
    // defined. Clicks come from other windows (a reference window opens nothing), so the
    // window replaced here is never the one whose message is being handled.
    if (window != WindowId::Main)
        built = std::make_unique<FormWindow>(forms::window(window), events());
    built->show();
    built->bringToFront();
}

void Win32Runtime::showMessage(std::string_view message, std::string_view title)
{
    // Null when no window of this thread is active, as when another program is in front; the main
    // window then owns the box.
    HWND owner = GetActiveWindow();
    if (!owner)
        owner = mainWindow();
    showMessageBox(owner, toWide(withCrLf(message)), toWide(title), MB_OK);
}

void Win32Runtime::setClipboardText(std::string_view text)
{
    putOnClipboard(mainWindow(), toWide(withCrLf(text)));
}

std::string Win32Runtime::clipboardText()
{
    return toUtf8(textOnClipboard(mainWindow()));
}

bool Win32Runtime::openWebAddress(std::string_view address)
{
    return openAddress_(address);
}

}  // namespace quorvane::win32
