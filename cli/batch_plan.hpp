#pragma once
// The scripts of a spreadsheet's table, one for each row, planned before any is written. The
// first row names the columns, by option name (name, model, ... hp, behaviour) or by the
// window's label (AI姓名, 模型编号, ... AI 动作); an optional `file` column names each row's
// file (else the fighter's name + ".pst"), and an optional `encoding` column its encoding.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.hpp"

namespace quorvane::cli {

// A table is read whole; this is far beyond the rows any level holds, and keeps a table's
// text and its decoded copy well inside a small machine's memory.
inline constexpr std::size_t kMaxTableBytes = 64 * 1024 * 1024;

struct BatchFile {
    std::string name;   // a fighter script's plain file name, UTF-8
    std::size_t row;    // 1-based, the header being row 1
    std::size_t start;  // where the row starts in the plan's text
    Encoding encoding;  // the row's own, else --encoding's
};

struct BatchPlan {
    std::vector<BatchFile> files;       // in row order; none when any row fails
    std::vector<std::string> warnings;  // "row 3, column B (hp): ..." for values the game misreads
    std::vector<std::string> failures;  // "row N, column X: reason", in row order; any: write nothing
    // What batchScript() reads each row from again: the table's text and its columns.
    std::string text;
    char separator = ',';
    std::vector<std::optional<std::size_t>> kinds;
};

// The files a table's text (decoded by cli/table_text.hpp) gives; the plan keeps the text, so
// that the table is held once while its rows are checked. With `strict`, values of `int`
// fields that are not integers are failures rather than warnings. `isTheTable`, when given,
// says whether a file name reaches the table itself in the folder the scripts go to; such a
// row fails.
BatchPlan planBatch(std::string tableText, Encoding encoding, bool strict,
                    const std::function<bool(const std::string&)>& isTheTable = {});

// The script of a planned row, in its encoding. Made from the table again as each file is
// written, so that a long table never holds all its scripts at once.
std::string batchScript(const BatchPlan& plan, const BatchFile& file);

}  // namespace quorvane::cli
