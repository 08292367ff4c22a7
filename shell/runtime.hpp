#pragma once
// What the handlers may ask of a window toolkit. A backend (shell/qt, later shell/win32)
// builds the windows from forms/ and implements these; handlers see nothing else of it.
#include <string>
#include <string_view>

#include "forms/definition.hpp"

namespace quorvane {

struct UnitRef {
    forms::WindowId window;
    std::string_view unit;
};

class Runtime {
public:
    // The text of an edit box or labelled edit box, UTF-8. A multi-line box may separate its
    // lines with LF alone; withCrLf() brings them back to the game's CR LF.
    virtual std::string readText(UnitRef unit) = 0;
    virtual bool isChecked(UnitRef radioButton) = 0;
    // Replaces the whole content; CR LF line breaks show as line breaks.
    virtual void writeText(UnitRef unit, std::string_view text) = 0;

    // Shows the window, not modally; a window that is already open comes to the front.
    virtual void openWindow(forms::WindowId window) = 0;
    // A modal box with one OK button; returns when the user closes it.
    virtual void showMessage(std::string_view message, std::string_view title) = 0;

    virtual void setClipboardText(std::string_view text) = 0;
    virtual std::string clipboardText() = 0;
    // False when the system could not hand the address to a browser.
    virtual bool openWebAddress(std::string_view address) = 0;

protected:
    ~Runtime() = default;
};

}  // namespace quorvane
