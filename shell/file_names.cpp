/*
 * Works out the .pst name to propose for a fighter and the text of the window's caption, from the
 * arguments and the form definition alone.
 */
#include "shell/file_names.hpp"

#include <optional>

#include "forms/definition.hpp"
#include "generator/file_names.hpp"
#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

std::string proposedFileName(std::string_view aiName)
{
    std::string name;
    for (std::string_view rest = aiName; !rest.empty();) {
        const std::optional<utf8::Decoded> decoded = utf8::decodeFirst(rest);
        // A byte that does not decode is passed over alone and gives one "_", so the loop moves on
        // and ends even on broken UTF-8.
        const std::size_t length = decoded ? decoded->length : 1;
        if (!decoded || isUnfitForFileName(decoded->codePoint))
            name += '_';
        else
            name += rest.substr(0, length);
        rest.remove_prefix(length);
    }
    const std::size_t first = name.find_first_not_of(" .");
    if (first == std::string::npos)
        return "未命名.pst";
    // Some character other than a blank or dot exists here, so the backward search finds one too:
    // " .A.B. " gives "A.B".
    const std::string stem = name.substr(first, name.find_last_not_of(" .") - first + 1);
    name = stem + ".pst";
    // What is left may still be a device's name ("CON.pst"), or blanks of another width.
    if (!whyNotAScriptFileName(name).empty())
        name = stem + "_.pst";
    // The name is checked again after the added "_", and the fixed name stands in when that did
    // not mend it.
    return whyNotAScriptFileName(name).empty() ? name : "未命名.pst";
}

std::string mainWindowCaption(std::string_view path, bool marked)
{
    const std::string_view caption = forms::mainWindow().caption;
    const std::string_view mark = marked ? "*" : "";
    if (path.empty())
        return join({caption, mark});
    return join({caption, " - ", fileNameOf(path), mark});
}

}  // namespace quorvane
