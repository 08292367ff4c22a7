#pragma once
// The note the copy and the save add for a form whose whole-number fields are all empty, as
// every scenario that types only a name leaves them: the game misreads `int HP = ;`.
#include <string>

namespace quorvane::test {

inline const std::string kEmptyIntegersNote =
    "这些栏应当是整数，游戏可能读错：\r\n"
    "　　模型编号（空）\r\n　　武器1代码（空）\r\n　　武器2代码（空）\r\n　　所属队伍（空）\r\n"
    "　　视线距离（空）\r\n　　反应速度（空）\r\n　　轻击几率（空）\r\n　　中击几率（空）\r\n"
    "　　重击几率（空）\r\n　　防御机率（空）\r\n　　逃跑机率（空）\r\n　　跳跃机率（空）\r\n"
    "　　四处看机率（空）\r\n　　快速移动机率（空）\r\n　　瞄准准确度（空）\r\n　　抢宝物几率（空）\r\n"
    "　　出生点编号（空）\r\n　　初始生命值（空）";

}  // namespace quorvane::test
