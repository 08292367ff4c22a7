/*
 * Writes the unsaved state of the main window as one string of length-counted entries and reads it
 * back. recoveryOf() gathers the entries, and keepRecovery() hands them to the store, where an
 * empty string means there is nothing to keep. On the way back entriesOf() splits the bytes and
 * restoreRecovery() checks them before it fills the window and ProgramState. offerRecovery() goes
 * through the files left behind and ties both directions together. Writer and reader share
 * keptUnits(), so a unit added there makes files written earlier fail to restore.
 */
#include "shell/recovery.hpp"

#include <charconv>
#include <map>
#include <optional>

#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/behaviour.hpp"
#include "generator/join.hpp"
#include "shell/file_handlers.hpp"
#include "shell/file_names.hpp"

namespace quorvane {

namespace {

namespace units = forms::units;

// A first line, then entries of a name, a tab, the value's length in bytes and a line break,
// the value and a line break: values hold any bytes, line breaks and tabs included.
constexpr std::string_view kHeader = "Quorvane recovery 1\n";

// The length counts bytes, not characters: "file" with the value "a.pst" becomes
// "file\t5\na.pst\n". Names are written as they are, so they must hold no tab or line break.
void add(std::string& out, std::string_view name, std::string_view value)
{
    out += join({name, "\t", std::to_string(value.size()), "\n", value, "\n"});
}

// Takes one entry off the front per round. For "file\t5\na.pst\n" the tab is at 4, the line break
// at 6 and the value at 7 to 11; the break at 12 is checked and 13 bytes go. One malformed entry
// rejects the whole input, while a header with nothing after it gives an empty map.
std::optional<std::multimap<std::string, std::string>> entriesOf(std::string_view bytes)
{
    if (!bytes.starts_with(kHeader))
        return std::nullopt;
    bytes.remove_prefix(kHeader.size());
    // A multimap, since "not kept" comes once per report; equal names stay in the order they were
    // written.
    std::multimap<std::string, std::string> entries;
    while (!bytes.empty()) {
        const std::size_t tab = bytes.find('\t');
        const std::size_t lineEnd = bytes.find('\n');
        if (tab == std::string_view::npos || lineEnd == std::string_view::npos || tab > lineEnd)
            return std::nullopt;
        std::size_t length = 0;
        const char* digits = bytes.data() + tab + 1;
        // The digits must fill everything between tab and line break: "5x" or an empty length is
        // refused.
        if (const auto [end, error] = std::from_chars(digits, bytes.data() + lineEnd, length);
            error != std::errc() || end != bytes.data() + lineEnd)
            return std::nullopt;
        const std::size_t start = lineEnd + 1;
        if (bytes.size() - start < length + 1 || bytes[start + length] != '\n')
            return std::nullopt;
        entries.emplace(std::string(bytes.substr(0, tab)), std::string(bytes.substr(start, length)));
        bytes.remove_prefix(start + length + 1);
    }
    return entries;
}

// The units the window keeps: the fields, the argument boxes, 动作寄存 and the code box.
std::vector<std::string_view> keptUnits()
{
    std::vector<std::string_view> kept;
    for (const Attribute& attribute : kAttributes)
        kept.push_back(attribute.unit);
    for (const Behaviour& behaviour : kBehaviours)
        if (!behaviour.argumentBox.empty())
            kept.push_back(behaviour.argumentBox);
    kept.push_back(units::kBehaviourStore);
    kept.push_back(units::kCodeBox);
    return kept;
}

std::string reportEntry(const ScriptReport& report)
{
    return join({std::to_string(static_cast<int>(report.kind)), " ", std::to_string(report.line), " ",
                 std::to_string(report.attribute), " ", std::to_string(report.keptLine), "\t", report.text});
}

// Reads what reportEntry() wrote, such as "0 12 3 7\ttext". The first tab ends the numbers, so the
// text may hold tabs itself.
std::optional<ScriptReport> reportOf(std::string_view entry)
{
    const std::size_t tab = entry.find('\t');
    if (tab == std::string_view::npos)
        return std::nullopt;
    const char* at = entry.data();
    const char* const end = entry.data() + tab;
    const auto number = [&](std::size_t& value) {
        const auto [next, error] = std::from_chars(at, end, value);
        // Steps over the one separator after a number. After the last number `at` stays at the
        // end, so a missing number fails on an empty range.
        at = next < end ? next + 1 : end;
        return error == std::errc();
    };
    ScriptReport report{};
    std::size_t kind = 0;
    // Kind and attribute are checked against their ranges before the cast and before anyone can
    // use them as an index.
    if (!number(kind) || !number(report.line) || !number(report.attribute) || !number(report.keptLine) ||
        kind > static_cast<std::size_t>(ReportKind::ValueMissing) || report.attribute >= kAttributeCount)
        return std::nullopt;
    report.kind = static_cast<ReportKind>(kind);
    report.text = std::string(entry.substr(tab + 1));
    return report;
}

}  // namespace

std::string recoveryOf(Runtime& runtime, const ProgramState& state)
{
    if (const std::string script = scriptToSave(runtime, state);
        script == state.savedScript || script == state.scriptLetGo)
        return {};
    std::string out(kHeader);
    add(out, "file", state.file.path);
    add(out, "file bytes", state.file.bytes);
    for (const ScriptReport& report : state.file.notKept)
        add(out, "not kept", reportEntry(report));
    add(out, "saved script", state.savedScript);
    add(out, "code box source", state.codeBoxSource);
    for (const Behaviour& behaviour : kBehaviours)
        if (runtime.isChecked(mainUnit(behaviour.radioButton)))
            add(out, "checked", behaviour.radioButton);
    // Every kept unit is written even when its text is empty, because restoring demands an entry
    // for each.
    for (const std::string_view unit : keptUnits())
        add(out, join({"unit ", unit}), runtime.readText(mainUnit(unit)));
    return out;
}

// Everything that can be refused is looked up and parsed before the first writeText(), which is
// how a false result leaves window and state untouched.
bool restoreRecovery(Runtime& runtime, ProgramState& state, std::string_view bytes)
{
    const auto entries = entriesOf(bytes);
    if (!entries)
        return false;
    const auto one = [&](const std::string& name) -> const std::string* {
        const auto found = entries->find(name);
        return found == entries->end() ? nullptr : &found->second;
    };
    const std::vector<std::string_view> kept = keptUnits();
    for (const std::string_view unit : kept)
        if (!one(join({"unit ", unit})))
            return false;
    const std::string* path = one("file");
    const std::string* fileBytes = one("file bytes");
    const std::string* saved = one("saved script");
    const std::string* source = one("code box source");
    if (!path || !fileBytes || !saved || !source)
        return false;
    std::vector<ScriptReport> notKept;
    for (auto [at, end] = entries->equal_range("not kept"); at != end; ++at) {
        const std::optional<ScriptReport> report = reportOf(at->second);
        if (!report)
            return false;
        notKept.push_back(*report);
    }

    for (const std::string_view unit : kept)
        runtime.writeText(mainUnit(unit), *one(join({"unit ", unit})));
    // With no "checked" entry the pointer is null and every behaviour button is unchecked,
    // clearing a choice this window already had.
    const std::string* checked = one("checked");
    for (const Behaviour& behaviour : kBehaviours)
        runtime.setChecked(mainUnit(behaviour.radioButton), checked && *checked == behaviour.radioButton);
    state.file = {*path, *fileBytes, std::move(notKept)};
    // Without a path there is no folder to derive, so the current one stays.
    state.folder = path->empty() ? state.folder : folderOf(*path);
    state.savedScript = *saved;
    state.codeBoxSource = *source;
    // The code box now holds what the other window had, not what this one wrote there.
    state.codeBoxWritten.reset();
    // Otherwise recoveryOf() could find the restored script equal to one let go earlier and keep
    // nothing.
    state.scriptLetGo.clear();
    state.recovered = true;
    return true;
}

void keepRecovery(Runtime& runtime, const ProgramState& state, RecoveryStore& store)
{
    store.keep(recoveryOf(runtime, state));
}

// Cancel ends the loop at once, leaving this file and the ones after it. After Yes with bytes that
// cannot be restored, the file is removed as after No, and the next one is offered.
void offerRecovery(Runtime& runtime, ProgramState& state, RecoveryStore& store)
{
    for (RecoveryStore::Left& left : store.left()) {
        const Answer answer = runtime.askYesNoCancel(kRecoveryQuestion, kRecoveryTitle);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes && restoreRecovery(runtime, state, left.bytes)) {
            // Kept as this window's own before the old one goes, so that it is never absent.
            keepRecovery(runtime, state, store);
            store.removeLeft(left.name);
            refreshCaption(runtime, state);
            return;
        }
        store.removeLeft(left.name);
    }
}

}  // namespace quorvane
