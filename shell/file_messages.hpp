#pragma once
// What the file commands and the copy tell the player. Line breaks are CR LF.
#include <string>
#include <string_view>

#include "shell/gbk_check.hpp"

namespace quorvane {

inline constexpr std::string_view kNotSavedTitle = "没有保存";
inline constexpr std::string_view kSaveFailedTitle = "保存失败";
inline constexpr std::string_view kOpenFailedTitle = "打开失败";
inline constexpr std::string_view kUnsavedChangesTitle = "修改没有保存";
inline constexpr std::string_view kUnsavedChangesQuestion = "表单里的修改还没有保存。打开别的文件之前，先保存吗？";
inline constexpr std::string_view kUnsavedChangesOnCloseQuestion = "表单里的修改还没有保存。关闭之前，先保存吗？";

inline constexpr std::string_view kChangedOnDiskTitle = "文件在磁盘上已经改变";
inline constexpr std::string_view kReplaceButton = "替换";
inline constexpr std::string_view kSaveButton = "保存";
inline constexpr std::string_view kSaveAsButton = "另存为";
inline constexpr std::string_view kNotKeptTitle = "保存会去掉文件里的几处";

// How many characters outside GBK a message names before it says there are more.
inline constexpr std::size_t kCharactersNamed = 20;

// "U+1F600（😀）在“AI姓名”，第 1 行"
std::string describeCharacter(const CharacterOutsideGbk& character);

// "复制成功", and when the script holds characters outside GBK a blank line, a line saying so
// and one indented line for each character, as the refused save lists them.
std::string copiedMessage(const CharactersOutsideGbk& outside);

// The save stopped before writing anything: a blank line after the reason, then one indented
// line for each character.
std::string outsideGbkNotSavedMessage(const CharactersOutsideGbk& outside);

// What a save says once the file is written: "已经保存到 NAME。", then, each after a blank line,
// what of the old file the new one could not keep (`notKept` as files::FileReplaced gives it,
// one indented line for each thing, the system's reasons as they are) and the note on values
// that are no integers. Empty when there is neither, so that a clean save stays silent.
std::string savedMessage(std::string_view fileName, std::string_view notKept, std::string_view script);

// The system could not write the file; the file on disk was not changed.
std::string fileNotWrittenMessage(std::string_view path, std::string_view failure);

// Ctrl+S would replace a file that another program has changed since the window read or
// wrote it.
std::string changedOnDiskQuestion(std::string_view fileName);

// The system could not read the file.
std::string fileNotReadMessage(std::string_view path, std::string_view failure);

}  // namespace quorvane
