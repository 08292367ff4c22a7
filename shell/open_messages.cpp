/*
 * Puts into the window's words what reading a script found: notes on a file that opened, the
 * reason one was refused, and the questions asked before reopening or saving over it. Single
 * reports and failures are each described by one function, which the longer messages share, so a
 * finding reads the same wherever it appears. The functions only build text from their arguments;
 * showing it is left to the caller.
 */
#include "shell/open_messages.hpp"

#include <cstdio>

#include "generator/join.hpp"
#include "shell/file_messages.hpp"

namespace quorvane {

namespace {

std::string lineName(std::size_t line)
{
    return join({"第 ", std::to_string(line), " 行"});
}

// UTF-8 with and without a BOM share one name here; only the last switch of encodingNote() tells
// them apart.
std::string_view encodingName(ScriptEncoding encoding)
{
    return encoding == ScriptEncoding::Gbk ? "GBK" : "UTF-8";
}

std::string encodingNote(const FormFromScript& form)
{
    // This case is tested first because its note already covers a possible UTF-8 reading. Its
    // words take it as given that the file was read as GBK.
    if (form.otherEncodingLikely) {
        const std::string_view alsoUtf8 = form.alternative ? "（它也能按 UTF-8 编码读）" : "";
        return join({"这个文件按 GBK 编码读入", alsoUtf8,
                     "，可是读出来的字不像 GBK 文字：它可能是别的编码，比如 Big5、Shift-JIS、EUC-KR 或俄文编码，"
                     "本程序不读这些编码。请把它另存为 GBK（ANSI）或 UTF-8 编码再打开。"});
    }
    if (form.alternative) {
        // A file read as GBK is saved in the same encoding, so only the others get the clause
        // about the change.
        const std::string_view saved = form.encoding == ScriptEncoding::Gbk ? "" : "，保存时会存成游戏读的 GBK 编码";
        return join({"这个文件按 ", encodingName(form.encoding), " 编码读入", saved, "；它也能按 ",
                     encodingName(*form.alternative), " 编码读，读出来的字不一样。"});
    }
    // Reached only when one reading was possible. Plain GBK gives an empty note, which the caller
    // leaves out.
    switch (form.encoding) {
    case ScriptEncoding::Gbk: return {};
    case ScriptEncoding::Utf8: return "这个文件是 UTF-8 编码的，保存时会存成游戏读的 GBK 编码。";
    case ScriptEncoding::Utf8WithBom: return "这个文件是带 BOM 的 UTF-8 编码，保存时会存成游戏读的 GBK 编码。";
    }
    return {};
}

std::string byteName(unsigned char byte)
{
    // Two hex digits after "0x" and the closing NUL take five of the eight chars; byte 10 gives
    // "0x0A".
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(byte));
    return name;
}

}  // namespace

std::string describeReportForWindow(const ScriptReport& report)
{
    // Looked up before the kind is known, so `report.attribute` must be a valid index even in
    // reports that do not use it.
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
    case ReportKind::BehaviourCutShort:
        return join({lineName(report.line), "的动作语句没有写完，不是十种动作之一，原样留在动作寄存里：", report.text});
    case ReportKind::ValueMissing:
        return join({"文件里没有“", attribute.label, "”（", attribute.variable, "），这一栏空着。"});
    }
    return {};
}

