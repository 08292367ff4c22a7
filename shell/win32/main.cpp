#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "shell/win32/message_loop.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_runtime.hpp"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The shell may hand an address to a COM handler, which wants an apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int exitCode = 0;
    {
        quorvane::win32::Win32Runtime program;
        program.showMainWindow();
        // `quorvane FILE.pst` opens the file, once the window is on screen behind any message.
        int count = 0;
        if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
            if (count > 1)
                program.openFile(quorvane::win32::toUtf8(arguments[1]));
            LocalFree(arguments);
        }
        exitCode = quorvane::win32::runMessageLoop();
    }
    CoUninitialize();
    return exitCode;
}
