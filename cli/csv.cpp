/*
 * Reads comma-separated text into records and quotes single values for writing. CsvReader
 * remembers between calls where the next record starts and its row number, and parseCsv calls it
 * until it reports the end. A malformed field throws CsvSyntaxError, which words its position
 * through columnLetters.
 */
#include "cli/csv.hpp"

#include "generator/join.hpp"

namespace quorvane::cli {

CsvSyntaxError::CsvSyntaxError(std::size_t row, std::size_t column, const std::string& reason)
    : std::runtime_error(join({"row ", std::to_string(row), ", column ", columnLetters(column), ": ", reason})),
      row_(row),
      column_(column)
{
}

bool CsvReader::next(CsvRecord& record)
{
    // The scan moves a local position. at_ and row_ change after a whole record has been read, so
    // an exception leaves the reader at the start of the bad record.
    const std::string_view text = text_;
    std::size_t at = at_;
    if (at >= text.size())
        return false;
    record.row = row_;
    std::size_t count = 0;
    for (bool recordEnds = false; !recordEnds;) {
        const std::size_t column = count + 1;
        // Strings left from the previous record are reused, and a new one is added when this
        // record has more fields than that one had.
        if (record.fields.size() < column)
            record.fields.emplace_back();
        std::string& field = record.fields[count];
        field.clear();
        if (at < text.size() && text[at] == '"') {
            ++at;
            for (;;) {
                const std::size_t quote = text.find('"', at);
                if (quote == std::string_view::npos)
                    throw CsvSyntaxError(row_, column, "the quoted value is not closed");
                field.append(text.substr(at, quote - at));
                at = quote + 1;
                // Two quotes in a row stand for one, and the value goes on: \"a\"\"b\" appends a,
                // then a quote, then b.
                if (at < text.size() && text[at] == '"') {
                    field += '"';
                    ++at;
                    continue;
                }
                break;
            }
            if (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n')
                throw CsvSyntaxError(row_, column, "text after the closing quote; a quote inside a value is written twice");
        } else {
            std::size_t stop = at;
            while (stop < text.size() && text[stop] != ',' && text[stop] != '\r' && text[stop] != '\n' &&
                   text[stop] != '"')
                ++stop;
            if (stop < text.size() && text[stop] == '"')
                throw CsvSyntaxError(row_, column,
                                     "a quote inside a value that does not start with one; put the value in quotes "
                                     "and write the quote twice");
            field.assign(text.substr(at, stop - at));
            at = stop;
        }
        ++count;
        // A comma promises another field even at the end of the text, so \"a,\" gives two fields,
        // the second empty.
        if (at < text.size() && text[at] == ',') {
            ++at;
            continue;
        }
        recordEnds = true;
        // compare() stops at the end of the text, so a final lone CR counts as one character. A
        // break that ends the text starts no further record.
        if (at < text.size())  // a line break: CR LF, LF or CR
            at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    }
    // Drops fields left over from a longer previous record.
    record.fields.resize(count);
    at_ = at;
    ++row_;
    return true;
}

std::vector<CsvRecord> parseCsv(std::string_view text)
{
    std::vector<CsvRecord> records;
    CsvReader reader(text);
    for (CsvRecord record; reader.next(record);)
        records.push_back(record);
    return records;
}

std::string columnLetters(std::size_t column)
{
    std::string letters;
    // There is no zero digit, hence the column - 1. For 28, 27 % 26 = 1 gives B, then 27 / 26 = 1
    // gives A in front: \"AB\". Column 0 gives an empty string.
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::string csvField(std::string_view value)
{
    const bool quoted = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '\t' ||
                                            value.back() == '\t'));
    if (!quoted)
        return std::string(value);
    std::string field = "\"";
    for (const char c : value) {
        field += c;
        if (c == '"')
            field += '"';
    }
    field += '"';
    return field;
}

}  // namespace quorvane::cli
