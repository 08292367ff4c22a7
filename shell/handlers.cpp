/*
 * Turns the form into a script, puts it into the code box and takes the box's text to the
 * clipboard. The script is worked out by reading alone; a separate step then writes the behaviour
 * line and the code box. The copy reuses the message prepared when the script was written, as long
 * as the box has not changed since, and otherwise checks the box's text afresh.
 */
#include "shell/handlers.hpp"

#include <array>
#include <optional>
#include <string>

#include "forms/unit_names.hpp"
#include "generator/behaviour.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script.hpp"
#include "shell/file_messages.hpp"
#include "shell/gbk_check.hpp"
#include "shell/integer_warning.hpp"

namespace quorvane {

namespace {

namespace units = forms::units;

std::string lineFor(Runtime& runtime, const Behaviour& behaviour, std::string_view quote)
{
    // A row with an empty `argumentBox` has no unit to read, so its argument is the empty string.
    const std::string argument = behaviour.argumentBox.empty() ? "" : runtime.readText(mainUnit(behaviour.argumentBox));
    return behaviourLine(quote, behaviour, argument);
}

// The line of the last checked row in order: each row is tested on its own, not as a chain,
// so were several checked, the last would win. Nothing when no row is checked.
std::optional<std::string> checkedRowLine(Runtime& runtime, std::string_view quote)
{
    std::optional<std::string> line;
    for (const Behaviour& behaviour : kBehaviours)
        if (runtime.isChecked(mainUnit(behaviour.radioButton)))
            line = lineFor(runtime, behaviour, quote);
    return line;
}

std::string scriptOf(Runtime& runtime, std::string_view quote, std::string_view behaviourLine)
{
    // These strings live until assembleScript() returns, so `input` may refer to them without
    // owning them.
    std::array<std::string, kAttributeCount> values;
    ScriptInput input{.behaviourLine = behaviourLine, .quote = quote};
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        values[i] = runtime.readText(mainUnit(kAttributes[i].unit));
        input.values[i] = values[i];
    }
    return assembleScript(input);
}

}  // namespace

std::string generateScript(Runtime& runtime, std::string_view quote)
{
    std::string script = scriptFromForm(runtime, quote);
    showGeneratedScript(runtime, quote, script);
    return script;
}

void showGeneratedScript(Runtime& runtime, std::string_view quote, std::string_view script)
{
    // With no row checked the store keeps its text, which is the very line scriptFromForm() put
    // into the script, so store and script agree either way.
    if (const std::optional<std::string> line = checkedRowLine(runtime, quote))
        runtime.writeText(mainUnit(units::kBehaviourStore), *line);
    runtime.writeText(mainUnit(units::kCodeBox), script);
}

std::string scriptFromForm(Runtime& runtime, std::string_view quote)
{
    const std::optional<std::string> line = checkedRowLine(runtime, quote);
    // The chosen line is a temporary string that lasts until scriptOf() has returned, so passing a
    // view of it is sound.
    return scriptOf(runtime, quote, line ? *line : runtime.readText(mainUnit(units::kBehaviourStore)));
}

namespace {

std::string copiedMessageOf(std::string_view script)
{
    return withValuesNotIntegersNote(copiedMessage(charactersOutsideGbk(script, kCharactersNamed)), script);
}

}  // namespace

ScriptWritten scriptWritten(std::string script)
{
    // The message must be made before the next line moves `script` away.
    std::string message = copiedMessageOf(script);
    return {std::move(script), std::move(message)};
}

void copyScript(Runtime& runtime, const std::optional<ScriptWritten>& written)
{
    // A box left as the program filled it holds the very script written, whose checks are done.
    const bool asWritten = written && runtime.unchangedSinceWritten(mainUnit(units::kCodeBox));
    std::string edited;
    if (!asWritten)
        edited = withCrLf(runtime.readText(mainUnit(units::kCodeBox)));
    // `text` refers to one of two strings that both outlive it; `edited` stays empty when the
    // written script is used.
    const std::string& text = asWritten ? written->script : edited;
    runtime.setClipboardText(text);
    // Success is judged by reading the clipboard back and comparing the whole text, so a clipboard
    // that refused or altered it leads to the failure message.
    if (runtime.clipboardText() == text)
        runtime.showMessage(asWritten ? written->copiedMessage : copiedMessageOf(text), kCopiedMessage);
    else
        runtime.showMessage(kCopyFailedMessage, kCopyFailedTitle);
}

}  // namespace quorvane
