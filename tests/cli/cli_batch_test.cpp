// --batch TABLE.csv --out-dir DIR and --export-csv FILE...: a spreadsheet's table of fighters
// into scripts and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "scratch_folder.hpp"

namespace quorvane::test {
namespace {

// The byte order mark of UTF-8. This string, the headers and kNumbers must stay above kTables,
// kRefusals and the other case arrays: these are built at program start in the order of their
// definitions, and an array placed earlier would read strings not yet constructed.
const std::string kBom = "\xEF\xBB\xBF";

// Every field a whole number unless a case says otherwise.
const std::string kOptionHeader =
    "name,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,guard,dodge,jump,look,burst,aim,get-item,"
    "spawn,hp,behaviour";
// The same twenty columns in the same order as kOptionHeader, under the window's labels, so one
// data row fits below either header.
const std::string kLabelHeader =
    "AI姓名,模型编号,武器1代码,武器2代码,所属队伍,视线距离,反应速度,轻击几率,中击几率,重击几率,防御机率,逃跑机率,"
    "跳跃机率,四处看机率,快速移动机率,瞄准准确度,抢宝物几率,出生点编号,初始生命值,AI 动作";
// The eighteen values between name and behaviour, from model 0 and weapon 6 to spawn 2 and hp
// 1000. A change in their number or order must be made in kOptionHeader, kLabelHeader and the
// option list of fighter() too.
const std::string kNumbers = "0,6,15,1,500,50,30,20,10,40,10,20,30,10,80,50,2,1000";

// The options that give the same script as a row "NAME,<kNumbers>,BEHAVIOUR".
std::vector<std::string> fighter(const std::string& name, const std::string& behaviour)
{
    std::vector<std::string> arguments{"--name", name};
    const char* options[] = {"--model", "--weapon", "--weapon2", "--team", "--view", "--think",
                             "--attack1", "--attack2", "--attack3", "--guard", "--dodge", "--jump",
                             "--look", "--burst", "--aim", "--get-item", "--spawn", "--hp"};
    // Cuts kNumbers at its commas, one piece for each option. With at = 0 the comma is at 1, which
    // gives --model "0"; then at = 2 and the comma at 3 give --weapon "6".
    std::size_t at = 0;
    for (const char* option : options) {
        // The last value has no comma after it: find() gives npos, and min() turns that into the
        // end of the string. at then lies past the end, so one option more than there are values
        // would make substr() throw std::out_of_range.
        const std::size_t comma = std::min(kNumbers.find(',', at), kNumbers.size());
        arguments.insert(arguments.end(), {option, kNumbers.substr(at, comma - at)});
        at = comma + 1;
    }
    if (!behaviour.empty())
        arguments.insert(arguments.end(), {"--behaviour", behaviour});
    return arguments;
}

// The folder's path, UTF-8.
std::string textOf(const ScratchFolder& folder)
{
    // u8string() gives UTF-8 on every platform, where string() on Windows would convert to the
    // system's code page. In C++20 its characters are char8_t, so they are copied one by one into
    // a plain string.
    const std::u8string path = folder.path().u8string();
    return std::string(path.begin(), path.end());
}

// The script that the program prints for these options when no output file is given. The tests use
// it as the expected content of a batch file, so they compare two ways through the same program
// and hold no script bytes themselves.
std::string scriptOf(const std::vector<std::string>& arguments)
{
    const Finished run = runCli(arguments);
    // Not an ASSERT: that macro returns without a value, which a function returning a string
    // cannot do. After a failure the test goes on with whatever was printed.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// One table that must be accepted. The map gives the full set of files expected, so its size is
// also the number of scripts the program must report.
struct TableCase {
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores and wants each name once.
    const char* name;
    std::string table;                                 // the file's bytes
    std::map<std::string, std::vector<std::string>> files;  // each file and the options of its script
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TableCase. Without it a failed case would be printed as the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameterised tests run as Tables/CliBatch, while those written below with plain
// TEST(CliBatch, ...) form a suite called CliBatch. A test filter must take in both names to run
// them all.
class CliBatch : public testing::TestWithParam<TableCase> {};

// Runs the batch once, then runs the program again for each expected file with the matching
// options and compares the bytes.
TEST_P(CliBatch, WritesOneScriptPerRowAsTheOptionsWould)
{
    const TableCase& c = GetParam();
    const ScratchFolder folder;
    // A folder apart from the table's, so that its entries at the end are the scripts alone.
    const ScratchFolder out;
    writeFile(folder / "t.csv", c.table);
    const Finished run = runCli({"--batch", folder / "t.csv", "--out-dir", textOf(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::size_t count = c.files.size();
    // Many of these tables lack columns, and a missing one such as hp brings a warning. The
    // warnings are dropped here, and the summary must be all that remains, with "1 script" for a
    // single file and "2 scripts" for two.
    EXPECT_EQ(withoutWarnings(run.err), "quorvane-cli: wrote " + std::to_string(count) +
                                            (count == 1 ? " script" : " scripts") + " from " + (folder / "t.csv") +
                                            " into " + textOf(out) + "\n");

    std::set<std::string> names;
    for (const auto& [name, arguments] : c.files) {
        names.insert(name);
        EXPECT_EQ(readFile(out / name), scriptOf(arguments)) << name;
    }
    // Equality of the whole set also catches a script made from a blank row and a temporary file
    // left behind.
    EXPECT_EQ(out.entries(), names);
}

// Header names match whatever their case and the blanks around them ("HP , Name"), and names and
// labels may be mixed, but values keep their blanks: " 12a " stays as typed. An empty file cell
// falls back to the name plus .pst. With semicolons as separators, 1,5 is one value. A quote mark
// before =, - or @ is removed, so '=1+1 is read as =1+1. A row of nothing but separators is
// skipped.
const TableCase kTables[] = {
    {"utf8_with_bom_option_names",
     kBom + kOptionHeader + "\r\n孟星魂," + kNumbers + ",kill:敌人\r\n叶翔," + kNumbers + ",wait\r\n",
     {{"孟星魂.pst", fighter("孟星魂", "kill:敌人")}, {"叶翔.pst", fighter("叶翔", "wait")}}},
    {"utf8_without_bom_labels",
     kLabelHeader + "\r\n孟星魂," + kNumbers + ",follow:player\r\n",
     {{"孟星魂.pst", fighter("孟星魂", "follow:player")}}},
    {"gbk_labels",
     // 孟星魂 and the labels in GBK, as a spreadsheet on a Chinese Windows saves them
     "AI\xD0\xD5\xC3\xFB,\xB3\xF5\xCA\xBC\xC9\xFA\xC3\xFC\xD6\xB5\r\n\xC3\xCF\xD0\xC7\xBB\xEA,1000\r\n",
     {{"孟星魂.pst", {"--name", "孟星魂", "--hp", "1000"}}}},
    {"lf_line_breaks_and_no_last_one",
     "name,hp\nA,1\nB,2",
     {{"A.pst", {"--name", "A", "--hp", "1"}}, {"B.pst", {"--name", "B", "--hp", "2"}}}},
    {"quoted_commas_and_quotes",
     "name,behaviour,file\r\n\"a, \"\"b\"\"\",\"kill:x\"\", \"\"y\",q.pst\r\n",
     {{"q.pst", {"--name", "a, \"b\"", "--behaviour", "kill:x\", \"y"}}}},
    {"file_column_and_a_row_without_a_file",
     "file,name\r\nfirst.pst,甲\r\n,乙\r\n",
     {{"first.pst", {"--name", "甲"}}, {"乙.pst", {"--name", "乙"}}}},
    {"columns_in_any_order_and_missing_ones_empty",
     "\xEF\xBB\xBFHP , Name,AI 动作\r\n5,x,patrol:3\r\n",
     {{"x.pst", {"--name", "x", "--hp", "5", "--behaviour", "patrol:3"}}}},
    {"blank_rows_are_no_fighters",
     "name,hp\r\n\r\n,\r\nA,1\r\n,,\r\n",
     {{"A.pst", {"--name", "A", "--hp", "1"}}}},
    {"values_kept_as_typed",
     "name,model,hp\r\n\" x \", 12a ,\r\n",
     {{" x .pst", {"--name", " x ", "--model", " 12a "}}}},
    {"semicolons_as_a_european_spreadsheet_saves_them",
     kBom + "name;hp;behaviour;file\r\n\"王强; 副将\";1,5;kill:敌人;\r\nB;2;;b.pst\r\n",
     {{"王强; 副将.pst", {"--name", "王强; 副将", "--hp", "1,5", "--behaviour", "kill:敌人"}},
      {"b.pst", {"--name", "B", "--hp", "2"}}}},
    {"tabs", "name\thp\r\nA\t1\r\n", {{"A.pst", {"--name", "A", "--hp", "1"}}}},
    {"formula_guard_taken_off", "name,hp,file\r\n'=1+1,'-5,'@x.pst\r\n",
     {{"@x.pst", {"--name", "=1+1", "--hp", "-5"}}}},
};
// The lambda puts the case's own name in the test's name instead of its index, so a case can be
// run alone and keeps its name when others are added above it.
INSTANTIATE_TEST_SUITE_P(Tables, CliBatch, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// A table that must be refused as a whole, with every message it must bring in the order of the
// output.
struct RefusalCase {
    const char* name;
    std::string table;
    std::vector<std::string> failures;  // after "quorvane-cli: TABLE: ", each a line
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliBatchRefusal : public testing::TestWithParam<RefusalCase> {};

// The program must not stop at the first failure: the whole error output is compared, so a
// missing, extra or reordered message fails the case.
TEST_P(CliBatchRefusal, ListsEveryFailureAndWritesNothing)
{
    const RefusalCase& c = GetParam();
    const ScratchFolder folder;
    const ScratchFolder out;
    // Kept in a variable because each message starts with this path exactly as it was passed on
    // the command line.
    const std::string table = folder / "t.csv";
    writeFile(table, c.table);
    const Finished run = runCli({"--batch", table, "--out-dir", textOf(out)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    std::string expected;
    for (const std::string& failure : c.failures)
        expected += "quorvane-cli: " + table + ": " + failure + "\n";
    // The closing line counts the messages: bad_behaviour lists two failures, so three lines are
    // expected and the last says "2 problems".
    expected += "quorvane-cli: " + table + ": " + std::to_string(c.failures.size()) +
                (c.failures.size() == 1 ? " problem" : " problems") + ", so no script is written\n";
    EXPECT_EQ(withoutWarnings(run.err), expected);
    EXPECT_EQ(out.entries(), std::set<std::string>{});
}

// Rows count from 1 with the header as row 1, so the first fighter is row 2, and columns have
// spreadsheet letters. A quoted value over two lines is still one row, which is why "C,1,extra" is
// row 4. File names clash regardless of case, and a name made from the name column counts: fighter
// A in row 2 already takes A.pst, so a.pst and A.PST both collide. Offset 7 in the last case is
// the six bytes of "name\r\n" and then the A.
const RefusalCase kRefusals[] = {
    {"unknown_column", "name,nick\r\nA,b\r\n", {"row 1, column B (nick): no such column; the columns are name, model, "
                                                "weapon, weapon2, team, view, think, attack1, attack2, attack3, guard, "
                                                "dodge, jump, look, burst, aim, get-item, spawn, hp, behaviour, file, encoding (or "
                                                "the window's labels: AI姓名 ... 初始生命值, AI 动作)"}},
    {"two_columns_for_one_value", "\xEF\xBB\xBFname,AI姓名\r\nA,B\r\n",
     {"row 1, column B (AI姓名): a second column for the same value as column A"}},
    {"bad_behaviour", "name,behaviour\r\nA,dance\r\nB,patrol\r\n",
     {"row 2, column B (behaviour): 'dance' is not a behaviour; use wait, idle, run, patrol:WORD, follow:WORD "
      "(player, vip, enemyvip, flag or any word), kill:WORD",
      "row 3, column B (behaviour): patrol needs a second word after a colon, as in patrol:WORD"}},
    {"character_gbk_lacks", kBom + "name,behaviour\r\n😀,kill:🙂\r\n",
     {"row 2, column A (name): U+1F600 (😀) has no GBK encoding, which the game reads",
      "row 2, column B (behaviour): U+1F642 (🙂) has no GBK encoding, which the game reads"}},
    {"two_rows_one_file", "name,file\r\nA,\r\nB,a.pst\r\nC,A.PST\r\n",
     {"row 3, column B (file): writes the same file as row 2: a.pst",
      "row 4, column B (file): writes the same file as row 2: A.PST"}},
    {"file_names_that_are_not_plain",
     "name,file\r\nA,../x.pst\r\nB,c:x.pst\r\nC,con.pst\r\nD,x.\r\nE,..\r\nF/G,\r\n",
     {"row 2, column B (file): '../x.pst' cannot be the file's name: it holds a folder separator; give a name alone",
      "row 3, column B (file): 'c:x.pst' cannot be the file's name: Windows does not allow : in a file name",
      "row 4, column B (file): 'con.pst' cannot be the file's name: Windows keeps that name for a device",
      "row 5, column B (file): 'x.' cannot be the file's name: Windows drops a dot or a space at the end of a file name",
      "row 6, column B (file): '..' cannot be the file's name: it names a folder",
      "row 7, column A (name): 'F/G.pst' cannot be the file's name: it holds a folder separator; give a name alone"}},
    {"no_name_for_the_file", "hp,name\r\n1,\r\n", {"row 2, column B (name): the fighter has no name to name its file "
                                                    "after; give one, or a file column"}},
    {"line_break_in_a_quoted_value_counts_one_row",
     "name,hp\r\n\"two\r\nlines\",1\r\nB,1\r\nC,1,extra\r\n",
     {"row 2, column A (name): the value holds a line break, which would split its line of the script",
      "row 4, column C: a value in a column that the first row does not name"}},
    {"line_breaks_beside_cr_and_lf", "\xEF\xBB\xBFname,behaviour\r\nA\vB,wait\r\nC,kill:x\u2028y\r\n",
     {"row 2, column A (name): the value holds a line break, which would split its line of the script",
      "row 3, column B (behaviour): the value holds a line break, which would split its line of the script"}},
    {"quote_inside_an_unquoted_value", "name\r\nA\"B\r\n",
     {"row 2, column A: a quote inside a value that does not start with one; put the value in quotes and write the "
      "quote twice"}},
    {"text_after_a_closing_quote", "name,hp\r\n\"A\"B,1\r\n",
     {"row 2, column A: text after the closing quote; a quote inside a value is written twice"}},
    {"quote_never_closed", "name,hp\r\nA,1\r\n\"B,2\r\n", {"row 3, column A: the quoted value is not closed"}},
    {"empty_table", "", {"row 1: the table is empty; its first row names the columns"}},
    {"table_not_text", "name\r\nA\xFF\r\n",
     {"the table cannot be read as text: row 2, column A is neither GBK (code page 936) nor UTF-8 text (byte 0xFF at offset 7)"}},
};
INSTANTIATE_TEST_SUITE_P(Tables, CliBatchRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The same doubtful value goes through both modes: by default it is a warning and the scripts are
// written, with --strict it is a failure and none is.
TEST(CliBatch, WarnsOfValuesTheGameMisreadsAndWithStrictRefusesThem)
{
    const ScratchFolder folder;
    const ScratchFolder out;
    const std::string table = folder / "t.csv";
    const std::string dir = textOf(out);
    // substr(1) drops the leading 0 of kNumbers and keeps the comma, so fighter B's row reads
    // B,1a,6,15 and so on, with 1a as its model. Fighter A has only whole numbers, so just one
    // warning is due. The comma at the end leaves behaviour empty, which brings no warning.
    writeFile(table, kOptionHeader + "\r\nA," + kNumbers + ",\r\nB,1a" + kNumbers.substr(1) + ",\r\n");

    const Finished warned = runCli({"--batch", table, "--out-dir", dir});
    EXPECT_EQ(warned.exitCode, 0) << warned.err;
    // Compared without withoutWarnings(), since the warning's exact text and its place before the
    // summary are what is tested.
    EXPECT_EQ(warned.err, "quorvane-cli: warning: " + table +
                              ": row 3, column B (model): '1a' is not an integer; the game may misread it\n"
                              "quorvane-cli: wrote 2 scripts from " + table + " into " + dir + "\n");
    EXPECT_EQ(out.entries(), (std::set<std::string>{"A.pst", "B.pst"}));

    // A fresh folder, because the first run has already put A.pst and B.pst into the other one and
    // would hide whether this run wrote them.
    const ScratchFolder strictOut;
    const Finished strict = runCli({"--batch", table, "--out-dir",
                                    textOf(strictOut), "--strict"});
    EXPECT_EQ(strict.exitCode, 1);
    // The message is the same as above but without "warning: ", and it now counts as a problem.
    EXPECT_EQ(strict.err, "quorvane-cli: " + table +
                              ": row 3, column B (model): '1a' is not an integer; the game may misread it\n"
                              "quorvane-cli: " + table + ": 1 problem, so no script is written\n");
    EXPECT_EQ(strictOut.entries(), std::set<std::string>{});

    // A column the table lacks is empty in every script: one warning for the column.
    writeFile(table, "name,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,guard,dodge,jump,look,burst,"
                     "aim,get-item,spawn\r\nA,0,6,15,1,500,50,30,20,10,40,10,20,30,10,80,50,2\r\n");
    // This table ends at spawn, so it lacks hp and behaviour. Only hp is reported: a missing
    // behaviour column, like an empty behaviour cell, is accepted in silence.
    const Finished missing = runCli({"--batch", table, "--out-dir", dir});
    EXPECT_EQ(missing.exitCode, 0) << missing.err;
    EXPECT_EQ(missing.err, "quorvane-cli: warning: " + table +
                               ": no column for hp (初始生命值), so it is empty in every script; the game may misread "
                               "it\nquorvane-cli: wrote 1 script from " + table + " into " + dir + "\n");
}

// The table's own folder is the output folder here, with an old A.pst already in it.
TEST(CliBatch, ReplacesExistingFilesWholeAndNeedsItsFolder)
{
    const ScratchFolder folder;
    const std::string table = folder / "t.csv";
    writeFile(table, "name,hp\r\nA,1\r\n");
    writeFile(folder / "A.pst", "old");
    const std::string dir = textOf(folder);
    ASSERT_EQ(runCli({"--batch", table, "--out-dir", dir}).exitCode, 0);
    // The old content is shorter than the script, and the comparison is of the whole file, so both
    // leftover and missing bytes would show.
    EXPECT_EQ(readFile(folder / "A.pst"), scriptOf({"--name", "A", "--hp", "1"}));
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"A.pst", "t.csv"})) << "a temporary file was left";

    // The folder is named, not the first file that could not go there.
    const Finished noFolder = runCli({"--batch", table, "--out-dir", folder / "missing"});
    EXPECT_EQ(noFolder.exitCode, 1);
    // The message names the option and the folder, with no table or row, since the fault lies in
    // neither.
    EXPECT_EQ(withoutWarnings(noFolder.err), "quorvane-cli: --out-dir " + (folder / "missing") +
                                ": no such folder, so no script is written\n");
    const Finished notAFolder = runCli({"--batch", table, "--out-dir", table});
    EXPECT_EQ(notAFolder.exitCode, 1);
    EXPECT_EQ(withoutWarnings(notAFolder.err), "quorvane-cli: --out-dir " + table + ": it is not a folder, so no script is written\n");

    const Finished noTable = runCli({"--batch", folder / "none.csv", "--out-dir", dir});
    EXPECT_EQ(noTable.exitCode, 1);
    // Only the table's name is looked for, so the wording of the system's reason is left open.
    EXPECT_NE(noTable.err.find("none.csv"), std::string::npos) << noTable.err;
    expectOneErrorLine(noTable);
}

// The file column names fighter scripts: no row may replace the table, another kind of file,
// or the table through another name.
TEST(CliBatch, NeverReplacesTheTableOrAFileOtherThanAScript)
{
    const ScratchFolder folder;
    const std::string dir = textOf(folder);
    // Both rows name files that already exist in the output folder: the table itself and a text
    // file that has nothing to do with the program.
    const std::string csv = "name,file\r\nA,t.csv\r\nB,notes.txt\r\n";
    writeFile(folder / "t.csv", csv);
    writeFile(folder / "notes.txt", "mine");
    const Finished csvTable = runCli({"--batch", folder / "t.csv", "--out-dir", dir});
    EXPECT_EQ(csvTable.exitCode, 1);
    EXPECT_NE(csvTable.err.find("row 2, column B (file): 't.csv' cannot be the file's name: a fighter script's name "
                                "ends in .pst"),
              std::string::npos)
        << csvTable.err;
    EXPECT_EQ(readFile(folder / "t.csv"), csv);
    EXPECT_EQ(readFile(folder / "notes.txt"), "mine");

    // This table ends in .PST, which passes the check of the ending because case does not matter
    // there. Only the comparison with the table itself can refuse the row.
    const std::string pst = "name,file\r\nA,T.PST\r\n";
    writeFile(folder / "T.PST", pst);
    const Finished pstTable = runCli({"--batch", folder / "T.PST", "--out-dir", dir});
    EXPECT_EQ(pstTable.exitCode, 1);
    EXPECT_NE(pstTable.err.find("row 2, column B (file): 'T.PST' is the table itself, which the batch would replace"),
              std::string::npos)
        << pstTable.err;
    EXPECT_EQ(readFile(folder / "T.PST"), pst);
#ifndef _WIN32
    // Through a link in the folder, which the write would follow.
    const ScratchFolder out;
    // link.pst and T.PST differ in name and folder, so comparing the paths as text would not show
    // that they are one file.
    std::filesystem::create_symlink(folder.path() / "T.PST", out.path() / "link.pst");
    writeFile(folder / "T.PST", "name,file\r\nA,link.pst\r\n");
    const Finished linked = runCli({"--batch", folder / "T.PST", "--out-dir", textOf(out)});
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_NE(linked.err.find("'link.pst' is the table itself"), std::string::npos) << linked.err;
    EXPECT_EQ(readFile(folder / "T.PST"), "name,file\r\nA,link.pst\r\n");
#endif
    // Through a hard link in another folder, after a row that could be written: nothing is.
    const ScratchFolder elsewhere;
    // Row 2 names a file that could be written, and only row 3 reaches the table. The refusal must
    // therefore come before the first write, or a.pst would be found in the folder at the end.
    const std::string hardLinked = "name,file\r\nA,a.pst\r\nB,same.pst\r\n";
    writeFile(folder / "T.PST", hardLinked);
    // A hard link is a second name of equal standing, with no target to follow. Resolving the path
    // does not lead back to T.PST; only the identity of the file shows it.
    std::filesystem::create_hard_link(folder.path() / "T.PST", elsewhere.path() / "same.pst");
    const Finished viaHardLink = runCli({"--batch", folder / "T.PST", "--out-dir", textOf(elsewhere)});
    EXPECT_EQ(viaHardLink.exitCode, 1);
    EXPECT_NE(viaHardLink.err.find("row 3: 'same.pst' is the table itself, which the batch would replace"),
              std::string::npos)
        << viaHardLink.err;
    EXPECT_EQ(readFile(folder / "T.PST"), hardLinked);
    // The link was there before the run, so this set means that nothing was added and nothing
    // removed.
    EXPECT_EQ(elsewhere.entries(), std::set<std::string>{"same.pst"});
}

// A table's limit is its own, far beyond a script's: a table past 4 MiB is read.
TEST(CliBatch, TakesATableLargerThanAnyScript)
{
    const ScratchFolder folder;
    const ScratchFolder out;
    std::string table = "name,hp\r\nA,1\r\n";
    // The two rows above take 14 bytes, so resize() adds 5,242,866 line feeds. Fighter B then
    // stands beyond the 5 MiB mark, and its script appears only if the table is read to its end.
    table.resize(5 * 1024 * 1024, '\n');  // blank rows: no fighters
    table += "B,2\r\n";
    writeFile(folder / "t.csv", table);
    const Finished run = runCli({"--batch", folder / "t.csv", "--out-dir", textOf(out)});
    // Only the start of the error output is shown, since a table with millions of rows could bring
    // a very long one.
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 300);
    EXPECT_EQ(out.entries(), (std::set<std::string>{"A.pst", "B.pst"}));
}

// --encoding on the batch applies to its scripts as it does to a single one: the expected script
// is made with the same option.
TEST(CliBatch, WritesUtf8WhenAsked)
{
    const ScratchFolder folder;
    const ScratchFolder out;
    writeFile(folder / "t.csv", "name,hp,behaviour\r\n孟星魂,1000,kill:敌人\r\n");
    const Finished run = runCli({"--batch", folder / "t.csv", "--out-dir", textOf(out), "--encoding", "utf-8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(out / "孟星魂.pst"),
              scriptOf({"--name", "孟星魂", "--hp", "1000", "--behaviour", "kill:敌人", "--encoding", "utf-8"}));
}

// What in the output folder stops one of the four rows from being written.
enum class Obstacle { NameTooLong, ReadOnlyFile, FolderInTheWay };

// Pairs a test name with its obstacle. The table and the files are built in the test itself, since
// they depend on the obstacle.
struct WriteFailureCase {
    const char* name;
    Obstacle obstacle;
};

class CliBatchWriteFailure : public testing::TestWithParam<WriteFailureCase> {};

// A row the plan accepts but the folder does not: no script is written, old files keep their
// content, no temporary file is left, exit 1.
TEST_P(CliBatchWriteFailure, LeavesEveryFileAsItWas)
{
    const WriteFailureCase& c = GetParam();
    const ScratchFolder folder;
    const ScratchFolder out;
    // The third fighter's name, and so its file's. It stays "c" unless the name itself is the
    // obstacle; in the other two cases the second row, b.pst, is the one that fails.
    std::string third = "c";
    // What the output folder holds before the run and must hold after it. Each obstacle puts its
    // own b.pst there, as a file or as a folder.
    std::set<std::string> before{"a.pst", "b.pst"};
    // The first row's file can be replaced without trouble, so its old content shows whether a
    // failure further down leaves earlier rows untouched.
    writeFile(out / "a.pst", "old a");
    switch (c.obstacle) {
    case Obstacle::NameTooLong:
#ifdef _WIN32
        GTEST_SKIP() << "Wine shortens a name too long for the folder instead of refusing it";
#endif
        // 256 characters of three UTF-8 bytes each make 768 bytes before the ending, where common
        // file systems take at most 255 bytes, or 255 UTF-16 units, in one name.
        third.clear();
        for (int i = 0; i < 256; ++i)
            third += "长";
        writeFile(out / "b.pst", "old b");
        break;
    case Obstacle::ReadOnlyFile:
        writeFile(out / "b.pst", "old b");
        // Replaces all permissions with read for the owner. On POSIX a rename over such a file
        // needs write permission for the folder only, so the rename alone would not refuse it.
        std::filesystem::permissions(pathOf(out / "b.pst"), std::filesystem::perms::owner_read);
        break;
    // A file cannot be renamed over a folder, so this row fails although its name is a proper one.
    case Obstacle::FolderInTheWay: std::filesystem::create_directory(pathOf(out / "b.pst")); break;
    }
    const std::string table = folder / "t.csv";
    // Marked as UTF-8, as a spreadsheet saves it: a long run of 长 also reads as GBK.
    writeFile(table, kBom + "name,hp\r\na,1\r\nb,2\r\n" + third + ",3\r\nd,4\r\n");

    const Finished run = runCli({"--batch", table, "--out-dir", textOf(out)});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The semicolon sets this message apart from the one for a refused table, which ends in ", so
    // no script is written".
    EXPECT_NE(run.err.find("; no script is written"), std::string::npos) << run.err;
    expectOneErrorLine(run);
    EXPECT_EQ(out.entries(), before) << "a script or a temporary file was left";
    EXPECT_EQ(readFile(out / "a.pst"), "old a");
    // In the third case b.pst is a folder and has no content to read.
    if (c.obstacle != Obstacle::FolderInTheWay) {
        EXPECT_EQ(readFile(out / "b.pst"), "old b");
    }
    // Reached even when a check above has failed, because those in this test are EXPECTs and do
    // not leave it early. The add option keeps the read permission.
    if (c.obstacle == Obstacle::ReadOnlyFile)  // so that the folder can go
        std::filesystem::permissions(pathOf(out / "b.pst"), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
}

const WriteFailureCase kWriteFailures[] = {
    {"name_too_long_for_the_folder", Obstacle::NameTooLong},
    {"read_only_file", Obstacle::ReadOnlyFile},
    {"folder_with_the_files_name", Obstacle::FolderInTheWay},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, CliBatchWriteFailure, testing::ValuesIn(kWriteFailures),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// A name is bytes on Linux: the table's and the folder's may be other than UTF-8, as --from's
// and --output's may, given apart or joined to the option.
TEST(CliBatch, TableAndFolderNamesThatAreNotUtf8AreTaken)
{
    const ScratchFolder folder;
    // Built from the path's own bytes and not with the folder's / operator. The escapes in the two
    // names are raw bytes that must reach the program unchanged.
    const std::string dir = folder.path().string() + "/\xB7\xE7";  // GBK, not UTF-8
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    const std::string table = dir + "/\xD4\xC6.csv";
    writeFile(table, "name,hp\r\nA,1\r\n");
    const Finished apart = runCli({"--batch", table, "--out-dir", dir});
    ASSERT_EQ(apart.exitCode, 0) << apart.err;
    EXPECT_EQ(readFile(dir + "/A.pst"), scriptOf({"--name", "A", "--hp", "1"}));
    // The second run writes the same A.pst again, so it also has to accept the script left by the
    // first.
    const Finished joined = runCli({"--batch=" + table, "--out-dir=" + dir});
    EXPECT_EQ(joined.exitCode, 0) << joined.err;
    // A.pst itself is plain ASCII; the bytes that are not UTF-8 are in its folder's name, and the
    // path is refused all the same, as a usage error.
    EXPECT_EQ(runCli({"--export-csv", dir + "/A.pst"}).exitCode, 2) << "an exported name goes into the table";
}
#endif

// A command line that is wrong in itself, with a part of the message it must bring.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string errPart;
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliTableUsage : public testing::TestWithParam<UsageCase> {};

// Exit code 2 stands for a wrong command line, 1 for work that failed. The files named in the
// cases are not created, so the options must be checked before any file is opened: a missing table
// would give 1.
TEST_P(CliTableUsage, IsAUsageError)
{
    const Finished run = runCli(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().errPart), std::string::npos) << run.err;
    expectOneErrorLine(run);
}

// With --export-csv and --batch together only "excludes" is looked for, so it does not matter
// which of the two the message names first.
const UsageCase kUsage[] = {
    {"batch_without_folder", {"--batch", "t.csv"}, "--batch requires --out-dir"},
    {"folder_without_batch", {"--out-dir", "d"}, "--out-dir requires --batch"},
    {"batch_with_output", {"--batch", "t.csv", "--out-dir", "d", "-o", "x"}, "--batch excludes --output"},
    {"batch_with_a_value", {"--hp", "1", "--batch", "t.csv", "--out-dir", "d"}, "--batch excludes --hp"},
    {"batch_with_from", {"--batch", "t.csv", "--out-dir", "d", "--from", "x.pst"}, "--batch excludes --from"},
    {"export_with_output", {"--export-csv", "a.pst", "-o", "x"}, "--export-csv excludes --output"},
    {"export_with_encoding", {"--export-csv", "a.pst", "--encoding", "gbk"}, "--export-csv excludes --encoding"},
    {"export_with_batch", {"--export-csv", "a.pst", "--batch", "t.csv", "--out-dir", "d"}, "excludes"},
    {"export_without_files", {"--export-csv"}, "--export-csv"},
};
INSTANTIATE_TEST_SUITE_P(Options, CliTableUsage, testing::ValuesIn(kUsage),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes scripts from options, exports them to one table, feeds that to --batch and compares the
// two folders. Whatever the export quotes or guards, the batch must undo exactly.
TEST(CliExportCsv, ThenBatchGivesTheSameFilesByteForByte)
{
    const ScratchFolder first;
    // empty.pst has no value at all, yet its row is not blank, because the file and encoding
    // columns are filled. The file column is also what brings back names such as quotes.pst that
    // differ from the fighter's.
    const std::vector<std::pair<std::string, std::vector<std::string>>> fighters = {
        {"孟星魂.pst", fighter("孟星魂", "kill:敌人")},
        {"quotes.pst", {"--name", "a, \"b\"", "--hp", " = ;", "--model", "12a", "--behaviour", "kill:x\", \"y"}},
        {"empty.pst", {}},
        {"spaces.pst", {"--name", " 前后有空格 ", "--weapon", " 47 ", "--behaviour", "patrol:"}},
        {"follow.pst", fighter("跟随", "follow:player")},
        {"vip.pst", fighter("x", "follow:vip")},
        {"idle.pst", fighter("y", "idle")},
        // What a spreadsheet would run as a formula, in values and in the file's name.
        {"=formula.pst", {"--name", "=1+1", "--model", "+x", "--weapon", "-5", "--hp", "@SUM(A1)", "--team", "'=x",
                          "--behaviour", "kill:=HYPERLINK(\"http://x\",\"点我\")"}},
        {"-minus.pst", {"--name", "\tx", "--view", "-", "--think", "'5"}},
        // A UTF-8 script stays UTF-8.
        {"utf8.pst", {"--name", "孟星魂", "--hp", "1000", "--behaviour", "follow:叶翔", "--encoding", "utf-8"}},
    };
    std::vector<std::string> arguments{"--export-csv"};
    for (const auto& [name, options] : fighters) {
        std::vector<std::string> write = options;
        write.insert(write.end(), {"-o", first / name});
        // Only the exit code is checked, since values such as 12a may bring warnings.
        ASSERT_EQ(runCli(write).exitCode, 0);
        arguments.push_back(first / name);
    }

    const Finished exported = runCli(arguments);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    // The twenty value columns are followed by file and encoding, which --batch reads back to give
    // each script its own name and encoding.
    EXPECT_TRUE(exported.out.starts_with(kBom + "name,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,"
                                                "guard,dodge,jump,look,burst,aim,get-item,spawn,hp,behaviour,file,"
                                                "encoding\r\n"));
    // A quote inside a value is doubled and the value put in quotes. The value " = ;" is quoted
    // too, though it holds no comma. Between model and hp lie sixteen empty cells.
    EXPECT_NE(exported.out.find("\r\n\"a, \"\"b\"\"\",12a,,,,,,,,,,,,,,,,,\" = ;\",\"kill:x\"\", \"\"y\",quotes.pst,gbk\r\n"),
              std::string::npos)
        << exported.out;
    EXPECT_TRUE(exported.out.ends_with("\r\n"));
    // A value that starts like a formula gets a quote mark in front. -5 is a plain number and gets
    // none, while '=x gets a second one, so that taking one off gives back the original.
    EXPECT_NE(exported.out.find("\r\n'=1+1,'+x,-5,,''=x,"), std::string::npos) << exported.out;
    // The value that starts with kill: is only quoted, as the = inside it does not come first. The
    // file name does start with = and is guarded like any value.
    EXPECT_NE(exported.out.find(",'@SUM(A1),\"kill:=HYPERLINK(\"\"http://x\"\",\"\"点我\"\")\",'=formula.pst,gbk\r\n"),
              std::string::npos)
        << exported.out;
    // A tab at the start and a lone - are guarded. '5 is written as it is: its quote mark is the
    // fighter's own and must survive the way back, so the batch may not strip every leading quote
    // mark.
    EXPECT_NE(exported.out.find("\r\n'\tx,,,,,'-,'5,"), std::string::npos) << exported.out;
    EXPECT_NE(exported.out.find(",utf8.pst,utf-8\r\n"), std::string::npos) << exported.out;
    // The header and ten fighters, which also shows that no value brought a line break of its own.
    EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 11);

    const ScratchFolder second;
    writeFile(second / "table.csv", exported.out);
    const ScratchFolder out;
    const Finished batch =
        runCli({"--batch", second / "table.csv", "--out-dir", textOf(out)});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    // The first folder holds the original scripts and nothing else, so the names must match in
    // full, the one with Chinese characters included.
    EXPECT_EQ(out.entries(), first.entries());
    for (const auto& [name, options] : fighters)
        EXPECT_EQ(readFile(out / name), readFile(first / name)) << name;
}

#ifndef _WIN32
// Names Linux takes and --batch refuses: each is named, and the table is still written.
TEST(CliExportCsv, NamesTheFilesTheBatchWouldRefuse)
{
    const ScratchFolder folder;
    // Three names that Windows cannot hold as they are, for a device name, a colon and a blank at
    // the end, and one that brings no warning.
    const std::vector<std::string> names = {"CON.pst", "a:b.pst", "x.pst ", "fine.pst"};
    std::vector<std::string> arguments{"--export-csv"};
    for (const std::string& name : names) {
        ASSERT_EQ(runCli({"--name", "A", "-o", folder / name}).exitCode, 0);
        arguments.push_back(folder / name);
    }
    const Finished exported = runCli(arguments);
    // The names are a matter for a later --batch, so the export succeeds and gives one warning for
    // each such file, in the order of the arguments.
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.err,
              "quorvane-cli: warning: " + (folder / "CON.pst") +
                  ": --batch refuses the file name 'CON.pst' (Windows keeps that name for a device); give its row "
                  "another in the file column\n"
                  "quorvane-cli: warning: " + (folder / "a:b.pst") +
                  ": --batch refuses the file name 'a:b.pst' (Windows does not allow : in a file name); give its row "
                  "another in the file column\n"
                  "quorvane-cli: warning: " + (folder / "x.pst ") +
                  ": --batch refuses the file name 'x.pst ' (Windows drops a dot or a space at the end of a file "
                  "name); give its row another in the file column\n");
    // The header and four rows: a file that brought a warning is still exported.
    EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 5) << "every script has its row";
    EXPECT_NE(exported.out.find(",fine.pst,gbk\r\n"), std::string::npos);
}
#endif

// A script that would lose something on its way through a table is refused rather than exported in
// part.
TEST(CliExportCsv, RefusesWhatATableCannotHold)
{
    const ScratchFolder folder;
    // The table has columns for values only, so the comment in the first line would have no place
    // in it.
    writeFile(folder / "comment.pst", "// spawn 2\r\nstring Name = \"A\";\r\n");
    writeFile(folder / "other.pst", scriptOf({"--name", "A"}) + "ChangeBehavior(g_self, \"dance\");\r\n");
    const Finished comment = runCli({"--export-csv", folder / "comment.pst"});
    EXPECT_EQ(comment.exitCode, 1);
    EXPECT_NE(comment.err.find("comment.pst cannot be put into a table fully"), std::string::npos) << comment.err;
    expectOneErrorLine(comment);

    writeFile(folder / "binary.pst", std::string("string Name = \"A\";\r\n\0\r\n", 23));
    const Finished binary = runCli({"--export-csv", folder / "binary.pst"});
    EXPECT_EQ(binary.exitCode, 1);
    EXPECT_NE(binary.err.find("binary.pst as a script: line 2 holds a NUL byte, which no script text does"),
              std::string::npos)
        << binary.err;
    expectOneErrorLine(binary);

    // A script that does not exist is a failure of the work, exit code 1, and not a usage error.
    const Finished missing = runCli({"--export-csv", folder / "none.pst"});
    EXPECT_EQ(missing.exitCode, 1);
    expectOneErrorLine(missing);
}

}  // namespace
}  // namespace quorvane::test
