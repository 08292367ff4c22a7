#pragma once
// --batch TABLE.csv --out-dir DIR: one script for each row of a spreadsheet's table. The first
// row names the columns, by option name (name, model, ... hp, behaviour) or by the window's
// label (AI姓名, 模型编号, ... AI 动作), and an optional `file` column names each row's file
// (else the fighter's name + ".pst"). Every row is checked before any file is written.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvane::cli {

struct BatchOptions {
    std::string table;   // UTF-8 path; empty: no batch
    std::string folder;  // --out-dir
};

// Registers --batch and --out-dir. --batch needs --out-dir and refuses -o and every option in
// `others` (a usage error).
void setupBatchOptions(CLI::App& app, BatchOptions& options, std::span<CLI::Option* const> others);

struct BatchFile {
    std::string name;   // a plain file name, UTF-8
    std::string bytes;  // the script, in the chosen encoding
};

struct BatchPlan {
    std::vector<BatchFile> files;       // in row order
    std::vector<std::string> warnings;  // "row 3, column B (hp): ..." for values the game misreads
    std::vector<std::string> failures;  // "row N, column X: reason", in row order; any: write nothing
};

// The files a table's bytes (UTF-8 with or without a byte order mark, or GBK) give. With
// `strict`, values of `int` fields that are not integers are failures rather than warnings.
BatchPlan planBatch(std::string_view tableBytes, Encoding encoding, bool strict);

// "" when `name` may be written as it is in any folder on Windows and Linux; else why not.
std::string whyNotAPlainFileName(std::string_view name);

// Plans the table; writes every file atomically into the folder when no row fails, else
// throws std::runtime_error after the failures, each on its own line of standard error.
void runBatch(const BatchOptions& options, Encoding encoding, bool strict);

}  // namespace quorvane::cli
