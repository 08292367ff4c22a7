#include "shell/handlers.hpp"

#include <array>
#include <string>

#include "forms/unit_names.hpp"
#include "generator/behaviour.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script.hpp"

namespace quorvane {

namespace {

using forms::WindowId;
namespace units = forms::units;

constexpr UnitRef mainUnit(std::string_view name)
{
    return {WindowId::Main, name};
}

std::string lineFor(Runtime& runtime, const Behaviour& behaviour, std::string_view quote)
{
    if (!behaviour.argumentBox.empty())
        return behaviourLine(quote, behaviour.firstWord, runtime.readText(mainUnit(behaviour.argumentBox)));
    if (!behaviour.secondWord.empty())
        return behaviourLine(quote, behaviour.firstWord, behaviour.secondWord);
    return behaviourLine(quote, behaviour.firstWord);
}

}  // namespace

void generateScript(Runtime& runtime, std::string_view quote)
{
    // Each row is tested on its own, not as a chain: were several checked, the last would win.
    for (const Behaviour& behaviour : kBehaviours)
        if (runtime.isChecked(mainUnit(behaviour.radioButton)))
            runtime.writeText(mainUnit(units::kBehaviourStore), lineFor(runtime, behaviour, quote));

    std::array<std::string, kAttributeCount> values;
    ScriptInput input{.quote = quote};
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        values[i] = runtime.readText(mainUnit(kAttributes[i].unit));
        input.values[i] = values[i];
    }
    const std::string line = runtime.readText(mainUnit(units::kBehaviourStore));
    input.behaviourLine = line;

    runtime.writeText(mainUnit(units::kCodeBox), assembleScript(input));
}

void copyScript(Runtime& runtime)
{
    const std::string text = withCrLf(runtime.readText(mainUnit(units::kCodeBox)));
    runtime.setClipboardText(text);
    if (runtime.clipboardText() == text)
        runtime.showMessage(kCopiedMessage, kCopiedMessage);
    else
        runtime.showMessage(kCopyFailedMessage, kCopyFailedTitle);
}

}  // namespace quorvane
