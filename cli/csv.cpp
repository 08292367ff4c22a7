/*
 * Splits a table's text into records of fields, and turns values into cells for an exported one. A
 * reader walks the text forward, keeping its place and row number between calls; separatorOf()
 * looks at the first row to find the separator to give it. On the way out a value first gets its '
 * against formulas and is then put in quotes where its characters need them. Reading undoes these
 * in the opposite order: next() takes off the quotes, and its caller applies
 * withoutFormulaGuard().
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

// Works on a local copy of the position and stores it after the whole record is read. When it
// throws, at_ and row_ still point at the broken record, though `record` may be partly
// overwritten.
bool CsvReader::next(CsvRecord& record)
{
    const std::string_view text = text_;
    std::size_t at = at_;
    // A line break at the end of the text starts no further record: "a\n" gives one record, while
    // "a\n\n" gives a second with one empty field.
    if (at >= text.size())
        return false;
    record.row = row_;
    std::size_t count = 0;
    for (bool recordEnds = false; !recordEnds;) {
        const std::size_t column = count + 1;
        if (record.fields.size() < column)
            record.fields.emplace_back();
        std::string& field = record.fields[count];
        field.clear();
        // The bound matters after a final separator: "a," comes here with `at` at the end of the
        // text, and the other branch then gives an empty second field.
        if (at < text.size() && text[at] == '"') {
            ++at;
            for (;;) {
                const std::size_t quote = text.find('"', at);
                if (quote == std::string_view::npos)
                    throw CsvSyntaxError(row_, column, "the quoted value is not closed");
                field.append(text.substr(at, quote - at));
                at = quote + 1;
                // Two quotes in a row stand for one and the value goes on; a single one closes it.
                // So "a""b" in the text gives a"b.
                if (at < text.size() && text[at] == '"') {
                    field += '"';
                    ++at;
                    continue;
                }
                break;
            }
            if (at < text.size() && text[at] != separator_ && text[at] != '\r' && text[at] != '\n')
                throw CsvSyntaxError(row_, column, "text after the closing quote; a quote inside a value is written twice");
        } else {
            std::size_t stop = at;
            while (stop < text.size() && text[stop] != separator_ && text[stop] != '\r' && text[stop] != '\n' &&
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
        if (at < text.size() && text[at] == separator_) {
            ++at;
            continue;
        }
        recordEnds = true;
        // With a lone CR as the last character, compare() sees just one character, finds it
        // unequal and steps by 1, so `at` never passes the end.
        if (at < text.size())  // a line break: CR LF, LF or CR
            at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    }
    // Drops fields left over from a longer record read into the same object before.
    record.fields.resize(count);
    at_ = at;
    ++row_;
    return true;
}

char separatorOf(std::string_view text)
{
    constexpr std::string_view kSeparators = ",;\t";
    bool seen[3] = {};
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"')
            quoted = !quoted;  // a doubled quote turns it off and on again
        else if (!quoted && (c == '\r' || c == '\n'))
            break;
        else if (const std::size_t which = kSeparators.find(c); !quoted && which != std::string_view::npos)
            seen[which] = true;
    }
    std::string names;
    char separator = ',';
    std::size_t count = 0;
    for (std::size_t i = 0; i < kSeparators.size(); ++i)
        if (seen[i]) {
            separator = kSeparators[i];
            names += join({count == 0 ? "" : " and ", separatorName(separator), "s"});
            ++count;
        }
    // A first row such as a;b,c has two candidates and is refused, while "a,b";c has one, as its
    // comma is inside quotes.
    if (count > 1)
        throw CsvSyntaxError(1, 1, join({"the first row holds ", names,
                                         " outside quotes, so which one separates the columns is unclear; save the "
                                         "table with one of them"}));
    return separator;
}

std::string_view separatorName(char separator)
{
    return separator == ';' ? "semicolon" : separator == '\t' ? "tab" : "comma";
}

std::string columnLetters(std::size_t column)
{
    // Base 26 without a zero digit, hence the column - 1 in both places: 28 gives 27 % 26 = 1, B,
    // then 27 / 26 = 1, A, so "AB". Column 0 gives an empty string.
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

namespace {

void appendField(std::string& out, std::string_view value)
{
    // Semicolons do not call for quotes here, since the cells are written for a table split by
    // commas.
    bool quoted = !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '\t' ||
                                     value.back() == '\t');
    for (std::size_t i = 0; i < value.size() && !quoted; ++i)
        quoted = value[i] == ',' || value[i] == '"' || value[i] == '\r' || value[i] == '\n';
    if (!quoted) {
        out.append(value);
        return;
    }
    out += '"';
    for (const char c : value) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}

}  // namespace

std::string csvField(std::string_view value)
{
    std::string field;
    appendField(field, value);
    return field;
}

namespace {

bool startsFormula(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// A sign, then digits alone.
bool isPlainInteger(std::string_view value)
{
    if (!value.empty() && (value.front() == '-' || value.front() == '+'))
        value.remove_prefix(1);
    return !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
}

// Quotes, if any, then one of the formula's first characters.
bool startsLikeAFormula(std::string_view value)
{
    const std::size_t first = value.find_first_not_of('\'');
    return first != std::string_view::npos && startsFormula(value[first]);
}

bool needsFormulaGuard(std::string_view value)
{
    // "-5" passes as it is, but "-5+2" and "'-5" get the guard.
    return startsLikeAFormula(value) && !isPlainInteger(value);
}

}  // namespace

std::string guardedAgainstFormulas(std::string_view value)
{
    return needsFormulaGuard(value) ? join({"'", value}) : std::string(value);
}

void appendTableCell(std::string& out, std::string_view value)
{
    // Most cells need no guard, and go in without a copy.
    if (needsFormulaGuard(value))
        appendField(out, join({"'", value}));
    else
        appendField(out, value);
}

std::string_view withoutFormulaGuard(std::string_view cell)
{
    // The test behind the ' is the same one the guard uses, so "''=x" becomes "'=x" and "'abc"
    // keeps its quote.
    if (cell.starts_with('\'') && startsLikeAFormula(cell.substr(1)))
        cell.remove_prefix(1);
    return cell;
}

}  // namespace quorvane::cli
