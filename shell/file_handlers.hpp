#pragma once
// Saving the script as a .pst in the game's encoding and opening one back into the form,
// written against the runtime interface only.
#include <string>
#include <string_view>

#include "shell/program.hpp"

namespace quorvane {

// What a save would write now, UTF-8 with CR LF: the code box, unless it is empty or the form
// has changed since the program last filled it; then the script the form gives.
std::string scriptToSave(Runtime& runtime, const ProgramState& state);

// At start: the untouched form counts as saved, and the empty code box as filled from it.
void rememberStartingForm(Runtime& runtime, ProgramState& state);

// After the program wrote `script` into the code box (生成代码, or a file opened).
void rememberGeneratedScript(ProgramState& state, std::string script);

// Saves to the open file, or asks for one first (always when `askForFile`). Over the open
// file it asks first when another program has changed the file since the window read or wrote
// it (替换 / 另存为 / 取消), else when the file holds what the form drops, naming it (保存 /
// 另存为 / 取消); 另存为 goes on through the save dialog. The code box is generated first
// when a save would take the script from the form. Nothing is written when
// the script holds a character GBK cannot hold, when Open would refuse the bytes (too large, a
// NUL byte, no name line), when the user cancels the dialog, or when the system fails; each is
// said. Returns whether the file was written.
bool saveScript(Runtime& runtime, ProgramState& state, bool askForFile);

// Asks for a .pst when `path` is empty, then fills the form from it: the fields, the
// behaviour row and its argument box (or no row and 动作寄存 as read), the code box. Asks
// first whether to save changes the form holds; says what of the file the form does not hold.
// Bytes that read both as GBK and as UTF-8 are read as guessed; the note names the encoding and
// asks whether to open the file again in the other one.
void openScript(Runtime& runtime, ProgramState& state, std::string_view path);

// Before the main window closes: asks whether to save changes the form holds. Yes saves (to
// the open file, or through the save dialog) and closes only once the file is written; No
// closes; Cancel stays. True when the window may close.
bool closeMayGo(Runtime& runtime, ProgramState& state);

// "Quorvane" or "Quorvane - NAME.pst", "*" while a save would change the file; with no file,
// "Quorvane*" while the form holds work a recovery file brought back and no save has written.
void refreshCaption(Runtime& runtime, const ProgramState& state);

}  // namespace quorvane
