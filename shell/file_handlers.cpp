#include "shell/file_handlers.hpp"

#include <optional>
#include <vector>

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

// What a save writes: the script the form gives when the code box does not hold it (the box is
// empty, or the form has moved on since the program filled it), else the code box.
struct ScriptChoice {
    std::string script;
    bool fromForm = false;
};

ScriptChoice chooseScript(Runtime& runtime, const ProgramState& state)
{
    std::string fromForm = scriptFromForm(runtime, state.quote);
    std::string codeBox = runtime.readText(mainUnit(units::kCodeBox));
    if (fromForm != state.codeBoxSource || codeBox.empty())
        return {std::move(fromForm), true};
    return {withCrLf(codeBox), false};
}

bool differsFromFile(Runtime& runtime, const ProgramState& state)
{
    const std::optional<std::string> bytes = gbkBytesOf(scriptToSave(runtime, state));
    return !bytes || *bytes != state.file.bytes;
}

enum class Leaving { ForAnotherFile, ForGood };

// Asks before the form's changes that no file has go (the form is replaced, or the window
// closes); true to go on. Once the user let a closing window's changes go, the close that
// follows (the session ending after its question) does not ask again.
bool changesMayGo(Runtime& runtime, ProgramState& state, Leaving leaving)
{
    std::string script = scriptToSave(runtime, state);
    if (script == state.savedScript || (leaving == Leaving::ForGood && script == state.scriptLetGo))
        return true;
    const std::string_view question =
        leaving == Leaving::ForGood ? kUnsavedChangesOnCloseQuestion : kUnsavedChangesQuestion;
    switch (runtime.askYesNoCancel(question, kUnsavedChangesTitle)) {
    case Answer::Yes: return saveScript(runtime, state, false);
    case Answer::No:
        if (leaving == Leaving::ForGood)
            state.scriptLetGo = std::move(script);
        return true;
    case Answer::Cancel: return false;
    }
    return false;
}

// Before Ctrl+S writes over the open file: when another program changed it since the window
// read or wrote it, or it holds what the form dropped, the user chooses. The file to write,
// or empty to write nothing.
std::string openFileOrAnother(Runtime& runtime, ProgramState& state)
{
    const ScriptFile& file = state.file;
    Answer answer = Answer::Yes;
    // A file that is gone or unreadable holds nothing to lose here; the write says what fails.
    if (const FileRead onDisk = runtime.readFile(file.path, kMaxScriptBytes); onDisk.ok && onDisk.bytes != file.bytes)
        answer = runtime.askWithButtons(changedOnDiskQuestion(fileNameOf(file.path)), kChangedOnDiskTitle, kReplaceButton,
                                        kSaveAsButton);
    else if (!file.notKept.empty())
        answer = runtime.askWithButtons(notKeptQuestion(fileNameOf(file.path), file.notKept), kNotKeptTitle,
                                        kSaveButton, kSaveAsButton);
    switch (answer) {
    case Answer::Yes: return file.path;
    case Answer::No:
        return runtime.askFileToSave(state.folder, proposedFileName(runtime.readText(mainUnit(kAttributes[0].unit))));
    case Answer::Cancel: return {};
    }
    return {};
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

void takeFile(ProgramState& state, std::string_view path, std::string bytes, std::string script,
              std::vector<ScriptReport> notKept = {})
{
    state.file = {std::string(path), std::move(bytes), std::move(notKept)};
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
    std::vector<ScriptReport> notKept;
    for (const ScriptReport& report : form.reports)
        if (isDroppedBySave(report))
            notKept.push_back(report);
    takeFile(state, path, std::move(bytes), script, std::move(notKept));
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
    return chooseScript(runtime, state).script;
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
    ScriptChoice choice = chooseScript(runtime, state);
    if (choice.fromForm) {
        showGeneratedScript(runtime, state.quote, choice.script);
        rememberGeneratedScript(state, choice.script);
    }
    std::string script = std::move(choice.script);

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

    const std::string path =
        askForFile || state.file.path.empty()
            ? runtime.askFileToSave(state.folder, proposedFileName(runtime.readText(mainUnit(kAttributes[0].unit))))
            : openFileOrAnother(runtime, state);
    if (path.empty())
        return false;
    const FileWritten written = runtime.writeFileAtomically(path, *bytes);
    if (!written.ok) {
        runtime.showMessage(fileNotWrittenMessage(path, written.failure), kSaveFailedTitle);
        return false;
    }
    const std::string note = savedMessage(fileNameOf(path), written.notKept, script);
    takeFile(state, path, std::move(*bytes), std::move(script));
    if (!note.empty()) {
        refreshCaption(runtime, state);  // before the note, which the window shows modally
        runtime.showMessage(note, kSavedTitle);
    }
    return true;
}

void openScript(Runtime& runtime, ProgramState& state, std::string_view path)
{
    if (!changesMayGo(runtime, state, Leaving::ForAnotherFile))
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
    return changesMayGo(runtime, state, Leaving::ForGood);
}

void refreshCaption(Runtime& runtime, const ProgramState& state)
{
    // A new form's changes are not marked until a file is named; work a recovery file brought
    // back is, since nothing but that file holds it.
    const bool marked = state.file.path.empty()
                            ? state.recovered && scriptToSave(runtime, state) != state.savedScript
                            : differsFromFile(runtime, state);
    runtime.setWindowCaption(WindowId::Main, mainWindowCaption(state.file.path, marked));
}

}  // namespace quorvane
