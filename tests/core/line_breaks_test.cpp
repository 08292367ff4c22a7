#include <gtest/gtest.h>

#include "generator/line_breaks.hpp"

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
    };
    for (const auto& c : cases)
        EXPECT_EQ(withCrLf(c.in), c.out) << testing::PrintToString(std::string(c.in));
}

}  // namespace
}  // namespace quorvane
