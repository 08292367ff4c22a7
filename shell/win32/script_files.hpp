#pragma once
// Reading and writing .pst files for the runtime interface.
#include <string>
#include <string_view>

#include "shell/runtime.hpp"

namespace quorvane::win32 {

// A temporary file beside `path`, written and flushed to disk, then moved over it with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH; on any failure the temporary file goes
// and `path` stays as it was.
FileWritten writeFileAtomically(const std::wstring& path, std::string_view bytes);

FileRead readFile(const std::wstring& path, std::size_t maxBytes);

// The system's text for a GetLastError() code, in the system's language, without its line break.
std::string systemMessage(unsigned long error);

}  // namespace quorvane::win32
