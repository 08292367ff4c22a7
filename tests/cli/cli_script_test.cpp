// The script on stdout: its fixed text, where each option's value lands, the behaviour line,
// and the two encodings. Expected bytes are written out literally (GBK as hex escapes, checked
// against iconv -t CP936), so a wrong mapping in the program cannot also be in the expectation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.hpp"
#include "scratch_folder.hpp"

namespace quorvane::test {
namespace {

// The byte order mark the program's UTF-8 scripts start with.
const std::string kMark = "\xEF\xBB\xBF";

// Nineteen field lines, a blank, the two globals, four lines of OnInit, a blank and five of
// OnStart: 19 + 1 + 2 + 4 + 1 + 5 = 32. The count includes the blank lines and the closing brace.
constexpr std::size_t kScriptLines = 32;
// This is the blank line between the GetSelf call and the closing brace. A behaviour fills it
// instead of adding a line, so the script has 32 lines with or without one.
constexpr std::size_t kBehaviourLine = 30;  // zero-based: the 31st line

// The script with every field empty and no behaviour chosen.
const std::string kEmptyScript =
    "string Name = \"\";\r\n"
    "int Model = ;\r\n"
    "int Weapon = ;\r\n"
    "int Weapon2 = ;\r\n"
    "int Team = ;\r\n"
    "int View = ;\r\n"
    "int Think = ;\r\n"
    "int Attack1 = ;\r\n"
    "int Attack2 = ;\r\n"
    "int Attack3 = ;\r\n"
    "int Guard = ;\r\n"
    "int Dodge = ;\r\n"
    "int Jump = ;\r\n"
    "int Look = ;\r\n"
    "int Burst = ;\r\n"
    "int Aim = ;\r\n"
    "int GetItem = ;\r\n"
    "int Spawn = ;\r\n"
    "int HP = ;\r\n"
    "\r\n"
    "int g_selfAddr;\r\n"
    "int g_self;\r\n"
    "OnInit(int this)\r\n"
    "{\r\n"
    "g_selfAddr = this;\r\n"
    "}\r\n"
    "\r\n"
    "OnStart()\r\n"
    "{\r\n"
    "g_self = GetSelf(g_selfAddr);\r\n"
    "\r\n"
    "}\r\n";

// An empty value goes in as it is, and the game misreads `int HP = ;`: one line names them all.
const std::string kEveryIntegerEmptyWarnings =
    "quorvane-cli: warning: 18 fields are empty: --model, --weapon, --weapon2, --team, --view, --think, --attack1, "
    "--attack2, --attack3, --guard, --dodge, --jump, --look, --burst, --aim, --get-item, --spawn, --hp; the game may "
    "misread them\n";

// Succeeds, prints nothing on stderr but warnings, and is 32 CR LF lines with no stray CR or LF.
std::vector<std::string> scriptLinesOf(const std::vector<std::string>& arguments)
{
    const Finished run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Cases that set one or two options leave the other integer fields empty, which earns a
    // warning; those are dropped here so that any other message still fails the test.
    EXPECT_EQ(withoutWarnings(run.err), "");
    EXPECT_TRUE(run.out.ends_with("\r\n"));
    std::vector<std::string> lines = crLfLines(run.out);
    EXPECT_EQ(lines.size(), kScriptLines);
    // The text was split at CR LF pairs, so a CR or LF still inside a line is one that came
    // without its partner, or a value that brought its own.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break in: " << line;
    lines.resize(kScriptLines);
    return lines;
}

TEST(CliScript, AllFieldsEmptyGivesTheFixedScript)
{
    // The first element spells out its type because the loop deduces the list's element type from
    // it; the two braced pairs after it have no type of their own. The first two rounds together
    // show that GBK is the default.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--encoding", "gbk"}, {"--encoding", "utf-8"}}) {
        const Finished run = runCli(arguments);
        // UTF-8 carries its byte order mark.
        const std::string mark = arguments.size() == 2 && arguments[1] == "utf-8" ? kMark : "";
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The 32 line ends take 64 bytes and the text 355, which makes 419; with the three-byte
        // mark a UTF-8 script has 422. The text is all ASCII, so the two encodings differ by the
        // mark alone.
        EXPECT_EQ(run.out.size(), mark.size() + 419u);
        EXPECT_EQ(run.out, mark + kEmptyScript);
        // Standard error is compared whole here, warnings included. The name is empty as well but
        // is not among the 18 fields listed, since an empty string literal is still well formed.
        EXPECT_EQ(run.err, kEveryIntegerEmptyWarnings);
    }
}

TEST(CliScript, EachAttributeOptionLandsUnderItsOwnVariable)
{
    // One option, the value given to it, and the whole script line that must result, without its
    // CR LF.
    struct Field {
        std::string option;
        std::string value;
        std::string line;
    };
    // The rows must stay in the order of the script, because row i is compared with script line i.
    // Every value is different, so two swapped fields cannot go unnoticed, and a value such as m2
    // shows that integer fields are not parsed as numbers.
    const std::vector<Field> fields{
        {"--name", "n-1", "string Name = \"n-1\";"},
        {"--model", "m2", "int Model = m2;"},
        {"--weapon", "w3", "int Weapon = w3;"},
        {"--weapon2", "w4", "int Weapon2 = w4;"},
        {"--team", "t5", "int Team = t5;"},
        {"--view", "v6", "int View = v6;"},
        {"--think", "t7", "int Think = t7;"},
        {"--attack1", "a8", "int Attack1 = a8;"},
        {"--attack2", "a9", "int Attack2 = a9;"},
        {"--attack3", "a10", "int Attack3 = a10;"},
        {"--guard", "g11", "int Guard = g11;"},
        {"--dodge", "d12", "int Dodge = d12;"},
        {"--jump", "j13", "int Jump = j13;"},
        {"--look", "l14", "int Look = l14;"},
        {"--burst", "b15", "int Burst = b15;"},
        {"--aim", "a16", "int Aim = a16;"},
        {"--get-item", "g17", "int GetItem = g17;"},
        {"--spawn", "s18", "int Spawn = s18;"},
        {"--hp", "h19", "int HP = h19;"},
    };
    // Given in reverse, so a program that placed values by option order would be caught.
    std::vector<std::string> arguments;
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        arguments.push_back(field->option);
        arguments.push_back(field->value);
    }
    const std::vector<std::string> lines = scriptLinesOf(arguments);
    const std::vector<std::string> fixed = crLfLines(kEmptyScript);
    for (std::size_t i = 0; i < kScriptLines; ++i) {
        const std::string& expected = i < fields.size() ? fields[i].line : fixed[i];
        EXPECT_EQ(lines[i], expected) << "line " << i + 1;
    }
}

