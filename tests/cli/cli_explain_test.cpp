// --explain CODE: the names a code stands for, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.hpp"

namespace quorvane::test {
namespace {

// `out` is compared on failures too, where the rows leave it empty: a refused code must print
// nothing on standard output.
struct ExplainCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
    std::string errPart;  // empty: stderr stays empty
};

void PrintTo(const ExplainCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliExplain : public testing::TestWithParam<ExplainCase> {};

// Standard output has to match to the byte, line feed included, while the error text need only
// contain `errPart`.
TEST_P(CliExplain, PrintsEachKindTheCodeIs)
{
    const ExplainCase& c = GetParam();
    const Finished run = runCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.errPart.empty()) {
        // A code that is found must not bring even a warning, as nothing is filtered out of
        // standard error here.
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        expectOneErrorLine(run);
    }
}

// Code 10 is both a character and a weapon, so it gives two lines, the character first. A code
// that names nothing and one that is not a number share one message and exit code 1; a clash with
// another option gives 2. The clash message starts with --explain even where --list-weapons was
// typed first.
const ExplainCase kExplainCases[] = {
    {"weapon", {"--explain", "47"}, 0, "武器 47: 中庸 乾坤刀\n", ""},
    {"character_and_weapon", {"--explain", "10"}, 0, "模型 10: 无名\n武器 10: 高攻 飞镖\n", ""},
    {"character_only", {"--explain=0"}, 0, "模型 0: 孟星魂\n", ""},
    {"spaces_around", {"--explain", " 37 "}, 0, "武器 37: 圣诞武器 雪球(飞镖)\n", ""},
    {"no_code", {"--explain", "59"}, 1, "", "'59' is no character or weapon code"},
    {"not_digits", {"--explain", "1a"}, 1, "", "'1a' is no character or weapon code"},
    {"with_a_script_option", {"--explain", "47", "--hp", "3"}, 2, "", "--explain excludes --hp"},
    {"with_a_list", {"--list-weapons", "--explain", "47"}, 2, "", "--explain excludes --list-weapons"},
    {"without_a_code", {"--explain"}, 2, "", "--explain"},
};
// `name` is a const char* here, and gtest wants a std::string from the name function, hence the
// conversion.
INSTANTIATE_TEST_SUITE_P(Codes, CliExplain, testing::ValuesIn(kExplainCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane::test
