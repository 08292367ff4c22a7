#pragma once
// Comma-separated tables as spreadsheets save them (RFC 4180): fields split by commas, records
// by CR LF (LF or CR alone too), a field in double quotes may hold commas, line breaks and
// doubled quotes. Text is UTF-8 here; decoding the file is the caller's part.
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
    explicit CsvReader(std::string_view text) : text_(text) {}

    // The next record into `record` (its strings reused); false after the last. A record of one
    // empty field (a blank line) is kept, so that rows stay numbered. Throws CsvSyntaxError, its
    // message "row N, column X: reason".
    bool next(CsvRecord& record);

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t row_ = 1;
};

// Every record, in order, as CsvReader reads them.
std::vector<CsvRecord> parseCsv(std::string_view text);

// The column's name as a spreadsheet shows it: 1 → "A", 27 → "AA".
std::string columnLetters(std::size_t column);

// The field as a spreadsheet reads it back: in double quotes, its quotes doubled, when it holds
// a comma, a quote, a line break or a space at either end; else as it is.
std::string csvField(std::string_view value);

}  // namespace quorvane::cli
