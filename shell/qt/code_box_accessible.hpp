#pragma once
// The code box to assistive tools as Qt's own QPlainTextEdit is: editable multi-line text with
// its name, read and changed through Qt's text interfaces, which its AT-SPI bridge hands on.
namespace quorvane::qt {

// Installs, once, the factory that gives each CodeBox its interface.
void installCodeBoxAccessibility();

}  // namespace quorvane::qt
