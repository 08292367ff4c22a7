/*
 * Carries out the two table commands, each in two steps: a setup function registers options that
 * fill a struct during parsing, and a run function does the work from that struct. A batch plans
 * the whole table, reports its warnings and failures, then prepares each script and puts them in
 * place as one set. An export goes the other way, from scripts to a table on standard output. The
 * setup functions look up --output, and the export also --encoding, by name, so
 * setupOutputOptions() must have run on the same app first.
 */
#include "cli/table_commands.hpp"

#include <CLI/CLI.hpp>
#include <optional>
#include <stdexcept>

#include "cli/batch_plan.hpp"
#include "cli/export_table.hpp"
#include "cli/from_script.hpp"
#include "cli/output.hpp"
#include "cli/table_text.hpp"
#include "files/file_kinds.hpp"
#include "files/replace_file.hpp"
#include "generator/file_names.hpp"
#include "generator/join.hpp"

namespace quorvane::cli {

namespace {

// Either slash counts as an ending separator on every platform: "out/" and "out" both give
// "out/a.txt" for "a.txt". An empty folder would give "/a.txt", at the root, which is why
// --out-dir refuses an empty name.
std::string joinedPath(std::string_view folder, std::string_view name)
{
    if (folder.ends_with('/') || folder.ends_with('\\'))
        return join({folder, name});
    return join({folder, "/", name});
}

}  // namespace

void setupBatchOptions(CLI::App& app, BatchOptions& options, std::span<CLI::Option* const> others)
{
    const CLI::Validator notEmpty(
        [](const std::string& name) { return name.empty() ? std::string("needs a file name") : std::string(); }, "");
    CLI::Option* folder = app.add_option("--out-dir", options.folder, "With --batch: the folder the scripts go into")
                              ->type_name("DIR")
                              ->check(notEmpty);
    // The callback runs during parsing, after this function has returned, when the span's storage
    // may be gone. The list is therefore copied and owned by the callback itself.
    const auto exclusive = std::make_shared<std::vector<CLI::Option*>>(others.begin(), others.end());
    exclusive->push_back(app.get_option("--output"));
    app.add_option_function<std::string>(
           "--batch",
           [&options, exclusive](const std::string& table) {
               // CLI11 runs option callbacks once the arguments have been collected, so the counts
               // are final and a conflict is found in whichever order the options were typed.
               for (const CLI::Option* other : *exclusive)
                   if (other->count() > 0)
                       throw CLI::ExcludesError("--batch", other->get_name());
               options.table = table;
           },
           "Write one script for each row of the CSV table FILE (UTF-8 or GBK; the first row names the columns) "
           "into --out-dir; nothing is written when a row is wrong")
        ->type_name("FILE")
        ->check(notEmpty)
        ->needs(folder);
    // Looked up by name, so --batch must be registered by now. With the needs() above, either
    // option without the other is a usage error.
    folder->needs("--batch");
    addReadEncodingOption(app, "--batch-encoding", options.encoding, app.get_option("--batch"),
                          "Read the --batch table as gbk or utf-8; without it the encoding is guessed, and a note "
                          "on standard error says which one when the table reads both ways or looks like another "
                          "encoding");
}

void setupExportOptions(CLI::App& app, ExportOptions& options, std::span<CLI::Option* const> others)
{
    const auto exclusive = std::make_shared<std::vector<CLI::Option*>>(others.begin(), others.end());
    exclusive->push_back(app.get_option("--output"));
    // The exported table is UTF-8 in every case, so an output encoding is refused rather than
    // ignored.
    exclusive->push_back(app.get_option("--encoding"));
    // The raw callback, as the value options use, rather than one more conversion template.
    app.add_option(
           "--export-csv",
           [&options, exclusive](const CLI::results_t& files) {
               for (const CLI::Option* other : *exclusive)
                   if (other->count() > 0)
                       throw CLI::ExcludesError("--export-csv", other->get_name());
               options.files = files;
               return true;
           },
           "Print the fighters of the scripts FILE... as a CSV table (UTF-8, for a spreadsheet and --batch) "
           "instead of a script")
        ->type_name("FILE")
        ->expected(1, -1)
        ->allow_extra_args();
    addReadEncodingOption(app, "--export-encoding", options.encoding, app.get_option("--export-csv"),
                          "Read the --export-csv scripts as gbk or utf-8; without it each one's encoding is "
                          "guessed, and a note on standard error says which one when a script reads both ways or "
                          "looks like another encoding");
}

void runBatch(const BatchOptions& options, Encoding encoding, bool strict)
{
    // A row must not write over the table. Where the scripts go into the table's own folder,
    // each row's name is looked at now, so that the refusal stands with the table's other
    // faults; anywhere else only a link can reach the table, and the write's own look at each
    // target refuses it there (no second look at every file of a long table).
    const std::optional<files::FileIdentity> tableIdentity = files::identityOf(options.table);
    const std::string tableFolder = folderOf(options.table);
    // The leading test on tableIdentity matters: if the table has no identity, a script name that
    // no file has yet would compare equal to it, nothing against nothing, and pass for the table.
    // With it, such a new name differs from the table's identity and is let through. An empty
    // tableFolder stands for the current folder.
    const bool tablesFolder =
        tableIdentity && files::identityOf(options.folder) == files::identityOf(tableFolder.empty() ? "." : tableFolder);
    const auto isTheTable = [&options, &tableIdentity, tablesFolder](const std::string& name) {
        return tablesFolder && files::identityOf(joinedPath(options.folder, name)) == tableIdentity;
    };
    TableText table = readTableText(options.table, options.encoding, "--batch-encoding");
    BatchPlan plan;
    // Text that cannot be decoded becomes the plan's only failure, so it is printed and counted
    // like a faulty row. A file that cannot be read at all has already thrown in readTableText().
    if (table.failure.empty())
        plan = planBatch(std::move(table.decoded.text), encoding, strict, isTheTable);
    else
        plan.failures.push_back(table.failure);
    std::string lines;
    for (const std::string& warning : plan.warnings)
        lines += join({"quorvane-cli: warning: ", options.table, ": ", warning, "\n"});
    for (const std::string& failure : plan.failures)
        lines += join({"quorvane-cli: ", options.table, ": ", failure, "\n"});
    writeTextToStandardError(lines);
    if (!plan.failures.empty())
        throw std::runtime_error(join({options.table, ": ", std::to_string(plan.failures.size()),
                                       plan.failures.size() == 1 ? " problem" : " problems",
                                       ", so no script is written"}));
    // Looked at only after the table has passed, so the table's faults are reported even when the
    // folder is missing too, and before any temporary file is made.
    if (const std::string why = files::whyNotAFolder(options.folder); !why.empty())
        throw std::runtime_error(join({"--out-dir ", options.folder, ": ", why, ", so no script is written"}));

    // All or nothing: every script to its temporary file first, then all take their names.
    files::FileSetReplace scripts(tableIdentity);
    std::string notKept;
    const auto failed = [&](std::string_view name, std::string_view reason, std::string_view rest) {
        writeTextToStandardError(notKept);
        return std::runtime_error(join({"cannot write ", joinedPath(options.folder, name), ": ", reason, rest}));
    };
    for (const BatchFile& file : plan.files) {
        const std::string path = joinedPath(options.folder, file.name);
        const files::FileReplaced added = scripts.add(path, batchScript(plan, file));
        // The set knows the table's identity and refuses a target that reaches it, for instance
        // through a link in another folder, which isTheTable does not look for. This reason gets
        // its own message because the row to correct can be named.
        if (!added.ok && added.failure == files::kSourceFileReason)
            throw std::runtime_error(join({options.table, ": row ", std::to_string(file.row), ": '", file.name,
                                           "' is the table itself, which the batch would replace, so no script is "
                                           "written"}));
        if (!added.ok)
            throw failed(file.name, added.failure, "; no script is written");
        if (!added.notKept.empty())
            notKept += notKeptWarning(path, added.notKept);
    }
    const files::FilesReplaced placed = scripts.putInPlace();
    // placed.failed serves as an index into plan.files, which holds because the loop above adds
    // one script for each entry, in the same order. If the third of five cannot take its name,
    // failed and placed are both 2: the message names plan.files[2] and says that 2 of 5 scripts
    // were put in place before it.
    if (!placed.ok)
        throw failed(plan.files[placed.failed].name, placed.failure,
                     placed.placed == 0
                         ? "; no script is written"
                         : join({"; ", std::to_string(placed.placed), " of ", std::to_string(plan.files.size()),
                                 " scripts were put in place before it, the rest keep what they held"}));
    writeTextToStandardError(notKept);
    const std::size_t written = placed.placed;
    writeTextToStandardError(join({"quorvane-cli: wrote ", std::to_string(written), written == 1 ? " script" : " scripts",
                                   " from ", options.table, " into ", options.folder, "\n"}));
}

void runExport(const ExportOptions& options)
{
    const ExportedTable exported = exportedTable(options.files, options.encoding);
    std::string lines;
    for (const std::string& warning : exported.warnings)
        lines += join({"quorvane-cli: warning: ", warning, "\n"});
    writeTextToStandardError(lines);
    // Written as plain bytes, with the warnings kept on the other stream, so redirected output
    // holds the table and nothing else.
    writeToStandardOutput(exported.table);
}

}  // namespace quorvane::cli
