#pragma once
// The system's code page 936 converter (glibc's iconv on Linux, Windows' own tables on
// Windows), trusted for nothing: toGbk and fromGbk check every result it gives.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::detail {

// UTF-8 to GBK, or nothing where the converter refuses the text.
std::optional<std::string> systemToGbk(std::string_view utf8);

// GBK to UTF-8, or nothing where the converter refuses the bytes.
std::optional<std::string> systemFromGbk(std::string_view gbk);

}  // namespace quorvane::detail
