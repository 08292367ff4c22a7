#include "shell/open_messages.hpp"

#include "generator/join.hpp"
#include "shell/file_messages.hpp"

namespace quorvane {

namespace {

std::string lineName(std::size_t line)
{
    return join({"第 ", std::to_string(line), " 行"});
}

std::string_view encodingNote(ScriptEncoding encoding)
{
    switch (encoding) {
    case ScriptEncoding::Gbk: return {};
    case ScriptEncoding::Utf8: return "这个文件是 UTF-8 编码的，保存时会存成游戏读的 GBK 编码。";
    case ScriptEncoding::Utf8WithBom: return "这个文件是带 BOM 的 UTF-8 编码，保存时会存成游戏读的 GBK 编码。";
    }
    return {};
}

}  // namespace

std::string describeReportForWindow(const ScriptReport& report)
{
    const Attribute& attribute = kAttributes[report.attribute];
    switch (report.kind) {
    case ReportKind::LineNotKept: return join({lineName(report.line), "不属于表单，保存时不会写回：", report.text});
    case ReportKind::TextNotKept:
        return join({lineName(report.line), "“;”后面的文字保存时不会写回：", report.text});
    case ReportKind::ValueReplaced:
        return join({lineName(report.line), "的“", attribute.label, "”被", lineName(report.keptLine),
                     "取代：", report.text});
    case ReportKind::BehaviourReplaced:
        return join({lineName(report.line), "的动作被", lineName(report.keptLine), "取代：", report.text});
    case ReportKind::ValueMissing:
        return join({"文件里没有“", attribute.label, "”（", attribute.variable, "），这一栏空着。"});
    }
    return {};
}

std::string openedFileMessage(std::string_view fileName, const FormFromScript& form,
                              const CharactersOutsideGbk& outside)
{
    std::string lines;
    const auto add = [&lines](std::string_view line) { lines += join({"\r\n", line}); };
    if (const std::string_view note = encodingNote(form.encoding); !note.empty())
        add(note);
    // The values a file does not set make one line: a short hand-written script lacks many.
    std::size_t listed = 0;
    std::size_t unlisted = 0;
    std::string missing;
    for (const ScriptReport& report : form.reports) {
        if (report.kind == ReportKind::ValueMissing) {
            missing += join({missing.empty() ? "" : "、", kAttributes[report.attribute].label});
        } else if (listed == kReportsListed) {
            ++unlisted;
        } else {
            ++listed;
            add(describeReportForWindow(report));
        }
    }
    if (unlisted > 0)
        add(join({"……还有 ", std::to_string(unlisted), " 处"}));
    if (!missing.empty())
        add(join({"文件里没有这些栏的值，它们空着：", missing}));
    if (!outside.found.empty()) {
        add("游戏用的 GBK 编码里没有下面这些字，保存前要换掉：");
        for (const CharacterOutsideGbk& character : outside.found)
            add(describeCharacter(character));
        if (outside.more)
            add("……还有更多");
    }
    if (lines.empty())
        return {};
    return join({"已打开 ", fileName, "，有几处要注意：", lines});
}

std::string notAScriptMessage(std::string_view path, const ScriptReadError& error)
{
    return join({path, " 不是能读进表单的 AI 脚本", error.line() ? join({"（", lineName(error.line()), "）"}) : "",
                 "：", error.what()});
}

}  // namespace quorvane
