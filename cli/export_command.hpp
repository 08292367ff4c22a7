#pragma once
// --export-csv FILE...: the fighters of existing scripts as one CSV table on standard output,
// which --batch reads back into the same scripts. UTF-8 with a byte order mark and CR LF, so a
// spreadsheet opens it right; the columns are the option names, then `file`.
#include <span>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvane::cli {

struct ExportOptions {
    std::vector<std::string> files;  // UTF-8 paths; empty: no export
};

// Registers --export-csv; it refuses every option in `others` (a usage error).
void setupExportOptions(CLI::App& app, ExportOptions& options, std::span<CLI::Option* const> others);

// The table of the scripts at `paths`. Throws std::runtime_error naming the file when one cannot
// be read, holds something a table row cannot (a comment, a behaviour line that is none of the
// ten), or lacks a value line.
std::string exportedTable(const std::vector<std::string>& paths);

void runExport(const ExportOptions& options);

}  // namespace quorvane::cli
