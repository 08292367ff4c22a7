#pragma once
// The recovery file: what the window holds that no file has, kept so that a crash, a kill or a
// power cut loses none of it, and offered again at the next start.
#include <string>
#include <string_view>
#include <vector>

#include "shell/program.hpp"

namespace quorvane {

inline constexpr std::string_view kRecoveryQuestion = "上次没有保存的修改，要恢复吗？";
inline constexpr std::string_view kRecoveryTitle = "恢复修改";

// Where a backend keeps the recovery files: one of this window's own, and those that programs
// no longer running left. Writing may finish later, in the order asked.
class RecoveryStore {
public:
    struct Left {
        std::string name;
        std::string bytes;
    };
    // Recovery files whose program no longer runs, newest first. Each is this program's from
    // then on, so that no other window offers it too, until removed or the program ends.
    virtual std::vector<Left> left() = 0;
    virtual void removeLeft(const std::string& name) = 0;
    // This window's own recovery file becomes `bytes`; empty bytes remove it.
    virtual void keep(std::string bytes) = 0;

protected:
    ~RecoveryStore() = default;
};

// The recovery file's bytes for the window as it stands: the fields, the behaviour rows and
// their boxes, the code box, the open file and what was last saved. Empty while a save would
// write what was saved (or, with no file, what the new form gives), or what the player chose
// not to save when the window was closing.
std::string recoveryOf(Runtime& runtime, const ProgramState& state);

// Fills the window from recovery bytes as recoveryOf() wrote them; false, with the window as it
// was, when they are no recovery file of this program.
bool restoreRecovery(Runtime& runtime, ProgramState& state, std::string_view bytes);

// Keeps the window's own recovery file as the window stands: written, or removed.
void keepRecovery(Runtime& runtime, const ProgramState& state, RecoveryStore& store);

// At start: offers the newest recovery file a program no longer running left. 是 fills the
// form with it (it is this window's own from then on), 否 removes it and offers the next;
// 取消 leaves it for a later start.
void offerRecovery(Runtime& runtime, ProgramState& state, RecoveryStore& store);

}  // namespace quorvane
