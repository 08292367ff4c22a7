/*
 * Reads a fighter script back into form values, a behaviour line and reports of what was not kept.
 * The decoded text is split into lines and tried first against the exact layout that
 * assembleScript writes; any difference drops that attempt, and the same lines go to a tolerant
 * reader that takes them one by one. Both work from one layout, built on first use by assembling a
 * script full of markers and noting where they land. The tolerant reader lets a later line replace
 * an earlier one, and throws when no line sets the name or the reports pass their limit.
 */
#include "generator/script_reader.hpp"

#include <algorithm>
#include <cctype>

#include "generator/blanks.hpp"
#include "generator/join.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

namespace {

// The assembly's own layout, taken from a script assembled with a marker in every value and in
// the behaviour line, so that reading stays the inverse of writing by construction.
struct Layout {
    std::size_t lineCount = 0;
    std::array<std::size_t, kAttributeCount> valueLine{};  // 0-based
    // What stands before and after the value on its line. They come from a script assembled with
    // the default quote, so a name line written with another quote text does not match them.
    std::array<std::string, kAttributeCount> head;          // "int HP = "
    std::array<std::string, kAttributeCount> tail;          // ";"
    std::size_t behaviourLine = 0;
    // Number and text of each line without a marker, blank lines included, since the exact reading
    // compares those too.
    std::vector<std::pair<std::size_t, std::string>> fixedLines;
    std::vector<std::string> statements;  // the fixed lines without blanks, for typed scripts
};

// The lines end at every line break the writer refuses inside a value, so that no value line
// holds one and a hand-written file split there shows as a line the form does not hold.
std::vector<std::string_view> splitLines(std::string_view text)
{
    // The views point into `text`, which must outlive them.
    std::vector<std::string_view> lines;
    // A final line break opens no further line: "a" with or without one gives a single line, so a
    // script that lost its last break still has the layout's line count. A blank line in between
    // gives an empty view.
    while (!text.empty()) {
        const std::size_t end = firstLineBreak(text);
        if (end == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + lineBreakLength(text, end));
    }
    return lines;
}

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (!isBlank(c))
            out += c;
    return out;
}

// A marker no value holds: a control character and the field's index.
std::string markerFor(std::size_t attribute)
{
    // The closing control character keeps one index from being found inside another: without it,
    // the marker of 1 would match at the start of the marker of 12.
    return join({"\x01", std::to_string(attribute), "\x01"});
}

Layout makeLayout()
{
    // `input` holds views of these strings, so they must stay alive and unchanged until the script
    // is assembled.
    std::array<std::string, kAttributeCount> markers;
    ScriptInput input;
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        markers[i] = markerFor(i);
        input.values[i] = markers[i];
    }
    // One past the last attribute's index, so it differs from the markers of the values.
    const std::string behaviourMarker = markerFor(kAttributeCount);
    input.behaviourLine = behaviourMarker;
    const std::string script = assembleScript(input);
    const std::vector<std::string_view> lines = splitLines(script);

    Layout layout;
    layout.lineCount = lines.size();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n] == behaviourMarker) {
            layout.behaviourLine = n;
            continue;
        }
        const auto attribute = std::find_if(markers.begin(), markers.end(), [&](const std::string& marker) {
            return lines[n].find(marker) != std::string_view::npos;
        });
        if (attribute != markers.end()) {
            const std::size_t i = static_cast<std::size_t>(attribute - markers.begin());
            // The marker splits the line: with "int HP = " before it and ";" after it, those
            // become the head and tail, copied because `script` ends with this function.
            const std::size_t at = lines[n].find(*attribute);
            layout.valueLine[i] = n;
            layout.head[i] = lines[n].substr(0, at);
            layout.tail[i] = lines[n].substr(at + attribute->size());
        } else {
            layout.fixedLines.emplace_back(n, lines[n]);
            // A blank line must not become a statement: an empty one would match everywhere and
            // remove nothing, and holdsOnlyFixedStatements would loop forever.
            if (!trimmed(lines[n]).empty())
                layout.statements.push_back(withoutBlanks(lines[n]));
        }
    }
    return layout;
}

const Layout& layout()
{
    static const Layout kLayout = makeLayout();
    return kLayout;
}

