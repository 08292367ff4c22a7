/*
 * Throws the calling thread's last Win32 error as an exception, saving its code before any string
 * work.
 */
#include "cli/windows_system.hpp"

#include <windows.h>

#include <stdexcept>

#include "files/windows_text.hpp"

namespace quorvane::cli {

void failLastCall(const std::string& what)
{
    const DWORD code = GetLastError();
    throw std::runtime_error(what + ": " + files::systemMessage(code));
}

}  // namespace quorvane::cli
