/*
 * Routes shortcuts, the code box's context menu, file drops and edits to the hooks the caller
 * supplies. bindFileCommands fills the one shared binding, then subclasses the main window, the
 * code box and the radio buttons, whose procedures read it. Shortcuts and menu choices meet in
 * runCommandId, which turns an id back into an index of kFileCommands: a key arrives there through
 * WM_COMMAND, a menu choice directly. The message loop must offer a message to
 * translateFileCommandKeys before dispatching it. The binding ends with the main window's
 * WM_NCDESTROY.
 */
#include "shell/win32/file_command_bindings.hpp"

#include <shellapi.h>

#include <memory>
#include <vector>

#include "generator/join.hpp"
#include "shell/win32/delay_loaded_library.hpp"
#include "shell/win32/popup_menu.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/subclassing.hpp"

namespace quorvane::win32 {

namespace {

// Above every unit's control id.
constexpr WORD kFirstCommandId = 0x7000;
// A range of its own, so that one menu can hold both kinds and the chosen id tells which table it
// indexes. The 0x100 between them leaves room for 256 file commands.
constexpr WORD kFirstEditCommandId = 0x7100;

struct Binding {
    HWND mainWindow = nullptr;
    HWND codeBox = nullptr;
    FileCommandHooks hooks;
    // A plain handle, which the struct does not free: WM_NCDESTROY of the main window destroys the
    // table before it drops the binding.
    HACCEL keys = nullptr;
};

// One main window per process.
std::unique_ptr<Binding> binding;

HACCEL createKeys()
{
    std::vector<ACCEL> keys;
    for (std::size_t i = 0; i < kFileCommands.size(); ++i) {
        const CommandDefinition& definition = kFileCommands[i];
        // With FVIRTKEY the key is a virtual-key code, which for a letter equals its capital's
        // character code. The id carries the table index: entry 1 gets 0x7001.
        const auto modifiers = static_cast<BYTE>(FVIRTKEY | FCONTROL | (definition.shift ? FSHIFT : 0));
        keys.push_back({modifiers, static_cast<WORD>(definition.key), static_cast<WORD>(kFirstCommandId + i)});
    }
    return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

std::wstring menuCaption(const CommandDefinition& definition)
{
    // A menu shows what follows the tab in its right-hand column. This is only text: the keys
    // themselves come from createKeys.
    return toWide(join({definition.caption, "\tCtrl+", definition.shift ? "Shift+" : "", std::string(1, definition.key)}));
}

bool runCommandId(WORD id)
{
    // An id outside the range is refused rather than used as an index, so callers may pass
    // whatever id they received.
    if (id < kFirstCommandId || id >= kFirstCommandId + kFileCommands.size())
        return false;
    binding->hooks.command(kFileCommands[id - kFirstCommandId].command);
    return true;
}

void runEditCommand(HWND box, EditCommand command)
{
    switch (command) {
    case EditCommand::Undo: SendMessageW(box, EM_UNDO, 0, 0); break;
    case EditCommand::Cut: SendMessageW(box, WM_CUT, 0, 0); break;
    case EditCommand::Copy: SendMessageW(box, WM_COPY, 0, 0); break;
    case EditCommand::Paste: SendMessageW(box, WM_PASTE, 0, 0); break;
    case EditCommand::Delete: SendMessageW(box, WM_CLEAR, 0, 0); break;
    case EditCommand::SelectAll: SendMessageW(box, EM_SETSEL, 0, -1); break;
    }
}

bool editCommandApplies(HWND box, EditCommand command)
{
    DWORD start = 0;
    DWORD end = 0;
    // The positions come through the pointers because the message's return value has only 16 bits
    // for each, too few for a long script.
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    switch (command) {
    case EditCommand::Undo: return SendMessageW(box, EM_CANUNDO, 0, 0) != 0;
    case EditCommand::Cut:
    case EditCommand::Copy:
    case EditCommand::Delete: return start != end;
    // Windows also offers this format when a program copied only ANSI text, as it converts between
    // the two.
    case EditCommand::Paste: return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    case EditCommand::SelectAll: return GetWindowTextLengthW(box) > 0;
    }
    return false;
}

// The box's usual commands, then the file commands.
void showCodeBoxMenu(HWND box, LPARAM at)
{
    // Screen coordinates are signed: on a monitor left of the primary one, 0xFFF6 means -10, not
    // 65526.
    POINT where{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {  // from the keyboard: below the caret's line, at the box's corner
        RECT rect;
        GetWindowRect(box, &rect);
        where = {rect.left + 4, rect.top + 4};
    }
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < kEditCommands.size(); ++i) {
        // Whether each command applies is worked out here, once, from the box's state just before
        // the menu opens.
        items.push_back({static_cast<UINT>(kFirstEditCommandId + i), toWide(kEditCommands[i].caption),
                         editCommandApplies(box, kEditCommands[i].command)});
        if (kEditCommands[i].command == EditCommand::Delete)
            items.push_back({});
    }
    items.push_back({});
    for (std::size_t i = 0; i < kFileCommands.size(); ++i)
        items.push_back({static_cast<UINT>(kFirstCommandId + i), menuCaption(kFileCommands[i])});
    SetFocus(box);
    // An id in neither range, such as 0, runs nothing: runCommandId turns it down.
    const auto chosen = static_cast<WORD>(trackPopupMenu(binding->mainWindow, items, where));
    // After the menu has closed, as a key press would.
    if (chosen >= kFirstEditCommandId && chosen < kFirstEditCommandId + kEditCommands.size())
        runEditCommand(box, kEditCommands[chosen - kFirstEditCommandId].command);
    else
        runCommandId(chosen);
}

// The one .pst of a drop, or empty.
std::wstring droppedScript(HDROP drop)
{
    auto* dragQueryFile = shell32().function<decltype(DragQueryFileW)>("DragQueryFileW");
    // Index 0xFFFFFFFF asks for the number of files, so a drop of two scripts is turned away
    // whole.
    if (!dragQueryFile || dragQueryFile(drop, 0xFFFFFFFF, nullptr, 0) != 1)
        return {};
    // The length comes back without its terminating NUL, hence the extra place. For C:\a.pst the
    // buffer has 9 characters, and the resize below cuts it to the 8 copied.
    std::wstring path(dragQueryFile(drop, 0, nullptr, 0) + 1, L'\0');
    path.resize(dragQueryFile(drop, 0, path.data(), static_cast<UINT>(path.size())));
    const std::wstring suffix = L"." + toWide(kScriptSuffix);
    // The length test keeps the pointer inside the path and turns away a path that is nothing but
    // the suffix. Case does not matter: A.PST passes.
    if (path.size() <= suffix.size() ||
        CompareStringOrdinal(path.c_str() + path.size() - suffix.size(), -1, suffix.c_str(), -1, TRUE) != CSTR_EQUAL)
        return {};
    return path;
}

LRESULT mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    switch (message) {
    case WM_COMMAND:
        // Menus and accelerators send a zero lParam, controls their window handle, so a control's
        // id is not taken for a command here.
        if (lParam == 0 && runCommandId(LOWORD(wParam)))
            return 0;
        if (HIWORD(wParam) == EN_CHANGE) {
            // The window's own handler goes first, so the hook runs after the form has dealt with
            // the new text.
            const LRESULT result = callNextSubclass(window, message, wParam, lParam);
            binding->hooks.changed();
            return result;
        }
        break;
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        const std::wstring path = droppedScript(drop);
        // The path is already a copy, so the drop's memory can be released before the hook runs.
        if (auto* dragFinish = shell32().function<decltype(DragFinish)>("DragFinish"))
            dragFinish(drop);
        if (!path.empty())
            binding->hooks.drop(path);
        return 0;
    }
    case WM_NCDESTROY:
        DestroyAcceleratorTable(binding->keys);
        binding.reset();
        break;
    }
    return callNextSubclass(window, message, wParam, lParam);
}

LRESULT codeBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    switch (message) {
    // Answered here and not passed on, or the EDIT would open its own menu as well.
    case WM_CONTEXTMENU: showCodeBoxMenu(box, lParam); return 0;
    case WM_SETTEXT: {
        // A text set whole clears the box's modification flag; only the program's own write
        // (Win32Runtime::writeText) may leave it clear, not an assistive tool's.
        const LRESULT result = callNextSubclass(box, message, wParam, lParam);
        SendMessageW(box, EM_SETMODIFY, TRUE, 0);
        return result;
    }
    }
    return callNextSubclass(box, message, wParam, lParam);
}

