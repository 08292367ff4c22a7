#pragma once
// The bytes of a .pst to UTF-8 text. A file that starts with a UTF-8 byte order mark is UTF-8;
// one that decodes only one way is read that way. Bytes that decode both ways (ASCII aside)
// are read the way that gives the likelier text for a fighter's script: Chinese names, or
// Latin, Greek and Cyrillic names with their letters in words. The guess can be wrong, so the
// result names the other reading, and the user may force either.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

enum class ScriptEncoding {
    Gbk,          // also a file of ASCII alone, which reads the same either way
    Utf8,         // without a byte order mark
    Utf8WithBom,  // the mark is not part of the text
};

// How to read the bytes: guess, or as the user says.
enum class EncodingChoice { Guess, Gbk, Utf8 };

// What starts a UTF-8 file that says so; spreadsheets write it before a table.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A script is a few hundred bytes; a value typed at length still leaves it far below this.
inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

struct DecodedScript {
    std::string text;  // UTF-8
    ScriptEncoding encoding;
    // The other encoding (Gbk or Utf8) when the bytes decode both ways into different texts
    // and the guess chose: the user may want the file read that way instead.
    std::optional<ScriptEncoding> alternative;
};

// Throws ScriptReadError for more than kMaxScriptBytes, UTF-16, a NUL byte, or bytes that do
// not decode as chosen (after a UTF-8 byte order mark: that are not UTF-8).
DecodedScript decodeScriptBytes(std::string_view bytes, EncodingChoice choice = EncodingChoice::Guess);

// The same for text of any length, such as a table of many fighters, which keeps a limit of
// its own.
DecodedScript decodeTextBytes(std::string_view bytes, EncodingChoice choice = EncodingChoice::Guess);

// The 1-based line that `offset` of the undecoded bytes falls on, counted at the line breaks
// that are single bytes (CR LF, CR, LF, VT, FF), the same in GBK and UTF-8.
std::size_t lineAtOffset(std::string_view bytes, std::size_t offset);

}  // namespace quorvane
