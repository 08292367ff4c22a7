// A table's plan on its own: which files its rows write and the bytes of each, or why not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_plan.hpp"
#include "cli/generate_command.hpp"
#include "cli/table_text.hpp"
#include "generator/script.hpp"

namespace quorvane::cli {
namespace {

// The name and the 18 integer columns. In a list passed to scriptFor, index 0 is the name, 1 the
// model and 18 the hp.
const std::string kAllColumns =
    "name,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,guard,dodge,jump,look,burst,aim,get-item,"
    "spawn,hp";
// One integer for each column after name, from model 0 to hp 1000. No cell is empty or a word, so
// a row built from these passes a strict plan.
const std::string kNumbers = "0,6,15,1,500,50,30,20,10,40,10,20,30,10,80,50,2,1000";

// The script the window writes for these values and behaviour line.
std::string scriptFor(std::vector<std::string> values, const std::string& behaviourLine, Encoding encoding)
{
    // Pads a short list with empty strings, so that a test can pass just the name; without this
    // the loop below would read past the vector's end.
    values.resize(kAttributeCount);
    ScriptInput input;
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = values[i];
    input.behaviourLine = behaviourLine;
    return scriptBytes(input, encoding);
}

// The plan of a table's bytes, decoded as --batch decodes them.
BatchPlan planOf(std::string_view tableBytes, Encoding encoding, bool strict,
                    const std::function<bool(const std::string&)>& isTheTable = {})
{
    // Guess applies to the table's own bytes; the encoding parameter is for the scripts the plan
    // makes.
    TableText table = tableTextOf(tableBytes, EncodingChoice::Guess);
    if (!table.failure.empty()) {
        // A table that cannot be decoded becomes a plan with that one failure and no files, so
        // tests check failures of decoding and of planning in the same place.
        BatchPlan unread;
        unread.failures.push_back(table.failure);
        return unread;
    }
    return planBatch(std::move(table.decoded.text), encoding, strict, isTheTable);
}

// Keeps the order of plan.files, which the tests expect to follow the table's rows.
std::vector<std::string> namesOf(const BatchPlan& plan)
{
    std::vector<std::string> names;
    for (const BatchFile& file : plan.files)
        names.push_back(file.name);
    return names;
}

// Runs one table twice, first with a broken row and then without it, and compares the good plan's
// scripts byte for byte with what scriptBytes gives for the same values.
TEST(BatchPlan, GivesEachRowsFileAndScriptMadeAgainFromTheTable)
{
    // The header is row 1, 孟星魂 row 2 and the blank line row 3, so the name with a line break is in
    // row 4. The byte order mark must not become part of the first column's name, or name would be
    // unknown.
    const BatchPlan plan = planOf("\xEF\xBB\xBFname,hp,behaviour,file\r\n"
                                     "孟星魂,1000,kill:敌人,boss.pst\r\n"
                                     "\r\n"
                                     "\"叶\r\n翔\",2,,\r\n"
                                     "叶翔,2,wait,\r\n",
                                     Encoding::Gbk, false);
    ASSERT_EQ(plan.failures.size(), 1u);
    EXPECT_EQ(plan.failures[0], "row 4, column A (name): the value holds a line break, which would split its line "
                                "of the script");

    const BatchPlan good = planOf("name,hp,behaviour,file\r\n孟星魂,1000,kill:敌人,boss.pst\r\n\r\n叶翔,2,wait,\r\n",
                                     Encoding::Gbk, false);
    EXPECT_EQ(good.failures, std::vector<std::string>{});
    // The first row takes its name from the file column; the second leaves that cell empty and
    // gets its name value plus .pst.
    ASSERT_EQ(namesOf(good), (std::vector<std::string>{"boss.pst", "叶翔.pst"}));
    // The blank line makes no file but still counts, so the second file comes from row 4, the
    // number a user sees in the table.
    EXPECT_EQ(good.files[1].row, 4u);
    // The part of the behaviour cell after the colon becomes a second argument: kill:敌人 gives
    // "kill", "敌人", while wait below gives one argument.
    EXPECT_EQ(batchScript(good, good.files[0]),
              scriptFor({"孟星魂", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "1000"},
                        "ChangeBehavior(g_self, \"kill\", \"敌人\");", Encoding::Gbk));
    EXPECT_EQ(batchScript(good, good.files[1]),
              scriptFor({"叶翔", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "2"},
                        "ChangeBehavior(g_self, \"wait\");", Encoding::Gbk));
}

// Builds the semicolon and tab tables out of the comma one, so the three differ in their
// separators alone and must give the same file name and script.
TEST(BatchPlan, ReadsCommaSemicolonAndTabTablesAlike)
{
    const std::string comma = kAllColumns + ",behaviour\r\n\"王强, 副将\"," + kNumbers + ",patrol:3\r\n";
    std::string semicolon = comma;
    std::string tab = comma;
    // Swaps each comma that no space follows. The one inside the quoted name has a space after it
    // and stays, so the name is the same in all three tables. Going byte by byte is fine, as no
    // byte of a multi-byte UTF-8 character equals a comma.
    for (std::size_t at = 0; at < comma.size(); ++at)
        if (comma[at] == ',' && comma[at + 1] != ' ') {
            semicolon[at] = ';';
            tab[at] = '\t';
        }
    // Checks the swap itself: without it, a loop that changed nothing would compare the comma
    // table with itself and pass.
    ASSERT_NE(semicolon.find("\"王强, 副将\";0;6"), std::string::npos) << semicolon;

    const BatchPlan fromComma = planOf(comma, Encoding::Gbk, true);
    ASSERT_EQ(fromComma.failures, std::vector<std::string>{});
    ASSERT_EQ(namesOf(fromComma), std::vector<std::string>{"王强, 副将.pst"});
    for (const std::string& table : {semicolon, tab}) {
        // Strict, so a separator read wrongly would also show up as missing columns or cells that
        // are not integers.
        const BatchPlan plan = planOf(table, Encoding::Gbk, true);
        ASSERT_EQ(plan.failures, std::vector<std::string>{}) << table;
        ASSERT_EQ(namesOf(plan), namesOf(fromComma));
        EXPECT_EQ(batchScript(plan, plan.files[0]), batchScript(fromComma, fromComma.files[0]));
    }
}

// The same message is a failure under strict and a warning otherwise. It comes once for the table,
// not once for each row: two rows here, one message.
TEST(BatchPlan, StrictWithAMissingIntegerColumnPlansNothing)
{
    const BatchPlan plan = planOf("name,model\r\nA,1\r\nB,2\r\n", Encoding::Gbk, true);
    EXPECT_EQ(plan.files.size(), 0u) << "a plan that fails holds no file to write";
    // Of the 18 integer columns the header has only model, which leaves 17.
    const std::string missing =
        "no columns for 17 values, so they are empty in every script: weapon (武器1代码), weapon2 (武器2代码), team "
        "(所属队伍), view (视线距离), think (反应速度), attack1 (轻击几率), attack2 (中击几率), attack3 (重击几率), guard "
        "(防御机率), dodge (逃跑机率), jump (跳跃机率), look (四处看机率), burst (快速移动机率), aim (瞄准准确度), get-item "
        "(抢宝物几率), spawn (出生点编号), hp (初始生命值); the game may misread them";
    EXPECT_EQ(plan.failures, std::vector<std::string>{missing});

    const BatchPlan lenient = planOf("name,model\r\nA,1\r\n", Encoding::Gbk, false);
    EXPECT_EQ(lenient.failures, std::vector<std::string>{});
    EXPECT_EQ(lenient.files.size(), 1u);
    EXPECT_EQ(lenient.warnings, std::vector<std::string>{missing});
}

// Covers the two wordings for empty cells, one for a single cell and one that joins several, and
// shows that a word in an integer column gets its own line.
TEST(BatchPlan, WarnsOfARowsEmptyCellsInOneLine)
{
    // The header has three of the 18 integer columns, so 15 are missing. Row 2 lacks model and hp
    // and has x for team, row 3 lacks only hp, and row 4 is complete and adds no warning.
    const BatchPlan plan = planOf("name,model,hp,team\r\nA,,,x\r\nB,1,,2\r\nC,1,2,3\r\n", Encoding::Gbk, false);
    const std::vector<std::string> expected = {
        "no columns for 15 values, so they are empty in every script: weapon (武器1代码), weapon2 (武器2代码), view "
        "(视线距离), think (反应速度), attack1 (轻击几率), attack2 (中击几率), attack3 (重击几率), guard (防御机率), dodge "
        "(逃跑机率), jump (跳跃机率), look (四处看机率), burst (快速移动机率), aim (瞄准准确度), get-item (抢宝物几率), "
        "spawn (出生点编号); the game may misread them",
        "row 2: 2 cells are empty: column B (model), column C (hp); the game may misread them",
        "row 2, column D (team): 'x' is not an integer; the game may misread it",
        "row 3, column C (hp): the cell is empty; the game may misread it",
    };
    EXPECT_EQ(plan.warnings, expected);
    // Warnings hold nothing back when the plan is not strict: rows 2 and 3 still get their files.
    EXPECT_EQ(plan.files.size(), 3u);

    // Every column is present, so the failure can come only from the empty cells. The first is
    // model in column B, the last is hp, the 19th column and so S.
    const BatchPlan strict = planOf("name,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,guard,dodge,"
                                       "jump,look,burst,aim,get-item,spawn,hp\r\nA,,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,\r\n",
                                       Encoding::Gbk, true);
    EXPECT_EQ(strict.failures,
              std::vector<std::string>{"row 2: 2 cells are empty: column B (model), column S (hp); the game may misread "
                                       "them"});
    EXPECT_EQ(strict.files.size(), 0u);
}

// Each row from A to J breaks one rule for names in the file column, and the expected list has one
// failure per row in table order, so a bad row does not stop the checks of those after it.
TEST(BatchPlan, FileColumnNamesFighterScriptsOnly)
{
    const BatchPlan plan = planOf("name,file\r\n"
                                     "A,fighters.csv\r\n"
                                     "B,notes.txt\r\n"
                                     "C,a.pst \r\n"
                                     "D,.pst\r\n"
                                     "E,\" .pst\"\r\n"
                                     "F,x\u202Etsp.pst\r\n"
                                     "G,CONIN$\r\n"
                                     "H,CON .pst\r\n"
                                     "I,COM\u00B9.pst\r\n"
                                     "J,table.PST\r\n"
                                     "K,ok.PST\r\n",
                                     Encoding::Gbk, false, [](const std::string& name) { return name == "table.PST"; });
    // K alone is a good row, but one failure empties the whole plan, so ok.PST is not listed
    // either.
    EXPECT_EQ(namesOf(plan), std::vector<std::string>{});
    const std::vector<std::string> expected = {
        "row 2, column B (file): 'fighters.csv' cannot be the file's name: a fighter script's name ends in .pst",
        "row 3, column B (file): 'notes.txt' cannot be the file's name: a fighter script's name ends in .pst",
        "row 4, column B (file): 'a.pst ' cannot be the file's name: Windows drops a dot or a space at the end of a "
        "file name",
        "row 5, column B (file): '.pst' cannot be the file's name: it has no name before .pst",
        "row 6, column B (file): ' .pst' cannot be the file's name: it has no name before .pst",
        "row 7, column B (file): 'x\u202Etsp.pst' cannot be the file's name: it holds the invisible format character "
        "U+202E, which makes a name read as another",
        "row 8, column B (file): 'CONIN$' cannot be the file's name: Windows keeps that name for a device",
        "row 9, column B (file): 'CON .pst' cannot be the file's name: Windows keeps that name for a device",
        "row 10, column B (file): 'COM\u00B9.pst' cannot be the file's name: Windows keeps that name for a device",
        "row 11, column B (file): 'table.PST' is the table itself, which the batch would replace",
    };
    EXPECT_EQ(plan.failures, expected);
    // The K row without the bad ones: an upper-case .PST is accepted and kept as written, and an
    // empty file cell falls back to the name, giving L.pst.
    EXPECT_EQ(namesOf(planOf("name,file\r\nK,ok.PST\r\nL,\r\n", Encoding::Gbk, false)),
              (std::vector<std::string>{"ok.PST", "L.pst"}));
}

// A row's encoding cell decides both which characters its values may hold and the bytes of its
// script; an empty cell or no such column leaves it to the encoding given for the whole batch.
TEST(BatchPlan, EachRowKeepsTheEncodingItsColumnNames)
{
    // Row 2 is no failure, because its cell chooses utf-8, which can hold the emoji. Row 4 has an
    // empty cell and falls back to GBK, which cannot.
    const BatchPlan wrong = planOf("name,encoding\r\n😀,utf-8\r\n丁,latin1\r\n😁,\r\n", Encoding::Gbk, false);
    const std::vector<std::string> expected = {
        "row 3, column B (encoding): 'latin1' is not one of gbk, utf-8",
        "row 4, column A (name): U+1F601 (😁) has no GBK encoding, which the game reads",
    };
    EXPECT_EQ(wrong.failures, expected);

    // Upper-case GBK and utf-8 with spaces around it are both accepted.
    const BatchPlan plan =
        planOf("name,encoding\r\n甲,utf-8\r\n乙,GBK\r\n丙,\r\n😀, utf-8 \r\n", Encoding::Gbk, false);
    EXPECT_EQ(plan.failures, std::vector<std::string>{});
    ASSERT_EQ(namesOf(plan), (std::vector<std::string>{"甲.pst", "乙.pst", "丙.pst", "😀.pst"}));
    EXPECT_EQ(plan.files[0].encoding, Encoding::Utf8);
    EXPECT_EQ(plan.files[1].encoding, Encoding::Gbk);
    EXPECT_EQ(plan.files[2].encoding, Encoding::Gbk) << "an empty cell: --encoding's";
    // 甲 has different bytes in UTF-8 and GBK, so this fails if the row's encoding is read but not
    // used for the script.
    EXPECT_EQ(batchScript(plan, plan.files[0]), scriptFor({"甲"}, "", Encoding::Utf8));
    EXPECT_EQ(batchScript(plan, plan.files[1]), scriptFor({"乙"}, "", Encoding::Gbk));
    // With no encoding column the batch's own choice applies, here UTF-8 so that it differs from
    // the GBK used above. If the plan is empty, at() throws instead of reading past the end.
    EXPECT_EQ(planOf("name\r\n甲\r\n", Encoding::Utf8, false).files.at(0).encoding, Encoding::Utf8);
}

// One leading quote comes off before a cell is used, whatever its column: name, integer, file or
// behaviour.
TEST(BatchPlan, TakesTheFormulaGuardOffEveryCell)
{
    // Only one quote is taken, so ''+x becomes '+x. That is no integer, which is a warning here
    // because the plan is not strict.
    const BatchPlan plan = planOf("name,hp,model,file\r\n'=1+1,'-5,''+x,'@a.pst\r\n", Encoding::Gbk, false);
    ASSERT_EQ(namesOf(plan), std::vector<std::string>{"@a.pst"});
    std::vector<std::string> values(kAttributeCount);
    // Set by attribute index, not by the table's order: hp is the second column here but value 18
    // in the script.
    values[0] = "=1+1";
    values[1] = "'+x";
    values[18] = "-5";
    EXPECT_EQ(batchScript(plan, plan.files[0]), scriptFor(values, "", Encoding::Gbk));
    // The message quotes =kill:x without its guard, so the quote is removed before the behaviour
    // is parsed.
    EXPECT_EQ(planOf("name,behaviour\r\nA,'=kill:x\r\n", Encoding::Gbk, false).failures,
              std::vector<std::string>{"row 2, column B (behaviour): '=kill:x' is not a behaviour; use wait, idle, "
                                       "run, patrol:WORD, follow:WORD (player, vip, enemyvip, flag or any word), "
                                       "kill:WORD"});
}

// Tables refused as a whole, each with exactly one failure and no files.
TEST(BatchPlan, RefusesWhatIsNoTableOfItsOwn)
{
    // A bar is not a separator, so name|hp is read as one unknown column. The last table is one
    // byte over the limit, the smallest size that must be refused.
    const std::pair<std::string, std::string> cases[] = {
        {"name;hp,model\r\n", "row 1, column A: the first row holds commas and semicolons outside quotes, so which one "
                              "separates the columns is unclear; save the table with one of them"},
        {"name|hp\r\nA|1\r\n", "row 1, column A (name|hp): no such column; the columns are name, model, weapon, "
                               "weapon2, team, view, think, attack1, attack2, attack3, guard, dodge, jump, look, burst, "
                               "aim, get-item, spawn, hp, behaviour, file, encoding (or the window's labels: AI姓名 ... "
                               "初始生命值, AI 动作); the columns are separated by commas, semicolons or tabs"},
        {std::string(kMaxTableBytes + 1, 'a'),
         "the table holds more than 64 MiB, more than a batch reads at once; split it into smaller tables"},
    };
    for (const auto& [table, failure] : cases) {
        const BatchPlan plan = planOf(table, Encoding::Gbk, false);
        // Shows only the first 20 bytes, or a failure on the last case would print more than 64
        // MiB.
        EXPECT_EQ(plan.failures, std::vector<std::string>{failure}) << table.substr(0, 20);
        EXPECT_EQ(plan.files.size(), 0u);
    }
}

}  // namespace
}  // namespace quorvane::cli