// Clicks and arrow keys both check a row through BM_SETCHECK; neither tells the window.
LRESULT radioProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    switch (message) {
    case BM_SETCHECK: {
        // Read before the message goes on, since afterwards the button already has the new state.
        // Checking a row that is already checked reports nothing.
        const bool changes = SendMessageW(button, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(wParam);
        const LRESULT result = callNextSubclass(button, message, wParam, lParam);
        if (changes && binding)
            binding->hooks.changed();
        return result;
    }
    }
    return callNextSubclass(button, message, wParam, lParam);
}

}  // namespace

void bindFileCommands(HWND mainWindow, HWND codeBox, const std::vector<HWND>& radioButtons, FileCommandHooks hooks)
{
    // Must come before the subclassing: the main window's procedure uses the binding without
    // testing it.
    binding = std::make_unique<Binding>(Binding{mainWindow, codeBox, std::move(hooks), createKeys()});
    addSubclass(mainWindow, mainWindowProcedure);
    addSubclass(codeBox, codeBoxProcedure);
    for (HWND button : radioButtons)
        addSubclass(button, radioProcedure);
    // What DragAcceptFiles does, without loading the shell before the window paints.
    SetWindowLongPtrW(mainWindow, GWL_EXSTYLE, GetWindowLongPtrW(mainWindow, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
}

bool translateFileCommandKeys(MSG& message)
{
    // The root window decides, so the same keys pressed in another top-level window of the program
    // stay with that window.
    if (!binding || !message.hwnd || GetAncestor(message.hwnd, GA_ROOT) != binding->mainWindow)
        return false;
    // The command has already run when this returns, as the accelerator sends WM_COMMAND to the
    // main window. The loop should then not dispatch the key press.
    return TranslateAcceleratorW(binding->mainWindow, binding->keys, &message) != 0;
}

}  // namespace quorvane::win32
