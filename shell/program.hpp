#pragma once
// The program's own frame around a backend: the quote text, the open file, and which handler
// each event runs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/definition.hpp"
#include "generator/script_reader.hpp"
#include "shell/file_commands.hpp"
#include "shell/handlers.hpp"
#include "shell/runtime.hpp"

namespace quorvane {

// The .pst that the form was last saved to or opened from.
struct ScriptFile {
    std::string path;   // empty until the first save or open
    std::string bytes;  // what the file held after that save or open
    // What of the opened file the form does not hold (comments, other statements, a value's
    // earlier line): the first save over the file would drop it, so it asks first.
    std::vector<ScriptReport> notKept;
};

// State that outlives a handler. The quote text is taken from 引号编辑框 once, when the main
// window has been created, and supplies every double quote of the script.
struct ProgramState {
    std::string quote;
    ScriptFile file;
    std::string folder;  // of the last save or open, where the file dialogs start
    // What a save would have written right after the last save or open, or at start; the
    // form holds unsaved changes while a save would write something else.
    std::string savedScript;
    // The script the form gave when the program last filled the code box. While the form
    // gives the same, the code box (perhaps edited by hand) is what a save writes.
    std::string codeBoxSource;
    // The script the program last wrote into the code box, and what a copy says of it.
    std::optional<ScriptWritten> codeBoxWritten;
    // The script whose changes the user chose not to save when the window was closing: the
    // close that follows (the session ending after its question) does not ask again.
    std::string scriptLetGo;
    // The form was filled from a recovery file: while it holds work that no file has, the
    // caption marks it even before a file is named.
    bool recovered = false;
    bool handling = false;  // a handler is running
};

// What the program keeps across runs follows the window through these: a backend calls each,
// if set, after a handler ran or the player changed the form, when the session is ending, and
// when the main window closes. Where sessionEnding kept the window's work (true), the session
// ends without a question and the program with it.
struct ProgramWatchers {
    std::function<void()> afterChange;
    std::function<bool()> sessionEnding;
    std::function<void()> closing;
};

// The entry points below run one handler at a time. A modal box or a file dialog keeps
// the event loop turning; an event it lets through (a click in another window, a key, a drop,
// or a handler's own writes seen as changes) is dropped, never run inside the waiting handler.

// Runs the handler the event table gives for this event, if any; a backend calls it for
// every creation and click it sees.
void dispatch(Runtime& runtime, ProgramState& state, forms::WindowId window, std::string_view unit,
              forms::Event event);

// Ctrl+S, Ctrl+Shift+S, Ctrl+O, or the code box's menu.
void runCommand(Runtime& runtime, ProgramState& state, Command command);

// A .pst dropped onto the main window, or named on the command line.
void openFile(Runtime& runtime, ProgramState& state, std::string_view path);

// The user changed a unit of the main window: typed, pasted, checked a row. A backend calls
// it for the user's changes, not for the writes of a running handler.
void formChanged(Runtime& runtime, ProgramState& state);

// The close box, Alt+F4 or the end of the session wants the main window closed. Asks first
// whether to save changes the form holds; true when the window may close. While a handler is
// running (its box or dialog open) the window stays.
bool mainWindowMayClose(Runtime& runtime, ProgramState& state);

// The message shown when no browser takes an address, so the player can open it by hand.
std::string addressNotOpenedMessage(std::string_view address);

}  // namespace quorvane
