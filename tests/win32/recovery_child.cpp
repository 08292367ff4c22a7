// The Windows window with its recovery file, as a child that the recovery tests end in the
// ways a window ends: the session's end, TerminateProcess. The program's own parts, put
// together as quorvane.exe puts them:
//   recovery_child type TEXT                 types TEXT into AI姓名, runs until ended
//   recovery_child offer yes|no RESULT_FILE  answers each recovery question, then writes how
//                                            many were asked, the AI name shown and the
//                                            caption
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "files/recovery_folder.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/recovery_keeper.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_runtime.hpp"
#include "window_lookup.hpp"

namespace {

using namespace quorvane;

int answerId = IDNO;
int asked = 0;

BOOL CALLBACK answerBox(HWND window, LPARAM)
{
    if (IsWindowVisible(window) && GetDlgItem(window, IDYES) && GetDlgItem(window, IDNO) &&
        !GetPropW(window, L"answered")) {
        SetPropW(window, L"answered", reinterpret_cast<HANDLE>(1));
        ++asked;
        PostMessageW(GetDlgItem(window, answerId), BM_CLICK, 0, 0);
    }
    return TRUE;
}

void CALLBACK lookForBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), answerBox, 0);
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 3)
        return 2;
    const std::wstring mode = argv[1];
    win32::Win32Runtime program([](std::string_view) { return true; });
    const std::string folder = files::stateFolder();
    auto keeper = std::make_unique<win32::RecoveryKeeper>(program, folder);
    program.showMainWindow();
    win32::deliverPendingMessages();

    if (mode == L"type") {
        HWND name = win32::testing::unitIn(forms::WindowId::Main, "编辑框36");
        if (!name)
            return 3;
        win32::testing::typeCharacters(name, argv[2]);
        return win32::runMessageLoop();
    }
    if (mode == L"offer" && argc == 4) {
        answerId = std::wstring(argv[2]) == L"yes" ? IDYES : IDNO;
        SetTimer(nullptr, 0, 10, lookForBoxes);
        keeper->offer();
        wchar_t caption[64]{};
        GetWindowTextW(program.mainWindow(), caption, 64);
        const std::string result = "asked " + std::to_string(asked) + "\nname " +
                                   program.readText(mainUnit("编辑框36")) + "\ncaption " +
                                   win32::toUtf8(caption) + "\n";
        if (FILE* out = _wfopen(argv[3], L"wb")) {
            std::fwrite(result.data(), 1, result.size(), out);
            std::fclose(out);
        }
        return 0;
    }
    return 2;
}
