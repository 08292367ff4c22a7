/*
 * Turns a table into a plan of files and, later, each planned row into the bytes of its script.
 * The header row is read first and settles what each column holds; the rows after it are checked
 * against that, and a row that passes is noted by file name, row number, offset and encoding, not
 * by its script. The plan keeps the table's text, so a script is made by reading its row again
 * from that offset, one at a time. A single failure leaves the plan without files, while checking
 * goes on to gather the others.
 */
#include "cli/batch_plan.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "cli/behaviour_choice.hpp"
#include "cli/csv.hpp"
#include "cli/from_script.hpp"
#include "cli/generate_command.hpp"
#include "cli/integer_check.hpp"
#include "generator/blanks.hpp"
#include "generator/file_names.hpp"
#include "generator/gbk.hpp"
#include "generator/integer_values.hpp"
#include "generator/join.hpp"
#include "generator/script.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script_read_error.hpp"
#include "generator/utf8.hpp"

namespace quorvane::cli {

namespace {

// What a column of the table holds: an attribute (index into kAttributes), the behaviour, the
// file name or the file's encoding.
constexpr std::size_t kBehaviourColumn = kAttributeCount;
// The kinds that are no part of the script's text come after the behaviour: failOutsideGbk stops
// at kBehaviourColumn and so passes over them.
constexpr std::size_t kFileColumn = kAttributeCount + 1;
constexpr std::size_t kEncodingColumn = kAttributeCount + 2;
// One past the last kind, the size of the arrays indexed by kind; a new kind goes before it.
constexpr std::size_t kColumnKinds = kAttributeCount + 3;

using Cells = std::array<std::string_view, kColumnKinds>;

// ASCII letters in one case: Windows folders do not tell "A.pst" from "a.pst".
std::string foldedCase(std::string_view name)
{
    // Bytes outside A-Z stay as they are, so UTF-8 text comes through whole: "夜A.PST" gives
    // "夜a.pst".
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// A label as the window spells it, or an option name in any case ("HP" for hp).
std::optional<std::size_t> kindOfHeader(std::string_view header)
{
    // Labels must match exactly once trimmed, names in any case. substr(2) takes the dashes off
    // the option, so "--hp" is compared as "hp".
    header = trimmed(header);
    const std::string name = foldedCase(header);
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        if (header == kAttributes[i].label || name == std::string_view(optionNameFor(kAttributes[i].variable)).substr(2))
            return i;
    if (name == "behaviour" || header == "AI 动作")
        return kBehaviourColumn;
    if (name == "file")
        return kFileColumn;
    if (name == "encoding")
        return kEncodingColumn;
    // The caller tells an unknown header as a failure; nothing is guessed from a near match.
    return std::nullopt;
}

// Built from kAttributes, so the list in the failure message keeps up with the attributes the
// program knows.
std::string headerNames()
{
    std::string names;
    for (const Attribute& attribute : kAttributes)
        names += join({names.empty() ? "" : ", ", std::string_view(optionNameFor(attribute.variable)).substr(2)});
    return join({names, ", behaviour, file, encoding (or the window's labels: AI姓名 ... 初始生命值, AI 动作)"});
}

// The cells of a record by what they hold, each without the ' a spreadsheet's formula guard
// put before it. Cells of unnamed columns are left out.
Cells cellsOf(const CsvRecord& record, const std::vector<std::optional<std::size_t>>& kinds)
{
    // The cells are views of the record's fields: they hold only until the record is read into
    // again or destroyed. A kind without a column, or past the end of a short row, stays empty, so
    // the two look alike from here on.
    Cells cells{};
    for (std::size_t c = 0; c < record.fields.size() && c < kinds.size(); ++c)
        if (kinds[c])
            cells[*kinds[c]] = withoutFormulaGuard(record.fields[c]);
    return cells;
}

ScriptInput scriptInputOf(const Cells& cells)
{
    // Works because the kinds below kAttributeCount are the attributes, in the order of
    // kAttributes.
    ScriptInput input;
    std::copy_n(cells.begin(), kAttributeCount, input.values.begin());
    return input;
}

std::optional<Encoding> encodingNamed(std::string_view name)
{
    // " GBK " is taken as gbk, but "utf8" without its hyphen is not known.
    const std::string folded = foldedCase(trimmed(name));
    if (folded == "gbk")
        return Encoding::Gbk;
    if (folded == "utf-8")
        return Encoding::Utf8;
    return std::nullopt;
}

// Good for one table: plan() moves the result out, and the columns and file names it has noted are
// not reset. readHeader must run before any row, since the row checks look up plan_.kinds and
// columnOf_.
class TablePlanner {
public:
    TablePlanner(Encoding encoding, bool strict, const std::function<bool(const std::string&)>& isTheTable)
        : encoding_(encoding), strict_(strict), isTheTable_(isTheTable)
    {
    }

    BatchPlan plan(std::string text)
    {
        // Moved in before the view is taken, so that the reader looks at the text where it will
        // stay while the rows are checked.
        plan_.text = std::move(text);
        const std::string_view table = plan_.text;
        CsvRecord record;
        try {
            plan_.separator = separatorOf(table);
            CsvReader reader(table, plan_.separator);
            if (!reader.next(record)) {
                plan_.failures.push_back("row 1: the table is empty; its first row names the columns");
                return std::move(plan_);
            }
            readHeader(record);
            // With a header unsettled the rows are not looked at: an unknown column would fail
            // again in each row with a value in it.
            if (!plan_.failures.empty())
                return std::move(plan_);
            // When strict this may add a failure, yet the rows are still checked, so one run tells
            // of their failures too.
            warnOfMissingIntegerColumns();
            // The offset is taken before each next(), so it is where that row begins; batchScript
            // starts its reader there.
            for (std::size_t start = reader.offset(); reader.next(record); start = reader.offset())
                planRow(record, start);
        } catch (const CsvSyntaxError& error) {
            // The reader cannot go on after a syntax error. Failures of the rows before it are
            // kept, and this one comes last.
            plan_.failures.push_back(error.what());
        }
        if (!plan_.failures.empty())
            plan_.files.clear();  // nothing is written unless every row is right
        return std::move(plan_);
    }

private:
    // "column S (hp)"
    std::string columnNamed(std::size_t column) const
    {
        // Columns count from 1, so callers must sort out columnOf_'s 0 first. A column beyond the
        // header is named by its letters alone.
        std::string name = join({"column ", columnLetters(column)});
        if (column <= headers_.size() && !trimmed(headers_[column - 1]).empty())
            name += join({" (", trimmed(headers_[column - 1]), ")"});
        return name;
    }

    std::string where(std::size_t row, std::size_t column) const
    {
        return join({"row ", std::to_string(row), ", ", columnNamed(column)});
    }

    // Only records the failure; the caller decides whether to go on.
    void fail(std::size_t row, std::size_t column, std::string_view reason)
    {
        plan_.failures.push_back(join({where(row, column), ": ", reason}));
    }

    void readHeader(const CsvRecord& header)
    {
        // Copied, because the same record is then filled with the rows, and messages still need
        // the headers.
        headers_ = header.fields;
        plan_.kinds.assign(headers_.size(), std::nullopt);
        for (std::size_t c = 0; c < headers_.size(); ++c) {
            if (trimmed(headers_[c]).empty())
                continue;  // checked in each row: an unnamed column must stay empty
            const std::optional<std::size_t> kind = kindOfHeader(headers_[c]);
            if (!kind) {
                fail(header.row, c + 1, join({"no such column; the columns are ", headerNames()}));
                continue;
            }
            // Two spellings of one kind clash as well: "behaviour" in column A and "AI 动作" in
            // column D fail at D, naming A.
            if (columnOf_[*kind] != 0) {
                fail(header.row, c + 1, join({"a second column for the same value as column ",
                                              columnLetters(columnOf_[*kind])}));
                continue;
            }
            plan_.kinds[c] = kind;
            columnOf_[*kind] = c + 1;
        }
        // A single unknown header under a comma separator suggests that the whole first line was
        // taken as one name, so the separators are named too.
        if (!plan_.failures.empty() && headers_.size() == 1 && plan_.separator == ',')
            plan_.failures.back() += "; the columns are separated by commas, semicolons or tabs";
    }

    // One line for all the columns missing: a table of a few columns lacks many.
    void warnOfMissingIntegerColumns()
    {
        std::string missing;
        std::size_t count = 0;
        // Only integer attributes are told of; a table may leave out the others without a word.
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            if (holdsInteger(i) && columnOf_[i] == 0) {
                missing += join({count == 0 ? "" : ", ", std::string_view(optionNameFor(kAttributes[i].variable)).substr(2),
                                 " (", kAttributes[i].label, ")"});
                ++count;
            }
        if (count == 0)
            return;
        // When strict, this message is a failure, so a table without one of these columns writes
        // nothing.
        const std::string message =
            count == 1 ? join({"no column for ", missing, ", so it is empty in every script; the game may misread it"})
                       : join({"no columns for ", std::to_string(count), " values, so they are empty in every script: ",
                               missing, "; the game may misread them"});
        (strict_ ? plan_.failures : plan_.warnings).push_back(message);
    }

    void planRow(const CsvRecord& record, std::size_t start)
    {
        // Blank means no characters at all: ",,," is skipped, but a row holding a single space is
        // checked as a fighter.
        bool blank = true;
        for (const std::string& field : record.fields)
            blank = blank && field.empty();
        if (blank)
            return;  // an empty row of the spreadsheet: no fighter

        // The row earns its file only if this count has not grown by the end, whichever check
        // added to it.
        const std::size_t failuresBefore = plan_.failures.size();
        std::array<bool, kColumnKinds> broken{};  // failed already: no second failure for it
        for (std::size_t c = 0; c < record.fields.size(); ++c) {
            const std::string& field = record.fields[c];
            if (c >= plan_.kinds.size() || !plan_.kinds[c]) {
                if (!field.empty())
                    fail(record.row, c + 1, "a value in a column that the first row does not name");
                continue;
            }
            if (holdsLineBreak(field)) {
                fail(record.row, c + 1, kLineBreakInValue);
                broken[*plan_.kinds[c]] = true;
            }
        }
        Cells cells = cellsOf(record, plan_.kinds);
        for (std::size_t kind = 0; kind < kColumnKinds; ++kind)
            if (broken[kind])
                cells[kind] = {};

        // Parsed only to find errors now, before any file is planned; batchScript parses it again
        // for the script.
        if (!cells[kBehaviourColumn].empty()) {
            try {
                (void)parseBehaviour(cells[kBehaviourColumn]);
            } catch (const MalformedBehaviour& error) {
                fail(record.row, columnOf_[kBehaviourColumn], error.what());
            }
        }

        // The row's own encoding goes before the batch's. After an unknown one the batch's stands
        // in, so that the remaining checks can still run.
        Encoding encoding = encoding_;
        if (!cells[kEncodingColumn].empty()) {
            if (const std::optional<Encoding> named = encodingNamed(cells[kEncodingColumn]))
                encoding = *named;
            else
                fail(record.row, columnOf_[kEncodingColumn],
                     join({"'", utf8::shortened(cells[kEncodingColumn], 40), "' is not one of gbk, utf-8"}));
        }

        std::array<std::string_view, kAttributeCount> values{};
        std::copy_n(cells.begin(), kAttributeCount, values.begin());
        warnOfValuesNotIntegers(record.row, values);

        // Must follow the encoding cell: a utf-8 row in a gbk batch may hold characters that GBK
        // lacks.
        if (encoding == Encoding::Gbk)
            failOutsideGbk(record.row, cells);

        // A broken file cell has been emptied above and would otherwise fall back to the fighter's
        // name. A broken fighter's name matters here only when no file is named.
        const bool nameBroken = broken[kFileColumn] || (cells[kFileColumn].empty() && broken[0]);
        const std::optional<std::string> name = nameBroken ? std::nullopt : fileNameOf(record.row, cells);
        if (plan_.failures.size() == failuresBefore && name)
            plan_.files.push_back({*name, record.row, start, encoding});
    }

    // As the command line does: the row's empty cells in one line, then a line for each other
    // value that is no integer.
    void warnOfValuesNotIntegers(std::size_t row, const std::array<std::string_view, kAttributeCount>& values)
    {
        std::vector<std::string>& lines = strict_ ? plan_.failures : plan_.warnings;
        std::string empty;
        std::size_t emptyCount = 0;
        // An index, not an iterator, since the push_back calls below may move the lines. It marks
        // where this row's lines begin, so the one about empty cells goes ahead of them.
        const std::size_t before = lines.size();
        for (const ValueNotInteger& found : valuesNotIntegers(values)) {
            const std::size_t column = columnOf_[found.attribute];
            if (column == 0)
                continue;  // the missing column is told of once for the table
            if (found.value.empty()) {
                empty += join({emptyCount == 0 ? "" : ", ", columnNamed(column)});
                ++emptyCount;
            } else {
                lines.push_back(join({where(row, column), ": ", notIntegerReason(found)}));
            }
        }
        // One empty cell is told of by its place, as "row 4, column S (hp): the cell is empty";
        // two or more share a line, as "row 4: 2 cells are empty: ...".
        if (emptyCount == 1)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before),
                         join({"row ", std::to_string(row), ", ", empty, ": the cell is empty; the game may misread it"}));
        else if (emptyCount > 1)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before),
                         join({"row ", std::to_string(row), ": ", std::to_string(emptyCount), " cells are empty: ", empty,
                               "; the game may misread them"}));
    }

    // The file the row writes, or nothing after a failure.
    std::optional<std::string> fileNameOf(std::size_t row, const Cells& cells)
    {
        const bool named = !cells[kFileColumn].empty();
        const std::size_t column = named ? columnOf_[kFileColumn] : columnOf_[0];
        if (!named && cells[0].empty()) {
            // Without a name column there is no place to point at, so column 1 stands in;
            // columnNamed cannot take 0.
            fail(row, column != 0 ? column : 1,
                 "the fighter has no name to name its file after; give one, or a file column");
            return std::nullopt;
        }
        // A name from the file column is used as written; ".pst" is added only to the fighter's
        // name.
        std::string name = named ? std::string(cells[kFileColumn]) : join({cells[0], ".pst"});
        if (const std::string why = whyNotAScriptFileName(name); !why.empty()) {
            fail(row, column, join({"'", name, "' cannot be the file's name: ", why}));
            return std::nullopt;
        }
        // The check may be left out: an empty function skips it.
        if (isTheTable_ && isTheTable_(name)) {
            fail(row, column, join({"'", name, "' is the table itself, which the batch would replace"}));
            return std::nullopt;
        }
        // emplace keeps the first row for a name, so if rows 2, 5 and 9 share one, both 5 and 9
        // are told of row 2. Rows that failed another check hold their names too.
        const auto [earlier, isNew] = rowOfFile_.emplace(foldedCase(name), row);
        if (!isNew) {
            fail(row, column, join({"writes the same file as row ", std::to_string(earlier->second), ": ", name}));
            return std::nullopt;
        }
        return name;
    }

    // Each cell that holds a character GBK lacks, the first such character named. ASCII, as
    // most cells are, needs no look.
    void failOutsideGbk(std::size_t row, const Cells& cells)
    {
        for (std::size_t kind = 0; kind <= kBehaviourColumn; ++kind) {
            if (utf8::isAscii(cells[kind]))
                continue;
            // The converted bytes are dropped; only the exception matters, which carries the
            // character to name.
            try {
                (void)toGbk(cells[kind], "");
            } catch (const UnencodableCharacter& error) {
                fail(row, columnOf_[kind],
                     join({codePointName(error.codePoint()), " (", error.character(),
                           ") has no GBK encoding, which the game reads"}));
            }
        }
    }

    Encoding encoding_;
    bool strict_;
    // A reference to the caller's function, which must outlive the planner.
    const std::function<bool(const std::string&)>& isTheTable_;
    BatchPlan plan_;
    std::vector<std::string> headers_;
    std::array<std::size_t, kColumnKinds> columnOf_{};  // 1-based; 0: the table has none
    // File names in folded case, each with the first row that took it.
    std::map<std::string, std::size_t> rowOfFile_;
};

}  // namespace

