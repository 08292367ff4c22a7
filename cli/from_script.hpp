#pragma once
// --from FILE: start from the values and the behaviour of an existing script; each option
// given beside it replaces the value it names, as typing into one box of the window would.
#include <optional>
#include <string>
#include <string_view>

#include "cli/generate_command.hpp"
#include "cli/output.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script_read_error.hpp"
#include "generator/script_reader.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quorvane::cli {

struct FromScriptOptions {
    std::string file;  // UTF-8; empty: start from empty fields, as the window opens
    EncodingChoice encoding = EncodingChoice::Guess;  // --from-encoding
};

// Why the file is no script, in one line of English, e.g. "line 3 holds a NUL byte, …".
std::string describeReadFailure(const ReadFailureDetails& failure);

// How a file was decoded, as every reader of scripts and tables tells it.
struct ReadingFacts {
    ScriptEncoding encoding;
    std::optional<ScriptEncoding> alternative;
    bool otherEncodingLikely = false;
};

// The one line on standard error for a file whose encoding was guessed, naming the file
// (`what` is "" for a script, "table " for a table), the encoding used, and `option`, which
// forces one: when the bytes read both ways, or when their GBK reading is unlike any name.
// Empty when there is nothing to say.
std::string readingNote(std::string_view what, const std::string& file, const ReadingFacts& facts,
                        std::string_view option);

// Registers `name` ENCODING (gbk or utf-8) into `choice`, needing `reader`.
CLI::Option* addReadEncodingOption(CLI::App& app, const std::string& name, EncodingChoice& choice,
                                   CLI::Option* reader, const std::string& description);

// Registers --from and --from-encoding and returns --from, so that the code lists can refuse it.
CLI::Option* setupFromScriptOptions(CLI::App& app, FromScriptOptions& options);

// The bytes of the file at the UTF-8 `path`; it reads one byte past kMaxScriptBytes at most,
// which is enough for the reader to refuse a bigger file. Throws std::runtime_error naming `path`.
std::string readScriptFile(const std::string& path);

// The form the script at the UTF-8 `path` fills in. Throws std::runtime_error, "cannot read
// PATH as a script: " and why, when the file cannot be read or is no script.
FormFromScript readScriptForm(const std::string& path, EncodingChoice encoding);

// readScriptForm(), and readingNote() on standard error when there is one.
FormFromScript readScriptFormNoted(const std::string& path, EncodingChoice encoding, std::string_view option);

// The script of `from.file` with the value of every option given in `app` put in place of the
// file's. Throws std::runtime_error naming the file and the lines when the file cannot be read
// as a script, or holds something the form does not (a comment, another statement): writing it
// again would lose that.
std::string scriptBytesFrom(const CLI::App& app, const FromScriptOptions& from, const GenerateOptions& options,
                            Encoding encoding);

void runFromScript(const CLI::App& app, const FromScriptOptions& from, const GenerateOptions& options,
                   const OutputOptions& output);

}  // namespace quorvane::cli
