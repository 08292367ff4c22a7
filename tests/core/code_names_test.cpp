// The names behind the codes typed into 模型编号 and the weapon fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "generator/code_names.hpp"
#include "generator/attributes.hpp"
#include "shell/code_hints.hpp"

namespace quorvane {
namespace {

// Checks the lookup from typed code to character or weapon name, and the hints the window's boxes
// draw from it. One table puts each value through both lookups, as the same number can mean a
// character, a weapon, both or neither. A second table pairs values with boxes to show that a box
// uses only its own list. Two plain tests cover the full code ranges and the set of boxes that
// show hints.
struct CodeCase {
    const char* name;
    std::string_view value;
    std::optional<std::string> character;
    std::optional<std::string> weapon;
};

class CodeNames : public testing::TestWithParam<CodeCase> {};

TEST_P(CodeNames, AreTheCodeTablesNames)
{
    const CodeCase& c = GetParam();
    EXPECT_EQ(characterName(c.value), c.character);
    EXPECT_EQ(weaponName(c.value), c.weapon);
}

// Characters run from 0 to 20 and weapons from 1 to 58, so "10" has two names, "0" only a
// character and "47" only a weapon. Blanks around the number and leading zeros are accepted, but
// signs, inner blanks and fullwidth digits are not. The long run of digits exceeds a 64-bit
// integer and must give no name.
const CodeCase kCodeCases[] = {
    {"first_character_no_weapon", "0", "孟星魂", std::nullopt},
    {"both_kinds", "10", "无名", "高攻 飞镖"},
    {"trailing_space_of_the_list_dropped", "1", "冷燕", "中庸 飞镖"},
    {"last_character", "20", "随机人物", "高防 飞轮"},
    {"weapon_only", "47", std::nullopt, "中庸 乾坤刀"},
    {"group_of_four_words", "37", std::nullopt, "圣诞武器 雪球(飞镖)"},
    {"last_weapon", "58", std::nullopt, "高敏 忍刀"},
    {"last_line_without_line_break", "46", std::nullopt, "圣诞武器 铃铛(飞镖)"},
    {"spaces_around", " 47\t", std::nullopt, "中庸 乾坤刀"},
    {"leading_zero", "047", std::nullopt, "中庸 乾坤刀"},
    {"past_the_lists", "59", std::nullopt, std::nullopt},
    {"empty", "", std::nullopt, std::nullopt},
    {"sign", "+10", std::nullopt, std::nullopt},
    {"minus", "-1", std::nullopt, std::nullopt},
    {"letters_after", "10a", std::nullopt, std::nullopt},
    {"space_inside", "1 0", std::nullopt, std::nullopt},
    {"fullwidth_digits", "１０", std::nullopt, std::nullopt},
    {"long_run_of_digits", "100000000000000000010", std::nullopt, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Values, CodeNames, testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodeNames, EveryCodeOfTheListsHasAName)
{
    for (int code = 0; code <= 20; ++code)
        EXPECT_TRUE(characterName(std::to_string(code))) << code;
    for (int code = 1; code <= 58; ++code) {
        const std::optional<std::string> name = weaponName(std::to_string(code));
        // An ASSERT, since the next two lines dereference the name. They check that no colon and
        // no trailing space is left in it.
        ASSERT_TRUE(name) << code;
        EXPECT_EQ(name->find(':'), std::string::npos) << *name;
        EXPECT_NE(name->back(), ' ') << *name;
    }
}

struct HintCase {
    const char* name;
    std::string_view unit;
    std::string_view value;
    std::optional<std::string> hint;
};

class CodeHints : public testing::TestWithParam<HintCase> {};

TEST_P(CodeHints, NameTheCodeOfTheirOwnFieldOnly)
{
    const HintCase& c = GetParam();
    EXPECT_EQ(codeHint(c.unit, c.value), c.hint);
}

// "10" gives a character in the model box and a weapon in the first weapon box. "47" gives nothing
// in the model box, because characters end at 20, though it is a valid weapon.
const HintCase kHintCases[] = {
    {"model_shows_the_character", "编辑框35", "10", "无名"},
    {"weapon1_shows_the_weapon", "编辑框34", "10", "高攻 飞镖"},
    {"weapon2_shows_the_weapon", "编辑框33", "47", "中庸 乾坤刀"},
    {"model_past_the_characters", "编辑框35", "47", std::nullopt},
    {"weapon_zero_is_none", "编辑框34", "0", std::nullopt},
    {"typo_shows_nothing", "编辑框33", "4 7", std::nullopt},
    {"team_has_no_hint", "编辑框32", "1", std::nullopt},
    {"hp_has_no_hint", "编辑框19", "10", std::nullopt},
    {"not_a_unit", "按钮2", "10", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Units, CodeHints, testing::ValuesIn(kHintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through every attribute, so a hint turned on for another box fails here even without a row
// in the table above. Labels are compared in attribute order.
TEST(CodeHints, AreShownByTheModelAndWeaponBoxesAlone)
{
    std::vector<std::string_view> showing;
    for (const Attribute& attribute : kAttributes)
        if (showsCodeHint(attribute.unit))
            showing.push_back(attribute.label);
    EXPECT_EQ(showing, (std::vector<std::string_view>{"模型编号", "武器1代码", "武器2代码"}));
}

}  // namespace
}  // namespace quorvane
