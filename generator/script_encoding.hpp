#pragma once
// The bytes of a .pst or of a table to UTF-8 text, by one rule for every reader. A file that
// starts with a UTF-8 byte order mark is UTF-8 (the program's own UTF-8 files carry one); one
// that decodes only one way is read that way, unless it is UTF-8 but for a few bytes, which is
// refused rather than read as GBK. Bytes that decode both ways (ASCII aside) are read the way
// that gives the likelier text for a fighter's name: Chinese names (doubled characters, 小/阿/老
// before and 儿 after a name), or Latin, Greek and Cyrillic names with their letters in words.
// The guess can be wrong, so the result names the other reading, and the user may force
// either. GBK whose reading is unlike any name (kana or box-drawing among Chinese, many
// characters outside GB2312) is flagged: the file may be in an encoding this program does not
// read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// What starts a UTF-8 file that says so; spreadsheets write it before a table too.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

enum class ScriptEncoding {
    Gbk,          // also a file of ASCII alone, which reads the same either way
    Utf8,         // without a byte order mark
    Utf8WithBom,  // the mark is not part of the text
};

// How to read the bytes: guess, or as the user says.
enum class EncodingChoice { Guess, Gbk, Utf8 };

// A script is a few hundred bytes; a value typed at length still leaves it far below this.
inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

struct DecodedScript {
    std::string text;  // UTF-8
    ScriptEncoding encoding;
    // The other encoding (Gbk or Utf8) when the bytes decode both ways into different texts
    // and the guess chose: the user may want the file read that way instead.
    std::optional<ScriptEncoding> alternative;
    // Read as GBK, but the text is unlike what anyone types in GBK: the file may be in
    // another encoding (Big5, Shift-JIS, EUC-KR, a Cyrillic code page).
    bool otherEncodingLikely = false;
};

// Throws ScriptReadError for more than kMaxScriptBytes, UTF-16 or UTF-32, a NUL byte, bytes
// that do not decode as chosen (after a UTF-8 byte order mark: that are not UTF-8), or, when
// guessing, UTF-8 text with bytes in it that are not.
DecodedScript decodeScriptBytes(std::string_view bytes, EncodingChoice choice = EncodingChoice::Guess);

// The same for text of any length, such as a table of many fighters, which keeps a limit of
// its own.
DecodedScript decodeTextBytes(std::string_view bytes, EncodingChoice choice = EncodingChoice::Guess);

// The 1-based line that `offset` of the undecoded bytes falls on, counted at the line breaks
// that are single bytes (CR LF, CR, LF, VT, FF), the same in GBK and UTF-8.
std::size_t lineAtOffset(std::string_view bytes, std::size_t offset);

namespace detail {
// The guess's rough log-likelihood of UTF-8 text as a fighter script's, higher likelier: the
// reading of bytes that decode both ways with the higher one is taken, GBK on a tie.
std::int64_t scriptLikelihood(std::string_view utf8Text);
}  // namespace detail

}  // namespace quorvane
