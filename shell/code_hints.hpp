#pragma once
// The name behind a code as the player types it: 模型编号 shows the character, 武器1代码 and
// 武器2代码 the weapon with its group. The backends show it beside the value (drawn in the box,
// in its tooltip and in its accessible description); this part only says what to show.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// True for the edit boxes that show a hint: those of Model, Weapon and Weapon2.
bool showsCodeHint(std::string_view unit);

// The hint for `value` typed into `unit`: "无名" for 模型编号 "10", "中庸 乾坤刀" for 武器1代码
// "47"; nothing for a value that is no code of the lists, or a unit without hints.
std::optional<std::string> codeHint(std::string_view unit, std::string_view value);

}  // namespace quorvane