// The fighter of the shared golden scripts. The GBK golden file is the UTF-8 one through
// iconv -t CP936, so both platforms' programs are held to the same bytes.
const std::vector<std::string> kGoldenFighter{
    "--name", "剑客甲", "--model", "17", "--weapon", "6", "--weapon2", "51", "--team", "2", "--view", "1000",
    "--think", "80", "--attack1", "30", "--attack2", "20", "--attack3", "10", "--guard", "40", "--dodge", "5",
    "--jump", "15", "--look", "25", "--burst", "35", "--aim", "90", "--get-item", "50", "--spawn", "3",
    "--hp", "3000", "--behaviour", "kill:孟星魂"};

TEST(CliScript, TypicalFighterIsTheGoldenScriptOnStandardOutputAndInAFile)
{
    // The UTF-8 golden file is stored without a byte order mark, so the mark is put before it
    // here; the GBK file is compared as it stands.
    const struct {
        const char* encoding;
        std::string golden;
    } encodings[] = {
        {"gbk", readFile(QUORVANE_CLI_GOLDEN_DIR "/typical_kill_gbk.txt")},
        {"utf-8", kMark + readFile(QUORVANE_GOLDEN_DIR "/typical_kill.txt")},
    };
    for (const auto& [encoding, golden] : encodings) {
        SCOPED_TRACE(encoding);
        // Each round works on a copy, so the encoding and the output path added below do not carry
        // over into the next round.
        std::vector<std::string> arguments = kGoldenFighter;
        arguments.insert(arguments.end(), {"--encoding", encoding});
        const Finished toStdout = runCli(arguments);
        EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
        EXPECT_EQ(toStdout.out, golden);

        const ScratchFolder folder;
        // The second run has the same arguments plus -o, so the file must hold the very bytes that
        // went to standard output, and standard output must then stay empty.
        arguments.insert(arguments.end(), {"-o", folder / "ai.pst"});
        const Finished toFile = runCli(arguments);
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
        EXPECT_EQ(toFile.out, "");
        EXPECT_EQ(readFile(folder / "ai.pst"), golden);
    }
}

