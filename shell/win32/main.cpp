#include <windows.h>

#include <shellapi.h>

#include "shell/win32/late_library.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_runtime.hpp"

namespace {

// Whether anything follows the program's name, by CommandLineToArgvW's rule for that name:
// quoted up to the next quote, or else up to the first blank. Without arguments the shell
// stays unloaded.
bool hasArguments(const wchar_t* line)
{
    if (*line == L'"') {
        ++line;
        while (*line && *line++ != L'"') {
        }
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return *line != L'\0';
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    quorvane::win32::Win32Runtime program;
    program.showMainWindow();
    // `quorvane FILE.pst` opens the file, once the window is on screen behind any message.
    const wchar_t* line = GetCommandLineW();
    auto* splitArguments =
        hasArguments(line) ? quorvane::win32::shell32().function<decltype(CommandLineToArgvW)>("CommandLineToArgvW")
                           : nullptr;
    int count = 0;
    if (wchar_t** arguments = splitArguments ? splitArguments(line, &count) : nullptr) {
        if (count > 1)
            program.openFile(quorvane::win32::toUtf8(arguments[1]));
        LocalFree(arguments);
    }
    return quorvane::win32::runMessageLoop();
}