// The value, if `line` is exactly what the assembly writes for the attribute.
std::optional<std::string_view> writtenValue(std::string_view line, std::size_t attribute)
{
    const std::string& head = layout().head[attribute];
    const std::string& tail = layout().tail[attribute];
    // The size check keeps head and tail from overlapping on a short line, where the length
    // computed below would wrap around. An empty value still counts as written: "int HP = ;" gives
    // "", not nullopt.
    if (line.size() < head.size() + tail.size() || !line.starts_with(head) || !line.ends_with(tail))
        return std::nullopt;
    // For "int HP = 5000;" that is 14 - 9 - 1 = 4 characters, "5000". The tail is matched at the
    // line's end, so a value may hold a ';' itself: "int HP = 1;2;" gives "1;2".
    return line.substr(head.size(), line.size() - head.size() - tail.size());
}

// All or nothing: one line too many, one changed fixed line or one value line that does not fit
// gives nullopt, and the caller starts again with the tolerant reader.
std::optional<FormFromScript> readWrittenScript(const std::vector<std::string_view>& lines)
{
    const Layout& shape = layout();
    if (lines.size() != shape.lineCount)
        return std::nullopt;
    for (const auto& [n, text] : shape.fixedLines)
        if (lines[n] != text)
            return std::nullopt;
    FormFromScript form;
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        const auto value = writtenValue(lines[shape.valueLine[i]], i);
        if (!value)
            return std::nullopt;
        form.values[i] = *value;
    }
    form.behaviour.line = lines[shape.behaviourLine];
    if (!form.behaviour.line.empty())
        form.behaviour.row = recogniseBehaviour(form.behaviour.line);
    // The layout counts lines from 0 and reports count from 1, hence the + 1.
    if (!form.behaviour.row && endsBeforeItsCall(form.behaviour.line))
        form.reports.push_back({ReportKind::BehaviourCutShort, shape.behaviourLine + 1, form.behaviour.line});
    return form;
}

// Views into the line that was read. A name comes without its outer quotes and with its blanks
// kept; a number's text is trimmed but not checked to be a number.
struct TypedValue {
    std::size_t attribute;
    std::string_view value;
    std::string_view rest;  // after the ";"
};

// "int HP=5000 ;  // note" and the like: a declaration of one of the nineteen with its own
// type, with any blanks. The value ends at the first ";" (the name's at a '"' before one).
std::optional<TypedValue> typedValue(std::string_view line)
{
    std::string_view rest = trimmed(line);
    const auto skipBlanks = [&] {
        while (!rest.empty() && isBlank(rest.front()))
            rest.remove_prefix(1);
    };
    bool isString;
    if (rest.starts_with("string"))
        isString = true, rest.remove_prefix(6);
    else if (rest.starts_with("int"))
        isString = false, rest.remove_prefix(3);
    else
        return std::nullopt;
    // A blank must follow the type, so "integer" is not taken for "int".
    if (rest.empty() || !isBlank(rest.front()))
        return std::nullopt;
    skipBlanks();
    const auto isNameCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::size_t nameLength = 0;
    while (nameLength < rest.size() && isNameCharacter(rest[nameLength]))
        ++nameLength;
    const std::string_view variable = rest.substr(0, nameLength);
    rest.remove_prefix(nameLength);
    const auto attribute = std::find_if(kAttributes.begin(), kAttributes.end(),
                                        [&](const Attribute& a) { return a.variable == variable; });
    // The first attribute, the name, is the one string; the others are int. A known variable with
    // the wrong type, such as "string HP", is refused here and ends up reported as a line not
    // kept.
    if (attribute == kAttributes.end() || isString != (attribute == kAttributes.begin()))
        return std::nullopt;
    skipBlanks();
    if (!rest.starts_with('='))
        return std::nullopt;
    rest.remove_prefix(1);
    skipBlanks();

    std::string_view value;
    if (isString) {
        if (!rest.starts_with('"'))
            return std::nullopt;
        rest.remove_prefix(1);
        std::size_t close = 0;
        // The name closes at the first '"' followed by a ';', blanks allowed between. In a"b"; the
        // quote at 1 is followed by b, so the search resumes at 2 and closes at 3, giving a"b.
        for (;; ++close) {
            close = rest.find('"', close);
            if (close == std::string_view::npos)
                return std::nullopt;
            if (trimmed(rest.substr(close + 1)).starts_with(';'))
                break;
        }
        value = rest.substr(0, close);
        rest = trimmed(rest.substr(close + 1));
    } else {
        const std::size_t semicolon = rest.find(';');
        if (semicolon == std::string_view::npos)
            return std::nullopt;
        value = trimmed(rest.substr(0, semicolon));
        rest.remove_prefix(semicolon);
    }
    // Both branches leave `rest` starting at the ';', so removing one character is valid here.
    rest.remove_prefix(1);  // the ";"
    return TypedValue{static_cast<std::size_t>(attribute - kAttributes.begin()), value, trimmed(rest)};
}

