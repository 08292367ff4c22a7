/*
 * Makes a new script from an existing one, with the values and behaviour given as options put over
 * its own. The file is read within a size limit and parsed into a form with reports of what did
 * not fit, and a note goes to standard error when the encoding is in doubt. Reports that the
 * options do not settle end the command with a one-line refusal. Otherwise the values are merged,
 * checked and encoded, and the output is written last, so a failure before that leaves it
 * untouched.
 */
#include "cli/from_script.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "cli/input.hpp"
#include "cli/integer_check.hpp"
#include "files/read_file.hpp"
#include "generator/join.hpp"
#include "generator/script.hpp"
#include "generator/script_reader.hpp"

namespace quorvane::cli {

namespace {

// The whole refusal is one line, so a file full of junk names its first lines and counts the rest.
constexpr std::size_t kReportsNamed = 10;

// What the options replace anyway need not stop the command: a value no line sets, a value
// set twice, a behaviour line given twice.
bool concernsOnlyWhatOptionsReplace(const CLI::App& app, const ScriptReport& report)
{
    // With --hp given, a script that has no hp line or sets hp twice can still be used, because
    // its own hp is not. Lines and text that would be lost have no option to stand in for them, so
    // they always count.
    switch (report.kind) {
    case ReportKind::ValueMissing:
    case ReportKind::ValueReplaced:
        return app.count(optionNameFor(kAttributes[report.attribute].variable)) > 0;
    case ReportKind::BehaviourReplaced:
    case ReportKind::BehaviourCutShort: return app.count("--behaviour") > 0;
    case ReportKind::LineNotKept:
    case ReportKind::TextNotKept: return false;
    }
    return false;
}

std::string refusal(const std::string& file, const std::vector<const ScriptReport*>& reports)
{
    // Missing values are gathered into one item at the end, however many there are. It counts
    // towards the limit like the others: 12 other reports and the missing values make 13 items, of
    // which ten are named and "3 more" follows.
    std::vector<std::string> items;
    std::string missing;
    for (const ScriptReport* report : reports) {
        if (report->kind == ReportKind::ValueMissing)
            missing += join({missing.empty() ? "" : ", ", kAttributes[report->attribute].variable});
        else
            items.push_back(describeReport(*report));
    }
    if (!missing.empty())
        items.push_back(join({"no line sets ", missing}));

    std::string message = join({file, " cannot be read fully as a script, so nothing is written: "});
    for (std::size_t i = 0; i < items.size() && i < kReportsNamed; ++i)
        message += join({i == 0 ? "" : "; ", items[i]});
    if (items.size() > kReportsNamed)
        message += join({"; and ", std::to_string(items.size() - kReportsNamed), " more"});
    return message;
}

std::string byteName(unsigned char byte)
{
    // "0x", two digits and the closing NUL take 5 of the 8 bytes.
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(byte));
    return name;
}

std::string_view encodingName(ScriptEncoding encoding)
{
    return encoding == ScriptEncoding::Gbk ? "GBK" : "UTF-8";
}

std::string_view encodingOption(ScriptEncoding encoding)
{
    // Must give the spellings that addReadEncodingOption() accepts, as readingNote() tells the
    // user to type them.
    return encoding == ScriptEncoding::Gbk ? "gbk" : "utf-8";
}

}  // namespace

