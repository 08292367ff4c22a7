#include "cli/csv.hpp"

#include "generator/join.hpp"

namespace quorvane::cli {

CsvSyntaxError::CsvSyntaxError(std::size_t row, std::size_t column, const std::string& reason)
    : std::runtime_error(join({"row ", std::to_string(row), ", column ", columnLetters(column), ": ", reason})),
      row_(row),
      column_(column)
{
}

std::vector<CsvRecord> parseCsv(std::string_view text)
{
    std::vector<CsvRecord> records;
    std::size_t at = 0;
    std::size_t row = 1;
    while (at < text.size()) {
        CsvRecord record{row, {}};
        bool recordEnds = false;
        while (!recordEnds) {
            const std::size_t column = record.fields.size() + 1;
            std::string field;
            if (at < text.size() && text[at] == '"') {
                ++at;
                for (;;) {
                    const std::size_t quote = text.find('"', at);
                    if (quote == std::string_view::npos)
                        throw CsvSyntaxError(row, column, "the quoted value is not closed");
                    field.append(text.substr(at, quote - at));
                    at = quote + 1;
                    if (at < text.size() && text[at] == '"') {
                        field += '"';
                        ++at;
                        continue;
                    }
                    break;
                }
                if (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n')
                    throw CsvSyntaxError(row, column, "text after the closing quote; a quote inside a value is written twice");
            } else {
                const std::size_t end = text.find_first_of(",\r\n\"", at);
                const std::size_t stop = end == std::string_view::npos ? text.size() : end;
                if (stop < text.size() && text[stop] == '"')
                    throw CsvSyntaxError(row, column,
                                         "a quote inside a value that does not start with one; put the value in quotes "
                                         "and write the quote twice");
                field.assign(text.substr(at, stop - at));
                at = stop;
            }
            record.fields.push_back(std::move(field));
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            recordEnds = true;
            if (at < text.size())  // a line break: CR LF, LF or CR
                at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        }
        records.push_back(std::move(record));
        ++row;
    }
    return records;
}

std::string columnLetters(std::size_t column)
{
    std::string letters;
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
