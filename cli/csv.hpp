#pragma once
// Tables as spreadsheets save them as CSV (RFC 4180): fields split by commas (semicolons or
// tabs where the locale's decimal mark is a comma), records by CR LF (LF or CR alone too), a
// field in double quotes may hold separators, line breaks and doubled quotes. Text is UTF-8
// here; decoding the file is the caller's part.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::cli {

struct CsvRecord {
    std::size_t row;  // 1-based, as a spreadsheet numbers its rows: a quoted line break stays in its row
    std::vector<std::string> fields;
};

// Text that is not a table: a quote inside a field that does not start with one, text after a
// field's closing quote, or a quoted field that never closes.
class CsvSyntaxError : public std::runtime_error {
public:
    CsvSyntaxError(std::size_t row, std::size_t column, const std::string& reason);
    std::size_t row() const { return row_; }
    std::size_t column() const { return column_; }  // 1-based

private:
    std::size_t row_;
    std::size_t column_;
};

// The records of a table one at a time, so that a long table is never held twice.
class CsvReader {
public:
    explicit CsvReader(std::string_view text, char separator = ',') : text_(text), separator_(separator) {}

    // Reads on from `offset` of the text, a record's start, as row `row`.
    CsvReader(std::string_view text, char separator, std::size_t offset, std::size_t row)
        : text_(text), separator_(separator), at_(offset), row_(row)
    {
    }

    // Where the next record starts.
    std::size_t offset() const { return at_; }

    // The next record into `record` (its strings reused); false after the last. A record of one
    // empty field (a blank line) is kept, so that rows stay numbered. Throws CsvSyntaxError, its
    // message "row N, column X: reason".
    bool next(CsvRecord& record);

private:
    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    std::size_t row_ = 1;
};

// The separator of a table as its first row shows it: whichever of comma, semicolon and tab
// stands there outside quotes (a comma when none does: a table of one column). Throws
// CsvSyntaxError for row 1 when more than one of them does, naming them.
char separatorOf(std::string_view text);

// "comma", "semicolon" or "tab".
std::string_view separatorName(char separator);

// The column's name as a spreadsheet shows it: 1 → "A", 27 → "AA".
std::string columnLetters(std::size_t column);

// The field as a spreadsheet reads it back: in double quotes, its quotes doubled, when it holds
// a comma, a quote, a line break or a space at either end; else as it is.
std::string csvField(std::string_view value);

// A spreadsheet runs a cell that starts with =, +, -, @, a tab or a CR as a formula (CSV
// injection). The value as a table holds it: with a ' before such a value, unless it is a
// plain integer ("-5"), which a spreadsheet keeps as it is; and before one of those after
// quotes ("'=x"), so that withoutFormulaGuard() gives every value back.
std::string guardedAgainstFormulas(std::string_view value);

// csvField(guardedAgainstFormulas(value)) put after `out`: a cell of an exported table.
void appendTableCell(std::string& out, std::string_view value);

// The cell as the script holds it: without the one ' that guardedAgainstFormulas() puts, or a
// spreadsheet's user types, before such a start.
std::string_view withoutFormulaGuard(std::string_view cell);

}  // namespace quorvane::cli
