#include <gtest/gtest.h>

#include "generator/line_breaks.hpp"
#include "shell/single_line.hpp"

namespace quorvane {
namespace {

TEST(WithCrLf, EveryLineBreakBecomesCrLf)
{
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
    for (const auto& c : cases)
        EXPECT_EQ(withCrLf(c.in), c.out) << testing::PrintToString(std::string(c.in));
}

TEST(SingleLineOf, KeepsWhatComesBeforeTheFirstLineBreak)
{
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
        {"a\tb c", "a\tb c"},  // tabs and spaces are values, not line breaks
        {"\u00A0\u202F", "\u00A0\u202F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(singleLineOf(c.in), c.kept) << testing::PrintToString(std::string(c.in));
}

}  // namespace
}  // namespace quorvane
