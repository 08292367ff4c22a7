#include "shell/file_names.hpp"

#include <filesystem>

#include "forms/definition.hpp"
#include "generator/join.hpp"

namespace quorvane {

namespace {

std::filesystem::path pathOf(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool unfitForFileName(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || std::string_view(R"(\/:*?"<>|)").find(c) != std::string_view::npos;
}

}  // namespace

std::string fileNameOf(std::string_view path)
{
    return utf8Of(pathOf(path).filename());
}

std::string folderOf(std::string_view path)
{
    return utf8Of(pathOf(path).parent_path());
}

std::string proposedFileName(std::string_view aiName)
{
    std::string name(aiName);
    for (char& c : name)
        if (unfitForFileName(c))
            c = '_';
    const std::size_t first = name.find_first_not_of(" .");
    if (first == std::string::npos)
        return "未命名.pst";
    name = name.substr(first, name.find_last_not_of(" .") - first + 1);
    return name + ".pst";
}

std::string mainWindowCaption(std::string_view path, bool differsFromFile)
{
    const std::string_view caption = forms::mainWindow().caption;
    if (path.empty())
        return std::string(caption);
    return join({caption, " - ", fileNameOf(path), differsFromFile ? "*" : ""});
}

}  // namespace quorvane
