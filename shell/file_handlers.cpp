#include "shell/file_handlers.hpp"

#include <optional>

#include "forms/unit_names.hpp"
#include "generator/behaviour.hpp"
#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script_reader.hpp"
#include "shell/file_messages.hpp"
#include "shell/file_names.hpp"
#include "shell/gbk_check.hpp"
#include "shell/handlers.hpp"
#include "shell/integer_warning.hpp"
#include "shell/open_messages.hpp"

namespace quorvane {

namespace {

using forms::WindowId;
namespace units = forms::units;

// The script the form gives, when the code box does not hold what a save should write: it is
// empty, or the form has moved on since the program filled it.
std::optional<std::string> newerScriptFromForm(Runtime& runtime, const ProgramState& state)
{
    std::string fromForm = scriptFromForm(runtime, state.quote);
    if (fromForm != state.codeBoxSource || runtime.readText(mainUnit(units::kCodeBox)).empty())
        return fromForm;
    return std::nullopt;
}

bool differsFromFile(Runtime& runtime, const ProgramState& state)
{
    const std::optional<std::string> bytes = gbkBytesOf(scriptToSave(runtime, state));
    return !bytes || *bytes != state.file.bytes;
}

// Asks before the form is replaced while it holds changes no file has; true to go on.
bool changesMayGo(Runtime& runtime, ProgramState& state)
{
    if (scriptToSave(runtime, state) == state.savedScript)
        return true;
    switch (runtime.askYesNoCancel(kUnsavedChangesQuestion, kUnsavedChangesTitle)) {
    case Answer::Yes: return saveScript(runtime, state, false);
    case Answer::No: return true;
    case Answer::Cancel: return false;
    }
    return false;
}

void fillForm(Runtime& runtime, const ProgramState& state, const FormFromScript& form, std::string_view script)
{
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        runtime.writeText(mainUnit(kAttributes[i].unit), form.values[i]);
    for (std::size_t row = 0; row < kBehaviours.size(); ++row) {
        const Behaviour& behaviour = kBehaviours[row];
        const bool checked = form.behaviour.row && form.behaviour.row->row == row;
        if (!behaviour.argumentBox.empty())
            runtime.writeText(mainUnit(behaviour.argumentBox), checked ? form.behaviour.row->argument : "");
        runtime.setChecked(mainUnit(behaviour.radioButton), checked);
    }
    runtime.writeText(mainUnit(units::kBehaviourStore), behaviourLineToWrite(form.behaviour, state.quote));
    runtime.writeText(mainUnit(units::kCodeBox), script);
}

std::string scriptOf(const FormFromScript& form, std::string_view quote)
{
    const std::string line = behaviourLineToWrite(form.behaviour, quote);
    ScriptInput input{.behaviourLine = line, .quote = quote};
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = form.values[i];
    return assembleScript(input);
}

void takeFile(ProgramState& state, std::string_view path, std::string bytes, std::string script)
{
    state.file = {std::string(path), std::move(bytes)};
    state.folder = folderOf(path);
    state.savedScript = std::move(script);
}

// Fills the form from the bytes read from `path` and says what of the file is of note. When
// the bytes read both ways and the guess chose, the note asks whether to read them the other
// way; returns that encoding when the player says yes.
std::optional<ScriptEncoding> openBytes(Runtime& runtime, ProgramState& state, const std::string& path,
                                        std::string bytes, EncodingChoice choice)
{
    FormFromScript form;
    try {
        form = readScript(bytes, choice);
    } catch (const ScriptReadError& error) {
        runtime.showMessage(notAScriptMessage(path, error), kOpenFailedTitle);
        return std::nullopt;
    }

    std::string script = scriptOf(form, state.quote);
    fillForm(runtime, state, form, script);
    rememberGeneratedScript(state, script);
    takeFile(state, path, std::move(bytes), script);
    refreshCaption(runtime, state);  // before the notes, which the window shows modally

    const std::string name = fileNameOf(path);
    const std::string note = openedFileMessage(name, form, charactersOutsideGbk(script, kCharactersNamed));
    if (form.alternative) {
        const std::string question = join({note, "\r\n\r\n", reopenQuestion(*form.alternative)});
        if (runtime.askYesNoCancel(question, openedFileTitle(name)) == Answer::Yes)
            return form.alternative;
    } else if (!note.empty()) {
        runtime.showMessage(note, openedFileTitle(name));
    }
    return std::nullopt;
}

}  // namespace

std::string scriptToSave(Runtime& runtime, const ProgramState& state)
{
    if (std::optional<std::string> fromForm = newerScriptFromForm(runtime, state))
        return std::move(*fromForm);
    return withCrLf(runtime.readText(mainUnit(units::kCodeBox)));
}

void rememberStartingForm(Runtime& runtime, ProgramState& state)
{
    state.codeBoxSource = scriptFromForm(runtime, state.quote);
    state.savedScript = state.codeBoxSource;
}

void rememberGeneratedScript(ProgramState& state, std::string script)
{
    state.codeBoxSource = script;
    state.codeBoxWritten = scriptWritten(std::move(script));
}

bool saveScript(Runtime& runtime, ProgramState& state, bool askForFile)
{
    std::string script;
    if (newerScriptFromForm(runtime, state))
        rememberGeneratedScript(state, script = generateScript(runtime, state.quote));
    else
        script = withCrLf(runtime.readText(mainUnit(units::kCodeBox)));

    // Converted once; only a script that does not convert is searched for what to name.
    const std::optional<std::string> bytes = gbkBytesOf(script);
    if (!bytes) {
        if (const CharactersOutsideGbk outside = charactersOutsideGbk(script, kCharactersNamed); !outside.found.empty())
            runtime.showMessage(outsideGbkNotSavedMessage(outside), kNotSavedTitle);
        return false;
    }

    // What Open would refuse is never written: the file could not be opened again.
    try {
        readScript(*bytes);
    } catch (const ScriptReadError& error) {
        runtime.showMessage(notSavedUnreadableMessage(error), kNotSavedTitle);
        return false;
    }

    std::string path = state.file.path;
    if (askForFile || path.empty()) {
        path = runtime.askFileToSave(state.folder, proposedFileName(runtime.readText(mainUnit(kAttributes[0].unit))));
        if (path.empty())
            return false;
    }
    if (const FileWritten written = runtime.writeFileAtomically(path, *bytes); !written.ok) {
        runtime.showMessage(fileNotWrittenMessage(path, written.failure), kSaveFailedTitle);
        return false;
    }
    const std::string note = savedNote(fileNameOf(path), script);
    takeFile(state, path, std::move(*bytes), std::move(script));
    if (!note.empty()) {
        refreshCaption(runtime, state);  // before the note, which the window shows modally
        runtime.showMessage(note, kSavedTitle);
    }
    return true;
}

void openScript(Runtime& runtime, ProgramState& state, std::string_view path)
{
    if (!changesMayGo(runtime, state))
        return;
    std::string chosen(path);
    if (chosen.empty())
        chosen = runtime.askFileToOpen(state.folder);
    if (chosen.empty())
        return;

    FileRead read = runtime.readFile(chosen, kMaxScriptBytes);
    if (!read.ok) {
        runtime.showMessage(fileNotReadMessage(chosen, read.failure), kOpenFailedTitle);
        return;
    }
    // The bytes may read both ways, and the player may say the guess was wrong.
    if (const auto other = openBytes(runtime, state, chosen, read.bytes, EncodingChoice::Guess))
        openBytes(runtime, state, chosen, std::move(read.bytes),
                  *other == ScriptEncoding::Gbk ? EncodingChoice::Gbk : EncodingChoice::Utf8);
}

bool closeMayGo(Runtime& runtime, ProgramState& state)
{
    std::string script = scriptToSave(runtime, state);
    if (script == state.savedScript || script == state.scriptLetGo)
        return true;
    switch (runtime.askYesNoCancel(kUnsavedChangesOnCloseQuestion, kUnsavedChangesTitle)) {
    case Answer::Yes: return saveScript(runtime, state, false);
    case Answer::No: state.scriptLetGo = std::move(script); return true;
    case Answer::Cancel: return false;
    }
    return false;
}

void refreshCaption(Runtime& runtime, const ProgramState& state)
{
    runtime.setWindowCaption(WindowId::Main,
                             mainWindowCaption(state.file.path, !state.file.path.empty() && differsFromFile(runtime, state)));
}

}  // namespace quorvane
