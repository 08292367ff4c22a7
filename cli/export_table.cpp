#include "cli/export_table.hpp"

#include <stdexcept>

#include "cli/csv.hpp"
#include "cli/from_script.hpp"
#include "cli/generate_command.hpp"
#include "generator/behaviour.hpp"
#include "generator/join.hpp"
#include "generator/script_reader.hpp"

namespace quorvane::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The --behaviour spelling of a row: "wait", "patrol:3", "follow:player".
std::string behaviourSpelling(const RecognisedBehaviour& recognised)
{
    const Behaviour& row = kBehaviours[recognised.row];
    if (!row.argumentBox.empty())
        return join({row.firstWord, ":", recognised.argument});
    if (!row.secondWord.empty())
        return join({row.firstWord, ":", row.secondWord});
    return std::string(row.firstWord);
}

std::string fileNameOf(std::string_view path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string rowOf(const std::string& path, EncodingChoice encoding)
{
    const FormFromScript form = readScriptFormNoted(path, encoding, "--export-encoding");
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

    std::string row;
    for (const std::string& value : form.values)
        row += join({csvField(value), ","});
    return join({row, csvField(behaviour), ",", csvField(fileNameOf(path)), "\r\n"});
}

}  // namespace

std::string exportedTable(const std::vector<std::string>& paths, EncodingChoice encoding)
{
    std::string table(kByteOrderMark);
    for (const Attribute& attribute : kAttributes)
        table += join({std::string_view(optionNameFor(attribute.variable)).substr(2), ","});
    table += "behaviour,file\r\n";
    for (const std::string& path : paths)
        table += rowOf(path, encoding);
    return table;
}

}  // namespace quorvane::cli
