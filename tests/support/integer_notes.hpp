#pragma once
// The note the copy and the save add for a form whose whole-number fields are all empty, as
// every scenario that types only a name leaves them: the game misreads `int HP = ;`.
#include <string>

namespace quorvane::test {

inline const std::string kEmptyIntegersNote =
    "这些栏应当是整数，游戏可能读错：\r\n"
    "模型编号（）\r\n武器1代码（）\r\n武器2代码（）\r\n所属队伍（）\r\n视线距离（）\r\n反应速度（）\r\n"
    "轻击几率（）\r\n中击几率（）\r\n重击几率（）\r\n防御机率（）\r\n逃跑机率（）\r\n跳跃机率（）\r\n"
    "四处看机率（）\r\n快速移动机率（）\r\n瞄准准确度（）\r\n抢宝物几率（）\r\n出生点编号（）\r\n初始生命值（）";

}  // namespace quorvane::test
