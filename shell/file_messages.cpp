#include "shell/file_messages.hpp"

#include <array>
#include <utility>

#include "files/file_results.hpp"
#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "shell/handlers.hpp"
#include "shell/integer_warning.hpp"

namespace quorvane {

namespace {

// One indented line for each character, under the heading that comes before.
std::string listed(const CharactersOutsideGbk& outside)
{
    std::string list;
    for (const CharacterOutsideGbk& character : outside.found)
        list += join({"\r\n", kListIndent, describeCharacter(character)});
    if (outside.more)
        list += join({"\r\n", kListIndent, "……还有更多"});
    return list;
}

// The reasons the file layer gives of its own, where no system call failed, in the window's
// words; the system's own reasons come in the system's language and stay as they are.
std::string_view inWindowWords(std::string_view failure)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kReasons{{
        {files::kFolderReason, "这是一个文件夹"},
        {files::kNotRegularFileReason, "这不是普通文件"},
        {files::kEndsInSeparatorReason, "文件名以文件夹分隔符结尾"},
        {files::kChangedWhileReadReason, "每次读它的时候它都在变；等没有程序在写它的时候再试"},
    }};
    for (const auto& [reason, words] : kReasons)
        if (failure == reason)
            return words;
    return failure;
}

// The file layer's words for what the new file could not keep, in the window's.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kNotKeptWords{{
    {files::kNotKeptAttribute, "扩展属性 "},
    {files::kNotKeptAttributes, "所有的扩展属性"},
}};

// Where the thing `notKept` names from `start` on ends: at the first separator that the words
// of another thing follow (a separator inside an attribute's name ends nothing).
std::size_t thingEnd(std::string_view notKept, std::size_t start)
{
    for (std::size_t at = notKept.find(files::kNotKeptSeparator, start); at != std::string_view::npos;
         at = notKept.find(files::kNotKeptSeparator, at + 1)) {
        const std::string_view next = notKept.substr(at + files::kNotKeptSeparator.size());
        for (const auto& [words, inWindow] : kNotKeptWords)
            if (next.starts_with(words))
                return at;
    }
    return notKept.size();
}

// One indented line for each thing the new file could not keep.
std::string notKeptLines(std::string_view notKept)
{
    std::string lines;
    for (std::size_t start = 0; start < notKept.size();) {
        const std::size_t end = thingEnd(notKept, start);
        std::string_view thing = notKept.substr(start, end - start);
        start = end + files::kNotKeptSeparator.size();
        lines += join({"\r\n", kListIndent});
        for (const auto& [words, inWindow] : kNotKeptWords)
            if (thing.starts_with(words)) {
                lines += inWindow;
                thing.remove_prefix(words.size());
                break;
            }
        lines += thing;
    }
    return lines;
}

}  // namespace

std::string describeCharacter(const CharacterOutsideGbk& character)
{
    return join({codePointName(character.codePoint), "（", character.character, "）在“", character.field, "”，第 ",
                 std::to_string(character.line), " 行"});
}

std::string copiedMessage(const CharactersOutsideGbk& outside)
{
    if (outside.found.empty())
        return std::string(kCopiedMessage);
    return join({kCopiedMessage, "\r\n\r\n游戏用的 GBK 编码里没有这些字，游戏里会显示错：", listed(outside)});
}

std::string outsideGbkNotSavedMessage(const CharactersOutsideGbk& outside)
{
    return join({"没有保存：游戏用的 GBK 编码里没有下面这些字，请换掉它们再保存。\r\n", listed(outside)});
}

std::string savedMessage(std::string_view fileName, std::string_view notKept, std::string_view script)
{
    std::string notes;
    if (!notKept.empty())
        notes = join({"\r\n\r\n新文件没能留住原来那个文件的这些：", notKeptLines(notKept)});
    notes = withValuesNotIntegersNote(std::move(notes), script);
    if (notes.empty())
        return notes;
    return join({"已经保存到 ", fileName, "。", notes});
}

std::string fileNotWrittenMessage(std::string_view path, std::string_view failure)
{
    return join({"没有保存到 ", path, "：", inWindowWords(failure), "\r\n磁盘上的文件没有改动。"});
}

std::string changedOnDiskQuestion(std::string_view fileName)
{
    return join({kChangedOnDiskTitle, "：", fileName,
                 " 在本程序打开或上次保存之后被别的程序改过。\r\n替换它，那些改动就没有了；另存为，它留在磁盘上不动。"});
}

std::string fileNotReadMessage(std::string_view path, std::string_view failure)
{
    return join({"打不开 ", path, "：", inWindowWords(failure)});
}

}  // namespace quorvane
