#include "shell/win32/wine.hpp"

namespace quorvane::win32 {

bool runsUnderWine()
{
    static const bool wine = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version");
    }();
    return wine;
}

}  // namespace quorvane::win32
