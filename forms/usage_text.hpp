#pragma once
#include <string_view>

namespace quorvane::forms {

// What the instructions window tells the player to do with the script: save it with Ctrl+S,
// which writes the game's encoding, since a text editor may not. Line 6 shows the backslash
// key between two double quotes, as three plain characters.
inline constexpr std::string_view kUsageText =
    "按 Ctrl+S 保存代码(GBK 编码,不用记事本)\r\n"
    "\r\n"
    "保存到 流星蝴蝶剑目录下的level文件夹,格式为XXX.pst\r\n"
    "(例如 E:\\Meteor\\Level\\XXX.pst)\r\n"
    "\r\n"
    "游戏中按\"\\\"键,输入AI XXX即可添加电脑(AI 一定要大写)\r\n"
    "\r\n";

}  // namespace quorvane::forms
