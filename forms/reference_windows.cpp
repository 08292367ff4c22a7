/*
 * Holds the code table and instructions windows as compile-time constants, and finds a window by
 * its id or a unit by its name. Each window constant views the unit array above it, and both have
 * static storage, so the references and pointers handed out stay valid for the whole run. Unit
 * names repeat between windows, so a name identifies a unit only together with its window.
 */
#include <array>

#include "forms/addresses.hpp"
#include "forms/definition.hpp"
#include "forms/unit_names.hpp"
#include "forms/usage_text.hpp"
#include "generator/code_lists.hpp"

namespace quorvane::forms {

namespace {

constexpr auto kCodeTableUnits = std::to_array<Unit>({
    {.name = "分组框1", .kind = UnitKind::GroupBox, .rect = {8, 8, 144, 288}, .text = "人物代码"},
    {.name = "编辑框1", .kind = UnitKind::EditBox, .parent = "分组框1", .rect = {8, 16, 128, 264},
     .text = kCharacterCodeList, .takesFocus = true, .multiLine = true},
    {.name = "分组框2", .kind = UnitKind::GroupBox, .rect = {152, 8, 144, 288}, .text = "武器代码"},
    {.name = "编辑框2", .kind = UnitKind::EditBox, .parent = "分组框2", .rect = {8, 16, 128, 264},
     .text = kWeaponCodeList, .takesFocus = true, .multiLine = true, .scrollBars = ScrollBars::Vertical},
});

// Less kFrameSize, this leaves a client area of 302 × 303; the two group boxes span x = 8 to 296
// and end at y = 296.
constexpr WindowDefinition kCodeTableWindow{
    .id = WindowId::CodeTable,
    .caption = "人物/武器 代码",
    .outerSize = {308, 328},
    .units = kCodeTableUnits,
};

// A button whose address the build was not given stays, greyed, rather than open a page that
// is not the project's.
constexpr std::string_view noAddressTip(std::string_view address)
{
    // Tests the same address as .enabled does, so a greyed button has a tooltip and a working one
    // has none.
    return address.empty() ? kNoAddressToolTip : std::string_view{};
}

constexpr auto kInstructionsUnits = std::to_array<Unit>({
    {.name = "标签1", .kind = UnitKind::Label, .rect = {8, 8, 320, 80}, .text = kUsageText, .multiLine = true},
    {.name = units::kContactButton, .kind = UnitKind::Button, .rect = {328, 8, 88, 32}, .text = "QQ交谈",
     .takesFocus = true, .enabled = !kContactAddress.empty(), .toolTip = noAddressTip(kContactAddress),
     .event = Event::Click},
    {.name = units::kForumButton, .kind = UnitKind::Button, .rect = {328, 48, 88, 32}, .text = "求支持,求点击",
     .takesFocus = true, .enabled = !kForumAddress.empty(), .toolTip = noAddressTip(kForumAddress),
     .event = Event::Click},
});

constexpr WindowDefinition kInstructionsWindow{
    .id = WindowId::Instructions,
    .caption = "说明",
    .outerSize = {427, 113},
    .units = kInstructionsUnits,
};

}  // namespace

const WindowDefinition& codeTableWindow()
{
    return kCodeTableWindow;
}

const WindowDefinition& instructionsWindow()
{
    return kInstructionsWindow;
}

const WindowDefinition& window(WindowId id)
{
    switch (id) {
    case WindowId::Main: return mainWindow();
    case WindowId::CodeTable: return codeTableWindow();
    case WindowId::Instructions: return instructionsWindow();
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new WindowId lacks a case.
    return mainWindow();
}

const Unit* findUnit(const WindowDefinition& window, std::string_view name)
{
    for (const Unit& unit : window.units)
        if (unit.name == name)
            return &unit;
    return nullptr;
}

}  // namespace quorvane::forms
