#pragma once
// The commands of tables of fighters, for level makers who fill them in a spreadsheet:
// --batch TABLE.csv --out-dir DIR writes one script for each row, after checking every row;
// --export-csv FILE... prints the table of existing scripts, which --batch reads back.
#include <span>
#include <string>
#include <vector>

#include "cli/output.hpp"
#include "generator/script_encoding.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvane::cli {

struct BatchOptions {
    std::string table;   // UTF-8 path; empty: no batch
    std::string folder;  // --out-dir
    EncodingChoice encoding = EncodingChoice::Guess;  // --batch-encoding
};

struct ExportOptions {
    std::vector<std::string> files;  // UTF-8 paths; empty: no export
    EncodingChoice encoding = EncodingChoice::Guess;  // --export-encoding
};

// Registers --batch and --out-dir. --batch needs --out-dir and refuses -o and every option in
// `others` (a usage error).
void setupBatchOptions(CLI::App& app, BatchOptions& options, std::span<CLI::Option* const> others);

// Registers --export-csv; it refuses -o, --encoding and every option in `others`.
void setupExportOptions(CLI::App& app, ExportOptions& options, std::span<CLI::Option* const> others);

// Plans the table; writes every file atomically into the folder when no row fails, else
// throws std::runtime_error after the failures, each on its own line of standard error. The
// warnings and a summary go to standard error.
void runBatch(const BatchOptions& options, Encoding encoding, bool strict);

void runExport(const ExportOptions& options);

}  // namespace quorvane::cli