// Whether the line holds only the fixed statements, braces and routine heads, however spaced:
// "OnStart() {" as well as "OnStart()".
bool holdsOnlyFixedStatements(std::string_view line)
{
    const std::string compact = withoutBlanks(line);
    // Eats the line statement by statement, taking the first in script order that fits and not
    // going back on that choice. Any remainder that starts with no statement fails the whole line.
    std::string_view rest = compact;
    while (!rest.empty()) {
        const auto statement = std::find_if(layout().statements.begin(), layout().statements.end(),
                                            [&](const std::string& s) { return rest.starts_with(s); });
        if (statement == layout().statements.end())
            return false;
        rest.remove_prefix(statement->size());
    }
    return true;
}

// Good for one read, which moves the form out. Until then its views point into the caller's text.
class TypedScriptReader {
public:
    FormFromScript read(const std::vector<std::string_view>& lines)
    {
        for (std::size_t n = 0; n < lines.size(); ++n)
            readLine(n + 1, lines[n]);

        // Leftover text is reported once all lines are read, because a replaced line takes its
        // leftover with it. These reports bypass the limit in report(), but there is at most one
        // for each attribute and one for the behaviour.
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            if (valueLine_[i] != 0 && !valueRest_[i].empty())
                form_.reports.push_back({ReportKind::TextNotKept, valueLine_[i], std::string(valueRest_[i])});
        if (behaviourLine_ != 0 && !behaviourRest_.empty())
            form_.reports.push_back({ReportKind::TextNotKept, behaviourLine_, std::string(behaviourRest_)});
        // Brings the late reports into line order; those on the same line keep the order they were
        // added in.
        std::stable_sort(form_.reports.begin(), form_.reports.end(),
                         [](const ScriptReport& a, const ScriptReport& b) { return a.line < b.line; });

        if (valueLine_[0] == 0)
            throw ScriptReadError({ReadFailure::NoNameLine});
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            if (valueLine_[i] == 0)
                form_.reports.push_back({ReportKind::ValueMissing, 0, {}, i});
        return std::move(form_);
    }

private:
    void readLine(std::size_t n, std::string_view line)
    {
        if (trimmed(line).empty())
            return;
        // The exact form goes first because typedValue stops a number at its first ';': "int HP =
        // 1;2;" would become "1" with "2;" left over.
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            if (const auto value = writtenValue(line, i)) {
                setValue(n, line, i, *value, {});
                return;
            }
        if (const auto typed = typedValue(line)) {
            setValue(n, line, typed->attribute, typed->value, typed->rest);
            return;
        }
        // Dropped without a report: the assembly writes these statements itself, so nothing is
        // lost.
        if (holdsOnlyFixedStatements(line))
            return;
        if (trimmed(line).starts_with("ChangeBehavior")) {
            setBehaviour(n, line);
            return;
        }
        report(n, {ReportKind::LineNotKept, n, std::string(line)});
    }

    // A fighter script is some thirty lines; a file that is mostly something else is not one,
    // and listing a million of its lines would help no one.
    void report(std::size_t n, ScriptReport report)
    {
        // `n` is the line being read, which for a replaced value differs from the line the report
        // is about. The report that would exceed the limit throws and is not stored.
        if (form_.reports.size() == kMaxScriptReports)
            throw ScriptReadError({ReadFailure::MostlySomethingElse, n});
        form_.reports.push_back(std::move(report));
    }

