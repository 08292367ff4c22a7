/*
 * Registers the --encoding and -o options and gives finished bytes their destination. encodeText()
 * yields GBK or copies the UTF-8 unchanged, and writeOutput() sends bytes to standard output or,
 * when a file is named, through a whole-file replacement that throws on failure but only warns
 * about what the new file could not keep.
 */
#include "cli/output.hpp"

#include <CLI/CLI.hpp>
#include <array>
#include <stdexcept>
#include <utility>

#include "files/replace_file.hpp"
#include "generator/gbk.hpp"
#include "generator/join.hpp"

namespace quorvane::cli {

namespace {

constexpr std::array<std::pair<std::string_view, Encoding>, 2> kEncodings{{
    {"gbk", Encoding::Gbk},
    {"utf-8", Encoding::Utf8},
}};

}  // namespace

void setupOutputOptions(CLI::App& app, OutputOptions& options)
{
    // The callback runs only when the option is on the command line, so encodingGiven tells an
    // explicit gbk from the default.
    app.add_option_function<std::string>(
           "--encoding",
           [&options](const std::string& name) {
               for (const auto& [encodingName, encoding] : kEncodings)
                   if (name == encodingName) {
                       options.encoding = encoding;
                       options.encodingGiven = true;
                       return;
                   }
               throw CLI::ValidationError("--encoding", join({"'", name, "' is not one of gbk, utf-8"}));
           },
           "Encoding of the output: gbk, which the game reads (default), or utf-8")
        ->type_name("ENCODING");

    // A non-empty result is the error text. Without this check -o "" would look like no file at
    // all, and writeOutput() would print to standard output.
    const CLI::Validator fileName(
        [](const std::string& name) { return name.empty() ? std::string("needs a file name") : std::string(); },
        "");
    app.add_option("-o,--output", options.file,
                   "Write to FILE (replaced as a whole, never left half-written) instead of standard output")
        ->type_name("FILE")
        ->check(fileName);
}

std::string encodeText(std::string_view utf8, Encoding encoding, std::string_view field)
{
    if (encoding == Encoding::Gbk)
        return toGbk(utf8, field);
    return std::string(utf8);
}

std::string notKeptWarning(std::string_view path, std::string_view notKept)
{
    return join({"quorvane-cli: warning: ", path, " is replaced, but the new file could not keep ", notKept, "\n"});
}

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    const files::FileReplaced replaced = files::replaceFile(path, bytes);
    if (!replaced.ok)
        throw std::runtime_error(join({"cannot write ", path, ": ", replaced.failure}));
    // The file is already replaced at this point, so a lost attribute is told as a warning, not
    // thrown as a failure.
    if (!replaced.notKept.empty())
        writeTextToStandardError(notKeptWarning(path, replaced.notKept));
}

void writeOutput(std::string_view bytes, const OutputOptions& options)
{
    if (options.file.empty())
        writeToStandardOutput(bytes);
    else
        writeFileAtomically(options.file, bytes);
}

}  // namespace quorvane::cli
