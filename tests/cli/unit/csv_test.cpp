// The table reader and writer on their own: rows, separators, syntax errors, column letters,
// and the guard against formulas, which the export puts and the batch takes off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/csv.hpp"

namespace quorvane::cli {
namespace {

// Letters count in base 26 with digits from 1 to 26 and no zero, so the edges are where a letter
// is added: 26 is Z and 27 is AA, 702 = 26*26 + 26 is ZZ and 703 is AAA. 16384 = 24*676 + 6*26 + 4
// gives XFD.
TEST(ColumnLetters, CountAsASpreadsheetNamesItsColumns)
{
    const std::pair<std::size_t, const char*> cases[] = {
        {1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
    };
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(columnLetters(column), letters) << column;
}

// One text and the records it must give; each record has its row number and its fields.
struct ReadCase {
    // Also the test's suffix, so it may hold only letters, digits and underscores, and must be
    // unique in the table.
    const char* name;
    std::string text;
    char separator;
    std::vector<CsvRecord> records;
};

// GoogleTest finds this by argument type and prints the case's name in place of the object's raw
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, GivesEachRecordWithItsRow)
{
    const ReadCase& c = GetParam();
    CsvReader reader(c.text, c.separator);
    std::vector<CsvRecord> records;
    for (CsvRecord record; reader.next(record);)
        records.push_back(record);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].row, c.records[i].row) << i;
        EXPECT_EQ(records[i].fields, c.records[i].fields) << i;
    }
}

// A blank line is a record with one empty field, not nothing, so the rows after it keep their
// numbers. A separator at the end of a line adds an empty last field, and a line break inside
// quotes does not start a new row: e is in row 2.
const ReadCase kReads[] = {
    {"crlf", "a,b\r\nc,d\r\n", ',', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"lf_cr_and_no_last_break", "a\nb\rc", ',', {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}}},
    {"blank_line_keeps_its_row", "a\r\n\r\nb\r\n", ',', {{1, {"a"}}, {2, {""}}, {3, {"b"}}}},
    {"empty_fields", ",,\r\n", ',', {{1, {"", "", ""}}}},
    {"quoted_separator_quote_and_break", "\"a,\"\"b\"\"\r\nc\",d\r\ne\r\n", ',',
     {{1, {"a,\"b\"\r\nc", "d"}}, {2, {"e"}}}},
    {"semicolons_keep_commas_in_values", "a;b,c;\"d;e\"\r\n", ';', {{1, {"a", "b,c", "d;e"}}}},
    {"tabs", "a\tb c\t\r\n", '\t', {{1, {"a", "b c", ""}}}},
};
INSTANTIATE_TEST_SUITE_P(Texts, CsvRead, testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

// A second reader can start in the middle of the text, given the offset and row number that go
// with a record's start.
TEST(CsvRead, ResumesAtARecordsStart)
{
    const std::string text = "h\r\n\"x\r\ny\"\r\nz\r\n";
    CsvReader reader(text, ',');
    CsvRecord record;
    ASSERT_TRUE(reader.next(record));
    // Taken after the header is read, so it is the offset just past "h" and its line break, where
    // the quoted record begins.
    const std::size_t second = reader.offset();
    ASSERT_TRUE(reader.next(record));
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record.row, 3u) << "a quoted line break stays in its row";

    // The reader cannot tell from an offset how many rows came before, so the caller passes the
    // row too, here 2.
    CsvReader again(text, ',', second, 2);
    ASSERT_TRUE(again.next(record));
    EXPECT_EQ(record.row, 2u);
    EXPECT_EQ(record.fields, std::vector<std::string>{"x\r\ny"});
}

