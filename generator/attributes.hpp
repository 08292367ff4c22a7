#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace quorvane {

// One attribute field of the main window and the script variable it supplies.
struct Attribute {
    std::string_view variable;  // the game's name, as written in the script
    std::string_view unit;      // the labelled edit box that holds the value
    std::string_view label;     // the caption beside the box
};

inline constexpr std::size_t kAttributeCount = 19;

// In script order, which is also top-to-bottom order on screen. The unit names do not follow
// that order (编辑框2 feeds GetItem); this pairing is what the game's script relies on.
inline constexpr std::array<Attribute, kAttributeCount> kAttributes{{
    {"Name", "编辑框36", "AI姓名"},
    {"Model", "编辑框35", "模型编号"},
    {"Weapon", "编辑框34", "武器1代码"},
    {"Weapon2", "编辑框33", "武器2代码"},
    {"Team", "编辑框32", "所属队伍"},
    {"View", "编辑框27", "视线距离"},
    {"Think", "编辑框28", "反应速度"},
    {"Attack1", "编辑框29", "轻击几率"},
    {"Attack2", "编辑框30", "中击几率"},
    {"Attack3", "编辑框31", "重击几率"},
    {"Guard", "编辑框26", "防御机率"},
    {"Dodge", "编辑框25", "逃跑机率"},
    {"Jump", "编辑框24", "跳跃机率"},
    {"Look", "编辑框23", "四处看机率"},
    {"Burst", "编辑框22", "快速移动机率"},
    {"Aim", "编辑框21", "瞄准准确度"},
    {"GetItem", "编辑框2", "抢宝物几率"},
    {"Spawn", "编辑框20", "出生点编号"},
    {"HP", "编辑框19", "初始生命值"},
}};

}  // namespace quorvane
