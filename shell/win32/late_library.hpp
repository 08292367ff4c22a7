#pragma once
// A system DLL loaded the first time the program calls into it, not at start: Wine loads each
// imported DLL, and all it imports in turn, before the window can paint.
#include <windows.h>

namespace quorvane::win32 {

class LateLibrary {
public:
    explicit LateLibrary(const wchar_t* name) : name_(name) {}
    ~LateLibrary()
    {
        if (module_)
            FreeLibrary(module_);
    }
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // The named function, or null when the DLL or the function is missing.
    template <typename Function>
    Function* function(const char* name)
    {
        if (!module_)
            module_ = LoadLibraryW(name_);
        if (!module_)
            return nullptr;
        // Through the generic function pointer type: GetProcAddress knows no signatures.
        return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

private:
    const wchar_t* name_;
    HMODULE module_ = nullptr;
};

}  // namespace quorvane::win32

namespace quorvane::win32 {

// The shell and the common dialogs, which none of the program's start-up needs.
LateLibrary& shell32();
LateLibrary& comdlg32();

}  // namespace quorvane::win32
