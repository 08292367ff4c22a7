#pragma once
// The thread's COM apartment, joined before the first call that may reach a COM handler (the
// shell's address handlers, the file dialogs' shell extensions) and left when the program ends.
// Not at start: ole32 is heavy to load under Wine.
namespace quorvane::win32 {

void joinComApartment();

}  // namespace quorvane::win32
