#pragma once
// What opening a .pst tells the player about the file. Line breaks are CR LF.
#include <string>
#include <string_view>
#include <vector>

#include "generator/script_reader.hpp"
#include "shell/gbk_check.hpp"

namespace quorvane {

inline constexpr std::size_t kReportsListed = 20;

// "第 3 行不属于表单，保存时不会写回：// 出生点 2"
std::string describeReportForWindow(const ScriptReport& report);

// Empty when there is nothing to say: the file was GBK and read only that way, the form holds
// all of it, and every character can be saved again. Otherwise a first line naming the file,
// then one line for each thing of note (the encoding where it was guessed or is not GBK), the
// values the file does not set together on one.
std::string openedFileMessage(std::string_view fileName, const FormFromScript& form,
                              const CharactersOutsideGbk& outside);

inline std::string openedFileTitle(std::string_view fileName)
{
    return "打开 " + std::string(fileName);
}

// Why bytes are no fighter script, e.g. "第 2 行有 NUL 字节，…".
std::string describeReadFailureForWindow(const ReadFailureDetails& failure);

// "PATH 不是能读进表单的 AI 脚本：" and the reason.
std::string notAScriptMessage(std::string_view path, const ScriptReadError& error);

// Asked after the note on a file that reads both ways: open it again the other way?
std::string reopenQuestion(ScriptEncoding other);

// Asked at the first save over a file whose `notKept` reports name what the form does not
// hold: one line for each, as the note on opening it listed them.
std::string notKeptQuestion(std::string_view fileName, const std::vector<ScriptReport>& notKept);

// Whether a report names something of the file that a save over it drops.
bool isDroppedBySave(const ScriptReport& report);

// A save stopped because Open would refuse what it writes.
std::string notSavedUnreadableMessage(const ScriptReadError& error);

}  // namespace quorvane
