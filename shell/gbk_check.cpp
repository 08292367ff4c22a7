/*
 * Tests whether text converts to GBK and, where it does not, names the characters at fault. The
 * search narrows from the whole script to the line and then to the character, asking gbkBytesOf at
 * each step, so a script that converts costs one conversion.
 */
#include "shell/gbk_check.hpp"

#include <algorithm>

#include "generator/attributes.hpp"
#include "generator/gbk.hpp"
#include "generator/script_reader.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

namespace {

constexpr std::string_view kBehaviourGroup = "AI 动作";
constexpr std::string_view kCodePreviewGroup = "代码预览";
constexpr std::string_view kReplacementCharacter = "\uFFFD";

bool encodes(std::string_view text)
{
    return gbkBytesOf(text).has_value();
}

void collectLine(std::string_view line, std::size_t number, std::size_t limit, CharactersOutsideGbk& out)
{
    // Where this line's entries begin in the shared list; the search for repeats starts here, so a
    // character is listed again on a later line.
    const std::size_t firstOfLine = out.found.size();
    const std::string_view field = fieldOfScriptLine(line);
    while (!line.empty()) {
        const auto decoded = utf8::decodeFirst(line);
        // A byte that does not decode is stepped over alone, so the loop still advances and can
        // pick up the next valid character.
        const std::size_t length = decoded ? decoded->length : 1;
        const std::string_view character = line.substr(0, length);
        line.remove_prefix(length);
        if (decoded && (decoded->codePoint < 0x80 || encodes(character)))
            continue;

        const char32_t codePoint = decoded ? decoded->codePoint : U'\uFFFD';
        const auto sameInLine = [&](const CharacterOutsideGbk& seen) { return seen.codePoint == codePoint; };
        // Repeats are dropped before the limit is tested: with a limit of 20, a repeat of a
        // character listed for this line does not set `more`, but a 21st entry does.
        if (std::any_of(out.found.begin() + static_cast<std::ptrdiff_t>(firstOfLine), out.found.end(), sameInLine))
            continue;
        if (out.found.size() == limit) {
            out.more = true;
            return;
        }
        out.found.push_back({codePoint, std::string(decoded ? character : kReplacementCharacter), number, field});
    }
}

}  // namespace

std::optional<std::string> gbkBytesOf(std::string_view text)
{
    try {
        return toGbk(text, "");
    } catch (const UnencodableCharacter&) {
        return std::nullopt;
    } catch (const InvalidUtf8&) {
        return std::nullopt;
    }
}

std::string_view fieldOfScriptLine(std::string_view line)
{
    if (const auto attribute = attributeOfLine(line))
        return kAttributes[*attribute].label;
    if (line.starts_with("ChangeBehavior"))
        return kBehaviourGroup;
    return kCodePreviewGroup;
}

CharactersOutsideGbk charactersOutsideGbk(std::string_view script, std::size_t limit)
{
    CharactersOutsideGbk out;
    // Nearly every script encodes whole; only then is it taken apart.
    if (encodes(script))
        return out;
    std::size_t number = 1;
    while (!script.empty() && !out.more) {
        const std::size_t end = script.find("\r\n");
        const std::string_view line = script.substr(0, end);
        if (!encodes(line))
            collectLine(line, number, limit, out);
        // Skips the two bytes of CR LF; the last line may have none, and then `end` is npos and
        // the line was the whole rest.
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 2);
        ++number;
    }
    return out;
}

}  // namespace quorvane
