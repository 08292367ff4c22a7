#pragma once
// The main window's two working buttons, written against the runtime interface only.
#include <optional>
#include <string>
#include <string_view>

#include "shell/runtime.hpp"

namespace quorvane {

inline constexpr std::string_view kCopiedMessage = "复制成功";
inline constexpr std::string_view kCopyFailedTitle = "复制失败";
inline constexpr std::string_view kCopyFailedMessage = "复制失败：剪贴板没有收下代码，请再点一次“复制代码”。";

// 按钮2: the checked behaviour row into 动作寄存 (left as it is when no row is checked), then
// the script from the nineteen fields and 动作寄存 into the code box. Returns that script.
std::string generateScript(Runtime& runtime, std::string_view quote);

// The script 按钮2 would write now, reading the form and writing nothing.
std::string scriptFromForm(Runtime& runtime, std::string_view quote);

// What 按钮2 writes once it has `script`, the form's script as scriptFromForm() gave it: the
// checked row's line into 动作寄存, the script into the code box.
void showGeneratedScript(Runtime& runtime, std::string_view quote, std::string_view script);

// A script the program wrote into the code box, with what the copy would say of it: worked
// out once, when it is written, and good for as long as the box is left as it was.
struct ScriptWritten {
    std::string script;  // CR LF line breaks
    std::string copiedMessage;
};

ScriptWritten scriptWritten(std::string script);

// 按钮4: whatever the code box holds onto the clipboard, with CR LF line breaks, and a
// message that says whether the clipboard really took it. Characters the game's encoding
// cannot hold are named below it, since the game would show them wrong. `written` is the
// script last written into the box, if any.
void copyScript(Runtime& runtime, const std::optional<ScriptWritten>& written);

}  // namespace quorvane
