// Values of whole-number fields that the game misreads: warned of, written anyway; --strict
// refuses them and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "scratch_folder.hpp"

namespace quorvane::test {
namespace {

// Every field a whole number, so that only what a case changes is warned of.
const std::vector<std::string> kWholeFighter{
    "--name", "孟星魂", "--model", "0", "--weapon", "6", "--weapon2", "15", "--team", "1", "--view", "500",
    "--think", "50", "--attack1", "30", "--attack2", "20", "--attack3", "10", "--guard", "40", "--dodge", "10",
    "--jump", "20", "--look", "30", "--burst", "10", "--aim", "80", "--get-item", "50", "--spawn", "2", "--hp", "1000"};

// Works on a copy, so kWholeFighter and the list a test holds can be used for several runs with
// different additions.
std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The fighter with each option of `options` (pairs of name and value) set to the given value.
std::vector<std::string> fighterWith(const std::vector<std::string>& options)
{
    // Every name must be one that kWholeFighter has: the result of the search is used without a
    // check, and an unknown name would write past the end. A last element without a partner is
    // passed over by the i + 1 bound.
    std::vector<std::string> arguments = kWholeFighter;
    for (std::size_t i = 0; i + 1 < options.size(); i += 2)
        *(std::find(arguments.begin(), arguments.end(), options[i]) + 1) = options[i + 1];
    return arguments;
}

struct WarningCase {
    const char* name;
    std::vector<std::string> options;  // names and values put in place of kWholeFighter's
    std::string warnings;              // stderr without --strict
};

// gtest finds this by overload and prints the name of a failed case in place of its raw bytes.
void PrintTo(const WarningCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliIntegerWarning : public testing::TestWithParam<WarningCase> {};

// Both runs use the same arguments and differ in --strict and the output file. What the strict run
// must print is worked out from the expected warnings, so a case states its messages once.
TEST_P(CliIntegerWarning, WarnsAndWritesAsTypedOrWithStrictRefusesAndWritesNothing)
{
    const WarningCase& c = GetParam();
    const ScratchFolder folder;
    const std::vector<std::string> arguments = fighterWith(c.options);

    const Finished warned = runCli(with(arguments, {"-o", folder / "ai.pst"}));
    EXPECT_EQ(warned.exitCode, 0) << warned.err;
    EXPECT_EQ(warned.err, c.warnings);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.pst"});

    const Finished strict = runCli(with(arguments, {"--strict", "-o", folder / "strict.pst"}));
    // Without a warning --strict must change nothing, so the two files are compared byte for byte.
    // The rest of the test applies to cases that are refused.
    if (c.warnings.empty()) {
        EXPECT_EQ(strict.exitCode, 0) << strict.err;
        EXPECT_EQ(strict.err, "");
        EXPECT_EQ(readFile(folder / "strict.pst"), readFile(folder / "ai.pst"));
        return;
    }
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.pst"}) << "--strict wrote a file";
    // The strict messages are the warnings without the word "warning: " in each line:
    // "quorvane-cli: warning: --hp: '12a' ..." becomes "quorvane-cli: --hp: '12a' ...". The loop
    // ends when no line has it any more.
    std::string errors = c.warnings;
    for (std::size_t at; (at = errors.find("warning: ")) != std::string::npos;)
        errors.erase(at, std::string("warning: ").size());
    // Values are counted, not lines: empty_ones_in_one_line has 8 elements, so 4 values, though
    // its warnings take two lines. A case that mixes good and bad values would break this count.
    const std::size_t count = c.options.size() / 2;  // every value a case with warnings gives is one
    errors += "quorvane-cli: --strict: " + std::to_string(count) +
              (count == 1 ? " value is not an integer" : " values are not integers") + ", so nothing is written\n";
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.err, errors);
}

// A sign and spaces around the digits still make an integer, and the name is not checked as a
// number. One empty field gets its own line; several share one, in the order --model, --spawn,
// --hp and not in the order given. The long value has 42 characters, of which 40 are shown before
// the ellipsis.
const WarningCase kWarningCases[] = {
    {"whole_numbers", {}, ""},
    {"signs_and_spaces", {"--hp", " +1000 ", "--team", "-1"}, ""},
    {"name_is_text", {"--name", "12a"}, ""},
    {"letter_in_hp", {"--hp", "12a"}, "quorvane-cli: warning: --hp: '12a' is not an integer; the game may misread it\n"},
    {"empty_and_decimal",
     {"--model", "", "--get-item", "0.5"},
     "quorvane-cli: warning: --model is empty; the game may misread it\n"
     "quorvane-cli: warning: --get-item: '0.5' is not an integer; the game may misread it\n"},
    {"empty_ones_in_one_line",
     {"--hp", "", "--model", "", "--team", "x", "--spawn", ""},
     "quorvane-cli: warning: 3 fields are empty: --model, --spawn, --hp; the game may misread them\n"
     "quorvane-cli: warning: --team: 'x' is not an integer; the game may misread it\n"},
    {"long_value_cut",
     {"--view", std::string(41, '9') + "x"},
     "quorvane-cli: warning: --view: '" + std::string(40, '9') + "…' is not an integer; the game may misread it\n"},
};
INSTANTIATE_TEST_SUITE_P(Values, CliIntegerWarning, testing::ValuesIn(kWarningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliIntegerWarning, FromAScriptChecksTheValuesWritten)
{
    const ScratchFolder folder;
    const std::string path = folder / "ai.pst";
    // Written without --strict, so the bad value reaches the file and the run still ends with 0.
    ASSERT_EQ(runCli(with(fighterWith({"--hp", "12a"}), {"-o", path})).exitCode, 0);
    const std::string before = readFile(path);

    // The option replaces the file's bad value: nothing to warn of.
    const Finished mended = runCli({"--from", path, "--hp", "9", "--strict"});
    EXPECT_EQ(mended.exitCode, 0) << mended.err;
    EXPECT_EQ(mended.err, "");

    // The bad value comes from the file and not from an option, yet the message names --hp. As the
    // output is the input file, a refusal must also leave that file as it was.
    const Finished kept = runCli({"--from", path, "--team", "2", "--strict", "-o", path});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.err, "quorvane-cli: --hp: '12a' is not an integer; the game may misread it\n"
                        "quorvane-cli: --strict: 1 value is not an integer, so nothing is written\n");
    EXPECT_EQ(readFile(path), before);
}

}  // namespace
}  // namespace quorvane::test
