#include <windows.h>

#include <objbase.h>

#include "shell/win32/message_loop.hpp"
#include "shell/win32/win32_runtime.hpp"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The shell may hand an address to a COM handler, which wants an apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int exitCode = 0;
    {
        quorvane::win32::Win32Runtime program;
        program.showMainWindow();
        exitCode = quorvane::win32::runMessageLoop();
    }
    CoUninitialize();
    return exitCode;
}
