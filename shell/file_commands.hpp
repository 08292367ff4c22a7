#pragma once
// The main window's file commands as data: what a backend binds to keys and lists in the code
// box's right-click menu, and the texts of the dialogs they open.
#include <array>
#include <string_view>

namespace quorvane {

enum class Command { Save, SaveAs, Open };

struct CommandDefinition {
    Command command;
    std::string_view caption;  // the menu item's text
    char key;                  // pressed with Ctrl: 'S', 'O'
    bool shift = false;        // Ctrl+Shift+key
};

inline constexpr std::array<CommandDefinition, 3> kFileCommands{{
    {Command::Save, "保存", 'S'},
    {Command::SaveAs, "另存为...", 'S', true},
    {Command::Open, "打开...", 'O'},
}};

// The game's level scripts.
inline constexpr std::string_view kScriptFileKind = "流星蝴蝶剑 AI 脚本";
inline constexpr std::string_view kScriptSuffix = "pst";
inline constexpr std::string_view kSaveDialogTitle = "保存 AI 脚本";
inline constexpr std::string_view kOpenDialogTitle = "打开 AI 脚本";

// The code box's usual editing commands, for a backend that lists them in its own menu.
enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

struct EditCommandDefinition {
    EditCommand command;
    std::string_view caption;  // with its key after a tab
};

inline constexpr std::array<EditCommandDefinition, 6> kEditCommands{{
    {EditCommand::Undo, "撤消(&U)\tCtrl+Z"},
    {EditCommand::Cut, "剪切(&T)\tCtrl+X"},
    {EditCommand::Copy, "复制(&C)\tCtrl+C"},
    {EditCommand::Paste, "粘贴(&P)\tCtrl+V"},
    {EditCommand::Delete, "删除(&D)\tDel"},
    {EditCommand::SelectAll, "全选(&A)\tCtrl+A"},
}};

}  // namespace quorvane