std::string describeReadFailure(const ReadFailureDetails& failure)
{
    // Made for all kinds before the switch, though some, such as TooLarge, use neither the line
    // nor the byte.
    const std::string line = std::to_string(failure.line);
    const std::string at = join({"byte ", byteName(failure.byte), " at offset ", std::to_string(failure.offset)});
    switch (failure.kind) {
    case ReadFailure::TooLarge:
        return join({"the file holds more than ", std::to_string(kMaxScriptBytes),
                     " bytes, far more than any fighter script"});
    case ReadFailure::Utf16:
        return "the file is UTF-16 text (it starts with a UTF-16 byte order mark); save it as GBK (ANSI) or UTF-8";
    case ReadFailure::NulByte:
        return join({"line ", line, " holds a NUL byte, which no script text does: this is a binary file"});
    case ReadFailure::NotUtf8AfterBom:
        return join({"line ", line, " is not UTF-8 text (", at,
                     "), though the file starts with a UTF-8 byte order mark"});
    case ReadFailure::Utf32:
        return "the file is UTF-32 text (it starts with a UTF-32 byte order mark); save it as GBK (ANSI) or UTF-8";
    case ReadFailure::BrokenUtf8:
        return join({"line ", line, " is not UTF-8 text (", at,
                     "), though the rest of the file is: it was saved in another encoding; save it again as UTF-8"});
    case ReadFailure::NeitherGbkNorUtf8:
        return join({"line ", line, " is neither GBK (code page 936) nor UTF-8 text (", at, ")"});
    case ReadFailure::NotGbk: return join({"line ", line, " is not GBK (code page 936) text (", at, ")"});
    case ReadFailure::NotUtf8: return join({"line ", line, " is not UTF-8 text (", at, ")"});
    case ReadFailure::NoNameLine:
        return "no line sets the fighter's name (string Name = \"…\";), so this is not a fighter script";
    case ReadFailure::MostlySomethingElse:
        return join({"line ", line, ": more than ", std::to_string(kMaxScriptReports),
                     " lines are no part of the form, so this is not a fighter script"});
    }
    return "not a fighter script";
}

// Returns an empty string when there is nothing to tell. `what` goes straight before the file
// name, so it has to bring its own space when it is not empty.
std::string readingNote(std::string_view what, const std::string& file, const ReadingFacts& facts,
                        std::string_view option)
{
    const std::string_view used = encodingName(facts.encoding);
    // Comes before the plain case of two valid readings, so a text that looks like a third
    // encoding gets this note alone, with the second reading in brackets.
    if (facts.otherEncodingLikely) {
        const std::string_view bothWays = facts.alternative ? " (it is also valid UTF-8 text)" : "";
        return join({"quorvane-cli: read ", what, file, " as ", used, bothWays,
                     ", but its text is unlike GBK text: it may be in another encoding, such as Big5, Shift-JIS, "
                     "EUC-KR or a Cyrillic code page, which this program does not read; save it as GBK or UTF-8, or "
                     "give ",
                     option, " gbk or utf-8\n"});
    }
    if (!facts.alternative)
        return {};
    // For a.pst read as GBK and also valid as UTF-8, with --from-encoding as `option`, the note
    // ends "if it was saved as UTF-8, give --from-encoding utf-8".
    const std::string_view other = encodingName(*facts.alternative);
    return join({"quorvane-cli: read ", what, file, " as ", used, "; it is also valid ", other,
                 " text: if it was saved as ", other, ", give ", option, " ", encodingOption(*facts.alternative),
                 "\n"});
}

CLI::Option* addReadEncodingOption(CLI::App& app, const std::string& name, EncodingChoice& choice,
                                   CLI::Option* reader, const std::string& description)
{
    // The callback runs during parsing, after this function has returned. It therefore holds its
    // own copy of `name`, which may be a temporary of the caller, and a reference to `choice`,
    // which must outlive the parse.
    return app
        .add_option_function<std::string>(
            name,
            [&choice, name](const std::string& value) {
                // The match is exact, so "GBK" in capitals is a usage error.
                if (value == "gbk")
                    choice = EncodingChoice::Gbk;
                else if (value == "utf-8")
                    choice = EncodingChoice::Utf8;
                else
                    throw CLI::ValidationError(name, join({"'", value, "' is not one of gbk, utf-8"}));
            },
            description)
        ->type_name("ENCODING")
        ->needs(reader);
}

