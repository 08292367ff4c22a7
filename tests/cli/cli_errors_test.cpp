// Every error: its exit code, one line on stderr naming the cause, nothing on stdout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.hpp"

namespace quorvane::test {
namespace {

// One row of the tables below. `name` becomes the last part of the gtest test name, so it has to
// be unique within its table and made of ASCII letters, digits and underscores.
struct ErrorCase {
    std::string name;
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> messageParts;  // each appears in the error line
    // The default lets a row leave this out and so run on both systems.
    bool needsByteArguments = false;        // broken UTF-8, which only Linux can pass
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ErrorCase.
// Without it a failing row would be shown as a dump of its bytes instead of its name.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliError : public testing::TestWithParam<ErrorCase> {};

// Runs once per row of both tables. The checks are EXPECT, so a wrong exit code still lets the
// message be checked, and one run shows all that differs.
TEST_P(CliError, ExitsWithItsCodeAndOneLineOnStderr)
{
    const ErrorCase& c = GetParam();
    // Has to come before the run: where arguments are not bytes, the child could not receive what
    // the row describes.
    if (c.needsByteArguments && !kArgumentsAreBytes)
        GTEST_SKIP() << "Windows passes arguments as UTF-16, which cannot hold broken UTF-8";
    const Finished run = runCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    expectOneErrorLine(run);
    // Each part is searched for on its own from the start of the text, so the order of the parts
    // in a row does not matter.
    for (const std::string& part : c.messageParts)
        EXPECT_NE(run.err.find(part), std::string::npos) << "missing '" << part << "' in: " << run.err;
}

const ErrorCase kUsageErrors[] = {
    {"unknown_option", {"--colour", "red"}, 2, {"--colour"}},
    {"positional_argument", {"wait"}, 2, {"wait"}},
    {"windows_style_option", {"/name", "x"}, 2, {"/name"}},
    {"value_missing_at_end", {"--hp"}, 2, {"--hp"}},
    {"option_given_twice", {"--name", "a", "--name", "b"}, 2, {"--name"}},
    {"behaviour_given_twice", {"--behaviour", "wait", "--behaviour", "run"}, 2, {"--behaviour"}},
    {"wait_with_second_word", {"--behaviour", "wait:x"}, 2, {"--behaviour", "wait"}},
    {"idle_with_empty_second_word", {"--behaviour", "idle:"}, 2, {"idle"}},
    {"run_with_second_word", {"--behaviour", "run:fast"}, 2, {"run"}},
    {"patrol_without_colon", {"--behaviour", "patrol"}, 2, {"patrol"}},
    {"follow_without_colon", {"--behaviour", "follow"}, 2, {"follow"}},
    {"kill_without_colon", {"--behaviour", "kill"}, 2, {"kill"}},
    {"unknown_behaviour", {"--behaviour", "dance"}, 2, {"'dance'"}},
    {"behaviour_in_other_case", {"--behaviour", "Wait"}, 2, {"'Wait'"}},
    {"behaviour_without_first_word", {"--behaviour", ":x"}, 2, {"':x'"}},
    {"empty_behaviour", {"--behaviour", ""}, 2, {"''"}},
    {"line_feed_in_name", {"--name", "a\nb"}, 2, {"--name", "line break"}},
    {"carriage_return_in_hp", {"--hp", "100\r"}, 2, {"--hp", "line break"}},
    {"crlf_in_get_item", {"--get-item=1\r\n2"}, 2, {"--get-item", "line break"}},
    {"line_feed_in_behaviour_word", {"--behaviour", "kill:a\nb"}, 2, {"--behaviour", "line break"}},
    // Every line break the reader ends a line at, so that every value taken comes back.
    {"vertical_tab_at_end_of_name", {"--name", "a\v"}, 2, {"--name", "line break"}},
    {"form_feed_in_view", {"--view", "1\f2"}, 2, {"--view", "line break"}},
    {"next_line_in_name", {"--name", "a\u0085b"}, 2, {"--name", "line break"}},
    {"line_separator_in_team", {"--team", "\u20281"}, 2, {"--team", "line break"}},
    {"paragraph_separator_in_behaviour_word", {"--behaviour", "patrol:P\u2029"}, 2, {"--behaviour", "line break"}},
    {"unknown_from_encoding", {"--from", "a.pst", "--from-encoding", "big5"}, 2, {"--from-encoding", "'big5'"}},
    {"from_encoding_without_from", {"--from-encoding", "gbk"}, 2, {"--from-encoding", "--from"}},
    {"invalid_utf8_value", {"--name", "\xC3\x28"}, 2, {"argument 2", "UTF-8"}, true},
    {"overlong_utf8_value", {"--team", "\xC0\xAF"}, 2, {"argument 2", "UTF-8"}, true},
    {"invalid_utf8_option_name", {"--n\xFF", "x"}, 2, {"argument 1", "UTF-8"}, true},
    {"invalid_utf8_behind_valid_error", {"--bogus", "\xFF"}, 2, {"argument 2", "UTF-8"}, true},
    // Broken UTF-8 on Linux, a lone surrogate (broken UTF-16) on Windows.
    {"lone_surrogate", {"--name", "a\xED\xA0\x80"}, 2, {"argument 2", "not valid UTF-"}},
    {"unknown_encoding", {"--encoding", "latin1"}, 2, {"--encoding", "'latin1'"}},
    {"encoding_in_other_case", {"--encoding", "GBK"}, 2, {"'GBK'"}},
    {"empty_output_name", {"-o", ""}, 2, {"--output"}},
    {"both_lists", {"--list-characters", "--list-weapons"}, 2, {"--list-characters", "--list-weapons"}},
    {"list_with_attribute", {"--list-weapons", "--hp", "5"}, 2, {"--list-weapons", "--hp"}},
    {"list_with_behaviour", {"--behaviour", "wait", "--list-characters"}, 2, {"--list-characters", "--behaviour"}},
    {"empty_value_then_list", {"--name=", "--list-weapons"}, 2, {"--list-weapons", "--name"}},
    // A flag takes no value, not even one that means "off".
    {"flag_given_false", {"--list-weapons=false"}, 2, {"--list-weapons", "takes no value"}},
    {"flag_given_zero", {"--list-characters=0"}, 2, {"--list-characters", "takes no value"}},
    {"flag_given_true", {"--list-weapons=true"}, 2, {"--list-weapons", "takes no value"}},
    {"version_given_a_value", {"--version=1"}, 2, {"--version", "takes no value"}},
    // "-o=" is the long spelling on the short option, not a file named "=".
    {"short_output_with_equals", {"-o="}, 2, {"-o", "'='"}},
    {"short_output_with_equals_and_name", {"-o=ai.pst"}, 2, {"-o", "'='"}},
    {"not_expected_in_order", {"first", "--hp", "1", "second", "third"}, 2,
     {"arguments were not expected: first second third"}},
};
// The prefix Usage and the row name make up the full test name, such as
// Usage/CliError.ExitsWithItsCodeAndOneLineOnStderr/unknown_option, which a gtest filter can pick
// out.
INSTANTIATE_TEST_SUITE_P(Usage, CliError, testing::ValuesIn(kUsageErrors),
                         [](const auto& info) { return info.param.name; });

// Well-formed arguments with a character that the default output encoding cannot hold, hence exit
// code 1 instead of 2. The message gives the code point with at least four hex digits, U+00F1 but
// U+1F600, and the name used in the script, such as GetItem, not the option --get-item. \U reads
// eight digits, so "a\U000E0041b" ends in a separate letter b.
const ErrorCase kEncodingErrors[] = {
    {"emoji_in_name", {"--name", "\U0001F600"}, 1, {"U+1F600", "\U0001F600", "Name"}},
    {"emoji_in_kill_target", {"--behaviour", "kill:\U0001F600"}, 1, {"U+1F600", "behaviour"}},
    {"n_tilde_in_get_item", {"--get-item", "\u00F1"}, 1, {"U+00F1", "GetItem"}},
    {"bullet_in_hp", {"--hp", "1\u2022"}, 1, {"U+2022", "HP"}},
    {"tag_character_in_name", {"--name", "a\U000E0041b"}, 1, {"U+E0041", "Name"}},
    {"private_use_in_team", {"--team", "\uE000"}, 1, {"U+E000", "Team"}},
};
// A second suite on the same fixture needs a prefix of its own; with it, the two tables could even
// share a row name.
INSTANTIATE_TEST_SUITE_P(Encoding, CliError, testing::ValuesIn(kEncodingErrors),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvane::test
