#pragma once
#include <string_view>

// Main-window units that the handlers address by role. The attribute fields and behaviour
// rows are named in generator/attributes.hpp and generator/behaviour.hpp.
namespace quorvane::forms::units {

inline constexpr std::string_view kQuoteBox = "引号编辑框";
inline constexpr std::string_view kBehaviourStore = "动作寄存";
inline constexpr std::string_view kCodeBox = "代码寄存";

inline constexpr std::string_view kCodeTableButton = "按钮1";
inline constexpr std::string_view kGenerateButton = "按钮2";
inline constexpr std::string_view kInstructionsButton = "按钮3";
inline constexpr std::string_view kCopyButton = "按钮4";

// Instructions window.
inline constexpr std::string_view kContactButton = "按钮1";
inline constexpr std::string_view kForumButton = "按钮2";

}  // namespace quorvane::forms::units
