#pragma once
// The fighters of existing scripts as one CSV table, which a batch reads back into the same
// scripts: UTF-8 with a byte order mark and CR LF, so that a spreadsheet opens it right; the
// columns are the option names, then `file` and `encoding` (each script's own, gbk or utf-8).
// A value a spreadsheet would run as a formula gets a ' before it, which the batch takes off.
#include <string>
#include <vector>

#include "generator/script_encoding.hpp"

namespace quorvane::cli {

struct ExportedTable {
    std::string table;
    // One for each script whose file name the batch would refuse (CON.pst, a:b.pst): the row
    // is in the table, and needs another name before the table goes back.
    std::vector<std::string> warnings;
};

// The table of the scripts at `paths`. Throws std::runtime_error naming the file when one cannot
// be read, holds something a table row cannot (a comment, a behaviour line that is none of the
// ten), or lacks a value line. Each script is read as `encoding` says, or guessed, and the
// guess told on standard error as --from tells it.
ExportedTable exportedTable(const std::vector<std::string>& paths, EncodingChoice encoding);

}  // namespace quorvane::cli
