#include <array>
#include <utility>

#include "forms/definition.hpp"
#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"

namespace quorvane::forms {

namespace {

// Every field label ends on this line and every box ends at kFieldRight, inside 分组框1.
constexpr int kFieldLabelEnd = 80;
constexpr int kFieldRight = 216;

// Row k of the attribute fields: its label exactly as wide as its caption, right-aligned on
// x = 80, so the left edge moves with the caption's length.
constexpr Unit field(std::size_t row)
{
    const Attribute& attribute = kAttributes[row];
    const int left = kFieldLabelEnd - captionWidth(attribute.label);
    return {
        .name = attribute.unit,
        .kind = UnitKind::LabelledEditBox,
        .parent = "分组框1",
        .rect = {left, 16 + 24 * static_cast<int>(row), kFieldRight - left, 24},
        .text = attribute.label,
        .takesFocus = true,
        .fieldFont = true,
        .toolTip = row == 0 ? "电脑人的名字" : "",
    };
}

constexpr Unit radio(std::string_view name, int row, std::string_view caption)
{
    return {.name = name, .kind = UnitKind::RadioButton, .parent = "分组框2",
            .rect = {16, 16 + 19 * (row - 1), 128, 20}, .text = caption, .takesFocus = true};
}

constexpr Unit argumentBox(std::string_view name, Rect rect)
{
    return {.name = name, .kind = UnitKind::EditBox, .parent = "分组框2", .rect = rect, .takesFocus = true};
}

constexpr Unit label(std::string_view name, Rect rect, std::string_view caption)
{
    return {.name = name, .kind = UnitKind::Label, .parent = "分组框2", .rect = rect, .text = caption};
}

constexpr Unit button(std::string_view name, Rect rect, std::string_view caption, std::string_view toolTip = {})
{
    return {.name = name, .kind = UnitKind::Button, .rect = rect, .text = caption, .takesFocus = true,
            .toolTip = toolTip, .event = Event::Click};
}

constexpr Unit groupBox(std::string_view name, Rect rect, std::string_view caption)
{
    return {.name = name, .kind = UnitKind::GroupBox, .rect = rect, .text = caption};
}

constexpr auto kUnits = std::to_array<Unit>({
    groupBox("分组框1", {8, 8, 224, 488}, "AI 属性"),
    field(0), field(1), field(2), field(3), field(4), field(5), field(6), field(7), field(8), field(9),
    field(10), field(11), field(12), field(13), field(14), field(15), field(16), field(17), field(18),

    groupBox("分组框2", {240, 8, 200, 216}, "AI 动作"),
    radio("单选框1", 1, "站在原地四处看"),
    radio("单选框2", 2, "站在原地不动"),
    radio("单选框3", 3, "到处乱跑"),
    radio("单选框4", 4, "在"),
    argumentBox("编辑框6", {48, 73, 104, 20}),
    label("标签4", {152, 72, 35, 20}, "点巡逻"),
    radio("单选框5", 5, "跟在玩家身边"),
    radio("单选框6", 6, "跟在同队VIP身边"),
    radio("单选框7", 7, "跟在敌队VIP身边"),
    radio("单选框8", 8, "跟在拿标物的人身边"),
    radio("单选框9", 9, "跟在"),
    argumentBox("编辑框5", {72, 168, 80, 20}),
    label("标签6", {152, 168, 35, 20}, "身边"),
    radio("单选框10", 10, "以杀了"),
    argumentBox("编辑框4", {72, 187, 80, 20}),
    label("标签5", {152, 187, 35, 20}, "为目的"),

    groupBox("分组框4", {240, 224, 200, 208}, "代码预览"),
    {.name = units::kCodeBox, .kind = UnitKind::EditBox, .parent = "分组框4", .rect = {8, 16, 184, 184},
     .takesFocus = true, .multiLine = true, .scrollBars = ScrollBars::Both},

    button("按钮1", {240, 440, 96, 28}, "人物/武器 代码"),
    button("按钮2", {344, 440, 96, 28}, "生成代码"),
    button("按钮3", {240, 472, 96, 28}, "说明"),
    // Points the clipboard's users to saving, which writes the game's encoding directly.
    button("按钮4", {344, 472, 96, 28}, "复制代码", "复制到剪贴板。按 Ctrl+S 直接保存成 .pst 文件，Ctrl+O 打开 .pst 文件"),

    // Storage beyond the right edge. They take no focus, so neither Tab nor a click can reach
    // them and change the quote or the behaviour line behind the user's back.
    {.name = units::kQuoteBox, .kind = UnitKind::EditBox, .rect = {776, 80, 80, 20}, .text = "\""},
    {.name = units::kBehaviourStore, .kind = UnitKind::EditBox, .rect = {784, 344, 312, 20}},
});

constexpr WindowDefinition kMainWindow{
    .id = WindowId::Main,
    .caption = "Quorvane",
    .outerSize = {454, 532},
    .units = kUnits,
    .event = Event::Created,
};

}  // namespace

const WindowDefinition& mainWindow()
{
    return kMainWindow;
}

}  // namespace quorvane::forms
