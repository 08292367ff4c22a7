#pragma once
// The program's own frame around a backend: the quote text and which handler each event runs.
#include <string>
#include <string_view>

#include "forms/definition.hpp"
#include "shell/runtime.hpp"

namespace quorvane {

// State that outlives a handler. The quote text is taken from 引号编辑框 once, when the main
// window has been created, and supplies every double quote of the script.
struct ProgramState {
    std::string quote;
};

// Runs the handler the event table gives for this event, if any; a backend calls it for
// every creation and click it sees.
void dispatch(Runtime& runtime, ProgramState& state, forms::WindowId window, std::string_view unit,
              forms::Event event);

// The message shown when no browser takes an address, so the player can open it by hand.
std::string addressNotOpenedMessage(std::string_view address);

}  // namespace quorvane
