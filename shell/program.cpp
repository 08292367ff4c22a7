/*
 * Routes what a backend reports (window events, file commands, dropped files, form edits, close
 * requests) to the handlers, with one flag in ProgramState keeping them from overlapping. dispatch
 * looks its handler up in a constant table, while the other entry points call theirs directly.
 * After a handler has run, the caption is refreshed inside the same guarded pass. The main
 * window's Created event has to come before a generate click, because it stores the quote text
 * handed to generateScript.
 */
#include "shell/program.hpp"

#include <array>

#include "forms/addresses.hpp"
#include "forms/unit_names.hpp"
#include "generator/join.hpp"
#include "shell/file_handlers.hpp"
#include "shell/handlers.hpp"

namespace quorvane {

namespace {

using forms::Event;
using forms::WindowId;
namespace units = forms::units;

using Handler = void (*)(Runtime&, ProgramState&);

// Returns nothing to say whether body ran, so a caller that needs a result must set its fallback
// beforehand, as mainWindowMayClose does.
template <typename Body>
void runAlone(ProgramState& state, Body&& body)
{
    if (state.handling)
        return;
    state.handling = true;
    // Clears the flag on leaving the scope, also when body throws; a flag left set would make
    // every later event be dropped.
    struct Done {
        bool& handling;
        ~Done() { handling = false; }
    } done{state.handling};
    body();
}

void takeQuote(Runtime& runtime, ProgramState& state)
{
    // Stored before the starting form is remembered, since the script's double quotes come from
    // this text.
    state.quote = runtime.readText({WindowId::Main, units::kQuoteBox});
    rememberStartingForm(runtime, state);
}

void openAddress(Runtime& runtime, std::string_view address)
{
    // A build given no address disables its button; there is nothing to open.
    if (address.empty())
        return;
    if (!runtime.openWebAddress(address))
        runtime.showMessage(addressNotOpenedMessage(address), "说明");
}

struct HandledEvent {
    WindowId window;
    std::string_view unit;  // empty for the window itself
    Event event;
    Handler handler;
};

// The lambdas capture nothing, so they convert to the plain function pointers of Handler and the
// table can be constexpr.
constexpr std::array kEventTable{
    HandledEvent{WindowId::Main, "", Event::Created, takeQuote},
    HandledEvent{WindowId::Main, units::kCodeTableButton, Event::Click,
                 [](Runtime& r, ProgramState&) { r.openWindow(WindowId::CodeTable); }},
    HandledEvent{WindowId::Main, units::kGenerateButton, Event::Click,
                 [](Runtime& r, ProgramState& s) { rememberGeneratedScript(s, generateScript(r, s.quote)); }},
    HandledEvent{WindowId::Main, units::kInstructionsButton, Event::Click,
                 [](Runtime& r, ProgramState&) { r.openWindow(WindowId::Instructions); }},
    HandledEvent{WindowId::Main, units::kCopyButton, Event::Click,
                 [](Runtime& r, ProgramState& s) { copyScript(r, s.codeBoxWritten); }},
    HandledEvent{WindowId::Instructions, units::kContactButton, Event::Click,
                 [](Runtime& r, ProgramState&) { openAddress(r, forms::kContactAddress); }},
    HandledEvent{WindowId::Instructions, units::kForumButton, Event::Click,
                 [](Runtime& r, ProgramState&) { openAddress(r, forms::kForumAddress); }},
};

}  // namespace

// The scan goes on after a match: two rows with the same window, unit and event would both run, in
// table order. An event without a row leaves the caption as it was.
void dispatch(Runtime& runtime, ProgramState& state, WindowId window, std::string_view unit, Event event)
{
    runAlone(state, [&] {
        for (const HandledEvent& handled : kEventTable)
            if (handled.window == window && handled.unit == unit && handled.event == event) {
                handled.handler(runtime, state);
                // A handler's own writes raise no change event; the caption follows them here.
                refreshCaption(runtime, state);
            }
    });
}

void runCommand(Runtime& runtime, ProgramState& state, Command command)
{
    runAlone(state, [&] {
        switch (command) {
        case Command::Save: saveScript(runtime, state, false); break;
        case Command::SaveAs: saveScript(runtime, state, true); break;
        case Command::Open: openScript(runtime, state, ""); break;
        }
        refreshCaption(runtime, state);
    });
}

void openFile(Runtime& runtime, ProgramState& state, std::string_view path)
{
    // runCommand passes an empty path when no file has been named, so an empty one from here must
    // not reach openScript.
    if (path.empty())
        return;
    runAlone(state, [&] {
        openScript(runtime, state, path);
        refreshCaption(runtime, state);
    });
}

void formChanged(Runtime& runtime, ProgramState& state)
{
    runAlone(state, [&] { refreshCaption(runtime, state); });
}

bool mainWindowMayClose(Runtime& runtime, ProgramState& state)
{
    // This value is the answer when runAlone skips the body.
    bool mayClose = false;
    runAlone(state, [&] {
        mayClose = closeMayGo(runtime, state);
        refreshCaption(runtime, state);
    });
    return mayClose;
}

std::string addressNotOpenedMessage(std::string_view address)
{
    return join({"没有浏览器打开这个网址，请复制后手动打开：\r\n", address});
}

}  // namespace quorvane
