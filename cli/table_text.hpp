#pragma once
// A table's file to its text, by the rule every reader of the program follows (see
// generator/script_encoding.hpp): UTF-8 with or without a byte order mark, or GBK, the guess
// told on standard error when the bytes read both ways or look like another encoding.
#include <string>
#include <string_view>

#include "generator/script_encoding.hpp"

namespace quorvane::cli {

struct TableText {
    DecodedScript decoded;  // its text UTF-8
    // Else why the bytes are no table's text: "the table cannot be read as text: row 3, column
    // B ..." or the table's own limit.
    std::string failure;
};

// A table's bytes decoded as `encoding` says, or guessed; nothing is told.
TableText tableTextOf(std::string_view bytes, EncodingChoice encoding);

// The table at `path`, its reading note on standard error, `option` the one that forces an
// encoding. Throws std::runtime_error naming `path` when the file cannot be read.
TableText readTableText(const std::string& path, EncodingChoice encoding, std::string_view option);

}  // namespace quorvane::cli
