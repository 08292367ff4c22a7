/*
 * Gives each DLL one shared library object, built on the first call to its accessor; the DLL
 * itself loads when a function is requested.
 */
#include "shell/win32/delay_loaded_library.hpp"

namespace quorvane::win32 {

DelayLoadedLibrary& shell32()
{
    static DelayLoadedLibrary library(L"shell32.dll");
    return library;
}

DelayLoadedLibrary& comdlg32()
{
    static DelayLoadedLibrary library(L"comdlg32.dll");
    return library;
}

DelayLoadedLibrary& ole32()
{
    static DelayLoadedLibrary library(L"ole32.dll");
    return library;
}

}  // namespace quorvane::win32
