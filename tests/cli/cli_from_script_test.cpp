// --from FILE: the values and behaviour of an existing script, with the options given on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "child_process.hpp"
#include "generator/join.hpp"
#include "generator/script_encoding.hpp"
#include "scratch_folder.hpp"
#include "system_wording.hpp"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// Takes the first list by value, so shared constants such as kTypicalFighter stay as they are for
// the next test. Nothing is replaced: an option already in the list would then stand in it twice,
// which is what changed() avoids.
std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The arguments with each option's value replaced, or the option added.
std::vector<std::string> changed(std::vector<std::string> arguments,
                                 const std::vector<std::pair<std::string, std::string>>& options)
{
    for (const auto& [name, value] : options) {
        // The search wants the name as an element of its own with its value right behind it:
        // "--hp", "1000" is found, while "--hp=1000" would not be and the option would be added a
        // second time. With --hp 5000, element 13 of kTypicalFighter goes from "1000" to "5000".
        const auto at = std::find(arguments.begin(), arguments.end(), name);
        if (at == arguments.end())
            arguments.insert(arguments.end(), {name, value});
        else
            *(at + 1) = value;
    }
    return arguments;
}

// The script quorvane-cli writes for these arguments, to standard output.
std::string written(const std::vector<std::string>& arguments)
{
    const Finished run = runCli(arguments);
    // EXPECT, since gtest's ASSERT macros need a function that returns void; after a failed run
    // the caller goes on with whatever came out. Standard error is not compared, because fields
    // left empty bring warnings there.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

std::string replacedOnce(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // A text without `from` fails here with the text that was sought, and the replace at npos then
    // throws std::out_of_range, so the test does not go on with an unchanged script. Of several
    // matches the first is replaced.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// Name and value are separate elements, as changed() needs them. The fields from --think to
// --spawn are left out on purpose of no test's own: they are written as empty values such as "int
// Spawn = ;", which several tests look for or compare.
const std::vector<std::string> kTypicalFighter{
    "--name", "孟星魂", "--model", "0", "--weapon", "6", "--weapon2", "15", "--team", "1", "--view", "1000",
    "--hp", "1000", "--behaviour", "kill:敌人"};

struct RoundTripCase {
    const char* name;
    std::vector<std::string> arguments;
};

class CliFromItsOwnScript : public testing::TestWithParam<RoundTripCase> {};

// The script goes out, into a file and through --from again. No --from-encoding is given, so the
// encoding of the file has to be found from its bytes, while --encoding sets that of the second
// output. Equal bytes mean that no value, line or line break changed on the way.
TEST_P(CliFromItsOwnScript, WritesTheSameBytesAgain)
{
    const ScratchFolder folder;
    for (const char* encoding : {"gbk", "utf-8"}) {
        SCOPED_TRACE(encoding);
        const std::string original = written(with(GetParam().arguments, {"--encoding", encoding}));
        writeFile(folder / "ai.pst", original);
        EXPECT_EQ(written({"--from", folder / "ai.pst", "--encoding", encoding}), original);
    }
}

// AllEmpty gives no option at all, so each value is read back as empty. QuotesAndSemicolons puts
// the form's own quotes, semicolons and equals signs inside values, where a reader that stops at
// the first one would cut them short. The follow and patrol cases cover a fixed word, a name and
// an empty word.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CliFromItsOwnScript,
    testing::Values(RoundTripCase{"Typical", kTypicalFighter}, RoundTripCase{"AllEmpty", {}},
                    RoundTripCase{"QuotesAndSemicolons",
                                  {"--name", "a\";b", "--hp", " = ;", "--model=", "--behaviour", "kill:a\", \"b"}},
                    RoundTripCase{"FollowWithAFixedWord", {"--name", "x", "--behaviour", "follow:vip"}},
                    RoundTripCase{"FollowByName", {"--name", "x", "--behaviour", "follow:叶翔"}},
                    RoundTripCase{"PatrolEmptyPoint", {"--name", "x", "--behaviour", "patrol:"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliFromScript, ChangesOneValueInPlace)
{
    const ScratchFolder folder;
    const std::string path = folder / "ai.pst";
    // ASSERT, because the run below has nothing to read without this file.
    ASSERT_EQ(runCli(with(kTypicalFighter, {"-o", path})).exitCode, 0);

    // Input and output are the same path, so the old script has to be read before it is replaced.
    const Finished run = runCli({"--from", path, "--hp", "5000", "-o", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Joining both streams checks in one comparison that each is empty. Warnings are taken out
    // first, as the fields kTypicalFighter leaves empty cause them.
    EXPECT_EQ(run.out + withoutWarnings(run.err), "");
    EXPECT_EQ(readFile(path), written(changed(kTypicalFighter, {{"--hp", "5000"}})));
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.pst"});
}

TEST(CliFromScript, OptionsReplaceTheValuesTheyName)
{
    const ScratchFolder folder;
    writeFile(folder / "ai.pst", written(kTypicalFighter));
    // "--name=" gives an empty value, which must clear the name from the file and not count as an
    // option left out. --behaviour replaces a value that the file has, and --spawn fills one that
    // it holds as empty.
    EXPECT_EQ(written({"--from", folder / "ai.pst", "--name=", "--behaviour", "wait", "--spawn", "2"}),
              written(changed(kTypicalFighter, {{"--name", ""}, {"--behaviour", "wait"}, {"--spawn", "2"}})));
}

// Typed by hand in an editor that saves UTF-8 with LF: read as UTF-8, written as the game reads it.
TEST(CliFromScript, HandWrittenUtf8ScriptIsWrittenInGbkWithCrLf)
{
    const ScratchFolder folder;
    std::string typed;
    // The spacing differs from the written form on purpose: "Name=" has no spaces around its sign,
    // yet the result must be the same bytes as a script written from options.
    for (const char* line : {"string Name=\"孟星魂\";", "int Model=0;", "int Weapon = 6;", "int Weapon2 = 15;",
                             "int Team = 1;", "int View = 1000;", "int Think = ;", "int Attack1 = ;",
                             "int Attack2 = ;", "int Attack3 = ;", "int Guard = ;", "int Dodge = ;", "int Jump = ;",
                             "int Look = ;", "int Burst = ;", "int Aim = ;", "int GetItem = ;", "int Spawn = ;",
                             "int HP = 1000;", "", "int g_selfAddr;", "int g_self;", "OnInit(int this) {",
                             "  g_selfAddr = this;", "}", "OnStart() {", "  g_self = GetSelf(g_selfAddr);",
                             "  ChangeBehavior(g_self, \"kill\", \"敌人\");", "}"})
        typed += std::string(line) + "\n";
    // The same text is read without and with the UTF-8 mark. A failure prints the size of the
    // mark, 0 or 3, to tell which round it was.
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
        writeFile(folder / "typed.pst", bom + typed);
        EXPECT_EQ(written({"--from", folder / "typed.pst"}), written(kTypicalFighter)) << bom.size();
    }
}

TEST(CliFromScript, KeepsABehaviourLineOfNoRowWordForWord)
{
    const ScratchFolder folder;
    const std::string line = "ChangeBehavior(g_self, \"guard\", 3);";
    // The text to replace is spelled in GBK bytes because written() returns GBK when no --encoding
    // is given, while the literals in this source are UTF-8.
    writeFile(folder / "ai.pst",
              replacedOnce(written(kTypicalFighter), "ChangeBehavior(g_self, \"kill\", \"\xB5\xD0\xC8\xCB\");", line));
    const std::string again = written({"--from", folder / "ai.pst", "--hp", "7"});
    // The line breaks on both sides and the closing brace show that the line stands whole and in
    // its old place, with nothing added to it. The next check shows that an option still takes
    // effect in the same run.
    EXPECT_NE(again.find("\r\n" + line + "\r\n}\r\n"), std::string::npos) << again;
    EXPECT_NE(again.find("\r\nint HP = 7;\r\n"), std::string::npos) << again;
}

// Longer than one argument may be (128 KiB on Linux), so only a file can bring it.
TEST(CliFromScript, TakesAValueLongerThanAnArgumentCanHold)
{
    const ScratchFolder folder;
    // 204800 bytes, against the 131072 that one argument may have.
    const std::string name(200 * 1024, 'x');
    writeFile(folder / "ai.pst",
              replacedOnce(written({"--encoding", "utf-8"}), "string Name = \"\";", "string Name = \"" + name + "\";"));
    const std::string again = written({"--from", folder / "ai.pst"});
    EXPECT_TRUE(again.starts_with("string Name = \"" + name + "\";\r\nint Model = ;\r\n"));
    // 419 bytes is the script with every value empty. Each x adds one byte, so 205219 are
    // expected; the UTF-8 mark of the input is not among them, as the output is GBK.
    EXPECT_EQ(again.size(), 419u + name.size());
}

TEST(CliFromScript, AValueNoLineSetsMayComeFromItsOption)
{
    const ScratchFolder folder;
    // The whole line goes, not just its value: "int Spawn = ;" sets an empty value and is
    // accepted, while a script without the line is refused.
    writeFile(folder / "ai.pst", replacedOnce(written(kTypicalFighter), "int Spawn = ;\r\n", ""));

    const Finished refused = runCli({"--from", folder / "ai.pst"});
    EXPECT_EQ(refused.exitCode, 1);
    expectOneErrorLine(refused);
    EXPECT_NE(refused.err.find("no line sets Spawn"), std::string::npos) << refused.err;

    // The option makes up for the missing line, and the comparison with a fresh script shows that
    // the line returns to its usual place. with() is enough here, since kTypicalFighter has no
    // --spawn to replace.
    EXPECT_EQ(written({"--from", folder / "ai.pst", "--spawn", "4"}), written(with(kTypicalFighter, {"--spawn", "4"})));
}

struct BothWaysCase {
    const char* name;
    std::vector<std::string> written;  // the arguments that write the file
    std::vector<std::string> more;     // given with --from
    std::string nameRead;              // the name read
    std::string note;                  // standard error: empty, or its one line
    bool markKept = false;             // else the UTF-8 mark is taken off, as other editors save
};

class CliFromBothWays : public testing::TestWithParam<BothWaysCase> {};

// Bytes that read as GBK and as UTF-8 are read as guessed, and the guess is said on one line.
TEST_P(CliFromBothWays, ReadsAsGuessedOrAsToldAndSaysWhichOnce)
{
    const BothWaysCase& c = GetParam();
    const ScratchFolder folder;
    const std::string path = folder / "ai.pst";
    std::string bytes = written(c.written);
    // Only output in UTF-8 starts with the mark, so the GBK cases pass through unchanged. With the
    // mark left on, the encoding would be certain and there would be no guess to test.
    if (!c.markKept && bytes.starts_with(kUtf8ByteOrderMark))
        bytes.erase(0, kUtf8ByteOrderMark.size());
    writeFile(path, bytes);
    // The output is UTF-8 whatever the file was read as, so that one form of expected text serves
    // all cases and a wrong reading shows up as other characters in the name.
    const Finished run = runCli(with({"--from", path, "--encoding", "utf-8"}, c.more));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(join({kUtf8ByteOrderMark, "string Name = \"", c.nameRead, "\";\r\n"}))) << run.out;
    EXPECT_EQ(withoutWarnings(run.err), c.note.empty() ? "" : "quorvane-cli: read " + path + c.note + "\n");
}

// The é of José is C3 A9 in UTF-8, and the same two bytes are 茅 in GBK, hence "Jos茅" when the
// program is told GBK. Cases with --from-encoding expect no note, since nothing is guessed. 孟星魂
// has none either: its GBK bytes start with C3 CF, and CF cannot follow C3 in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, CliFromBothWays,
    testing::Values(
        BothWaysCase{"LatinNameInUtf8", {"--name", "José", "--encoding", "utf-8"}, {}, "José",
                     " as UTF-8; it is also valid GBK text: if it was saved as GBK, give --from-encoding gbk"},
        BothWaysCase{"LatinNameToldGbk", {"--name", "José", "--encoding", "utf-8"}, {"--from-encoding", "gbk"},
                     "Jos茅", ""},
        // Its GBK bytes are the UTF-8 of 丰尡: GB2312 through and through, which 尡 is not.
        BothWaysCase{"ChineseNameInGbk", {"--name", "涓板啊"}, {}, "涓板啊",
                     " as GBK; it is also valid UTF-8 text: if it was saved as UTF-8, give --from-encoding utf-8"},
        BothWaysCase{"ChineseNameToldUtf8", {"--name", "涓板啊"}, {"--from-encoding", "utf-8"}, "丰尡", ""},
        BothWaysCase{"OneWayOnly", {"--name", "孟星魂"}, {}, "孟星魂", ""},
        // The program's own UTF-8 carries the mark: read as UTF-8 for certain, without a note.
        BothWaysCase{"OwnUtf8WithItsMark", {"--name", "José", "--encoding", "utf-8"}, {}, "José", "", true},
        // GBK's 小小 is the UTF-8 of СС, yet a name in capitals alone is rare in any script.
        BothWaysCase{"DoubledChineseInGbk", {"--name", "小小"}, {}, "小小",
                     " as GBK; it is also valid UTF-8 text: if it was saved as UTF-8, give --from-encoding utf-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliFromScript, AFileThatIsNotInTheEncodingToldIsRefused)
{
    const ScratchFolder folder;
    writeFile(folder / "ai.pst", written(kTypicalFighter));
    const Finished run = runCli({"--from", folder / "ai.pst", "--from-encoding", "utf-8"});
    EXPECT_EQ(run.exitCode, 1);
    expectOneErrorLine(run);
    // Offsets count from zero: string Name = " takes the bytes 0 to 14, so the first byte of the
    // name is at 15. There C3 opens a two-byte UTF-8 sequence that the next byte does not
    // complete.
    EXPECT_NE(run.err.find("line 1 is not UTF-8 text (byte 0xC3 at offset 15)"), std::string::npos) << run.err;
}

struct RefusedCase {
    const char* name;
    std::string content;                     // of the file; unused when `file` names something else
    std::string file;                        // empty: the file written with `content`
    std::vector<std::string> more;           // further arguments
    int exitCode;
    std::vector<std::string> messageParts;
};

class CliFromRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(CliFromRefused, ExitsWithItsCodeAndLeavesTheOutputFileAlone)
{
    const RefusedCase& c = GetParam();
    const ScratchFolder folder;
    const std::string input = folder / "in.pst";
    writeFile(input, c.content);
    writeFile(folder / "out.pst", "the previous script\r\n");
    // Three choices: the file just written, the scratch folder itself for the word FOLDER, or
    // another name inside the folder. in.pst is written in each case, so the list of entries
    // checked at the end is the same for all.
    const std::string file = c.file.empty() ? input : c.file == "FOLDER" ? folder.path().string() : folder / c.file;

    const Finished run = runCli(with({"--from", file, "-o", folder / "out.pst"}, c.more));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    expectOneErrorLine(run);
    // The parts are looked for one by one, so their order and the text between them are free.
    for (const std::string& part : c.messageParts)
        EXPECT_NE(run.err.find(part), std::string::npos) << "missing '" << part << "' in: " << run.err;
    EXPECT_EQ(readFile(folder / "out.pst"), "the previous script\r\n");
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"in.pst", "out.pst"}));
}

const std::string kScript = "string Name = \"x\";\r\nint HP = 5;\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, CliFromRefused,
    testing::Values(
        RefusedCase{"NoSuchFile", "", "missing.pst", {}, 1, {"cannot read", "missing.pst", kFileMissing}},
        RefusedCase{"Folder", "", "FOLDER", {}, 1, {"cannot read", "it is a folder"}},
        RefusedCase{"EmptyFile", "", "", {}, 1, {"in.pst", "no line sets the fighter's name"}},
        RefusedCase{"BinaryFile", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), "", {}, 1,
                    {"in.pst", "line 1", "NUL byte"}},
        RefusedCase{"NeitherGbkNorUtf8", "string Name = \"x\";\r\nint HP = \xFF;\r\n", "", {}, 1,
                    {"in.pst", "line 2", "neither GBK", "0xFF"}},
        RefusedCase{"CommentAndOtherStatement",
                    "// mine\r\n" + kScript + "int Foo = 1;\r\nint Team = 2; // red\r\n", "", {"--hp", "9"}, 1,
                    {"in.pst cannot be read fully as a script, so nothing is written",
                     "line 1 is not kept, it is no part of the form: // mine",
                     "line 4 is not kept, it is no part of the form: int Foo = 1;",
                     "line 5: // red after the ';' is not kept", "no line sets Model, Weapon, Weapon2, View"}},
        RefusedCase{"BehaviourLineCutShort", kScript + "ChangeBehavior(g_self, \"kill\",\r\n", "", {}, 1,
                    {"line 3 ends before its ChangeBehavior call does, so no behaviour row matches it: "
                     "ChangeBehavior(g_self, \"kill\","}},
        RefusedCase{"ValueSetTwice", kScript + "int HP = 6;\r\n", "", {}, 1,
                    {"line 2 is not kept, line 3 sets HP again: int HP = 5;"}},
        RefusedCase{"FromWithAList", kScript, "", {"--list-characters"}, 2, {"--list-characters", "--from"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliFromScript, RefusesAHundredMegabyteFileWithoutReadingItAll)
{
    const ScratchFolder folder;
    writeFile(folder / "big.pst", "");
    // The added bytes read as zeros. The message about the size, and not the one about a NUL byte
    // that BinaryFile gets, shows that the limit of 4 MiB is applied before the content is judged.
    fs::resize_file(folder / "big.pst", 100u * 1024 * 1024);  // sparse: no disk space taken
    const Finished run = runCli({"--from", folder / "big.pst"});
    EXPECT_EQ(run.exitCode, 1);
    expectOneErrorLine(run);
    EXPECT_NE(run.err.find("more than 4194304 bytes"), std::string::npos) << run.err;
}

TEST(CliFromScript, AnEmptyFileNameIsAUsageError)
{
    // An empty value is fine for --name but names no file here, so it is refused with the usage
    // code 2 and not with the 1 of an unreadable file.
    const Finished run = runCli({"--from="});
    EXPECT_EQ(run.exitCode, 2);
    expectOneErrorLine(run);
    EXPECT_NE(run.err.find("--from"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quorvane::test