// One run of the program and one line of its script. The other lines are checked only for their
// number and line breaks, by scriptLinesOf.
struct LineCase {
    std::string name;
    std::vector<std::string> arguments;
    std::size_t line;  // zero-based
    std::string expected;
};

// GoogleTest finds this overload by the argument's namespace and uses it to describe the
// parameter; without it the struct would be shown as a dump of its bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

// The three tables below each instantiate this one fixture under their own prefix, so a new table
// needs no new test body.
class CliScriptLine : public testing::TestWithParam<LineCase> {};

TEST_P(CliScriptLine, IsWrittenExactly)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(scriptLinesOf(c.arguments)[c.line], c.expected);
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique
// within one instantiation, hence rows called patrol_point and not patrol:3.
const auto caseName = [](const auto& info) { return info.param.name; };

const LineCase kBehaviourLines[] = {
    {"none", {}, kBehaviourLine, ""},
    {"wait", {"--behaviour", "wait"}, kBehaviourLine, "ChangeBehavior(g_self, \"wait\");"},
    {"idle", {"--behaviour", "idle"}, kBehaviourLine, "ChangeBehavior(g_self, \"idle\");"},
    {"run", {"--behaviour", "run"}, kBehaviourLine, "ChangeBehavior(g_self, \"run\");"},
    {"patrol_point", {"--behaviour", "patrol:3"}, kBehaviourLine, "ChangeBehavior(g_self, \"patrol\", \"3\");"},
    {"follow_player", {"--behaviour", "follow:player"}, kBehaviourLine,
     "ChangeBehavior(g_self, \"follow\", \"player\");"},
    {"follow_vip", {"--behaviour", "follow:vip"}, kBehaviourLine, "ChangeBehavior(g_self, \"follow\", \"vip\");"},
    {"follow_enemyvip", {"--behaviour", "follow:enemyvip"}, kBehaviourLine,
     "ChangeBehavior(g_self, \"follow\", \"enemyvip\");"},
    {"follow_flag", {"--behaviour", "follow:flag"}, kBehaviourLine, "ChangeBehavior(g_self, \"follow\", \"flag\");"},
    {"follow_name", {"--behaviour", "follow:孟星魂"}, kBehaviourLine,
     "ChangeBehavior(g_self, \"follow\", \"\xC3\xCF\xD0\xC7\xBB\xEA\");"},
    {"kill_target", {"--behaviour", "kill:敌人"}, kBehaviourLine,
     "ChangeBehavior(g_self, \"kill\", \"\xB5\xD0\xC8\xCB\");"},
    {"patrol_empty_point", {"--behaviour", "patrol:"}, kBehaviourLine, "ChangeBehavior(g_self, \"patrol\", \"\");"},
    {"follow_empty_name", {"--behaviour=follow:"}, kBehaviourLine, "ChangeBehavior(g_self, \"follow\", \"\");"},
    {"kill_word_with_colons", {"--behaviour", "kill:a:b"}, kBehaviourLine,
     "ChangeBehavior(g_self, \"kill\", \"a:b\");"},
    {"kill_word_kept_as_typed", {"--behaviour", "kill: a \"b\" "}, kBehaviourLine,
     "ChangeBehavior(g_self, \"kill\", \" a \"b\" \");"},
    {"kill_word_starting_with_dash", {"--behaviour", "kill:-x"}, kBehaviourLine,
     "ChangeBehavior(g_self, \"kill\", \"-x\");"},
};
// The text up to the first colon picks the behaviour and all that follows is its word: kill:a:b
// gives the word a:b. An empty word is still written, as a pair of quotes, and quotes or spaces
// inside a word are neither escaped nor trimmed.
INSTANTIATE_TEST_SUITE_P(Behaviour, CliScriptLine, testing::ValuesIn(kBehaviourLines), caseName);

