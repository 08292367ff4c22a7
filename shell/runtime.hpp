#pragma once
// What the handlers may ask of a window toolkit. A backend (shell/qt, shell/win32) builds
// the windows from forms/ and implements these; handlers see nothing else of it.
#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_results.hpp"
#include "forms/definition.hpp"

namespace quorvane {

struct UnitRef {
    forms::WindowId window;
    std::string_view unit;
};

// A unit of the main window, where the handlers' fields, boxes and buttons all are.
constexpr UnitRef mainUnit(std::string_view name)
{
    return {forms::WindowId::Main, name};
}

enum class Answer { Yes, No, Cancel };

// Paths are UTF-8. The results are the files layer's own: `failure` is the system's reason,
// for the user to read.
using files::FileRead;
using FileWritten = files::FileReplaced;

class Runtime {
public:
    // The text of an edit box or labelled edit box, UTF-8. A multi-line box may separate its
    // lines with LF alone; withCrLf() brings them back to the game's CR LF.
    virtual std::string readText(UnitRef unit) = 0;
    virtual bool isChecked(UnitRef radioButton) = 0;
    // Checking one radio button unchecks the others of its group; unchecking may leave none.
    virtual void setChecked(UnitRef radioButton, bool checked) = 0;
    // Replaces the whole content; CR LF line breaks show as line breaks.
    virtual void writeText(UnitRef unit, std::string_view text) = 0;
    // True while a multi-line edit box holds what writeText last put there, nobody having
    // changed it since; false whenever that is not known.
    virtual bool unchangedSinceWritten(UnitRef unit) = 0;

    // Shows the window, not modally; a window that is already open comes to the front.
    virtual void openWindow(forms::WindowId window) = 0;
    // A modal box with one OK button; returns when the user closes it.
    virtual void showMessage(std::string_view message, std::string_view title) = 0;

    virtual void setClipboardText(std::string_view text) = 0;
    virtual std::string clipboardText() = 0;
    // False when the system could not hand the address to a browser.
    virtual bool openWebAddress(std::string_view address) = 0;

    virtual void setWindowCaption(forms::WindowId window, std::string_view caption) = 0;
    // A modal question with a Yes, a No and a Cancel button; closing the box is Cancel.
    virtual Answer askYesNoCancel(std::string_view question, std::string_view title) = 0;
    // The same with the Yes and No buttons named `yes` and `no`, for a question whose answers
    // are not yes and no; Cancel is the default, so that a reflex Enter loses nothing.
    virtual Answer askWithButtons(std::string_view question, std::string_view title, std::string_view yes,
                                  std::string_view no) = 0;

    // The system's file dialogs for AI scripts (*.pst), starting in `folder` (empty: wherever
    // the system starts). The save dialog proposes `proposedName`, adds ".pst" to a name
    // typed without it and asks before replacing a file. Empty when the user cancels.
    virtual std::string askFileToSave(std::string_view folder, std::string_view proposedName) = 0;
    virtual std::string askFileToOpen(std::string_view folder) = 0;

    // Replaces the file as a whole: the bytes go to a new file beside it, reach the disk, and
    // only then take its name. A reader sees the old content or the new, never a part; when
    // this fails, the file is as it was.
    virtual FileWritten writeFileAtomically(std::string_view path, std::string_view bytes) = 0;
    // At most maxBytes + 1 bytes of the file, so that a larger one shows as larger without
    // being read whole.
    virtual FileRead readFile(std::string_view path, std::size_t maxBytes) = 0;

protected:
    ~Runtime() = default;
};

}  // namespace quorvane
