#include "cli/table_text.hpp"

#include <stdexcept>

#include "cli/batch_plan.hpp"
#include "cli/csv.hpp"
#include "cli/from_script.hpp"
#include "cli/input.hpp"
#include "cli/output.hpp"
#include "files/read_file.hpp"
#include "generator/join.hpp"

namespace quorvane::cli {

namespace {

// The row and column a byte of the table stands in. Quotes, commas and line breaks are ASCII,
// the same bytes in GBK and UTF-8, and no GBK trail byte is one of them, so the bytes before
// it can be counted undecoded; a line break in quotes stays in its row.
std::string placeOf(std::string_view bytes, std::size_t offset)
{
    char separator = ',';
    try {
        separator = separatorOf(bytes);
    } catch (const CsvSyntaxError&) {
        // A header of mixed separators is told of by the table's reader; commas count here.
    }
    std::size_t row = 1;
    std::size_t column = 1;
    bool quoted = false;
    for (std::size_t at = 0; at < offset && at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == separator)
            ++column;
        else if (c == '\n' || (c == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'))) {
            ++row;
            column = 1;
        }
    }
    return join({"row ", std::to_string(row), ", column ", columnLetters(column)});
}

}  // namespace

TableText tableTextOf(std::string_view bytes, EncodingChoice encoding)
{
    if (bytes.size() > kMaxTableBytes)
        return {{}, join({"the table holds more than ", std::to_string(kMaxTableBytes / (1024 * 1024)),
                          " MiB, more than a batch reads at once; split it into smaller tables"})};
    try {
        return {decodeTextBytes(bytes, encoding), {}};
    } catch (const ScriptReadError& error) {
        std::string why = describeReadFailure(error.details());
        // A fault at a byte names its line; a table's reader names the row and column.
        if (const std::string line = join({"line ", std::to_string(error.line()), " "});
            error.line() != 0 && why.starts_with(line))
            why = join({placeOf(bytes, error.details().offset), " ", why.substr(line.size())});
        return {{}, join({"the table cannot be read as text: ", why})};
    }
}

TableText readTableText(const std::string& path, EncodingChoice encoding, std::string_view option)
{
    const files::FileRead read = files::readFileStart(path, kMaxTableBytes + 1);
    if (!read.ok)
        throw std::runtime_error(readFailure(path, read));
    TableText table = tableTextOf(read.bytes, encoding);
    if (!table.failure.empty())
        return table;
    const DecodedScript& decoded = table.decoded;
    if (const std::string note = readingNote(
            "table ", path, {decoded.encoding, decoded.alternative, decoded.otherEncodingLikely}, option);
        !note.empty())
        writeTextToStandardError(note);
    return table;
}

}  // namespace quorvane::cli