// The error is thrown by next() when it reaches the bad record, so in the first and last cases row
// 1 is read without complaint first. Getting to the end of the loop means nothing was thrown.
TEST(CsvRead, NamesTheRowAndColumnOfTextThatIsNoTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a,b\r\nc,d\"e\r\n", "row 2, column B: a quote inside a value that does not start with one; put the value "
                              "in quotes and write the quote twice"},
        {"\"a\"b\r\n", "row 1, column A: text after the closing quote; a quote inside a value is written twice"},
        {"a\r\nb,\"c\r\n", "row 2, column B: the quoted value is not closed"},
    };
    for (const auto& [text, message] : cases) {
        CsvReader reader(text);
        CsvRecord record;
        try {
            while (reader.next(record)) {
            }
            ADD_FAILURE() << "no error for " << text;
        } catch (const CsvSyntaxError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

// Looks at the first row alone, falls back to a comma when it has no separator, and throws when it
// holds two kinds.
TEST(CsvSeparator, IsWhatTheFirstRowHoldsOutsideQuotes)
{
    const std::pair<const char*, char> cases[] = {
        {"name,hp\r\n", ','},
        {"name;hp\r\nA;1,5\r\n", ';'},
        {"name\thp\r\n", '\t'},
        {"name\r\nA;B,C\r\n", ','},   // one column: later rows do not count
        {"\"a;b\",c\r\n", ','},       // quoted: a value's own
        {"\"a,\"\"b\";c\r\n", ';'},  // a doubled quote inside quotes
        {"", ','},
    };
    for (const auto& [text, separator] : cases)
        EXPECT_EQ(separatorOf(text), separator) << text;

    try {
        (void)separatorOf("name;hp,model\r\n");
        ADD_FAILURE() << "two separators taken";
    } catch (const CsvSyntaxError& error) {
        EXPECT_EQ(error.row(), 1u);
        EXPECT_STREQ(error.what(), "row 1, column A: the first row holds commas and semicolons outside quotes, so "
                                   "which one separates the columns is unclear; save the table with one of them");
    }
}

// Commas, quotes and blanks at either end make a field quoted, with inner quotes doubled. A
// semicolon alone does not, as it separates nothing in a comma table.
TEST(CsvField, QuotesWhatASpreadsheetWouldReadOtherwise)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},       {"", ""},
        {"a,b", "\"a,b\""},       {"say \"x\"", "\"say \"\"x\"\"\""},
        {" lead", "\" lead\""},   {"trail\t", "\"trail\t\""},
        {"a;b", "a;b"},
    };
    for (const auto& [value, field] : cases)
        EXPECT_EQ(csvField(value), field) << value;
}

// Checks the guard and that taking it off gives back the exact value, also for values that already
// begin with quotes.
TEST(FormulaGuard, PrefixesWhatASpreadsheetWouldRunAndComesOffAgain)
{
    // A sign followed only by digits stays bare, but "-5 " with its space gets the guard. '=x must
    // get a second quote, or removal would take the user's own; '5 needs none, because 5 does not
    // start a formula.
    const std::pair<const char*, const char*> cases[] = {
        {"=1+1", "'=1+1"},
        {"=HYPERLINK(\"http://x\",\"点我\")", "'=HYPERLINK(\"http://x\",\"点我\")"},
        {"+x", "'+x"},
        {"-x", "'-x"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"-5", "-5"},  // a plain integer, kept as a spreadsheet keeps it
        {"+12", "+12"},
        {"-", "'-"},
        {"-5 ", "'-5 "},
        {"1-2", "1-2"},
        {"'=x", "''=x"},  // a quote the user typed before a formula's start stays
        {"''-5", "'''-5"},
        {"'5", "'5"},
        {"'", "'"},
        {"孟星魂", "孟星魂"},
        {"", ""},
    };
    for (const auto& [value, guarded] : cases) {
        EXPECT_EQ(guardedAgainstFormulas(value), guarded) << value;
        EXPECT_EQ(withoutFormulaGuard(guardedAgainstFormulas(value)), value) << value;
    }
    // As a spreadsheet's user types it: the one quote before a formula's start comes off.
    EXPECT_EQ(withoutFormulaGuard("'-5"), "-5");
    // A quote before ordinary text belongs to the value and stays.
    EXPECT_EQ(withoutFormulaGuard("'abc"), "'abc");
}

}  // namespace
}  // namespace quorvane::cli
