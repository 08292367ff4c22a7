/*
 * Builds a CSV table from script files, one row for each path in the order given. exportedTable()
 * writes the header and then has appendRowOf() read each script and append its cells, so the order
 * of cells there must match the header. A script that does not fit in a row throws and the table
 * built so far is lost with it, while a file name the batch would refuse just adds a warning.
 */
#include "cli/export_table.hpp"

#include <stdexcept>

#include "cli/csv.hpp"
#include "cli/from_script.hpp"
#include "cli/generate_command.hpp"
#include "generator/behaviour.hpp"
#include "generator/file_names.hpp"
#include "generator/join.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script_reader.hpp"

namespace quorvane::cli {

namespace {

// The --behaviour spelling of a row: "wait", "patrol:3", "follow:player".
std::string behaviourSpelling(const RecognisedBehaviour& recognised)
{
    // The argument box is tested first, so a behaviour with an argument is spelled with the
    // script's own word, and one with a fixed second word with the table's.
    const Behaviour& row = kBehaviours[recognised.row];
    if (!row.argumentBox.empty())
        return join({row.firstWord, ":", recognised.argument});
    if (!row.secondWord.empty())
        return join({row.firstWord, ":", row.secondWord});
    return std::string(row.firstWord);
}

// The script's row put after `table`.
void appendRowOf(const std::string& path, EncodingChoice encoding, std::string& table,
                 std::vector<std::string>& warnings)
{
    const FormFromScript form = readScriptFormNoted(path, encoding, "--export-encoding");
    // Any report at all stops the export, since there are no options here that could replace the
    // value concerned. The message describes the first one and hints at the rest.
    if (!form.reports.empty()) {
        const ScriptReport& first = form.reports.front();
        const std::string what = first.kind == ReportKind::ValueMissing
                                     ? join({"no line sets ", kAttributes[first.attribute].variable})
                                     : describeReport(first);
        throw std::runtime_error(join({path, " cannot be put into a table fully, so nothing is written: ", what,
                                       form.reports.size() > 1 ? " (and more)" : ""}));
    }
    std::string behaviour;
    if (form.behaviour.row)
        behaviour = behaviourSpelling(*form.behaviour.row);
    else if (!form.behaviour.line.empty())
        throw std::runtime_error(join({path, ": the behaviour line is none of the ten behaviours, so a table cannot "
                                             "hold it: ",
                                       form.behaviour.line}));

    const std::string name = fileNameOf(path);
    if (const std::string why = whyNotAScriptFileName(name); !why.empty())
        warnings.push_back(join({path, ": --batch refuses the file name '", name, "' (", why,
                                 "); give its row another in the file column"}));
    // The values come in the order of kAttributes, which the header follows too.
    for (const std::string& value : form.values) {
        appendTableCell(table, value);
        table += ',';
    }
    appendTableCell(table, behaviour);
    table += ',';
    appendTableCell(table, name);
    // This is the encoding the script was read in, whether chosen or guessed, so a wrong guess
    // also lands in the table.
    table += form.encoding == ScriptEncoding::Gbk ? ",gbk\r\n" : ",utf-8\r\n";
}

}  // namespace

ExportedTable exportedTable(const std::vector<std::string>& paths, EncodingChoice encoding)
{
    ExportedTable exported{std::string(kUtf8ByteOrderMark), {}};
    // substr(2) takes the leading "--" off the option's name.
    for (const Attribute& attribute : kAttributes)
        exported.table += join({std::string_view(optionNameFor(attribute.variable)).substr(2), ","});
    exported.table += "behaviour,file,encoding\r\n";
    for (const std::string& path : paths)
        appendRowOf(path, encoding, exported.table, exported.warnings);
    return exported;
}

}  // namespace quorvane::cli
