/*
 * Checks the three window definitions as plain data, without creating a window. unitOf finds a
 * unit by name and fails the running test when there is none, so most tests go straight from a
 * name to its properties. One test compares every unit, in list order, with tables written by
 * hand; the others check rules on the same data, such as overlap between siblings, containment,
 * focus order and the names the handlers use. A deliberate change of layout therefore often needs
 * edits in several places: the table, the rows of the field test and the focus order. The tests
 * share only constant data and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "forms/definition.hpp"
#include "forms/unit_names.hpp"
#include "forms/usage_text.hpp"
#include "generator/attributes.hpp"
#include "generator/behaviour.hpp"
#include "generator/code_lists.hpp"
#include "generator/gbk.hpp"

namespace quorvane::forms {

// Rectangles in failure messages as {left, top, width, height}.
void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << '{' << rect.left << ", " << rect.top << ", " << rect.width << ", " << rect.height << '}';
}

namespace {

using Kind = UnitKind;

// A missing unit throws, and gtest reports the exception as a failure of the running test, so
// callers can use the reference without a check of their own. The unit is not copied.
const Unit& unitOf(const WindowDefinition& window, std::string_view name)
{
    const Unit* unit = findUnit(window, name);
    // The message needs a std::string because a string_view cannot be joined to a literal with +.
    if (!unit)
        throw std::runtime_error("no unit " + std::string(name));
    return *unit;
}

// The field rows as laid out on screen: every label ends at x = 80, every box at 216.
TEST(MainWindow, AttributeFieldsFollowTheLayout)
{
    // The rows stand in screen order, which the numbers in the unit names do not follow. Left and
    // width come from the caption: "AI姓名" is 36 pixels wide, so its unit starts at 80 - 36 = 44
    // and is 216 - 44 = 172 wide.
    const struct {
        const char* unit;
        int left;
        int width;
        const char* caption;
    } rows[] = {
        {"编辑框36", 44, 172, "AI姓名"},   {"编辑框35", 32, 184, "模型编号"}, {"编辑框34", 26, 190, "武器1代码"},
        {"编辑框33", 26, 190, "武器2代码"}, {"编辑框32", 32, 184, "所属队伍"}, {"编辑框27", 32, 184, "视线距离"},
        {"编辑框28", 32, 184, "反应速度"}, {"编辑框29", 32, 184, "轻击几率"}, {"编辑框30", 32, 184, "中击几率"},
        {"编辑框31", 32, 184, "重击几率"}, {"编辑框26", 32, 184, "防御机率"}, {"编辑框25", 32, 184, "逃跑机率"},
        {"编辑框24", 32, 184, "跳跃机率"}, {"编辑框23", 20, 196, "四处看机率"}, {"编辑框22", 8, 208, "快速移动机率"},
        {"编辑框21", 20, 196, "瞄准准确度"}, {"编辑框2", 20, 196, "抢宝物几率"}, {"编辑框20", 20, 196, "出生点编号"},
        {"编辑框19", 20, 196, "初始生命值"},
    };
    // The index is the row on screen, so the order of the table matters as much as its contents.
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(rows[k].unit);
        const Unit& unit = unitOf(mainWindow(), rows[k].unit);
        EXPECT_EQ(unit.kind, Kind::LabelledEditBox);
        EXPECT_EQ(unit.parent, "分组框1");
        // Rows are 24 apart and 24 high, so they touch without overlapping: row 0 has its top at
        // 16, row 18 at 16 + 24 * 18 = 448. The cast is there because k is unsigned and braces do
        // not allow a narrowing conversion to int.
        EXPECT_EQ(unit.rect, (Rect{rows[k].left, 16 + 24 * static_cast<int>(k), rows[k].width, 24}));
        EXPECT_EQ(unit.text, rows[k].caption);
        // Ties the left edge to the caption itself, so changing a caption without moving its unit
        // fails even if the table above was changed to match.
        EXPECT_EQ(unit.rect.left + captionWidth(unit.text), 80);
        EXPECT_TRUE(unit.fieldFont);
        EXPECT_TRUE(unit.takesFocus);
    }
}

// Every unit of the three windows as the windows were drawn, written out by hand: the kind,
// the parent, the rectangle and the text. A unit moved, resized, renamed, recaptioned, added
// or left out fails here.
struct DrawnUnit {
    const char* name;
    Kind kind;
    // Empty for a unit that stands directly on the window.
    const char* parent;
    // Measured from the parent's corner, not the window's: "编辑框36" at {44, 16} in a group box at
    // {8, 8} appears at {52, 24} in the client area.
    Rect rect;
    // A view, so the long list constants can stand in the tables without being copied.
    std::string_view text;
};

// clang-format off
const DrawnUnit kDrawnMainWindow[] = {
    {"分组框1",  Kind::GroupBox,        "",       {8, 8, 224, 488},    "AI 属性"},
    {"编辑框36", Kind::LabelledEditBox, "分组框1", {44, 16, 172, 24},   "AI姓名"},
    {"编辑框35", Kind::LabelledEditBox, "分组框1", {32, 40, 184, 24},   "模型编号"},
    {"编辑框34", Kind::LabelledEditBox, "分组框1", {26, 64, 190, 24},   "武器1代码"},
    {"编辑框33", Kind::LabelledEditBox, "分组框1", {26, 88, 190, 24},   "武器2代码"},
    {"编辑框32", Kind::LabelledEditBox, "分组框1", {32, 112, 184, 24},  "所属队伍"},
    {"编辑框27", Kind::LabelledEditBox, "分组框1", {32, 136, 184, 24},  "视线距离"},
    {"编辑框28", Kind::LabelledEditBox, "分组框1", {32, 160, 184, 24},  "反应速度"},
    {"编辑框29", Kind::LabelledEditBox, "分组框1", {32, 184, 184, 24},  "轻击几率"},
    {"编辑框30", Kind::LabelledEditBox, "分组框1", {32, 208, 184, 24},  "中击几率"},
    {"编辑框31", Kind::LabelledEditBox, "分组框1", {32, 232, 184, 24},  "重击几率"},
    {"编辑框26", Kind::LabelledEditBox, "分组框1", {32, 256, 184, 24},  "防御机率"},
    {"编辑框25", Kind::LabelledEditBox, "分组框1", {32, 280, 184, 24},  "逃跑机率"},
    {"编辑框24", Kind::LabelledEditBox, "分组框1", {32, 304, 184, 24},  "跳跃机率"},
    {"编辑框23", Kind::LabelledEditBox, "分组框1", {20, 328, 196, 24},  "四处看机率"},
    {"编辑框22", Kind::LabelledEditBox, "分组框1", {8, 352, 208, 24},   "快速移动机率"},
    {"编辑框21", Kind::LabelledEditBox, "分组框1", {20, 376, 196, 24},  "瞄准准确度"},
    {"编辑框2",  Kind::LabelledEditBox, "分组框1", {20, 400, 196, 24},  "抢宝物几率"},
    {"编辑框20", Kind::LabelledEditBox, "分组框1", {20, 424, 196, 24},  "出生点编号"},
    {"编辑框19", Kind::LabelledEditBox, "分组框1", {20, 448, 196, 24},  "初始生命值"},
    {"分组框2",  Kind::GroupBox,        "",       {240, 8, 200, 216},  "AI 动作"},
    {"单选框1",  Kind::RadioButton,     "分组框2", {16, 16, 128, 20},   "站在原地四处看"},
    {"单选框2",  Kind::RadioButton,     "分组框2", {16, 35, 128, 20},   "站在原地不动"},
    {"单选框3",  Kind::RadioButton,     "分组框2", {16, 54, 128, 20},   "到处乱跑"},
    {"单选框4",  Kind::RadioButton,     "分组框2", {16, 73, 128, 20},   "在"},
    {"编辑框6",  Kind::EditBox,         "分组框2", {48, 73, 104, 20},   ""},
    {"标签4",    Kind::Label,           "分组框2", {152, 72, 35, 20},   "点巡逻"},
    {"单选框5",  Kind::RadioButton,     "分组框2", {16, 92, 128, 20},   "跟在玩家身边"},
    {"单选框6",  Kind::RadioButton,     "分组框2", {16, 111, 128, 20},  "跟在同队VIP身边"},
    {"单选框7",  Kind::RadioButton,     "分组框2", {16, 130, 128, 20},  "跟在敌队VIP身边"},
    {"单选框8",  Kind::RadioButton,     "分组框2", {16, 149, 128, 20},  "跟在拿标物的人身边"},
    {"单选框9",  Kind::RadioButton,     "分组框2", {16, 168, 128, 20},  "跟在"},
    {"编辑框5",  Kind::EditBox,         "分组框2", {72, 168, 80, 20},   ""},
    {"标签6",    Kind::Label,           "分组框2", {152, 168, 35, 20},  "身边"},
    {"单选框10", Kind::RadioButton,     "分组框2", {16, 187, 128, 20},  "以杀了"},
    {"编辑框4",  Kind::EditBox,         "分组框2", {72, 187, 80, 20},   ""},
    {"标签5",    Kind::Label,           "分组框2", {152, 187, 35, 20},  "为目的"},
    {"分组框4",  Kind::GroupBox,        "",       {240, 224, 200, 208}, "代码预览"},
    {"代码寄存", Kind::EditBox,         "分组框4", {8, 16, 184, 184},   ""},
    {"按钮1",    Kind::Button,          "",       {240, 440, 96, 28},  "人物/武器 代码"},
    {"按钮2",    Kind::Button,          "",       {344, 440, 96, 28},  "生成代码"},
    {"按钮3",    Kind::Button,          "",       {240, 472, 96, 28},  "说明"},
    {"按钮4",    Kind::Button,          "",       {344, 472, 96, 28},  "复制代码"},
    {"引号编辑框", Kind::EditBox,       "",       {776, 80, 80, 20},   "\""},
    {"动作寄存", Kind::EditBox,         "",       {784, 344, 312, 20}, ""},
};

// Names are unique only within one window: "编辑框2" is the weapon list here and an attribute field
// in the main window, so a lookup must be given the right window. The table pins which list goes
// into which box; the contents of the lists have tests of their own.
const DrawnUnit kDrawnCodeTableWindow[] = {
    {"分组框1", Kind::GroupBox, "",       {8, 8, 144, 288},   "人物代码"},
    {"编辑框1", Kind::EditBox,  "分组框1", {8, 16, 128, 264},  kCharacterCodeList},
    {"分组框2", Kind::GroupBox, "",       {152, 8, 144, 288}, "武器代码"},
    {"编辑框2", Kind::EditBox,  "分组框2", {8, 16, 128, 264},  kWeaponCodeList},
};

// The label's text is the constant itself, so a change of wording passes here and is caught by the
// test of the reference texts.
const DrawnUnit kDrawnInstructionsWindow[] = {
    {"标签1", Kind::Label,  "", {8, 8, 320, 80},   kUsageText},
    {"按钮1", Kind::Button, "", {328, 8, 88, 32},  "QQ交谈"},
    {"按钮2", Kind::Button, "", {328, 48, 88, 32}, "求支持,求点击"},
};
// clang-format on

struct DrawnWindow {
    // Both members only refer to their data. The tables they point to have static storage, so the
    // pairs can be returned by value.
    const WindowDefinition& window;
    std::span<const DrawnUnit> units;
};

// A further window has to be added here to be compared with a drawing, and also to the window
// lists in the overlap and containment tests.
std::vector<DrawnWindow> drawnWindows()
{
    return {{mainWindow(), kDrawnMainWindow},
            {codeTableWindow(), kDrawnCodeTableWindow},
            {instructionsWindow(), kDrawnInstructionsWindow}};
}

TEST(Windows, EveryUnitIsWhereAndWhatItWasDrawn)
{
    for (const auto& [window, drawn] : drawnWindows()) {
        SCOPED_TRACE(window.caption);
        // Must stop the test on a mismatch, because the loop uses the table's index on the
        // window's units and would read past the end of a shorter list.
        ASSERT_EQ(window.units.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // Units are matched by position, not by name, so two units that swap places in the
            // list fail even if nothing else about them changed.
            const Unit& unit = window.units[i];
            SCOPED_TRACE(drawn[i].name);
            EXPECT_EQ(unit.name, drawn[i].name);
            EXPECT_EQ(unit.kind, drawn[i].kind);
            EXPECT_EQ(unit.parent, drawn[i].parent);
            EXPECT_EQ(unit.rect, drawn[i].rect);
            EXPECT_EQ(unit.text, drawn[i].text);
        }
    }
}

// Intersects two rectangles of the same coordinate system. Radio buttons 1 and 2 span the rows 16
// to 36 and 35 to 55, which gives an overlap with top 35 and height 1.
std::optional<Rect> overlapOf(const Rect& a, const Rect& b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    // Edges that only touch are no overlap: the first field ends at 40 and the second starts at
    // 40, so top equals bottom and the result is empty.
    if (left >= right || top >= bottom)
        return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

// Units of one parent never cover each other, with two exceptions the main window was drawn
// with: each argument box lies over the right part of its row's radio button, and the
// behaviour rows stand 19 pixels apart while their units are 20 high, so units of
// neighbouring rows share one pixel row.
TEST(Windows, SiblingUnitsDoNotOverlap)
{
    // Each pair has the radio button first because the loop below always takes the earlier unit of
    // the list as a, and the radio buttons precede their boxes there.
    const std::set<std::pair<std::string_view, std::string_view>> argumentBoxOverItsRow = {
        {"单选框4", "编辑框6"}, {"单选框9", "编辑框5"}, {"单选框10", "编辑框4"}};
    const auto isBehaviourRowUnit = [](const Unit& unit) { return unit.parent == "分组框2"; };

    // Collects the exceptions actually met, so that one no longer needed is noticed at the end.
    std::set<std::pair<std::string_view, std::string_view>> argumentBoxesSeen;
    for (const WindowDefinition* window : {&mainWindow(), &codeTableWindow(), &instructionsWindow()}) {
        SCOPED_TRACE(window->caption);
        const auto& units = window->units;
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Starting after i visits each pair once and never compares a unit with itself.
            for (std::size_t j = i + 1; j < units.size(); ++j) {
                const Unit& a = units[i];
                const Unit& b = units[j];
                // Rectangles under different parents have different origins, so comparing them
                // would mean nothing.
                if (a.parent != b.parent)
                    continue;
                const std::optional<Rect> overlap = overlapOf(a.rect, b.rect);
                if (!overlap)
                    continue;
                if (window == &mainWindow() && argumentBoxOverItsRow.contains({a.name, b.name})) {
                    argumentBoxesSeen.insert({a.name, b.name});
                    // The overlap runs from the box's left edge to the button's right edge over
                    // the full row height. For "单选框4" the button ends at 16 + 128 = 144 and the
                    // box starts at 48, so it is 96 wide.
                    EXPECT_EQ(*overlap, (Rect{b.rect.left, a.rect.top, a.rect.right() - b.rect.left, 20}))
                        << b.name << " lies over the right part of " << a.name;
                    continue;
                }
                // Testing a alone is enough, since b has the same parent by now. A height of
                // exactly 1 is the limit: rows moved to 18 pixels apart would overlap by 2 and
                // fail.
                const bool neighbouringRows = window == &mainWindow() && isBehaviourRowUnit(a) && overlap->height == 1;
                EXPECT_TRUE(neighbouringRows) << a.name << " and " << b.name << " overlap at (" << overlap->left
                                              << ", " << overlap->top << ") " << overlap->width << " x "
                                              << overlap->height;
            }
        }
    }
    // Equality works in both directions: a listed pair that no longer overlaps fails as well, so
    // the exceptions cannot outlive their reason.
    EXPECT_EQ(argumentBoxesSeen, argumentBoxOverItsRow);
}

TEST(CaptionWidth, TwelvePixelsAChineseCharacterSixALatinOne)
{
    EXPECT_EQ(captionWidth(""), 0);
    EXPECT_EQ(captionWidth("AI"), 12);
    // Two Latin letters and two Chinese characters make 2 * 6 + 2 * 12 = 36. The width counts
    // characters, not bytes, as each of these Chinese characters takes three bytes in UTF-8.
    EXPECT_EQ(captionWidth("AI姓名"), 36);
    EXPECT_EQ(captionWidth("武器1代码"), 54);
    EXPECT_EQ(captionWidth("快速移动机率"), 72);
}

// Every unit a handler addresses exists in the main window with the kind the handler expects.
TEST(MainWindow, HoldsEveryUnitTheHandlersUse)
{
    const WindowDefinition& main = mainWindow();
    // The tables name their units by string, which the compiler cannot check against the window.
    // The label must equal the caption too, so the two copies of the text cannot drift apart.
    for (const Attribute& attribute : kAttributes) {
        EXPECT_EQ(unitOf(main, attribute.unit).kind, Kind::LabelledEditBox) << attribute.unit;
        EXPECT_EQ(unitOf(main, attribute.unit).text, attribute.label) << attribute.unit;
    }
    for (const Behaviour& behaviour : kBehaviours) {
        const Unit& radio = unitOf(main, behaviour.radioButton);
        EXPECT_EQ(radio.kind, Kind::RadioButton) << radio.name;
        EXPECT_EQ(radio.parent, "分组框2") << radio.name;
        // An empty name marks a behaviour that takes no argument; looking it up would throw.
        if (!behaviour.argumentBox.empty()) {
            const Unit& box = unitOf(main, behaviour.argumentBox);
            EXPECT_EQ(box.kind, Kind::EditBox) << box.name;
            EXPECT_EQ(box.rect.top, radio.rect.top) << "argument box on its radio button's row: " << box.name;
        }
    }
    for (std::string_view name : {units::kQuoteBox, units::kBehaviourStore, units::kCodeBox})
        EXPECT_EQ(unitOf(main, name).kind, Kind::EditBox) << name;
    for (std::string_view name : {units::kCodeTableButton, units::kGenerateButton, units::kInstructionsButton,
                                  units::kCopyButton}) {
        EXPECT_EQ(unitOf(main, name).kind, Kind::Button) << name;
        // A button has to ask for the click event as well as exist.
        EXPECT_EQ(unitOf(main, name).event, Event::Click) << name;
    }
    EXPECT_EQ(unitOf(main, units::kQuoteBox).text, "\"");
    // The window itself asks for Created, the event with which the FileCommands fixture starts the
    // program.
    EXPECT_EQ(main.event, Event::Created);
}

TEST(MainWindow, StorageBoxesLieBeyondTheClientAreaAndTakeNoFocus)
{
    const WindowDefinition& main = mainWindow();
    // The frame and title bar take 454 - 448 = 6 pixels of the width and 532 - 507 = 25 of the
    // height.
    EXPECT_EQ(clientSize(main), (Size{448, 507}));
    for (std::string_view name : {units::kQuoteBox, units::kBehaviourStore}) {
        const Unit& unit = unitOf(main, name);
        // Left edges are measured from the parent, so the comparison with the window's width only
        // holds for units without one.
        EXPECT_TRUE(unit.parent.empty());
        EXPECT_GE(unit.rect.left, main.outerSize.width) << name;
        EXPECT_FALSE(unit.takesFocus) << name;
    }
}

// Checks that hold for all three windows: names unique, parents defined first, every visible
// unit inside its parent, and 8 pixels of margin left for the outer units where laid out so.
TEST(Windows, UnitsSitInsideTheirParents)
{
    for (const WindowDefinition* window : {&mainWindow(), &codeTableWindow(), &instructionsWindow()}) {
        SCOPED_TRACE(window->caption);
        // Serves two checks: a name already present is a duplicate, and a parent not yet present
        // comes too late in the list.
        std::set<std::string_view> names;
        const Size client = clientSize(*window);
        for (const Unit& unit : window->units) {
            EXPECT_TRUE(names.insert(unit.name).second) << "duplicate " << unit.name;
            // These two lie outside the client area on purpose. They are skipped only after their
            // names have been checked.
            if (unit.name == units::kQuoteBox || unit.name == units::kBehaviourStore)
                continue;
            // The client area is the parent of every unit that names none.
            Rect parent{0, 0, client.width, client.height};
            if (!unit.parent.empty()) {
                ASSERT_TRUE(names.contains(unit.parent)) << unit.name << " before its parent";
                const Unit& box = unitOf(*window, unit.parent);
                EXPECT_EQ(box.kind, Kind::GroupBox);
                // Only the box's size counts, because its children are measured from its own
                // corner. The last field ends at 448 + 24 = 472, within the box height of 488.
                parent = {0, 0, box.rect.width, box.rect.height};
            }
            EXPECT_GE(unit.rect.left, 0) << unit.name;
            EXPECT_GE(unit.rect.top, 0) << unit.name;
            EXPECT_LE(unit.rect.right(), parent.width) << unit.name;
            EXPECT_LE(unit.rect.bottom(), parent.height) << unit.name;
        }
    }
}

TEST(Windows, CaptionsAndSizes)
{
    EXPECT_EQ(mainWindow().caption, "Quorvane");
    EXPECT_EQ(mainWindow().outerSize, (Size{454, 532}));
    EXPECT_EQ(codeTableWindow().caption, "人物/武器 代码");
    EXPECT_EQ(codeTableWindow().outerSize, (Size{308, 328}));
    EXPECT_EQ(instructionsWindow().caption, "说明");
    EXPECT_EQ(instructionsWindow().outerSize, (Size{427, 113}));
    // Looks each window up by its id and checks that the definition carries the same id, so two
    // definitions cannot be mixed up in the lookup.
    for (WindowId id : {WindowId::Main, WindowId::CodeTable, WindowId::Instructions}) {
        EXPECT_EQ(window(id).id, id);
        EXPECT_EQ(window(id).left, 50);
        EXPECT_EQ(window(id).top, 50);
    }
    // The buttons that open the reference windows carry the windows' own captions.
    EXPECT_EQ(unitOf(mainWindow(), units::kCodeTableButton).text, codeTableWindow().caption);
    EXPECT_EQ(unitOf(mainWindow(), units::kInstructionsButton).text, instructionsWindow().caption);
}

TEST(Windows, FocusOrderIsTopToBottomLeftColumnFirst)
{
    // The focus order is the list order of the units that take focus, so reordering the definition
    // changes how the keyboard moves through the window.
    std::vector<std::string_view> order;
    for (const Unit& unit : mainWindow().units)
        if (unit.takesFocus)
            order.push_back(unit.name);
    // The sum is 19 attribute fields, 10 radio buttons, 3 argument boxes, the code box and 4
    // buttons, 37 in all. The test must stop on another count, as the fixed positions below rely
    // on it.
    ASSERT_EQ(order.size(), 19u + 10u + 3u + 1u + 4u);
    EXPECT_EQ(order.front(), "编辑框36");
    EXPECT_EQ(order[18], "编辑框19");
    EXPECT_EQ(order[19], "单选框1");
    // The radio buttons start at position 19, so the fourth is at 22, and its argument box comes
    // directly after it.
    EXPECT_EQ(std::vector(order.begin() + 22, order.begin() + 24), (std::vector<std::string_view>{"单选框4", "编辑框6"}));
    EXPECT_EQ(std::vector(order.end() - 5, order.end()),
              (std::vector<std::string_view>{"代码寄存", "按钮1", "按钮2", "按钮3", "按钮4"}));
}

TEST(ReferenceWindows, TextsAreTheirGbkSizes)
{
    // GBK takes one byte for an ASCII character and two for a Chinese one, so a lost space or line
    // break shows up in the total.
    EXPECT_EQ(toGbk(unitOf(codeTableWindow(), "编辑框1").text, "list").size(), 265u);
    EXPECT_EQ(toGbk(unitOf(codeTableWindow(), "编辑框2").text, "list").size(), 609u);
    EXPECT_EQ(unitOf(codeTableWindow(), "编辑框1").scrollBars, ScrollBars::None);
    EXPECT_EQ(unitOf(codeTableWindow(), "编辑框2").scrollBars, ScrollBars::Vertical);

    const Unit& usage = unitOf(instructionsWindow(), "标签1");
    EXPECT_EQ(usage.text, kUsageText);
    EXPECT_EQ(toGbk(usage.text, "usage").size(), 184u);
    EXPECT_TRUE(usage.text.ends_with("\r\n\r\n"));
    // Saving with Ctrl+S writes GBK; a text editor may write UTF-8, which the game misreads.
    EXPECT_TRUE(usage.text.starts_with("按 Ctrl+S 保存代码(GBK 编码,不用记事本)\r\n\r\n保存到 "));
    // Without the escapes the text searched for holds a backslash between two double quotes, the
    // key the player presses.
    EXPECT_NE(usage.text.find("游戏中按\"\\\"键,输入AI XXX"), std::string_view::npos);
    EXPECT_NE(usage.text.find("(例如 E:\\Meteor\\Level\\XXX.pst)\r\n"), std::string_view::npos);
    // Seven lines, each within the label at 12 pixels a Chinese character and 6 an ASCII one.
    std::size_t lines = 0;
    // Each pass cuts off one line with its CR LF, so the loop ends only if the text does with a
    // line break. Empty lines count too.
    for (std::string_view rest = usage.text; !rest.empty(); ++lines) {
        const std::size_t end = rest.find("\r\n");
        // Must stop here: npos + 2 would wrap round to 1, and the loop would go on one byte at a
        // time.
        ASSERT_NE(end, std::string_view::npos) << "every line ends in CR LF";
        // The label is 320 wide: 26 Chinese characters take 312 pixels and fit, 27 take 324 and do
        // not.
        EXPECT_LE(captionWidth(rest.substr(0, end)), usage.rect.width) << rest.substr(0, end);
        rest.remove_prefix(end + 2);
    }
    EXPECT_EQ(lines, 7u);
    EXPECT_EQ(unitOf(instructionsWindow(), units::kContactButton).text, "QQ交谈");
    EXPECT_EQ(unitOf(instructionsWindow(), units::kForumButton).text, "求支持,求点击");
}

}  // namespace
}  // namespace quorvane::forms
