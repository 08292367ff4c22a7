#pragma once
// UTF-8 on the program's side, UTF-16 on the wide Win32 API's; these are the crossings, for
// the command line and the window alike.
#include <string>
#include <string_view>

namespace quorvane::files {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// The system's own wording of a GetLastError() code, in the user's language, without its
// closing full stop or line break.
std::string systemMessage(unsigned long code);

}  // namespace quorvane::files
