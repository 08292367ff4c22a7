#pragma once
// The name behind a code typed into 模型编号 or a weapon field, looked up in the code lists the
// code table window shows (code_lists.hpp), which are parsed once, on first use.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The character of a 模型编号 value: "无名" for "10". The value is a code when it is decimal
// digits alone, spaces or tabs around them allowed; anything else names nothing.
std::optional<std::string> characterName(std::string_view value);

// The weapon of a weapon field's value, after its group: "中庸 乾坤刀" for "47".
std::optional<std::string> weaponName(std::string_view value);

}  // namespace quorvane