BatchPlan planBatch(std::string tableText, Encoding encoding, bool strict,
                    const std::function<bool(const std::string&)>& isTheTable)
{
    // The planner lives only for this expression, so the reference it keeps to isTheTable stays
    // good throughout.
    return TablePlanner(encoding, strict, isTheTable).plan(std::move(tableText));
}

// Needs the plan that the file came from: the offset, separator and column kinds only fit that
// plan's text.
std::string batchScript(const BatchPlan& plan, const BatchFile& file)
{
    // Starts at the row itself, with its number, so neither the header nor the earlier rows are
    // read again.
    CsvReader reader(plan.text, plan.separator, file.start, file.row);
    CsvRecord record;
    // Reached only when the file's offset has no record after it, as with a file from another
    // plan; planBatch noted offsets where a record was read.
    if (!reader.next(record))
        throw std::logic_error("a planned row is no longer in the table");
    const Cells cells = cellsOf(record, plan.kinds);
    ScriptInput input = scriptInputOf(cells);
    // An empty behaviour cell gives an empty line and is never parsed.
    const std::string line = cells[kBehaviourColumn].empty()
                                 ? std::string()
                                 : behaviourLineFor(parseBehaviour(cells[kBehaviourColumn]), input.quote);
    input.behaviourLine = line;
    return scriptBytes(input, file.encoding);
}

}  // namespace quorvane::cli
