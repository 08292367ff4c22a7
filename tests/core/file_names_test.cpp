// The one rule for a file name that every folder on Windows and Linux takes as it is, which
// the window's proposed name, the batch and the export share.
#include <gtest/gtest.h>

#include <string>

#include "generator/file_names.hpp"

namespace quorvane {
namespace {

// One row of the table below. The file is handed to whyNotAScriptFileName and why is matched only
// as a prefix of the answer, so a row need not repeat a whole message.
struct NameCase {
    const char* name;
    std::string file;
    std::string why;  // "" for a name that may be written; else the start of the reason
};

// GoogleTest finds this overload through the namespace of NameCase and prints the row's name,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptFileName : public testing::TestWithParam<NameCase> {};

TEST_P(ScriptFileName, IsTakenOrRefusedForItsReason)
{
    const NameCase& c = GetParam();
    const std::string why = whyNotAScriptFileName(c.file);
    // Accepted names are compared for equality because every string starts with an empty prefix:
    // starts_with alone would let a wrongly refused name pass.
    if (c.why.empty())
        EXPECT_EQ(why, "") << c.file;
    else
        EXPECT_TRUE(why.starts_with(c.why)) << c.file << ": " << why;
}

// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores. Rows also fix which reason wins: ".." is a folder, not a trailing dot, and "a.pst "
// fails for its space, not its extension. A device word counts when it is all that stands before
// the first dot, trailing blanks aside: "nul.tar.pst" and "CON .pst" are refused, "CONSOLE.pst"
// and "COM10.pst" are not.
const NameCase kNames[] = {
    {"chinese", "夜行侠.pst", ""},
    {"upper_case_extension", "A.PST", ""},
    {"spaces_inside", " x y .pst", ""},
    {"device_word_inside_a_longer_name", "CONSOLE.pst", ""},
    {"com_with_two_digits", "COM10.pst", ""},
    {"empty", "", "it is empty"},
    {"dot_dot", "..", "it names a folder"},
    {"separator", "a/b.pst", "it holds a folder separator"},
    {"backslash", "a\\b.pst", "it holds a folder separator"},
    {"colon", "a:b.pst", "Windows does not allow :"},
    {"control", "a\tb.pst", "it holds a control character"},
    {"delete", "a\x7F.pst", "it holds a control character"},
    {"c1_control", "a\u0085.pst", "it holds a control character"},
    {"right_to_left_override", "a\u202Etsp.exe.pst", "it holds the invisible format character U+202E"},
    {"zero_width_space", "a\u200B.pst", "it holds the invisible format character U+200B"},
    {"byte_order_mark", "\uFEFFa.pst", "it holds the invisible format character U+FEFF"},
    {"broken_utf8", "a\xFF.pst", "it is not UTF-8 text"},
    {"trailing_space", "a.pst ", "Windows drops a dot or a space"},
    {"trailing_dot", "a.pst.", "Windows drops a dot or a space"},
    {"device", "con.pst", "Windows keeps that name for a device"},
    {"device_blank_before_extension", "CON .pst", "Windows keeps that name for a device"},
    {"device_two_extensions", "nul.tar.pst", "Windows keeps that name for a device"},
    {"com_zero", "COM0.pst", "Windows keeps that name for a device"},
    {"com_superscript", "COM\u00B9.pst", "Windows keeps that name for a device"},
    {"lpt_superscript", "lpt\u00B3.pst", "Windows keeps that name for a device"},
    {"console_input", "CONIN$.pst", "Windows keeps that name for a device"},
    {"console_output", "conout$.pst", "Windows keeps that name for a device"},
    {"not_a_script", "fighters.csv", "a fighter script's name ends in .pst"},
    {"notes", "notes.txt", "a fighter script's name ends in .pst"},
    {"extension_alone", ".pst", "it has no name before .pst"},
    {"blanks_before_extension", "  .pst", "it has no name before .pst"},
    {"ideographic_space", "\u3000.pst", "it has no name before .pst"},
};
INSTANTIATE_TEST_SUITE_P(Names, ScriptFileName, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlainFileName, NeedsNoExtensionButKeepsEveryOtherRule)
{
    // These two would fail the script rule for their extension alone; the two below break rules
    // that both functions share.
    EXPECT_EQ(whyNotAPlainFileName("notes.txt"), "");
    EXPECT_EQ(whyNotAPlainFileName("README"), "");
    EXPECT_EQ(whyNotAPlainFileName("aux"), "Windows keeps that name for a device");
    EXPECT_EQ(whyNotAPlainFileName("b "), "Windows drops a dot or a space at the end of a file name");
}

TEST(FileNameCharacters, AreUnfitExactlyWhereTheRuleRefusesThem)
{
    // The list holds both ends of the control ranges, such as U+001F and U+009F, and one character
    // beyond 16 bits.
    for (const char32_t c : {U'\0', U'\x1F', U'\x7F', U'\x9F', U'/', U'\\', U':', U'*', U'?', U'"', U'<', U'>', U'|',
                             U'\u200B', U'\u202E', U'\u2066', U'\uFEFF', U'\U000E0001'})
        EXPECT_TRUE(isUnfitForFileName(c)) << static_cast<unsigned>(c);
    // Fit as a character does not mean fit in every place: a dot is refused at the end of a name,
    // and U+00B9 makes a device of COM.
    for (const char32_t c : {U' ', U'.', U'$', U'\'', U'a', U'\xA0', U'\u00B9', U'\u4E2D', U'\u3000', U'\U0001F600'})
        EXPECT_FALSE(isUnfitForFileName(c)) << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace quorvane