// These four indexes are zero-based and follow the field order of kEmptyScript; a field added or
// moved there shifts them, along with kBehaviourLine.
constexpr std::size_t kNameLine = 0;
constexpr std::size_t kViewLine = 5;
constexpr std::size_t kAimLine = 15;
constexpr std::size_t kHpLine = 18;

// CLI11 2.1.2 takes the argument after an option that needs a value as that value, whatever
// it looks like, so "--name -x" works without "=".
const LineCase kValuesAsTyped[] = {
    {"negative_number", {"--hp", "-5"}, kHpLine, "int HP = -5;"},
    {"negative_number_after_equals", {"--hp=-5"}, kHpLine, "int HP = -5;"},
    {"negative_decimal", {"--aim", "-0.5"}, kAimLine, "int Aim = -0.5;"},
    {"letters_in_number_field", {"--view", "far"}, kViewLine, "int View = far;"},
    {"lone_dash", {"--hp", "-"}, kHpLine, "int HP = -;"},
    {"spaces_kept", {"--hp", "  7 "}, kHpLine, "int HP =   7 ;"},
    {"tab_kept", {"--hp", "\t7"}, kHpLine, "int HP = \t7;"},
    {"double_quotes_not_escaped", {"--name", "say \"hi\""}, kNameLine, "string Name = \"say \"hi\"\";"},
    {"empty_value", {"--name", ""}, kNameLine, "string Name = \"\";"},
    {"empty_value_after_equals", {"--hp=", "--name", "x"}, kHpLine, "int HP = ;"},
    {"equals_sign_in_value", {"--name=a=b"}, kNameLine, "string Name = \"a=b\";"},
    {"dash_letter_value", {"--name", "-x"}, kNameLine, "string Name = \"-x\";"},
    {"dash_letter_value_after_equals", {"--name=-x"}, kNameLine, "string Name = \"-x\";"},
    {"option_name_as_value", {"--name", "--hp"}, kNameLine, "string Name = \"--hp\";"},
    {"option_with_equals_as_value", {"--name", "--hp="}, kNameLine, "string Name = \"--hp=\";"},
    {"value_with_trailing_equals", {"--name=x="}, kNameLine, "string Name = \"x=\";"},
};
// In empty_value_after_equals the options after --hp= matter: a parser that took the next argument
// as the missing value would write "int HP = --name;". The row option_name_as_value is the
// opposite case, where the next argument is the value although it looks like an option.
INSTANTIATE_TEST_SUITE_P(Values, CliScriptLine, testing::ValuesIn(kValuesAsTyped), caseName);

// The same three characters take six bytes in GBK and nine in UTF-8. A hex escape runs on for as
// long as hex digits follow, so a literal with a digit or a letter from a to f right after an
// escape has to be split in two.
const LineCase kEncodings[] = {
    {"chinese_name_in_gbk", {"--name", "孟星魂"}, kNameLine, "string Name = \"\xC3\xCF\xD0\xC7\xBB\xEA\";"},
    {"chinese_name_in_gbk_when_asked", {"--encoding", "gbk", "--name", "孟星魂"}, kNameLine,
     "string Name = \"\xC3\xCF\xD0\xC7\xBB\xEA\";"},
    {"chinese_name_in_utf8", {"--encoding", "utf-8", "--name", "孟星魂"}, kNameLine,
     kMark + "string Name = \"\xE5\xAD\x9F\xE6\x98\x9F\xE9\xAD\x82\";"},
    {"euro_sign_is_byte_80_in_gbk", {"--name", "\u20AC"}, kNameLine, "string Name = \"\x80\";"},
    {"e_acute_in_gbk", {"--name", "\u00E9"}, kNameLine, "string Name = \"\xA8\xA6\";"},
    {"emoji_kept_in_utf8", {"--encoding=utf-8", "--name", "\U0001F600"}, kNameLine,
     kMark + "string Name = \"\xF0\x9F\x98\x80\";"},
    {"kill_target_in_utf8", {"--encoding", "utf-8", "--behaviour", "kill:敌人"}, kBehaviourLine,
     "ChangeBehavior(g_self, \"kill\", \"\xE6\x95\x8C\xE4\xBA\xBA\");"},
};
INSTANTIATE_TEST_SUITE_P(Encoding, CliScriptLine, testing::ValuesIn(kEncodings), caseName);

}  // namespace
}  // namespace quorvane::test
