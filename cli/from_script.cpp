#include "cli/from_script.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/input.hpp"
#include "cli/integer_check.hpp"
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
    switch (report.kind) {
    case ReportKind::ValueMissing:
    case ReportKind::ValueReplaced:
        return app.count(optionNameFor(kAttributes[report.attribute].variable)) > 0;
    case ReportKind::BehaviourReplaced: return app.count("--behaviour") > 0;
    case ReportKind::LineNotKept:
    case ReportKind::TextNotKept: return false;
    }
    return false;
}

std::string refusal(const std::string& file, const std::vector<const ScriptReport*>& reports)
{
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

}  // namespace

CLI::Option* setupFromScriptOptions(CLI::App& app, FromScriptOptions& options)
{
    const CLI::Validator fileName(
        [](const std::string& name) { return name.empty() ? std::string("needs a file name") : std::string(); }, "");
    return app
        .add_option("--from", options.file,
                    "Start from the values and behaviour of the script FILE (GBK, or UTF-8); the options given "
                    "replace the values they name")
        ->type_name("FILE")
        ->check(fileName);
}

std::string readScriptFile(const std::string& path)
{
    return readFileStart(path, kMaxScriptBytes + 1);
}

std::string scriptBytesFrom(const CLI::App& app, const FromScriptOptions& from, const GenerateOptions& options,
                            Encoding encoding)
{
    FormFromScript form;
    try {
        form = readScript(readScriptFile(from.file));
    } catch (const ScriptReadError& error) {
        throw std::runtime_error(join({"cannot read ", from.file, " as a script: ", error.what()}));
    }
    std::vector<const ScriptReport*> standing;
    for (const ScriptReport& report : form.reports)
        if (!concernsOnlyWhatOptionsReplace(app, report))
            standing.push_back(&report);
    if (!standing.empty())
        throw std::runtime_error(refusal(from.file, standing));

    ScriptInput input;
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = app.count(optionNameFor(kAttributes[i].variable)) > 0 ? options.values[i] : form.values[i];
    std::string line;
    if (app.count("--behaviour") > 0)
        line = behaviourLineFor(*options.behaviour, input.quote);
    else
        line = behaviourLineToWrite(form.behaviour, input.quote);
    input.behaviourLine = line;
    checkIntegerValues(input.values, options.strict);
    return scriptBytes(input, encoding);
}

void runFromScript(const CLI::App& app, const FromScriptOptions& from, const GenerateOptions& options,
                   const OutputOptions& output)
{
    writeOutput(scriptBytesFrom(app, from, options, output.encoding), output);
}

}  // namespace quorvane::cli
