/*
 * Hands out one shared LateLibrary per DLL, built when its accessor is first called.
 */
#include "shell/win32/late_library.hpp"

namespace quorvane::win32 {

LateLibrary& shell32()
{
    static LateLibrary library(L"shell32.dll");
    return library;
}

LateLibrary& comdlg32()
{
    static LateLibrary library(L"comdlg32.dll");
    return library;
}

}  // namespace quorvane::win32
