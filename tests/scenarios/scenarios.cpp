/*
 * Builds the table of scenarios that drivers play: each has files to start with, steps, answers
 * for the questions and file dialogs, and the outcome expected at the end. Small helpers make the
 * steps, one function per topic returns its group, and allScenarios joins the groups once.
 * Expected scripts come from golden files, often with one line swapped, and are converted to GBK
 * where a file on disk is meant. The texts of messages, the unit names and the script's line
 * numbers are written out here, so a change to any of them in the program has to be repeated in
 * these tables.
 */
#include "tests/scenarios/scenarios.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "generator/code_lists.hpp"
#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "forms/usage_text.hpp"
#include "forms/addresses.hpp"
#include "tests/support/integer_notes.hpp"

namespace quorvane::scenarios {

namespace {

// The bytes are read in binary mode because the scripts are compared with their CR LF line breaks.
// An unreadable file throws, since an empty expected script would only surface later as a puzzling
// difference.
std::string golden(const std::filesystem::path& directory, const char* name)
{
    std::ifstream file(directory / name, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read expected script " + (directory / name).string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces all the unit holds, unlike keys, which types on after what is there: "1" followed by
// type "14" gives "14", while keys "47" followed by keys "x" gives "47x".
Step type(std::string unit, std::string text)
{
    return {.action = Action::Type, .unit = std::move(unit), .text = std::move(text)};
}

// Sends the text as key presses, so '\r' stands for the Enter key and not for a character of the
// value.
Step keys(std::string unit, std::string text)
{
    return {.action = Action::Keys, .unit = std::move(unit), .text = std::move(text)};
}

Step check(std::string radioButton)
{
    return {.action = Action::Check, .unit = std::move(radioButton)};
}

// Names no unit, as it concerns the whole set of radio buttons and leaves none of them checked.
Step uncheckAll()
{
    return {.action = Action::UncheckAll};
}

// The window matters because unit names repeat: 按钮1 of the main window opens the code table, 按钮1
// of the instructions opens the contact address.
Step click(std::string button, WindowId window = WindowId::Main)
{
    return {.action = Action::Click, .window = window, .unit = std::move(button)};
}

Step enterOn(std::string button, WindowId window = WindowId::Main)
{
    return {.action = Action::EnterOn, .window = window, .unit = std::move(button)};
}

Step closeWindow(WindowId window)
{
    return {.action = Action::CloseWindow, .window = window};
}

Step setClipboard(std::string text)
{
    return {.action = Action::SetClipboard, .text = std::move(text)};
}

// The file name travels in text here, while writeFile puts the name into unit and the bytes into
// text; a driver has to read them accordingly.
Step openFile(std::string name)
{
    return {.action = Action::OpenFile, .text = std::move(name)};
}

Step save()
{
    return {.action = Action::Save};
}

// Stands for another program that writes into the scenario's folder while the window is open, so
// it goes around the form and its save.
Step writeFile(std::string name, std::string bytes)
{
    return {.action = Action::WriteFile, .unit = std::move(name), .text = std::move(bytes)};
}

const Step kGenerate = click("按钮2");
const Step kCopy = click("按钮4");
const Step kOpenCodeTable = click("按钮1");
const Step kOpenInstructions = click("按钮3");
// Text and title are the same words. This is the plain form of the copy message; a script with
// empty whole-number fields gets a note added to the text, which those scenarios spell out.
const Message kCopied{"复制成功", "复制成功"};

// The nineteen fields filled as a player would, the numbers typed key by key.
std::vector<Step> typicalFields()
{
    // These values belong to typical_kill_window.txt: a number changed here has to change there as
    // well. The same file is opened in other groups, where model 3 and weapons 47 and 14 decide
    // which code hints are expected.
    return {
        type("编辑框36", "夜行侠"), keys("编辑框35", "3"),  keys("编辑框34", "47"), keys("编辑框33", "14"),
        keys("编辑框32", "1"),      keys("编辑框27", "800"), keys("编辑框28", "60"), keys("编辑框29", "40"),
        keys("编辑框30", "25"),     keys("编辑框31", "15"),  keys("编辑框26", "30"), keys("编辑框25", "10"),
        keys("编辑框24", "20"),     keys("编辑框23", "5"),   keys("编辑框22", "35"), keys("编辑框21", "85"),
        keys("编辑框2", "45"),      keys("编辑框20", "2"),   keys("编辑框19", "2500"),
    };
}

std::vector<Step> concat(std::vector<Step> steps, const std::vector<Step>& more)
{
    // The first list is taken by value, so the caller's own list stays as it was and can be
    // extended differently elsewhere.
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

std::vector<Scenario> startUp(const std::filesystem::path& goldenDirectory)
{
    // The explicit empty vector for checkedRadios is needed: it sets the optional and so demands
    // that nothing is checked, whereas a bare {} would leave it unset and check nothing. The
    // trailing {} of each unit text leaves the GBK byte count unset in the same way.
    return {
        {.name = "FreshMainWindow",
         .expect = {.codeBox = "",
                    .checkedRadios = std::vector<std::string>{},
                    .unitTexts = {{WindowId::Main, "编辑框36", "", {}}, {WindowId::Main, "引号编辑框", "\"", {}},
                                  {WindowId::Main, "动作寄存", "", {}}}}},
        // Every quote of the script is the one '"' the storage box starts with.
        {.name = "GenerateWithNothingEntered",
         .steps = {kGenerate},
         .expect = {.codeBox = golden(goldenDirectory, "all_empty.txt")}},
    };
}

std::vector<Scenario> typicalUse(const std::filesystem::path& goldenDirectory)
{
    // One string serves as the expected code box and the expected clipboard, so copying may not
    // alter a single byte of the script.
    const std::string script = golden(goldenDirectory, "typical_kill_window.txt");
    // Box 6 is filled as well, although 单选框10 reads its target from box 4. The plain message
    // without a note is expected because all nineteen fields have a value.
    return {
        {.name = "TypicalKillScriptIsCopied",
         .steps = concat(typicalFields(),
                         {type("编辑框6", "巡逻点"), check("单选框10"), type("编辑框4", "孟星魂"), kGenerate, kCopy}),
         .expect = {.codeBox = script,
                    .clipboard = script,
                    .checkedRadios = std::vector<std::string>{"单选框10"},
                    .messages = {kCopied}}},
    };
}

// One row per behaviour, each argument box holding a different text so that a row reading
// its neighbour's box shows.
std::vector<Scenario> behaviourRows()
{
    // The name is only the end of the scenario's name, and the line is the whole expected
    // behaviour line, with its quotes and semicolon.
    struct Row {
        const char* name;
        const char* radio;
        const char* line;
    };
    // Box 6 feeds patrol, box 5 follow and box 4 kill. Were the kill row to read box 5, its line
    // would say "随从丙" in place of "目标甲". The rows with a fixed target, such as "player" or "flag",
    // must ignore all three boxes.
    const Row rows[] = {
        {"Wait", "单选框1", R"(ChangeBehavior(g_self, "wait");)"},
        {"Idle", "单选框2", R"(ChangeBehavior(g_self, "idle");)"},
        {"Run", "单选框3", R"(ChangeBehavior(g_self, "run");)"},
        {"PatrolReadsBox6", "单选框4", R"(ChangeBehavior(g_self, "patrol", "巡逻点乙");)"},
        {"FollowPlayer", "单选框5", R"(ChangeBehavior(g_self, "follow", "player");)"},
        {"FollowVip", "单选框6", R"(ChangeBehavior(g_self, "follow", "vip");)"},
        {"FollowEnemyVip", "单选框7", R"(ChangeBehavior(g_self, "follow", "enemyvip");)"},
        {"FollowFlag", "单选框8", R"(ChangeBehavior(g_self, "follow", "flag");)"},
        {"FollowReadsBox5", "单选框9", R"(ChangeBehavior(g_self, "follow", "随从丙");)"},
        {"KillReadsBox4", "单选框10", R"(ChangeBehavior(g_self, "kill", "目标甲");)"},
    };
    std::vector<Scenario> table;
    for (const Row& row : rows)
        table.push_back({.name = std::string("Behaviour") + row.name,
                         .steps = {type("编辑框6", "巡逻点乙"), type("编辑框5", "随从丙"), type("编辑框4", "目标甲"),
                                   check(row.radio), kGenerate},
                         .expect = {.codeBoxLineCount = 32,
                                    .codeBoxLines = {{31, row.line}},
                                    .checkedRadios = std::vector<std::string>{row.radio}}});
    return table;
}

std::vector<Scenario> generateAndCopy(const std::filesystem::path& goldenDirectory)
{
    // Plain ASCII makes one byte per character, so the limit of the box and the growth of the
    // script are the same number.
    std::string longName(32767, 'A');  // as much as the box holds
    std::string longScript = golden(goldenDirectory, "all_empty.txt");
    const std::string emptyName = "string Name = \"\"";
    // The swap relies on the golden script beginning with exactly this line. Its first 16 bytes
    // give way to 14 of the assignment, two quotes and 32767 letters, 32783 bytes in all; the rest
    // of the script stays.
    longScript.replace(0, emptyName.size(), "string Name = \"" + longName + "\"");

    // The first scenario shows where the behaviour line is kept: generating with 单选框3 puts the
    // "run" line into 动作寄存, and generating with nothing checked takes it from there again. The
    // second one expects 32 lines, not 64, as a new script replaces the old one. Copying an empty
    // code box still empties the clipboard. The note about empty whole numbers is expected where a
    // generated script is copied with those fields empty, and not for a hand-written text or an
    // empty box.
    return {
        {.name = "NoneCheckedKeepsThePreviousBehaviourLine",
         .steps = {check("单选框3"), kGenerate, uncheckAll(), kGenerate},
         .expect = {.codeBoxLineCount = 32,
                    .codeBoxLines = {{31, R"(ChangeBehavior(g_self, "run");)"}},
                    .checkedRadios = std::vector<std::string>{},
                    .unitTexts = {{WindowId::Main, "动作寄存", R"(ChangeBehavior(g_self, "run");)", {}}}}},
        {.name = "GeneratingTwiceReplacesTheScript",
         .steps = {check("单选框1"), kGenerate, check("单选框2"), type("编辑框36", "B"), kGenerate},
         .expect = {.codeBoxLineCount = 32,
                    .codeBoxLines = {{1, R"(string Name = "B";)"}, {31, R"(ChangeBehavior(g_self, "idle");)"}}}},
        {.name = "CopyTakesTheEditedCodeBox",
         .steps = {kGenerate, type("代码寄存", "edited first line\nsecond line"), kCopy},
         .expect = {.clipboard = "edited first line\r\nsecond line", .messages = {kCopied}}},
        // The code box may hold line breaks of any kind (a soft break, a paragraph separator):
        // the game reads only CR LF, so each reaches the clipboard as one.
        {.name = "CopyTurnsEveryLineBreakIntoCrLf",
         .steps = {type("代码寄存", "a\u2028b\u2029c\nd\u0085e"), kCopy},
         .expect = {.clipboard = "a\r\nb\r\nc\r\nd\r\ne", .messages = {kCopied}}},
        {.name = "CopyBeforeAnyGenerate",
         .steps = {setClipboard("left from before"), kCopy},
         .expect = {.codeBox = "", .clipboard = "", .messages = {kCopied}}},
        {.name = "NameAtTheBoxLimitGeneratesAndCopies",
         .steps = {type("编辑框36", longName), kGenerate, kCopy},
         .expect = {.codeBox = longScript,
                    .clipboard = longScript,
                    .messages = {{"复制成功\r\n\r\n" + test::kEmptyIntegersNote, "复制成功"}}}},
        // Values go into the script exactly as typed, invisible characters included.
        {.name = "NoBreakSpaceInANameSurvivesTheCodeBox",
         .steps = {type("编辑框36", "夜\u00A0行侠 "), kGenerate, kCopy},
         .expect = {.codeBoxLines = {{1, "string Name = \"夜\u00A0行侠 \";"}},
                    .clipboardLines = {{1, "string Name = \"夜\u00A0行侠 \";"}},
                    // GBK has no no-break space, so the game would show it wrong.
                    .messages = {{"复制成功\r\n\r\n游戏用的 GBK 编码里没有这些字，游戏里会显示错：\r\n"
                                  "　　U+00A0（\u00A0）在“AI姓名”，第 1 行\r\n\r\n" +
                                      test::kEmptyIntegersNote,
                                  "复制成功"}}}},
    };
}

// A single-line box keeps what comes before the first line break of a text put into it, so
// a value copied with its line break (from a web page, a chat) stays on its line of the script.
std::vector<Scenario> lineBreaksInSingleLineBoxes()
{
    // What is put into the unit, what the unit should then hold, and the number and wording of the
    // script line that the value ends up in.
    struct Row {
        const char* name;
        const char* unit;
        const char* put;
        const char* kept;
        std::size_t scriptLine;
        const char* line;
    };
    const Row rows[] = {
        {"CrLfInAFieldEndsItsValue", "编辑框19", "12\r\n34", "12", 19, "int HP = 12;"},
        {"TrailingLfOfAPastedNameVanishes", "编辑框36", "夜行侠\n", "夜行侠", 1, "string Name = \"夜行侠\";"},
        {"LoneCrInAFieldEndsItsValue", "编辑框20", "2\r3", "2", 18, "int Spawn = 2;"},
        {"LineSeparatorInAFieldEndsItsValue", "编辑框35", "3\u20284", "3", 2, "int Model = 3;"},
        {"NextLineInAFieldEndsItsValue", "编辑框32", "1\u00852", "1", 5, "int Team = 1;"},
        {"LeadingLineBreakLeavesAFieldEmpty", "编辑框34", "\r\n47", "", 3, "int Weapon = ;"},
    };
    std::vector<Scenario> table;
    // Three things are checked for each row: the box keeps only the first part, the script line
    // holds just that part, and the script still has 32 lines. A break that got through would make
    // 33.
    for (const Row& row : rows)
        table.push_back({.name = row.name,
                         .steps = {type(row.unit, row.put), kGenerate},
                         .expect = {.codeBoxLineCount = 32,
                                    .codeBoxLines = {{row.scriptLine, row.line}},
                                    .unitTexts = {{WindowId::Main, row.unit, row.kept, {}}}}});
    // The argument boxes follow the same rule: the behaviour line stays one line.
    table.push_back({.name = "ParagraphSeparatorInAnArgumentBoxEndsIt",
                     .steps = {type("编辑框4", "孟星魂\u2029叶翔"), check("单选框10"), kGenerate},
                     .expect = {.codeBoxLineCount = 32,
                                .codeBoxLines = {{31, R"(ChangeBehavior(g_self, "kill", "孟星魂");)"}},
                                .checkedRadios = std::vector<std::string>{"单选框10"},
                                .unitTexts = {{WindowId::Main, "编辑框4", "孟星魂", {}}}}});
    return table;
}

// The name behind a code, shown beside the value as the player types it.
std::vector<Scenario> codeHints(const std::filesystem::path& goldenDirectory)
{
    const std::string script = golden(goldenDirectory, "typical_kill_window.txt");
    // The file is used both as a starting file and as an expected one, so opening it must leave
    // its bytes alone. It is in GBK, the encoding the program saves in.
    const FileHeld guard{"guard.pst", toGbk(script, "")};
    // An empty name is a real expectation: no name drawn, no tooltip and an empty description
    // where one can be read. Leaving a unit out of the list would check nothing.
    const std::vector<CodeHintShown> none{{"编辑框35", ""}, {"编辑框34", ""}, {"编辑框33", ""}};
    // The keys of one field add up: "10" and then "0" make 100, which is no code, and "47" and "x"
    // make 47x. Setting box 33 to "14" replaces the "1" typed before. The long value pads 10 with
    // 60 spaces, so that its text fills the box and the check on the room between text and name
    // has something to measure. The opened file carries 3, 47 and 14, the values of the typical
    // form.
    return {
        {.name = "CodeHintsNameTheCharacterAndTheWeapons",
         .steps = {keys("编辑框35", "10"), keys("编辑框34", "47"), keys("编辑框33", "14")},
         .expect = {.codeHints = {{"编辑框35", "无名"}, {"编辑框34", "中庸 乾坤刀"}, {"编辑框33", "高攻 匕首"}}}},
        {.name = "CodeHintsShowNothingForValuesThatAreNoCode",
         .steps = {keys("编辑框35", "99"), keys("编辑框34", "abc"), type("编辑框33", "")},
         .expect = {.codeHints = none}},
        {.name = "FreshFormShowsNoCodeHints", .expect = {.codeHints = none}},
        // Typed on, the value is no code any more; set anew, it names another.
        {.name = "CodeHintGoesWhenTheValueBecomesNoCode",
         .steps = {keys("编辑框35", "10"), keys("编辑框35", "0"), keys("编辑框34", "47"), keys("编辑框34", "x"),
                   keys("编辑框33", "1"), type("编辑框33", "14")},
         .expect = {.codeHints = {{"编辑框35", ""}, {"编辑框34", ""}, {"编辑框33", "高攻 匕首"}}}},
        // Spaces around a code keep it a code: the digits, pushed to the right end, still end
        // before the name.
        {.name = "CodeHintKeepsALongValueClearOfIt",
         .steps = {type("编辑框35", std::string(60, ' ') + "10"), type("编辑框34", "\t47" + std::string(60, ' ') + "\t")},
         .expect = {.codeHints = {{"编辑框35", "无名"}, {"编辑框34", "中庸 乾坤刀"}}}},
        {.name = "OpenedFileShowsItsCodeHints",
         .files = {guard},
         .steps = {openFile("guard.pst")},
         .expect = {.codeHints = {{"编辑框35", "夜猫子"}, {"编辑框34", "中庸 乾坤刀"}, {"编辑框33", "高攻 匕首"}},
                    .files = {guard},
                    .mainCaption = "Quorvane - guard.pst"}},
    };
}

std::vector<Scenario> referenceWindows()
{
    // The expected text is the constant that the program's code declares, so an accidental edit of
    // the list would change both sides alike. The separate number, its size in GBK bytes, still
    // catches that, and has to be updated together with an intended change.
    const UnitText characterCodes{WindowId::CodeTable, "编辑框1", std::string(kCharacterCodeList), 265};
    const UnitText weaponCodes{WindowId::CodeTable, "编辑框2", std::string(kWeaponCodeList), 609};
    const UnitText usage{WindowId::Instructions, "标签1", std::string(forms::kUsageText), 184};
    // Opening twice must leave exactly one window, which the count of windows per caption checks.
    // The "x" typed into the code table tells the two cases apart: it survives a second click on
    // the button while the window is open, and it is gone after the window was closed and opened
    // again. Those steps are written out in full because type() has no parameter for the window.
    return {
        {.name = "CodeTableShowsBothListsAndOpensOnce",
         .steps = {kOpenCodeTable, kOpenCodeTable},
         .expect = {.unitTexts = {characterCodes, weaponCodes},
                    .openWindows = {WindowId::Main, WindowId::CodeTable}}},
        {.name = "InstructionsShowTheUsageTextAndOpenOnce",
         .steps = {kOpenInstructions, kOpenInstructions},
         .expect = {.unitTexts = {usage}, .openWindows = {WindowId::Main, WindowId::Instructions}}},
        {.name = "BothReferenceWindowsOpenTogether",
         .steps = {kOpenCodeTable, kOpenInstructions},
         .expect = {.openWindows = {WindowId::Main, WindowId::CodeTable, WindowId::Instructions}}},
        {.name = "ClosedReferenceWindowsStayClosed",
         .steps = {kOpenCodeTable, kOpenInstructions, closeWindow(WindowId::CodeTable),
                   closeWindow(WindowId::Instructions)},
         .expect = {.openWindows = {WindowId::Main}}},
        // The open window comes to the front as it is: not rebuilt, not a second copy.
        {.name = "SecondClickKeepsTheOpenCodeTableAsItIs",
         .steps = {kOpenCodeTable, {.action = Action::Type, .window = WindowId::CodeTable, .unit = "编辑框1", .text = "x"},
                   kOpenCodeTable},
         .expect = {.unitTexts = {{WindowId::CodeTable, "编辑框1", "x", {}}},
                    .openWindows = {WindowId::Main, WindowId::CodeTable}}},
        {.name = "ReopenedCodeTableShowsTheListsAsDefined",
         .steps = {kOpenCodeTable, {.action = Action::Type, .window = WindowId::CodeTable, .unit = "编辑框1", .text = "x"},
                   closeWindow(WindowId::CodeTable), kOpenCodeTable},
         .expect = {.unitTexts = {characterCodes}, .openWindows = {WindowId::Main, WindowId::CodeTable}}},
    };
}

// What the two buttons do depends on the build: with its addresses they open them, without
// them both are greyed, say why, and a click opens nothing.
std::vector<Scenario> webAddresses()
{
    const std::string contact(forms::kContactAddress);
    const std::string forum(forms::kForumAddress);
    const std::vector both{WindowId::Main, WindowId::Instructions};
    // One absent address is enough for this branch. It returns a single scenario that covers both
    // buttons, whichever of the two addresses is there.
    if (contact.empty() || forum.empty()) {
        const std::string why(forms::kNoAddressToolTip);
        // Derives a button's expected state from its address: empty means greyed with the reason
        // as tooltip, otherwise enabled with no tooltip.
        const auto shown = [&](const char* unit, const std::string& address) {
            return ButtonShown{WindowId::Instructions, unit, !address.empty(), address.empty() ? why : ""};
        };
        std::vector<std::string> opened;
        // The order mirrors the clicks below, two on each button, and the empty addresses drop
        // out. With only the forum address present, the contact clicks open nothing and the list
        // is the forum address twice.
        for (const std::string& address : {contact, contact, forum, forum})
            if (!address.empty())
                opened.push_back(address);
        return {{.name = "ButtonsOfAnAddressTheBuildLacksAreGreyedAndOpenNothing",
                 .steps = {kOpenInstructions, click("按钮1", WindowId::Instructions),
                           click("按钮1", WindowId::Instructions), click("按钮2", WindowId::Instructions),
                           click("按钮2", WindowId::Instructions)},
                 .expect = {.buttons = {shown("按钮1", contact), shown("按钮2", forum)},
                            .openWindows = both,
                            .openedAddresses = opened}}};
    }
    // Only window and unit are given here; the members left out take their defaults, which stand
    // for an enabled button without a tooltip.
    const std::vector<ButtonShown> enabled{{WindowId::Instructions, "按钮1"}, {WindowId::Instructions, "按钮2"}};
    // Two clicks must open the address twice, so nothing may swallow a repeated click. In the last
    // scenario no browser takes the address: each click leads to a message that contains it, and
    // the list of opened addresses stays empty.
    return {
        {.name = "ContactButtonOpensItsAddressEachClick",
         .steps = {kOpenInstructions, click("按钮1", WindowId::Instructions), click("按钮1", WindowId::Instructions)},
         .expect = {.buttons = enabled, .openWindows = both, .openedAddresses = {contact, contact}}},
        {.name = "ForumButtonOpensItsAddressEachClick",
         .steps = {kOpenInstructions, click("按钮2", WindowId::Instructions), click("按钮2", WindowId::Instructions)},
         .expect = {.openWindows = both, .openedAddresses = {forum, forum}}},
        {.name = "AddressNoBrowserTookIsShown",
         .browserAvailable = false,
         .steps = {kOpenInstructions, click("按钮1", WindowId::Instructions), click("按钮2", WindowId::Instructions)},
         .expect = {.messages = {{"没有浏览器打开这个网址，请复制后手动打开：\r\n" + contact, "说明"},
                                 {"没有浏览器打开这个网址，请复制后手动打开：\r\n" + forum, "说明"}},
                    .openWindows = both}},
    };
}

// Closing the main window while the form holds changes no file has asks first; reference
// windows close without a word.
std::vector<Scenario> closing(const std::filesystem::path& goldenDirectory)
{
    // The third member makes it a question, so the box must have three buttons. The keyboard
    // scenarios repeat this wording, and both places follow the program's text.
    const Message question{"表单里的修改还没有保存。关闭之前，先保存吗？", "修改没有保存", true};
    const Step closeMain = closeWindow(WindowId::Main);
    // The empty list has to be given explicitly to say that no window is left. Scenarios that
    // leave openWindows out expect the main window to be still there.
    const std::vector<WindowId> closed{};

    // guard.pst as this program saves it, and as it is once the name is 叶翔.
    const std::string script = golden(goldenDirectory, "typical_kill_window.txt");
    const FileHeld guard{"guard.pst", toGbk(script, "")};
    std::string renamed = script;
    const std::string name = "string Name = \"夜行侠\"";
    // The name is swapped in the UTF-8 script and the result converted afterwards, so the length
    // used is that of the UTF-8 text: 25 bytes with 夜行侠 give way to 22 with 叶翔. The golden script
    // has to begin with this line.
    renamed.replace(0, name.size(), "string Name = \"叶翔\"");
    const FileHeld guardRenamed{"guard.pst", toGbk(renamed, "")};
    const Step rename = type("编辑框36", "叶翔");

    // A new form with nothing but its name filled in is saved as the script of the empty form with
    // the first line changed.
    std::string nameOnly = golden(goldenDirectory, "all_empty.txt");
    const std::string emptyName = "string Name = \"\"";
    nameOnly.replace(0, emptyName.size(), "string Name = \"叶翔\"");

    // Answers are used up in the order in which the questions come, and fileChoices in the order
    // of the file dialogs, where "" stands for a cancelled one. Yes closes the window only after a
    // successful save: a cancelled dialog or a name that GBK cannot hold keeps it open with the
    // typed value. The star in the caption marks unsaved changes of a named file; a form without a
    // file shows plain "Quorvane" even when changed. Files are listed in the scenarios that save
    // nothing, too, to show that their bytes did not change.
    return {
        {.name = "CloseUnchangedFormClosesAtOnce", .steps = {closeMain}, .expect = {.openWindows = closed}},
        {.name = "CloseUnchangedOpenFileClosesAtOnce",
         .files = {guard},
         .steps = {openFile("guard.pst"), closeMain},
         .expect = {.openWindows = closed, .files = {guard}}},
        // What counts is what a save would write, not whether a key was pressed.
        {.name = "CloseFormChangedAndChangedBackClosesAtOnce",
         .steps = {rename, type("编辑框36", ""), closeMain},
         .expect = {.openWindows = closed}},
        {.name = "CloseChangedFormCancelKeepsItAsItWas",
         .files = {guard},
         .steps = {openFile("guard.pst"), rename, closeMain},
         .answers = {Answer::Cancel},
         .expect = {.checkedRadios = std::vector<std::string>{"单选框10"},
                    .unitTexts = {{WindowId::Main, "编辑框36", "叶翔", {}}, {WindowId::Main, "编辑框4", "孟星魂", {}}},
                    .messages = {question},
                    .files = {guard},
                    .mainCaption = "Quorvane - guard.pst*"}},
        {.name = "CloseChangedFormNoClosesAndWritesNothing",
         .files = {guard},
         .steps = {openFile("guard.pst"), rename, closeMain},
         .answers = {Answer::No},
         .expect = {.messages = {question}, .openWindows = closed, .files = {guard}}},
        {.name = "CloseChangedNewFormNoClosesAndWritesNothing",
         .steps = {rename, closeMain},
         .answers = {Answer::No},
         .expect = {.messages = {question}, .openWindows = closed}},
        {.name = "CloseChangedFormYesSavesTheOpenFileThenCloses",
         .files = {guard},
         .steps = {openFile("guard.pst"), rename, closeMain},
         .answers = {Answer::Yes},
         .expect = {.messages = {question}, .openWindows = closed, .files = {guardRenamed}}},
        {.name = "CloseChangedNewFormYesSavesThroughTheDialogThenCloses",
         .steps = {rename, closeMain},
         .answers = {Answer::Yes},
         .fileChoices = {"new.pst"},
         // Saved with its whole-number fields empty, which the save's note names.
         .expect = {.messages = {question, {"已经保存到 new.pst。\r\n\r\n" + test::kEmptyIntegersNote, "已经保存"}},
                    .openWindows = closed,
                    .files = {{"new.pst", toGbk(nameOnly, "")}}}},
        {.name = "CloseChangedNewFormYesThenDialogCancelledStaysOpen",
         .steps = {rename, closeMain},
         .answers = {Answer::Yes},
         .fileChoices = {""},
         .expect = {.unitTexts = {{WindowId::Main, "编辑框36", "叶翔", {}}},
                    .messages = {question},
                    .mainCaption = "Quorvane"}},
        // The save refuses a name the game's encoding cannot hold: the form stays to be mended.
        {.name = "CloseChangedFormYesWhenTheSaveFailsStaysOpen",
         .files = {guard},
         .steps = {openFile("guard.pst"), type("编辑框36", "\U0001F600"), closeMain},
         .answers = {Answer::Yes},
         .expect = {.unitTexts = {{WindowId::Main, "编辑框36", "\U0001F600", {}}},
                    .messages = {question,
                                 {"没有保存：游戏用的 GBK 编码里没有下面这些字，请换掉它们再保存。\r\n\r\n"
                                  "　　U+1F600（\U0001F600）在“AI姓名”，第 1 行",
                                  "没有保存"}},
                    .files = {guard},
                    .mainCaption = "Quorvane - guard.pst*"}},
        {.name = "CloseCancelledAsksAgainNextTime",
         .steps = {rename, closeMain, closeMain},
         .answers = {Answer::Cancel, Answer::No},
         .expect = {.messages = {question, question}, .openWindows = closed}},
        {.name = "CloseReferenceWindowsOfAChangedFormAsksNothing",
         .steps = {rename, kOpenCodeTable, kOpenInstructions, closeWindow(WindowId::CodeTable),
                   closeWindow(WindowId::Instructions)},
         .expect = {.unitTexts = {{WindowId::Main, "编辑框36", "叶翔", {}}}}},
    };
}

// The keys every program answers: Enter on a focused button presses it, as Space does, and
// nowhere else presses one; a question answers to its buttons' access keys 是(Y) and 否(N), and
// to Esc for 取消.
std::vector<Scenario> keyboard(const std::filesystem::path& goldenDirectory)
{
    // The Enter scenario must end with the same script and clipboard as the one that clicks, so
    // both are held against the same golden file.
    const std::string script = golden(goldenDirectory, "typical_kill_window.txt");
    const Message question{"表单里的修改还没有保存。关闭之前，先保存吗？", "修改没有保存", true};
    const FileHeld guard{"guard.pst", toGbk(script, "")};
    std::string renamed = script;
    const std::string name = "string Name = \"夜行侠\"";
    renamed.replace(0, name.size(), "string Name = \"叶翔\"");
    const Step rename = type("编辑框36", "叶翔");
    const Step closeMain = closeWindow(WindowId::Main);
    // With answersWithKeys the answers are given by key: Cancel by Esc, Yes by Y and No by N.
    // After Esc the window is still open and changed, which is why the second close asks again. In
    // the field scenario '\r' is the Enter key: the code box stays empty because no button was
    // pressed, and the fields hold "ab" and "3" without a trace of the key.
    return {
        {.name = "EnterOnFocusedButtonsGeneratesAndCopies",
         .steps = concat(typicalFields(), {type("编辑框6", "巡逻点"), check("单选框10"), type("编辑框4", "孟星魂"),
                                           enterOn("按钮2"), enterOn("按钮4")}),
         .expect = {.codeBox = script, .clipboard = script, .messages = {kCopied}}},
        {.name = "EnterOnFocusedButtonsOpensTheReferenceWindowsAndAnAddress",
         .steps = {enterOn("按钮1"), enterOn("按钮3"), enterOn("按钮1", WindowId::Instructions)},
         .expect = {.openWindows = {WindowId::Main, WindowId::CodeTable, WindowId::Instructions},
                    // A build without the address greys its button: Enter on it opens nothing.
                    .openedAddresses = forms::kContactAddress.empty()
                                           ? std::vector<std::string>{}
                                           : std::vector<std::string>{std::string(forms::kContactAddress)}}},
        // No button is the window's default: Enter in a field or on a radio row presses none.
        {.name = "EnterInAFieldOrOnARadioRowPressesNoButton",
         .steps = {keys("编辑框36", "ab\r"), keys("编辑框35", "3\r"), check("单选框3"), keys("单选框3", "\r")},
         .expect = {.codeBox = "",
                    .checkedRadios = std::vector<std::string>{"单选框3"},
                    .unitTexts = {{WindowId::Main, "编辑框36", "ab", {}}, {WindowId::Main, "编辑框35", "3", {}}}}},
        {.name = "QuestionAnswersEscThenY",
         .files = {guard},
         .steps = {openFile("guard.pst"), rename, closeMain, closeMain},
         .answers = {Answer::Cancel, Answer::Yes},
         .answersWithKeys = true,
         .expect = {.messages = {question, question}, .openWindows = {}, .files = {{"guard.pst", toGbk(renamed, "")}}}},
        {.name = "QuestionAnswersN",
         .files = {guard},
         .steps = {openFile("guard.pst"), rename, closeMain},
         .answers = {Answer::No},
         .answersWithKeys = true,
         .expect = {.messages = {question}, .openWindows = {}, .files = {guard}}},
    };
}

// Ctrl+S over the open file asks first when another program changed it, or when it held what
// the form drops; the disk's version stays until the player answers.
std::vector<Scenario> savingOver(const std::filesystem::path& goldenDirectory)
{
    const std::string script = golden(goldenDirectory, "typical_kill_window.txt");
    // Kept as bare bytes, not as a named file, because guard.pst holds different contents at
    // different points of these scenarios.
    const std::string guard = toGbk(script, "");
    std::string renamed = script;
    const std::string name = "string Name = \"夜行侠\"";
    renamed.replace(0, name.size(), "string Name = \"叶翔\"");
    const std::string guardRenamed = toGbk(renamed, "");
    // What `quorvane-cli --from guard.pst --hp 9999 -o guard.pst` would leave there.
    std::string hp = script;
    const std::string hpLine = "int HP = 2500;";
    // The line is not at the start of the script, so it is searched for. If the golden script no
    // longer held it, find would return npos and replace would throw, which stops the table from
    // being built with a wrong expectation.
    hp.replace(hp.find(hpLine), hpLine.size(), "int HP = 9999;");
    const std::string elsewhere = toGbk(hp, "");
    // The three answers mean here: Yes replaces the file, No saves under another name, and Cancel
    // writes nothing.
    const Message changed{"文件在磁盘上已经改变：" + std::string("guard.pst") + " 在本程序打开或上次保存之后被别的程序改过。\r\n"
                          "替换它，那些改动就没有了；另存为，它留在磁盘上不动。",
                          "文件在磁盘上已经改变", true};
    const std::string withComment = guard + "// spawn 2\r\n";
    const Message dropped{"保存到 guard.pst 会去掉文件里表单没有的这些内容：\r\n"
                          "第 33 行不属于表单，保存时不会写回：// spawn 2\r\n照样保存吗？",
                          "保存会去掉文件里的几处", true};
    // It has no third member, so it must be a plain box with one button, while the same finding on
    // saving is a question.
    const Message openedNote{"已打开 guard.pst，有几处要注意：\r\n第 33 行不属于表单，保存时不会写回：// spawn 2",
                             "打开 guard.pst"};
    // The order is what makes the conflict: the other program's bytes are written after the file
    // was opened. Written before, they would simply be what the form read, and the save would have
    // nothing to ask.
    const std::vector<Step> changeElsewhereThenSave{openFile("guard.pst"), writeFile("guard.pst", elsewhere),
                                                     type("编辑框36", "叶翔"), save()};
    const std::vector<Step> saveOverComment{openFile("guard.pst"), type("编辑框36", "叶翔"), save()};
    // The expected bytes tell whose version won. Replacing leaves the new name with HP 2500, so
    // the 9999 written elsewhere is gone; cancelling leaves 9999 and the old name, with the star
    // still in the caption; saving as other.pst leaves both versions side by side and moves the
    // caption to the new file. For the dropped comment, the note on opening comes before the
    // question, and only Yes removes the line from the disk.
    return {
        {.name = "SaveOverAFileChangedOnDiskReplaceWritesTheWindowsScript",
         .files = {{"guard.pst", guard}},
         .steps = changeElsewhereThenSave,
         .answers = {Answer::Yes},
         .expect = {.messages = {changed}, .files = {{"guard.pst", guardRenamed}}, .mainCaption = "Quorvane - guard.pst"}},
        {.name = "SaveOverAFileChangedOnDiskCancelKeepsTheDisksVersion",
         .files = {{"guard.pst", guard}},
         .steps = changeElsewhereThenSave,
         .answers = {Answer::Cancel},
         .expect = {.messages = {changed}, .files = {{"guard.pst", elsewhere}}, .mainCaption = "Quorvane - guard.pst*"}},
        {.name = "SaveOverAFileChangedOnDiskSaveAsLeavesIt",
         .files = {{"guard.pst", guard}},
         .steps = changeElsewhereThenSave,
         .answers = {Answer::No},
         .fileChoices = {"other.pst"},
         .expect = {.messages = {changed},
                    .files = {{"guard.pst", elsewhere}, {"other.pst", guardRenamed}},
                    .mainCaption = "Quorvane - other.pst"}},
        {.name = "SaveOverDroppedLinesNamesThemFirst",
         .files = {{"guard.pst", withComment}},
         .steps = saveOverComment,
         .answers = {Answer::Yes},
         .expect = {.messages = {openedNote, dropped}, .files = {{"guard.pst", guardRenamed}}}},
        {.name = "SaveOverDroppedLinesCancelKeepsThem",
         .files = {{"guard.pst", withComment}},
         .steps = saveOverComment,
         .answers = {Answer::Cancel},
         .expect = {.messages = {openedNote, dropped}, .files = {{"guard.pst", withComment}}}},
    };
}

// Opening a file by drop: the note says how it was read when the bytes read both ways or look
// like another encoding.
std::vector<Scenario> openNotes(const std::filesystem::path& goldenDirectory)
{
    const std::string empty = golden(goldenDirectory, "all_empty.txt");
    const std::string emptyName = "string Name = \"\"";
    // The name goes in as raw bytes after the rest was converted, so it can hold bytes that toGbk
    // would not produce from the intended text. The offset found for the UTF-8 script still fits,
    // as the first 16 bytes are ASCII and therefore the same in GBK.
    const auto named = [&](std::string_view nameBytes) {
        std::string bytes = toGbk(empty, "");
        bytes.replace(0, emptyName.size(), join({"string Name = \"", nameBytes, "\""}));
        return bytes;
    };
    // 小小 in GBK is also the UTF-8 of СС; 錦偉 in Big5 reads as GBK's 繟岸.
    const FileHeld doubled{"xiaoxiao.pst", named("\xD0\xA1\xD0\xA1")};
    // The byte C0 never occurs in valid UTF-8, so only the GBK reading is possible here, and the
    // program can merely warn: its message is a plain box, not an offer to reopen.
    const FileHeld big5{"big5.pst", named("\xC0\x41\xB0\xB6")};
    // Both readings are valid for these bytes, so the note ends in a question: No keeps the GBK
    // reading, Yes reads the same file again as UTF-8.
    const Message bothWays{"已打开 xiaoxiao.pst，有几处要注意：\r\n这个文件按 GBK 编码读入；它也能按 UTF-8 编码读，读出来的字不一样。"
                           "\r\n\r\n如果字不对，要按 UTF-8 编码重新打开这个文件吗？",
                           "打开 xiaoxiao.pst", true};
    // After Yes the name changes from 小小 to СС and a second message follows, because the file now
    // counts as UTF-8 and would be saved as GBK. All three scenarios list their file again with
    // its first bytes, as choosing an encoding only affects the form and writes nothing.
    return {
        {.name = "DroppedDoubledNameReadsAsGbkAndSaysItReadsBothWays",
         .files = {doubled},
         .steps = {openFile("xiaoxiao.pst")},
         .answers = {Answer::No},
         .expect = {.unitTexts = {{WindowId::Main, "编辑框36", "小小", {}}},
                    .messages = {bothWays},
                    .files = {doubled}}},
        {.name = "DroppedDoubledNameReopensAsUtf8WhenThePlayerSaysSo",
         .files = {doubled},
         .steps = {openFile("xiaoxiao.pst")},
         .answers = {Answer::Yes},
         .expect = {.unitTexts = {{WindowId::Main, "编辑框36", "СС", {}}},
                    .messages = {bothWays,
                                 {"已打开 xiaoxiao.pst，有几处要注意：\r\n这个文件是 UTF-8 编码的，保存时会存成游戏读的 GBK 编码。",
                                  "打开 xiaoxiao.pst"}},
                    .files = {doubled}}},
        {.name = "DroppedBig5FileSaysItMayBeInAnotherEncoding",
         .files = {big5},
         .steps = {openFile("big5.pst")},
         .expect = {.unitTexts = {{WindowId::Main, "编辑框36", "繟岸", {}}},
                    .messages = {{"已打开 big5.pst，有几处要注意：\r\n这个文件按 GBK 编码读入，可是读出来的字不像 GBK "
                                  "文字：它可能是别的编码，比如 Big5、Shift-JIS、EUC-KR 或俄文编码，本程序不读这些编码。"
                                  "请把它另存为 GBK（ANSI）或 UTF-8 编码再打开。",
                                  "打开 big5.pst"}},
                    .files = {big5}}},
    };
}

}  // namespace

const std::vector<Scenario>& allScenarios(const std::filesystem::path& goldenDirectory)
{
    // The table is built on the first call and kept until the program ends, so the returned
    // reference and the scenarios in it stay valid. Only the first call's directory is read; a
    // later call with another one gets the same table. If a golden file cannot be read, the
    // exception passes to the caller and the next call tries again.
    static const std::vector<Scenario> table = [&] {
        std::vector<Scenario> all;
        // The scenarios keep the order of this list. A new group has to be added here, or no
        // driver will ever see it.
        for (auto&& group : {startUp(goldenDirectory), typicalUse(goldenDirectory), behaviourRows(),
                             generateAndCopy(goldenDirectory),
                             lineBreaksInSingleLineBoxes(), codeHints(goldenDirectory), referenceWindows(), webAddresses(),
                             closing(goldenDirectory), keyboard(goldenDirectory),
                             savingOver(goldenDirectory), openNotes(goldenDirectory)})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return table;
}

}  // namespace quorvane::scenarios