    void setValue(std::size_t n, std::string_view line, std::size_t attribute, std::string_view value,
                  std::string_view rest)
    {
        if (const std::size_t earlier = valueLine_[attribute])
            report(n, {ReportKind::ValueReplaced, earlier, std::string(lineText_[attribute]), attribute, n});
        form_.values[attribute] = value;
        valueLine_[attribute] = n;
        valueRest_[attribute] = rest;
        lineText_[attribute] = line;
    }

    void setBehaviour(std::size_t n, std::string_view line)
    {
        if (behaviourLine_ != 0)
            report(n, {ReportKind::BehaviourReplaced, behaviourLine_, form_.behaviour.line, 0, n});
        behaviourLine_ = n;
        // Cleared so that the leftover of a replaced behaviour line is not reported under the new
        // line's number.
        behaviourRest_ = {};
        form_.behaviour.line = line;
        form_.behaviour.row = recogniseBehaviour(line);
        if (form_.behaviour.row)
            return;
        // Tried when the exact match fails. If this fails too, the line stays in the form as read,
        // without a row.
        if (auto typed = recogniseTypedBehaviour(line)) {
            form_.behaviour.row = std::move(typed->behaviour);
            behaviourRest_ = typed->rest;
        } else if (endsBeforeItsCall(line)) {
            report(n, {ReportKind::BehaviourCutShort, n, std::string(line)});
        }
    }

    FormFromScript form_;
    std::array<std::size_t, kAttributeCount> valueLine_{};  // 1-based; 0: no line yet
    std::array<std::string_view, kAttributeCount> valueRest_{};
    std::array<std::string_view, kAttributeCount> lineText_{};
    std::size_t behaviourLine_ = 0;
    std::string_view behaviourRest_;
};

}  // namespace

FormFromScript readScriptText(std::string_view text)
{
    const std::vector<std::string_view> lines = splitLines(text);
    if (auto written = readWrittenScript(lines))
        return std::move(*written);
    return TypedScriptReader().read(lines);
}

// Errors from decoding and from reading both reach the caller as ScriptReadError. The encoding
// facts are filled in last, since readScriptText sees text alone.
FormFromScript readScript(std::string_view bytes, EncodingChoice choice)
{
    DecodedScript decoded = decodeScriptBytes(bytes, choice);
    FormFromScript form = readScriptText(decoded.text);
    form.encoding = decoded.encoding;
    form.alternative = decoded.alternative;
    form.otherEncodingLikely = decoded.otherEncodingLikely;
    return form;
}

// Compares the head alone, spaced as the assembly writes it: "int HP = 50" without its ';' is
// found, "int HP=50;" is not.
std::optional<std::size_t> attributeOfLine(std::string_view line)
{
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        if (line.starts_with(layout().head[i]))
            return i;
    return std::nullopt;
}

// A recognised row is written anew with `quote`; any other line goes out as it was read, its own
// quotes unchanged.
std::string behaviourLineToWrite(const ReadBehaviour& behaviour, std::string_view quote)
{
    return behaviour.row ? behaviourLineOf(*behaviour.row, quote) : behaviour.line;
}

std::string describeReport(const ScriptReport& report)
{
    const std::string line = std::to_string(report.line);
    const std::string text = utf8::shortened(trimmed(report.text), 60);
    // Each kind uses its own fields: `keptLine` has meaning for the two replaced kinds, and
    // ValueMissing has no line to name.
    switch (report.kind) {
    case ReportKind::LineNotKept: return join({"line ", line, " is not kept, it is no part of the form: ", text});
    case ReportKind::TextNotKept: return join({"line ", line, ": ", text, " after the ';' is not kept"});
    case ReportKind::ValueReplaced:
        return join({"line ", line, " is not kept, line ", std::to_string(report.keptLine), " sets ",
                     kAttributes[report.attribute].variable, " again: ", text});
    case ReportKind::BehaviourReplaced:
        return join({"line ", line, " is not kept, line ", std::to_string(report.keptLine),
                     " is a later behaviour line: ", text});
    case ReportKind::BehaviourCutShort:
        return join({"line ", line, " ends before its ChangeBehavior call does, so no behaviour row matches it: ",
                     text});
    case ReportKind::ValueMissing:
        return join({"no line sets ", kAttributes[report.attribute].variable, " (",
                     kAttributes[report.attribute].label, "), so it stays empty"});
    }
    return {};
}

}  // namespace quorvane
