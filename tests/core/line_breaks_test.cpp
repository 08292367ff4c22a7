/*
 * Checks three functions that must agree on what ends a line: one rewrites breaks as CRLF, one
 * keeps the text before the first break, one gives the position of that break. The set is CR, LF,
 * CRLF as one break, vertical tab, form feed, U+0085, U+2028 and U+2029.
 */
#include <gtest/gtest.h>

#include "generator/line_breaks.hpp"
#include "shell/single_line.hpp"

namespace quorvane {
namespace {

TEST(WithCrLf, EveryLineBreakBecomesCrLf)
{
    // CR followed by LF counts once, so "\r\r\n\n" holds three breaks: CR, CRLF and LF.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a", "a"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb"},
        {"\n\n", "\r\n\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
        {"x\r", "x\r\n"},
        {"a\u2028b", "a\r\nb"},          // Shift+Enter in a Qt text box
        {"a\u2029b\u0085c", "a\r\nb\r\nc"},
        {"a\vb\fc", "a\r\nb\r\nc"},
        {"\u00A0\u2027\u202F", "\u00A0\u2027\u202F"},  // neighbours of the breaks are text
    };
    // PrintToString escapes control characters, so a failing input can be read in the report.
    for (const auto& c : cases)
        EXPECT_EQ(withCrLf(c.in), c.out) << testing::PrintToString(std::string(c.in));
}

TEST(SingleLineOf, KeepsWhatComesBeforeTheFirstLineBreak)
{
    // Text that opens with a break keeps nothing, even if more follows it.
    const struct {
        const char* in;
        const char* kept;
    } cases[] = {
        {"", ""},
        {"2500", "2500"},
        {"2500\r\n", "2500"},
        {"12\r\n34", "12"},
        {"12\n34\n", "12"},
        {"12\r34", "12"},
        {"\r\n34", ""},
        {"孟星魂\u2028x", "孟星魂"},
        {"a\u2029", "a"},
        {"a\u0085b", "a"},
        {"7\v8", "7"},
        {"7\f", "7"},
        {"a\tb c", "a\tb c"},  // tabs and spaces are values, not line breaks
        {"\x1C\x1D\x1E\u0084\u0086", "\x1C\x1D\x1E\u0084\u0086"},
        {"\u00A0\u202F", "\u00A0\u202F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(singleLineOf(c.in), c.kept) << testing::PrintToString(std::string(c.in));
}

TEST(FirstLineBreak, FindsEachBreakOfTheSetAndNothingElse)
{
    // Positions are byte offsets into UTF-8, hence 3 for the break after 孟. The last row holds
    // characters that resemble the breaks in code point or in leading bytes; U+2027, for instance,
    // shares its first two bytes with U+2028.
    const struct {
        const char* text;
        std::size_t at;
    } cases[] = {
        {"", std::string::npos},         {"abc", std::string::npos},     {"ab\r\nc", 2},
        {"\n", 0},                       {"a\rb", 1},                     {"a\vb", 1},
        {"ab\f", 2},                     {"\u00C2\u0085", 2},             {"孟\u2028", 3},
        {"x\u2029", 1},                  {"\u00C2\u00E2\u2027\u202A", std::string::npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstLineBreak(c.text), c.at) << testing::PrintToString(std::string(c.text));
}

}  // namespace
}  // namespace quorvane