std::string openedFileMessage(std::string_view fileName, const FormFromScript& form,
                              const CharactersOutsideGbk& outside)
{
    std::string lines;
    // Each line brings its own CR LF in front, so `lines` stays empty exactly when nothing was
    // added; the end of the function relies on that.
    const auto add = [&lines](std::string_view line) { lines += join({"\r\n", line}); };
    if (const std::string note = encodingNote(form); !note.empty())
        add(note);
    // The values a file does not set make one line: a short hand-written script lacks many.
    std::size_t listed = 0;
    std::size_t unlisted = 0;
    std::string missing;
    for (const ScriptReport& report : form.reports) {
        // Missing values are gathered apart and do not count towards the limit. Of kReportsListed
        // + 3 other reports, the first kReportsListed are written out and `unlisted` ends at 3.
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
    // An empty result tells the caller that the file opened with nothing to point out.
    if (lines.empty())
        return {};
    return join({"已打开 ", fileName, "，有几处要注意：", lines});
}

std::string describeReadFailureForWindow(const ReadFailureDetails& failure)
{
    const std::string line = lineName(failure.line);
    // Names the exact byte for the encoding failures: offset 5 holding 255 reads "偏移 5 处的字节 0xFF".
    // It is built for every kind, though several cases below leave it out.
    const std::string at = join({"偏移 ", std::to_string(failure.offset), " 处的字节 ", byteName(failure.byte)});
    switch (failure.kind) {
    case ReadFailure::TooLarge:
        return join({"文件超过 ", std::to_string(kMaxScriptBytes), " 字节，远远大于任何 AI 脚本。"});
    case ReadFailure::Utf16: return "文件是 UTF-16 编码（开头是 UTF-16 的 BOM），请把它另存为 GBK（ANSI）或 UTF-8 编码。";
    case ReadFailure::NulByte: return join({line, "有 NUL 字节，脚本文字里没有这种字节：这是二进制文件。"});
    case ReadFailure::NotUtf8AfterBom:
        return join({line, "不是 UTF-8 文字（", at, "），可是文件开头有 UTF-8 的 BOM。"});
    case ReadFailure::Utf32: return "文件是 UTF-32 编码（开头是 UTF-32 的 BOM），请把它另存为 GBK（ANSI）或 UTF-8 编码。";
    case ReadFailure::BrokenUtf8:
        return join({line, "不是 UTF-8 文字（", at, "），可是文件其余部分是 UTF-8：请把它重新存成 UTF-8。"});
    case ReadFailure::NeitherGbkNorUtf8:
        return join({line, "既不是 GBK（代码页 936）也不是 UTF-8 文字（", at, "）。"});
    case ReadFailure::NotGbk: return join({line, "不是 GBK（代码页 936）文字（", at, "）。"});
    case ReadFailure::NotUtf8: return join({line, "不是 UTF-8 文字（", at, "）。"});
    case ReadFailure::NoNameLine: return "没有设定 AI 姓名的一行（string Name = \"…\";），所以这不是 AI 脚本。";
    case ReadFailure::MostlySomethingElse:
        return join({"到", line, "已有超过 ", std::to_string(kMaxScriptReports), " 行不属于表单，所以这不是 AI 脚本。"});
    }
    // Reached only by a value outside the cases above, so that the player still gets a reason.
    return "这不是 AI 脚本。";
}

std::string notAScriptMessage(std::string_view path, const ScriptReadError& error)
{
    return join({path, " 不是能读进表单的 AI 脚本：", describeReadFailureForWindow(error.details())});
}

std::string reopenQuestion(ScriptEncoding other)
{
    return join({"如果字不对，要按 ", encodingName(other), " 编码重新打开这个文件吗？"});
}

bool isDroppedBySave(const ScriptReport& report)
{
    // True for reports about text that stands in the file but would be gone after a save. A
    // missing value is no loss, since the file holds no text for it.
    switch (report.kind) {
    case ReportKind::LineNotKept:
    case ReportKind::TextNotKept:
    case ReportKind::ValueReplaced:
    case ReportKind::BehaviourReplaced: return true;
    case ReportKind::BehaviourCutShort:  // kept as it is in 动作寄存
    case ReportKind::ValueMissing: return false;
    }
    return false;
}

std::string notKeptQuestion(std::string_view fileName, const std::vector<ScriptReport>& notKept)
{
    // Nothing is filtered here: each report passed counts as content the save removes, so the
    // caller should pass only those isDroppedBySave() accepts.
    std::string lines;
    for (std::size_t i = 0; i < notKept.size() && i < kReportsListed; ++i)
        lines += join({"\r\n", describeReportForWindow(notKept[i])});
    // The rest is counted from the full size: kReportsListed + 2 reports end with "还有 2 处", and
    // exactly kReportsListed add no such line.
    if (notKept.size() > kReportsListed)
        lines += join({"\r\n……还有 ", std::to_string(notKept.size() - kReportsListed), " 处"});
    return join({"保存到 ", fileName, " 会去掉文件里表单没有的这些内容：", lines, "\r\n照样保存吗？"});
}

std::string notSavedUnreadableMessage(const ScriptReadError& error)
{
    // Uses the same description as a refused open, since the save is stopped for a reason that
    // opening the file would give.
    return join({"没有保存：这样存下的文件，本程序打开时会拒绝：", describeReadFailureForWindow(error.details()),
                 "\r\n请先删掉代码框里多余的内容。"});
}

}  // namespace quorvane
