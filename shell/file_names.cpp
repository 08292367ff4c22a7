#include "shell/file_names.hpp"

#include "forms/definition.hpp"
#include "generator/join.hpp"

namespace quorvane {

namespace {

// Split by hand: std::filesystem would bring its path machinery into the Windows program
// for these two cuts.
#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/";
#else
constexpr std::string_view kSeparators = "/";
#endif

// Where the file's own name starts: after the last separator, or after a drive's colon.
std::size_t nameStart(std::string_view path)
{
    std::size_t start = path.find_last_of(kSeparators);
    start = start == std::string_view::npos ? 0 : start + 1;
#ifdef _WIN32
    if (start == 0 && path.size() >= 2 && path[1] == ':')
        start = 2;
#endif
    return start;
}

// "/" on Linux; "\\", "C:" or "C:\\" on Windows.
std::size_t rootLength(std::string_view path)
{
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':')
        return path.size() >= 3 && kSeparators.find(path[2]) != std::string_view::npos ? 3 : 2;
#endif
    return !path.empty() && kSeparators.find(path[0]) != std::string_view::npos ? 1 : 0;
}

bool unfitForFileName(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || std::string_view(R"(\/:*?"<>|)").find(c) != std::string_view::npos;
}

}  // namespace

std::string fileNameOf(std::string_view path)
{
    return std::string(path.substr(nameStart(path)));
}

std::string folderOf(std::string_view path)
{
    std::string_view folder = path.substr(0, nameStart(path));
    // Without the separators before the name, unless they are the root itself.
    const std::size_t root = rootLength(folder);
    while (folder.size() > root && kSeparators.find(folder.back()) != std::string_view::npos)
        folder.remove_suffix(1);
    return std::string(folder);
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
