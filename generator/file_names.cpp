/*
 * Cuts a path into folder and file name, and tells whether a name will do for a file, working from
 * the text alone. Both cuts use the same point, found by nameStart, so they agree on where the
 * name begins. The checks return a reason to show the user, or an empty string when the name is
 * fit; the script check runs the plain one first and then relies on its result. Windows' rules for
 * names are applied on every system, while the separators and drive letters used for cutting
 * depend on the platform.
 */
#include "generator/file_names.hpp"

#include <optional>

#include "generator/gbk.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

namespace {

// Split by hand: std::filesystem would bring its path machinery into the Windows program
// for these two cuts.
#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/";
#else
// A backslash is an ordinary character in a Linux file name, so it does not cut a path here,
// though whyNotAPlainFileName still refuses it.
constexpr std::string_view kSeparators = "/";
#endif

// Where the file's own name starts: after the last separator, or after a drive's colon.
std::size_t nameStart(std::string_view path)
{
    std::size_t start = path.find_last_of(kSeparators);
    start = start == std::string_view::npos ? 0 : start + 1;
#ifdef _WIN32
    // Only a path without separators needs this: "C:a.pst" gives 2 and so the name "a.pst", while
    // in "C:\\a.pst" the separator already lies past the colon.
    if (start == 0 && path.size() >= 2 && path[1] == ':')
        start = 2;
#endif
    return start;
}

// "/" on Linux; "\\", "C:" or "C:\\" on Windows.
std::size_t rootLength(std::string_view path)
{
#ifdef _WIN32
    // "C:\\" is the drive's root but "C:" its current folder, so the separator counts as part of
    // the root and folderOf must not strip it.
    if (path.size() >= 2 && path[1] == ':')
        return path.size() >= 3 && kSeparators.find(path[2]) != std::string_view::npos ? 3 : 2;
#endif
    return !path.empty() && kSeparators.find(path[0]) != std::string_view::npos ? 1 : 0;
}

// Unicode's format characters (general category Cf).
bool isFormatCharacter(char32_t c)
{
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range kFormat[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    // A shortcut that depends on the table: its first entry must stay the lowest, and a range
    // added between 0x206F and 0xFEFF would never be reached unless this test changes too.
    if (c < kFormat[0].first || (c > 0x206F && c < 0xFEFF))  // Latin, Chinese, Japanese, Korean...
        return false;
    for (const Range& range : kFormat)
        if (c >= range.first && c <= range.last)
            return true;
    return false;
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `lower` must already be in lower case, since only `text` is folded.
bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (foldedAscii(text[i]) != lower[i])
            return false;
    return true;
}

// Windows reads these as devices whatever follows the first dot, and with blanks before it.
bool isDeviceName(std::string_view name)
{
    // "nul .txt" is cut to "nul " and then to "nul", which matches.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    for (const std::string_view device : {"con", "prn", "aux", "nul", "conin$", "conout$"})
        if (equalsIgnoringAsciiCase(stem, device))
            return true;
    if (stem.size() < 4 || !(equalsIgnoringAsciiCase(stem.substr(0, 3), "com") ||
                             equalsIgnoringAsciiCase(stem.substr(0, 3), "lpt")))
        return false;
    const std::string_view number = stem.substr(3);
    // A digit, or the superscripts ¹ ² ³, which Windows takes for digits here.
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\u00B9" ||
           number == "\u00B2" || number == "\u00B3";
}

// Only spaces, of any width: a name that shows as nothing.
bool isBlankText(std::string_view text)
{
    while (!text.empty()) {
        const std::optional<utf8::Decoded> decoded = utf8::decodeFirst(text);
        if (!decoded)
            return false;
        const char32_t c = decoded->codePoint;
        if (c != ' ' && c != 0x00A0 && c != 0x3000 && !(c >= 0x2000 && c <= 0x200A) && c != 0x202F && c != 0x205F)
            return false;
        text.remove_prefix(decoded->length);
    }
    return true;
}

}  // namespace

bool isUnfitForFileName(char32_t c)
{
    if (c < 0x80)
        return c < 0x20 || c == 0x7F || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
    return c <= 0x9F || isFormatCharacter(c);
}

std::string whyNotAPlainFileName(std::string_view name)
{
    if (name.empty())
        return "it is empty";
    if (name == "." || name == "..")
        return "it names a folder";
    for (std::string_view rest = name; !rest.empty();) {
        const auto lead = static_cast<unsigned char>(rest.front());
        // Printable ASCII that is allowed passes without decoding; everything else goes on to the
        // tests below, which pick the message.
        if (lead >= 0x20 && lead < 0x7F && !isUnfitForFileName(lead)) {
            rest.remove_prefix(1);
            continue;
        }
        const std::optional<utf8::Decoded> decoded = utf8::decodeFirst(rest);
        if (!decoded)
            return "it is not UTF-8 text";
        const char32_t c = decoded->codePoint;
        if (c == '/' || c == '\\')
            return "it holds a folder separator; give a name alone";
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return "it holds a control character";
        if (isFormatCharacter(c))
            return "it holds the invisible format character " + codePointName(c) +
                   ", which makes a name read as another";
        // Only : * ? " < > and | get this far, since separators, control and format characters
        // have returned above.
        if (isUnfitForFileName(c))
            return "Windows does not allow " + std::string(rest.substr(0, decoded->length)) + " in a file name";
        rest.remove_prefix(decoded->length);
    }
    if (name.back() == '.' || name.back() == ' ')
        return "Windows drops a dot or a space at the end of a file name";
    if (isDeviceName(name))
        return "Windows keeps that name for a device";
    return "";
}

std::string whyNotAScriptFileName(std::string_view name)
{
    if (std::string why = whyNotAPlainFileName(name); !why.empty())
        return why;
    constexpr std::string_view kExtension = ".pst";
    if (name.size() < kExtension.size() ||
        !equalsIgnoringAsciiCase(name.substr(name.size() - kExtension.size()), kExtension))
        return "a fighter script's name ends in .pst";
    // The extension is ASCII, so this cut cannot split a UTF-8 character. ".pst" alone leaves an
    // empty text, which counts as blank too.
    if (isBlankText(name.substr(0, name.size() - kExtension.size())))
        return "it has no name before .pst";
    return "";
}

std::string fileNameOf(std::string_view path)
{
    return std::string(path.substr(nameStart(path)));
}

std::string folderOf(std::string_view path)
{
    std::string_view folder = path.substr(0, nameStart(path));
    // Without the separators before the name, unless they are the root itself.
    const std::size_t root = rootLength(folder);
    // "a/b//c" gives "a/b", "/c" keeps its root "/", and a bare "c" gives an empty folder.
    while (folder.size() > root && kSeparators.find(folder.back()) != std::string_view::npos)
        folder.remove_suffix(1);
    return std::string(folder);
}

}  // namespace quorvane
