#pragma once
// The scripts of a spreadsheet's table, one for each row, planned before any is written. The
// first row names the columns, by option name (name, model, ... hp, behaviour) or by the
// window's label (AI姓名, 模型编号, ... AI 动作), and an optional `file` column names each row's
// file (else the fighter's name + ".pst").
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.hpp"

namespace quorvane::cli {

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

// The same for the table's text, already decoded (cli/table_text.hpp).
BatchPlan planBatchText(std::string_view tableText, Encoding encoding, bool strict);

// "" when `name` may be written as it is in any folder on Windows and Linux; else why not.
std::string whyNotAPlainFileName(std::string_view name);

}  // namespace quorvane::cli
