#include "cli/batch_plan.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "cli/behaviour_choice.hpp"
#include "cli/csv.hpp"
#include "cli/from_script.hpp"
#include "cli/generate_command.hpp"
#include "cli/integer_check.hpp"
#include "generator/blanks.hpp"
#include "generator/gbk.hpp"
#include "generator/integer_values.hpp"
#include "generator/join.hpp"
#include "generator/script.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script_read_error.hpp"

namespace quorvane::cli {

namespace {

// What a column of the table holds: an attribute (index into kAttributes), the behaviour, or
// the file name.
constexpr std::size_t kBehaviourColumn = kAttributeCount;
constexpr std::size_t kFileColumn = kAttributeCount + 1;
constexpr std::size_t kColumnKinds = kAttributeCount + 2;

// ASCII letters in one case: Windows folders do not tell "A.pst" from "a.pst".
std::string foldedCase(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// A label as the window spells it, or an option name in any case ("HP" for hp).
std::optional<std::size_t> kindOfHeader(std::string_view header)
{
    header = trimmed(header);
    const std::string name = foldedCase(header);
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        if (header == kAttributes[i].label || name == std::string_view(optionNameFor(kAttributes[i].variable)).substr(2))
            return i;
    if (name == "behaviour" || header == "AI 动作")
        return kBehaviourColumn;
    if (name == "file")
        return kFileColumn;
    return std::nullopt;
}

std::string headerNames()
{
    std::string names;
    for (const Attribute& attribute : kAttributes)
        names += join({names.empty() ? "" : ", ", std::string_view(optionNameFor(attribute.variable)).substr(2)});
    return join({names, ", behaviour, file (or the window's labels: AI姓名 ... 初始生命值, AI 动作)"});
}

class TablePlanner {
public:
    TablePlanner(Encoding encoding, bool strict) : encoding_(encoding), strict_(strict) {}

    BatchPlan plan(std::string_view text)
    {
        CsvReader reader(text);
        CsvRecord record;
        try {
            if (!reader.next(record)) {
                plan_.failures.push_back("row 1: the table is empty; its first row names the columns");
                return std::move(plan_);
            }
            readHeader(record);
            if (!plan_.failures.empty())
                return std::move(plan_);
            warnOfMissingIntegerColumns();
            while (reader.next(record))
                planRow(record);
        } catch (const CsvSyntaxError& error) {
            plan_.failures.push_back(error.what());
        }
        return std::move(plan_);
    }

private:
    std::string where(std::size_t row, std::size_t column) const
    {
        std::string place = join({"row ", std::to_string(row), ", column ", columnLetters(column)});
        if (column <= headers_.size() && !trimmed(headers_[column - 1]).empty())
            place += join({" (", trimmed(headers_[column - 1]), ")"});
        return place;
    }

    void fail(std::size_t row, std::size_t column, std::string_view reason)
    {
        plan_.failures.push_back(join({where(row, column), ": ", reason}));
    }

    void readHeader(const CsvRecord& header)
    {
        headers_ = header.fields;
        kinds_.assign(headers_.size(), std::nullopt);
        for (std::size_t c = 0; c < headers_.size(); ++c) {
            if (trimmed(headers_[c]).empty())
                continue;  // checked in each row: an unnamed column must stay empty
            const std::optional<std::size_t> kind = kindOfHeader(headers_[c]);
            if (!kind) {
                fail(header.row, c + 1, join({"no such column; the columns are ", headerNames()}));
                continue;
            }
            if (columnOf_[*kind] != 0) {
                fail(header.row, c + 1, join({"a second column for the same value as column ",
                                              columnLetters(columnOf_[*kind])}));
                continue;
            }
            kinds_[c] = kind;
            columnOf_[*kind] = c + 1;
        }
    }

    void warnOfMissingIntegerColumns()
    {
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            if (holdsInteger(i) && columnOf_[i] == 0) {
                const std::string message =
                    join({"no column for ", std::string_view(optionNameFor(kAttributes[i].variable)).substr(2),
                          " (", kAttributes[i].label, "), so it is empty in every script; the game may misread it"});
                (strict_ ? plan_.failures : plan_.warnings).push_back(message);
            }
    }

    void planRow(const CsvRecord& record)
    {
        bool blank = true;
        for (const std::string& field : record.fields)
            blank = blank && field.empty();
        if (blank)
            return;  // an empty row of the spreadsheet: no fighter

        const std::size_t failuresBefore = plan_.failures.size();
        std::array<std::string_view, kColumnKinds> cells{};
        std::array<bool, kColumnKinds> broken{};  // failed already: no second failure for it
        for (std::size_t c = 0; c < record.fields.size(); ++c) {
            const std::string& field = record.fields[c];
            if (c >= kinds_.size() || !kinds_[c]) {
                if (!field.empty())
                    fail(record.row, c + 1, "a value in a column that the first row does not name");
                continue;
            }
            if (holdsLineBreak(field)) {
                fail(record.row, c + 1, kLineBreakInValue);
                broken[*kinds_[c]] = true;
                continue;
            }
            cells[*kinds_[c]] = field;
        }

        std::optional<BehaviourChoice> behaviour;
        if (!cells[kBehaviourColumn].empty()) {
            try {
                behaviour = parseBehaviour(cells[kBehaviourColumn]);
            } catch (const MalformedBehaviour& error) {
                fail(record.row, columnOf_[kBehaviourColumn], error.what());
            }
        }

        std::array<std::string_view, kAttributeCount> values{};
        std::copy_n(cells.begin(), kAttributeCount, values.begin());
        for (const ValueNotInteger& found : valuesNotIntegers(values))
            if (columnOf_[found.attribute] != 0) {
                const std::string message =
                    join({where(record.row, columnOf_[found.attribute]), ": ", notIntegerReason(found)});
                (strict_ ? plan_.failures : plan_.warnings).push_back(message);
            }

        const bool nameBroken = broken[kFileColumn] || (cells[kFileColumn].empty() && broken[0]);
        const std::optional<std::string> name = nameBroken ? std::nullopt : fileNameOf(record.row, cells);
        if (plan_.failures.size() != failuresBefore)
            return;

        ScriptInput input;
        input.values = values;
        const std::string line = behaviour ? behaviourLineFor(*behaviour, input.quote) : std::string();
        input.behaviourLine = line;
        // One conversion of the whole script: the fixed text is ASCII, so this gives the bytes
        // scriptBytesForGame() would; only a row that fails is searched for the cells to name.
        std::string bytes = assembleScript(input);
        try {
            if (encoding_ == Encoding::Gbk)
                bytes = toGbk(bytes, "script");
            else
                bytes.insert(0, kUtf8ByteOrderMark);  // as every UTF-8 script the program writes
        } catch (const UnencodableCharacter&) {
            failOutsideGbk(record.row, cells);
            return;
        }
        if (name)
            plan_.files.push_back({*name, std::move(bytes)});
    }

    // The file the row writes, or nothing after a failure.
    std::optional<std::string> fileNameOf(std::size_t row, const std::array<std::string_view, kColumnKinds>& cells)
    {
        const bool named = !cells[kFileColumn].empty();
        const std::size_t column = named ? columnOf_[kFileColumn] : columnOf_[0];
        if (!named && cells[0].empty()) {
            fail(row, column != 0 ? column : 1,
                 "the fighter has no name to name its file after; give one, or a file column");
            return std::nullopt;
        }
        std::string name = named ? std::string(cells[kFileColumn]) : join({cells[0], ".pst"});
        if (const std::string why = whyNotAPlainFileName(name); !why.empty()) {
            fail(row, column, join({"'", name, "' cannot be the file's name: ", why}));
            return std::nullopt;
        }
        const auto [earlier, isNew] = rowOfFile_.emplace(foldedCase(name), row);
        if (!isNew) {
            fail(row, column, join({"writes the same file as row ", std::to_string(earlier->second), ": ", name}));
            return std::nullopt;
        }
        return name;
    }

    // Each cell that holds a character GBK lacks, the first such character named.
    void failOutsideGbk(std::size_t row, const std::array<std::string_view, kColumnKinds>& cells)
    {
        for (std::size_t kind = 0; kind <= kBehaviourColumn; ++kind) {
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
    BatchPlan plan_;
    std::vector<std::string> headers_;
    std::vector<std::optional<std::size_t>> kinds_;  // of each column of the table
    std::array<std::size_t, kColumnKinds> columnOf_{};  // 1-based; 0: the table has none
    std::map<std::string, std::size_t> rowOfFile_;
};

// Reserved device names on Windows, with or without an extension.
bool isDeviceName(std::string_view name)
{
    const std::string stem = foldedCase(name.substr(0, name.find('.')));
    for (const char* device : {"con", "prn", "aux", "nul"})
        if (stem == device)
            return true;
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' && stem[3] <= '9';
}

// The characters Windows refuses in a file name, beside the separators and control characters.
bool isReservedOnWindows(char c)
{
    return c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*';
}

}  // namespace

std::string whyNotAPlainFileName(std::string_view name)
{
    if (name.empty())
        return "it is empty";
    if (name == "." || name == "..")
        return "it names a folder";
    for (const char c : name) {
        if (c == '/' || c == '\\')
            return "it holds a folder separator; give a name alone";
        if (static_cast<unsigned char>(c) < 0x20)
            return "it holds a control character";
        if (isReservedOnWindows(c))
            return join({"Windows does not allow ", std::string(1, c), " in a file name"});
    }
    if (name.back() == '.' || name.back() == ' ')
        return "Windows drops a dot or a space at the end of a file name";
    if (isDeviceName(name))
        return "Windows keeps that name for a device";
    return "";
}

BatchPlan planBatch(std::string_view tableBytes, Encoding encoding, bool strict)
{
    DecodedScript decoded;
    try {
        decoded = decodeScriptBytes(tableBytes);
    } catch (const ScriptReadError& error) {
        BatchPlan unread;
        unread.failures.push_back(join({"the table cannot be read as text: ", describeReadFailure(error.details())}));
        return unread;
    }
    return planBatchText(decoded.text, encoding, strict);
}

BatchPlan planBatchText(std::string_view tableText, Encoding encoding, bool strict)
{
    return TablePlanner(encoding, strict).plan(tableText);
}

}  // namespace quorvane::cli
