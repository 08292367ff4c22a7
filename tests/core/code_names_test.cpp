// The names behind the codes typed into 模型编号 and the weapon fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "generator/code_names.hpp"

namespace quorvane {
namespace {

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
        ASSERT_TRUE(name) << code;
        EXPECT_EQ(name->find(':'), std::string::npos) << *name;
        EXPECT_NE(name->back(), ' ') << *name;
    }
}

}  // namespace
}  // namespace quorvane
