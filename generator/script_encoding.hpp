#pragma once
// The bytes of a .pst to UTF-8 text. The game reads GBK, so GBK is the default; UTF-8 is what
// today's editors save, so a file that starts with a UTF-8 byte order mark, or one that is
// valid UTF-8 and not plausible GBK, is read as UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

enum class ScriptEncoding {
    Gbk,          // also a file of ASCII alone, which reads the same either way
    Utf8,         // without a byte order mark
    Utf8WithBom,  // the mark is not part of the text
};

// A script is a few hundred bytes; a value typed at length still leaves it far below this.
inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

struct DecodedScript {
    std::string text;  // UTF-8
    ScriptEncoding encoding;
};

// Throws ScriptReadError naming the line for more than kMaxScriptBytes, UTF-16, a NUL byte, or
// bytes that decode neither way (after a UTF-8 byte order mark: that are not UTF-8).
DecodedScript decodeScriptBytes(std::string_view bytes);

// The 1-based line that `offset` falls on; CR LF, LF and CR each end a line.
std::size_t lineAtOffset(std::string_view text, std::size_t offset);

}  // namespace quorvane
