// The runtime's file commands, caption, question and radio-button operations over Win32.
#include "shell/win32/win32_runtime.hpp"

#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "forms/unit_names.hpp"
#include "generator/behaviour.hpp"
#include "generator/line_breaks.hpp"
#include "shell/win32/file_command_bindings.hpp"
#include "shell/win32/file_dialogs.hpp"
#include "shell/win32/named_buttons_question.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

using forms::WindowId;

// Needs the main window in its slot, so the constructor builds that first. The callbacks hold
// `this`, and the destructor resets the windows while the runtime's members still exist.
void Win32Runtime::bindFileCommands()
{
    const FormWindow& main = *slot(WindowId::Main);
    // One handle for each behaviour, in the order of kBehaviours, so a row's index is also its
    // behaviour's index.
    std::vector<HWND> rows;
    for (const Behaviour& behaviour : kBehaviours)
        rows.push_back(main.unit(behaviour.radioButton));
    win32::bindFileCommands(main.handle(), main.unit(forms::units::kCodeBox), rows,
                            {.command =
                                 [this](Command command) {
                                     // The command runs first, so the afterChange watcher sees the
                                     // state it left. A drop needs no such call here, since
                                     // openFile makes it.
                                     runCommand(*this, state_, command);
                                     changed();
                                 },
                             .drop = [this](const std::wstring& path) { openFile(toUtf8(path)); },
                             .changed =
                                 [this] {
                                     formChanged(*this, state_);
                                     changed();
                                 }});
}

void Win32Runtime::openFile(std::string_view path)
{
    // Qualified because the member of the same name would hide the free function.
    quorvane::openFile(*this, state_, path);
    changed();
}

void Win32Runtime::setChecked(UnitRef radioButton, bool checked)
{
    // Null as well when the window was never built or is already destroyed, so slot() below is
    // dereferenced only for a live window.
    HWND button = find(radioButton);
    if (!button)
        return;
    if (checked)
        slot(radioButton.window)->check(radioButton.unit);
    else
        SendMessageW(button, BM_SETCHECK, BST_UNCHECKED, 0);
}

void Win32Runtime::setWindowCaption(WindowId window, std::string_view caption)
{
    // A reference window not yet opened has an empty slot, and a closed one has no handle; the
    // caption is then dropped.
    const std::unique_ptr<FormWindow>& built = slot(window);
    if (built && built->handle())
        SetWindowTextW(built->handle(), toWide(caption).c_str());
}

Answer Win32Runtime::askYesNoCancel(std::string_view question, std::string_view title)
{
    // Line breaks become CR LF in the question alone; the title is passed on with its breaks as
    // they are.
    return win32::askYesNoCancel(mainWindow(), toWide(withCrLf(question)), toWide(title));
}

Answer Win32Runtime::askWithButtons(std::string_view question, std::string_view title, std::string_view yes,
                                    std::string_view no)
{
    return win32::askWithButtons(mainWindow(), toWide(withCrLf(question)), toWide(title), toWide(yes), toWide(no));
}

std::string Win32Runtime::askFileToSave(std::string_view folder, std::string_view proposedName)
{
    return toUtf8(win32::askFileToSave(mainWindow(), toWide(folder), toWide(proposedName)));
}

std::string Win32Runtime::askFileToOpen(std::string_view folder)
{
    return toUtf8(win32::askFileToOpen(mainWindow(), toWide(folder)));
}

FileWritten Win32Runtime::writeFileAtomically(std::string_view path, std::string_view bytes)
{
    return files::replaceFile(path, bytes);
}

FileRead Win32Runtime::readFile(std::string_view path, std::size_t maxBytes)
{
    // One byte past the limit, so that a longer file can be told from one that just fits: for
    // maxBytes 100 it asks for 101.
    return files::readFileStart(path, maxBytes + 1);
}

}  // namespace quorvane::win32
