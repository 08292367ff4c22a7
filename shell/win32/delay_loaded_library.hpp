#pragma once
// Delay-loading: a system DLL loaded the first time the program calls into it, not at start.
// Wine loads each imported DLL, and all it imports in turn, before the window can paint.
#include <windows.h>

namespace quorvane::win32 {

// The module's function of that name as F (a function type, such as decltype(CreateFileW)),
// or null when the module or the function is missing.
template <class F>
F* procedureOf(HMODULE module, const char* name)
{
    if (!module)
        return nullptr;
    // Through the generic function pointer type: GetProcAddress knows no signatures.
    return reinterpret_cast<F*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

class DelayLoadedLibrary {
public:
    explicit DelayLoadedLibrary(const wchar_t* name) : name_(name) {}
    ~DelayLoadedLibrary()
    {
        if (module_)
            FreeLibrary(module_);
    }
    DelayLoadedLibrary(const DelayLoadedLibrary&) = delete;
    DelayLoadedLibrary& operator=(const DelayLoadedLibrary&) = delete;

    // The named function, or null when the DLL or the function is missing.
    template <typename Function>
    Function* function(const char* name)
    {
        if (!module_)
            module_ = LoadLibraryW(name_);
        return procedureOf<Function>(module_, name);
    }

private:
    const wchar_t* name_;
    HMODULE module_ = nullptr;
};

}  // namespace quorvane::win32

namespace quorvane::win32 {

// The shell, the common dialogs and COM, which none of the program's start-up needs.
DelayLoadedLibrary& shell32();
DelayLoadedLibrary& comdlg32();
DelayLoadedLibrary& ole32();

}  // namespace quorvane::win32
