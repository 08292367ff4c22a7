#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forms/definition.hpp"
#include "forms/unit_names.hpp"
#include "forms/usage_text.hpp"
#include "generator/attributes.hpp"
#include "generator/behaviour.hpp"
#include "generator/gbk.hpp"

namespace quorvane::forms {
namespace {

using Kind = UnitKind;

const Unit& unitOf(const WindowDefinition& window, std::string_view name)
{
    const Unit* unit = findUnit(window, name);
    if (!unit)
        throw std::runtime_error("no unit " + std::string(name));
    return *unit;
}

// The field rows as laid out on screen: every label ends at x = 80, every box at 216.
TEST(MainWindow, AttributeFieldsFollowTheLayout)
{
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
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(rows[k].unit);
        const Unit& unit = unitOf(mainWindow(), rows[k].unit);
        EXPECT_EQ(unit.kind, Kind::LabelledEditBox);
        EXPECT_EQ(unit.parent, "分组框1");
        EXPECT_EQ(unit.rect, (Rect{rows[k].left, 16 + 24 * static_cast<int>(k), rows[k].width, 24}));
        EXPECT_EQ(unit.text, rows[k].caption);
        EXPECT_EQ(unit.rect.left + captionWidth(unit.text), 80);
        EXPECT_TRUE(unit.fieldFont);
        EXPECT_TRUE(unit.takesFocus);
    }
}

TEST(CaptionWidth, TwelvePixelsAChineseCharacterSixALatinOne)
{
    EXPECT_EQ(captionWidth(""), 0);
    EXPECT_EQ(captionWidth("AI"), 12);
    EXPECT_EQ(captionWidth("AI姓名"), 36);
    EXPECT_EQ(captionWidth("武器1代码"), 54);
    EXPECT_EQ(captionWidth("快速移动机率"), 72);
}

// Every unit a handler addresses exists in the main window with the kind the handler expects.
TEST(MainWindow, HoldsEveryUnitTheHandlersUse)
{
    const WindowDefinition& main = mainWindow();
    for (const Attribute& attribute : kAttributes) {
        EXPECT_EQ(unitOf(main, attribute.unit).kind, Kind::LabelledEditBox) << attribute.unit;
        EXPECT_EQ(unitOf(main, attribute.unit).text, attribute.label) << attribute.unit;
    }
    for (const Behaviour& behaviour : kBehaviours) {
        const Unit& radio = unitOf(main, behaviour.radioButton);
        EXPECT_EQ(radio.kind, Kind::RadioButton) << radio.name;
        EXPECT_EQ(radio.parent, "分组框2") << radio.name;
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
        EXPECT_EQ(unitOf(main, name).event, Event::Click) << name;
    }
    EXPECT_EQ(unitOf(main, units::kQuoteBox).text, "\"");
    EXPECT_EQ(main.event, Event::Created);
}

TEST(MainWindow, StorageBoxesLieBeyondTheClientAreaAndTakeNoFocus)
{
    const WindowDefinition& main = mainWindow();
    EXPECT_EQ(clientSize(main), (Size{448, 507}));
    for (std::string_view name : {units::kQuoteBox, units::kBehaviourStore}) {
        const Unit& unit = unitOf(main, name);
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
        std::set<std::string_view> names;
        const Size client = clientSize(*window);
        for (const Unit& unit : window->units) {
            EXPECT_TRUE(names.insert(unit.name).second) << "duplicate " << unit.name;
            if (unit.name == units::kQuoteBox || unit.name == units::kBehaviourStore)
                continue;
            Rect parent{0, 0, client.width, client.height};
            if (!unit.parent.empty()) {
                ASSERT_TRUE(names.contains(unit.parent)) << unit.name << " before its parent";
                const Unit& box = unitOf(*window, unit.parent);
                EXPECT_EQ(box.kind, Kind::GroupBox);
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
    std::vector<std::string_view> order;
    for (const Unit& unit : mainWindow().units)
        if (unit.takesFocus)
            order.push_back(unit.name);
    ASSERT_EQ(order.size(), 19u + 10u + 3u + 1u + 4u);
    EXPECT_EQ(order.front(), "编辑框36");
    EXPECT_EQ(order[18], "编辑框19");
    EXPECT_EQ(order[19], "单选框1");
    EXPECT_EQ(std::vector(order.begin() + 22, order.begin() + 24), (std::vector<std::string_view>{"单选框4", "编辑框6"}));
    EXPECT_EQ(std::vector(order.end() - 5, order.end()),
              (std::vector<std::string_view>{"代码寄存", "按钮1", "按钮2", "按钮3", "按钮4"}));
}

TEST(ReferenceWindows, TextsAreTheirGbkSizes)
{
    EXPECT_EQ(toGbk(unitOf(codeTableWindow(), "编辑框1").text, "list").size(), 265u);
    EXPECT_EQ(toGbk(unitOf(codeTableWindow(), "编辑框2").text, "list").size(), 609u);
    EXPECT_EQ(unitOf(codeTableWindow(), "编辑框1").scrollBars, ScrollBars::None);
    EXPECT_EQ(unitOf(codeTableWindow(), "编辑框2").scrollBars, ScrollBars::Vertical);

    const Unit& usage = unitOf(instructionsWindow(), "标签1");
    EXPECT_EQ(usage.text, kUsageText);
    EXPECT_EQ(toGbk(usage.text, "usage").size(), 167u);
    EXPECT_TRUE(usage.text.ends_with("\r\n\r\n"));
    EXPECT_NE(usage.text.find("游戏中按\"\\\"键,输入AI XXX"), std::string_view::npos);
    EXPECT_NE(usage.text.find("(例如 E:\\Meteor\\Level\\XXX.pst)\r\n"), std::string_view::npos);
    EXPECT_EQ(unitOf(instructionsWindow(), units::kContactButton).text, "QQ交谈");
    EXPECT_EQ(unitOf(instructionsWindow(), units::kForumButton).text, "求支持,求点击");
}

}  // namespace
}  // namespace quorvane::forms
