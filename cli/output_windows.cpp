#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "cli/output.hpp"
#include "cli/windows_system.hpp"
#include "files/windows_text.hpp"

namespace quorvane::cli {

namespace {

void writeAll(HANDLE handle, std::string_view bytes, const std::string& what)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            failLastCall(what);
        bytes.remove_prefix(written);
    }
}

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console shows UTF-16 correctly whatever its code page; anything else gets the UTF-8 bytes.
void writeText(DWORD which, std::string_view utf8, const std::string& what)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;  // started without one
    if (!isConsole(handle)) {
        writeAll(handle, utf8, what);
        return;
    }
    std::wstring_view wide;
    const std::wstring text = files::toWide(utf8);
    for (wide = text; !wide.empty();) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size(), 8192));
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data(), chunk, &written, nullptr) || written == 0)
            failLastCall(what);
        wide.remove_prefix(written);
    }
}

}  // namespace

// WriteFile, never the C runtime's text mode: the script's CR LF must not become CR CR LF.
void writeToStandardOutput(std::string_view bytes)
{
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        failLastCall("cannot write to standard output");
    }
    writeAll(handle, bytes, "cannot write to standard output");
}

void writeTextToStandardOutput(std::string_view utf8)
{
    writeText(STD_OUTPUT_HANDLE, utf8, "cannot write to standard output");
}

void writeTextToStandardError(std::string_view utf8)
{
    try {
        writeText(STD_ERROR_HANDLE, utf8, "cannot write to standard error");
    } catch (const std::runtime_error&) {
        // nowhere left to say it
    }
}

}  // namespace quorvane::cli
