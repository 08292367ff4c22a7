#pragma once
// Reading and writing .pst files for the runtime interface.
#include <QString>
#include <string_view>

#include "shell/runtime.hpp"

namespace quorvane::qt {

// QSaveFile: a temporary file beside `path`, flushed to disk, then renamed over it; the
// existing file keeps its permissions and, behind a symbolic link, the link stays a link.
FileWritten writeFileAtomically(const QString& path, std::string_view bytes);

FileRead readFile(const QString& path, std::size_t maxBytes);

}  // namespace quorvane::qt
