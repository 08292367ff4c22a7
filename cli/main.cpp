// quorvane-cli: the desktop window's script writer, driven by options.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/argument_spellings.hpp"
#include "cli/command_line.hpp"
#include "cli/from_script.hpp"
#include "cli/generate_command.hpp"
#include "cli/list_command.hpp"
#include "cli/output.hpp"
#include "cli/table_commands.hpp"
#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "quorvane/version.hpp"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// One line per error: a line break inside a message (a typed argument, a library's wording)
// becomes a space.
void reportError(std::string_view message)
{
    std::string line = quorvane::join({"quorvane-cli: ", message});
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    line += '\n';
    quorvane::cli::writeTextToStandardError(line);
}

// CLI11 lists the arguments it did not expect last first.
std::string notExpectedMessage(const CLI::App& app)
{
    const std::vector<std::string> extras = app.remaining();
    std::string message =
        extras.size() > 1 ? "The following arguments were not expected:" : "The following argument was not expected:";
    for (const std::string& extra : extras)
        message = quorvane::join({message, " ", extra});
    return message;
}

// The options whose value names a file or a folder. (--export-csv's files are not among them:
// their names go into the table, which is UTF-8.)
constexpr std::array<std::string_view, 5> kFileOptions = {"--from", "--output", "-o", "--batch", "--out-dir"};

// Whether arguments[i] is the value of one of kFileOptions, given apart or joined to it.
bool isFileName(const std::vector<std::string>& arguments, std::size_t i)
{
    const std::string_view argument = arguments[i];
    for (const std::string_view option : kFileOptions)
        if (argument.size() > option.size() && argument.starts_with(option) &&
            (option == "-o" || argument[option.size()] == '='))
            return true;
    return i > 0 && std::find(kFileOptions.begin(), kFileOptions.end(), arguments[i - 1]) != kFileOptions.end();
}

// Which commands the arguments may name options of. CLI11 compares each option it sets up with
// every one it has, which costs more than writing the script, so a command that no argument
// names has its options left out: they would count 0 all the same. An argument that may ask for
// help, which lists them all, sets all up; so does any argument that merely starts like one.
struct CommandsNamed {
    bool fromScript = true;
    bool lists = true;
    bool explain = true;
    bool batch = true;
    bool exported = true;
};

CommandsNamed commandsNamed(const std::vector<std::string>& arguments)
{
    const auto mayAskForHelp = [](std::string_view argument) {
        const bool shortOptions = argument.starts_with('-') && !argument.starts_with("--");
        return argument.starts_with("--help") || (shortOptions && argument.find('h') != std::string_view::npos);
    };
    if (std::any_of(arguments.begin(), arguments.end(), mayAskForHelp))
        return {};
    const auto named = [&arguments](std::initializer_list<std::string_view> starts) {
        return std::any_of(arguments.begin(), arguments.end(), [starts](std::string_view argument) {
            return std::any_of(starts.begin(), starts.end(),
                               [argument](std::string_view start) { return argument.starts_with(start); });
        });
    };
    return {.fromScript = named({"--from"}),
            .lists = named({"--list-"}),
            .explain = named({"--explain"}),
            .batch = named({"--batch", "--out-dir"}),
            .exported = named({"--export-"})};
}

int run(std::vector<std::string> arguments)
{
    using namespace quorvane::cli;

    // Every argument is text the script or the messages may carry, so none may be broken UTF-8;
    // a file name only goes to the system, which takes any bytes on Linux.
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (!isFileName(arguments, i) && !quorvane::isValidUtf8(arguments[i])) {
            reportError(quorvane::join({"argument ", std::to_string(i + 1), " is not valid UTF-8"}));
            return kUsageError;
        }

    CLI::App app("Writes the AI script of a 流星蝴蝶剑 level fighter (GBK, CR LF), as the Quorvane window does.",
                 "quorvane-cli");
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", quorvane::join({"quorvane-cli ", quorvane::kVersion}));

    const CommandsNamed named = commandsNamed(arguments);
    OutputOptions output;
    GenerateOptions script;
    ListOptions lists;
    setupOutputOptions(app, output);
    FromScriptOptions from;
    auto scriptOptions = setupGenerateOptions(app, script);
    if (named.fromScript)
        scriptOptions.push_back(setupFromScriptOptions(app, from));
    std::vector<CLI::Option*> notWithExplain = scriptOptions;
    if (named.lists) {
        setupListOptions(app, lists, scriptOptions);
        notWithExplain.push_back(app.get_option("--list-characters"));
        notWithExplain.push_back(app.get_option("--list-weapons"));
    }
    ExplainOptions explain;
    // A table's commands take their values from the table or the scripts: none of the others.
    std::vector<CLI::Option*> notWithTables = notWithExplain;
    if (named.explain) {
        setupExplainOptions(app, explain, notWithExplain);
        notWithTables.push_back(app.get_option("--explain"));
    }
    BatchOptions batch;
    if (named.batch) {
        setupBatchOptions(app, batch, notWithTables);
        notWithTables.push_back(app.get_option("--batch"));
    }
    ExportOptions exported;
    if (named.exported)
        setupExportOptions(app, exported, notWithTables);

    try {
        std::vector<std::string> parsed = withSpellingsSettled(app, std::move(arguments));
        std::reverse(parsed.begin(), parsed.end());  // CLI11 takes the last argument first
        app.parse(parsed);
    } catch (const CLI::CallForHelp&) {
        writeTextToStandardOutput(app.help());
        return kSuccess;
    } catch (const CLI::CallForVersion& version) {
        writeTextToStandardOutput(quorvane::join({version.what(), "\n"}));
        return kSuccess;
    } catch (const CLI::ExtrasError&) {
        reportError(notExpectedMessage(app));
        return kUsageError;
    } catch (const CLI::ParseError& error) {
        reportError(error.what());
        return kUsageError;
    }

    if (explain.code)
        runExplain(explain);
    else if (!batch.table.empty())
        runBatch(batch, output.encoding, script.strict);
    else if (!exported.files.empty())
        runExport(exported);
    else if (lists.list)
        runList(*lists.list, output);
    else if (!from.file.empty())
        runFromScript(app, from, script, output);
    else
        runGenerate(script, output);
    return kSuccess;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        quorvane::cli::CommandLine commandLine = quorvane::cli::commandLine(argc, argv);
        if (!commandLine.fault.empty()) {
            reportError(commandLine.fault);
            return kUsageError;
        }
        return run(std::move(commandLine.arguments));
    } catch (const std::exception& error) {
        reportError(error.what());
    } catch (...) {
        reportError("an error of unknown type ended the program");
    }
    return kFailure;
}
