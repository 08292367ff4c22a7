/*
 * Registers one option for each entry of kAttributes, then --behaviour and --strict, with
 * callbacks that fill a GenerateOptions while CLI11 parses. After parsing, runGenerate hands the
 * options to scriptBytes, which moves them into a ScriptInput, checks the integers and encodes the
 * text, and writeOutput receives the finished bytes. The values stay views into results that CLI11
 * owns, so the app must outlive every use of the options.
 */
#include "cli/generate_command.hpp"

#include <CLI/CLI.hpp>
#include <cctype>
#include <utility>

#include "cli/integer_check.hpp"
#include "generator/join.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script.hpp"
#include "generator/script_encoding.hpp"

namespace quorvane::cli {

namespace {

CLI::ValidationError lineBreakIn(const std::string& option)
{
    return CLI::ValidationError(option, std::string(kLineBreakInValue));
}

}  // namespace

bool holdsLineBreak(std::string_view value)
{
    return firstLineBreak(value) != std::string_view::npos;
}

std::string optionNameFor(std::string_view variable)
{
    std::string name = "--";
    for (std::size_t i = 0; i < variable.size(); ++i) {
        // The cast comes first because std::isupper and std::tolower are undefined for a negative
        // char.
        const auto c = static_cast<unsigned char>(variable[i]);
        // The hyphen needs a capital right after a lower-case letter: GetItem gives --get-item,
        // while HP has no such place and gives --hp.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(variable[i - 1])))
            name += '-';
        name += static_cast<char>(std::tolower(c));
    }
    return name;
}

std::vector<CLI::Option*> setupGenerateOptions(CLI::App& app, GenerateOptions& options)
{
    std::vector<CLI::Option*> registered;
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        const Attribute& attribute = kAttributes[i];
        std::string help = std::string(attribute.label) + " (" + std::string(attribute.variable) + ")";
        // The form keeps a view of CLI11's own result: add_option_function would copy each
        // value on the way, and wrap the callback in one more function.
        registered.push_back(app.add_option(
                                    optionNameFor(attribute.variable),
                                    [&options, i](const CLI::results_t& given) {
                                        // This has to stay a reference: options.values keeps a
                                        // view of the string, and a local copy would leave that
                                        // view dangling when the callback returns.
                                        const std::string& value = given.front();
                                        if (holdsLineBreak(value))
                                            throw lineBreakIn(optionNameFor(kAttributes[i].variable));
                                        options.values[i] = value;
                                        return true;
                                    },
                                    std::move(help))
                                 ->type_name("TEXT")
                                 ->type_size(1, 1)
                                 ->expected(1));
    }

    registered.push_back(app.add_option_function<std::string>(
                                "--behaviour",
                                [&options](const std::string& text) {
                                    if (holdsLineBreak(text))
                                        throw lineBreakIn("--behaviour");
                                    try {
                                        // A malformed spelling is rethrown as a CLI11 error, so
                                        // that run() catches it as a ParseError and ends with the
                                        // usage code 2 instead of the general failure code 1.
                                        options.behaviour = parseBehaviour(text);
                                    } catch (const MalformedBehaviour& error) {
                                        throw CLI::ValidationError("--behaviour", error.what());
                                    }
                                },
                                "AI 动作: " + behaviourSpellings() + "; without it the behaviour line is empty")
                             ->type_name("BEHAVIOUR"));
    // A callback rather than a bool flag: the lists' flags already bring this form of CLI11 in.
    app.add_flag_callback(
        "--strict", [&options] { options.strict = true; },
        "Refuse values the game reads as integers (every field but --name) that are not, instead of warning and "
        "writing");
    // --strict is not in the returned list, so commands that refuse the script options still
    // accept it; run() passes it on to runBatch.
    return registered;
}

std::string scriptBytes(const ScriptInput& input, Encoding encoding)
{
    // The byte order mark makes the program's own UTF-8 files certain when read back; the game
    // reads only GBK, so no file of the game is UTF-8.
    return encoding == Encoding::Gbk ? scriptBytesForGame(input) : join({kUtf8ByteOrderMark, assembleScript(input)});
}

std::string scriptBytes(const GenerateOptions& options, Encoding encoding)
{
    ScriptInput input;
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = options.values[i];
    const std::string line = options.behaviour ? behaviourLineFor(*options.behaviour, input.quote) : std::string();
    input.behaviourLine = line;
    // With strict this throws before the script is assembled, and so before runGenerate can reach
    // writeOutput: a refused value leaves the output untouched.
    checkIntegerValues(input.values, options.strict);
    return scriptBytes(input, encoding);
}

void runGenerate(const GenerateOptions& options, const OutputOptions& output)
{
    writeOutput(scriptBytes(options, output.encoding), output);
}

}  // namespace quorvane::cli