CLI::Option* setupFromScriptOptions(CLI::App& app, FromScriptOptions& options)
{
    // CLI11 takes a non-empty result of a validator as the error message and an empty one as
    // success.
    const CLI::Validator fileName(
        [](const std::string& name) { return name.empty() ? std::string("needs a file name") : std::string(); }, "");
    CLI::Option* from = app.add_option("--from", options.file,
                                       "Start from the values and behaviour of the script FILE (GBK, or UTF-8); the "
                                       "options given replace the values they name")
                            ->type_name("FILE")
                            ->check(fileName);
    addReadEncodingOption(app, "--from-encoding", options.encoding, from,
                          "Read the --from FILE as gbk or utf-8; without it the encoding is guessed, and a note on "
                          "standard error says which one when the file reads both ways or looks like another "
                          "encoding");
    return from;
}

std::string readScriptFile(const std::string& path)
{
    // One byte over the limit is enough to tell a file that is too large from one that just fits,
    // without reading the rest of it.
    files::FileRead read = files::readFileStart(path, kMaxScriptBytes + 1);
    if (!read.ok)
        throw std::runtime_error(readFailure(path, read));
    // A member of a local is not moved by a plain return, so without std::move the bytes would be
    // copied.
    return std::move(read.bytes);
}

FormFromScript readScriptForm(const std::string& path, EncodingChoice encoding)
{
    // Only parse errors are reworded here; a failure to read the file already has its message from
    // readScriptFile() and passes through.
    try {
        return readScript(readScriptFile(path), encoding);
    } catch (const ScriptReadError& error) {
        throw std::runtime_error(join({"cannot read ", path, " as a script: ", describeReadFailure(error.details())}));
    }
}

FormFromScript readScriptFormNoted(const std::string& path, EncodingChoice encoding, std::string_view option)
{
    FormFromScript form = readScriptForm(path, encoding);
    // The note is written before the caller looks at the reports, so it also appears when the
    // script is then refused, where a wrong encoding may be the cause.
    if (const std::string note =
            readingNote("", path, {form.encoding, form.alternative, form.otherEncodingLikely}, option);
        !note.empty())
        writeTextToStandardError(note);
    return form;
}

std::string scriptBytesFrom(const CLI::App& app, const FromScriptOptions& from, const GenerateOptions& options,
                            Encoding encoding)
{
    const FormFromScript form = readScriptFormNoted(from.file, from.encoding, "--from-encoding");
    // Holds pointers into form.reports, which stays unchanged for as long as they are used.
    std::vector<const ScriptReport*> standing;
    for (const ScriptReport& report : form.reports)
        if (!concernsOnlyWhatOptionsReplace(app, report))
            standing.push_back(&report);
    if (!standing.empty())
        throw std::runtime_error(refusal(from.file, standing));

    ScriptInput input;
    // Asks whether the option was given, not whether its value is empty, so an empty --name still
    // replaces the script's name.
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = app.count(optionNameFor(kAttributes[i].variable)) > 0 ? options.values[i] : form.values[i];
    std::string line;
    // options.behaviour is read only when --behaviour was given, as it may hold nothing otherwise.
    // Both branches use the quote text of `input`, so the line matches the script it goes into.
    if (app.count("--behaviour") > 0)
        line = behaviourLineFor(*options.behaviour, input.quote);
    else
        line = behaviourLineToWrite(form.behaviour, input.quote);
    input.behaviourLine = line;
    // Runs on the merged values, so those taken over from the script are checked as well as those
    // typed as options.
    checkIntegerValues(input.values, options.strict);
    return scriptBytes(input, encoding);
}

void runFromScript(const CLI::App& app, const FromScriptOptions& from, const GenerateOptions& options,
                   const OutputOptions& output)
{
    // The new script's encoding comes from the output options, not from the file: a script read as
    // GBK can be written as UTF-8.
    writeOutput(scriptBytesFrom(app, from, options, output.encoding), output);
}

}  // namespace quorvane::cli
