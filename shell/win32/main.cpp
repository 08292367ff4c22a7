#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>

#include "files/recovery_folder.hpp"
#include "shell/win32/delay_loaded_library.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/recovery_keeper.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_runtime.hpp"

// The C runtime passes what follows the program's name; without arguments the shell stays
// unloaded.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int)
{
    quorvane::win32::Win32Runtime program;
    std::unique_ptr<quorvane::win32::RecoveryKeeper> keeper;
    if (const std::string folder = quorvane::files::stateFolder(); !folder.empty())
        keeper = std::make_unique<quorvane::win32::RecoveryKeeper>(program, folder);
    program.showMainWindow();
    if (keeper)
        keeper->offer();
    // `quorvane FILE.pst` opens the file, once the window is on screen behind any message.
    auto* splitArguments = arguments && *arguments != L'\0'
                               ? quorvane::win32::shell32().function<decltype(CommandLineToArgvW)>("CommandLineToArgvW")
                               : nullptr;
    int count = 0;
    if (wchar_t** words = splitArguments ? splitArguments(GetCommandLineW(), &count) : nullptr) {
        if (count > 1)
            program.openFile(quorvane::win32::toUtf8(words[1]));
        LocalFree(words);
    }
    return quorvane::win32::runMessageLoop();
}
