#include "generator/script_encoding.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "generator/gbk.hpp"
#include "generator/script_read_error.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

namespace {

// The offset of the first byte that is not part of a well-formed UTF-8 sequence, or npos.
std::size_t firstNonUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = utf8::decodeFirst(text.substr(at));
        if (!decoded)
            return at;
        at += decoded->length;
    }
    return std::string_view::npos;
}

// GBK that people type stays within GB2312's rows: lead 0xA1-0xF7 (0xAA-0xAF hold nothing),
// trail 0xA1-0xFE. UTF-8 read as GBK lands outside them almost at once, since its
// continuation bytes 0x80-0xA0 are no GB2312 byte. `gbk` has already decoded.
bool staysWithinGb2312(std::string_view gbk)
{
    for (std::size_t at = 0; at < gbk.size();) {
        const auto lead = static_cast<unsigned char>(gbk[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead == 0x80 || at + 1 == gbk.size())
            return false;
        const auto trail = static_cast<unsigned char>(gbk[at + 1]);
        if (lead < 0xA1 || lead > 0xF7 || (lead >= 0xAA && lead <= 0xAF) || trail < 0xA1 || trail > 0xFE)
            return false;
        at += 2;
    }
    return true;
}

// GB2312's level of each Chinese character of the Basic Multilingual Plane: 1 for the 3,755
// in everyday use (rows 0xB0-0xD7), 2 for the 3,008 rarer ones (rows 0xD8-0xF7), 0 for the rest.
// Made on the first file that reads both ways, from the decoder itself.
using Gb2312Levels = std::vector<std::uint8_t>;

void addRows(Gb2312Levels& levels, unsigned firstLead, unsigned lastLead, std::uint8_t level)
{
    std::string bytes;
    for (unsigned lead = firstLead; lead <= lastLead; ++lead)
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail)
            if (lead != 0xD7 || trail < 0xFA) {  // the end of row 0xD7 holds nothing
                bytes += static_cast<char>(lead);
                bytes += static_cast<char>(trail);
            }
    const std::string text = fromGbk(bytes);
    for (std::string_view rest = text; !rest.empty();) {
        const auto decoded = utf8::decodeFirst(rest);
        levels.at(decoded->codePoint) = level;
        rest.remove_prefix(decoded->length);
    }
}

const Gb2312Levels& gb2312Levels()
{
    static const Gb2312Levels kLevels = [] {
        Gb2312Levels levels(0x10000, 0);
        addRows(levels, 0xB0, 0xD7, 1);
        addRows(levels, 0xD8, 0xF7, 2);
        return levels;
    }();
    return kLevels;
}

enum class Kind {
    Ascii,        // blanks, punctuation, symbols
    AsciiLetter,
    AsciiDigit,   // and '_': what joins letters in a code name, never in a person's
    CommonHanzi,  // GB2312 level 1
    RarerHanzi,   // GB2312 level 2
    RareHanzi,    // outside GB2312
    ChinesePunctuation,
    MiddleDot,  // "·", between the parts of a foreign name in Chinese; rarely alone
    Latin,      // the accented letters of Latin-1 and Latin Extended-A
    Greek,
    Cyrillic,
    Other,  // symbols, phonetic letters, other scripts: not what a fighter's name holds
};

bool isHanzi(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

Kind kindOf(char32_t c)
{
    if (c < 0x80) {
        const char32_t lower = c | 0x20;
        if (lower >= 'a' && lower <= 'z')
            return Kind::AsciiLetter;
        return (c >= '0' && c <= '9') || c == '_' ? Kind::AsciiDigit : Kind::Ascii;
    }
    if (isHanzi(c)) {
        switch (gb2312Levels()[c]) {
        case 1: return Kind::CommonHanzi;
        case 2: return Kind::RarerHanzi;
        default: return Kind::RareHanzi;
        }
    }
    if (c == 0x00B7)
        return Kind::MiddleDot;
    if ((c >= 0x2010 && c <= 0x2027) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E) ||
        (c >= 0xFFE0 && c <= 0xFFE5))
        return Kind::ChinesePunctuation;
    if ((c >= 0xC0 && c <= 0x17F) && c != 0xD7 && c != 0xF7)
        return Kind::Latin;
    if (c == 0x386 || (c >= 0x388 && c <= 0x3CE))
        return Kind::Greek;
    if (c >= 0x400 && c <= 0x45F)
        return Kind::Cyrillic;
    return Kind::Other;
}

bool isWordKind(Kind kind)
{
    return kind == Kind::AsciiLetter || kind == Kind::AsciiDigit || kind == Kind::Latin || kind == Kind::Greek ||
           kind == Kind::Cyrillic;
}

bool isLatinLetter(Kind kind)
{
    return kind == Kind::AsciiLetter || kind == Kind::Latin;
}

// For the letters of Latin-1 and Latin Extended-A; capitals and small letters alternate
// through most of Extended-A.
bool isCapital(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z';
    if (c <= 0xFF)
        return c >= 0xC0 && c <= 0xDE;
    if (c == 0x138 || c == 0x149 || c == 0x17F)
        return false;
    if (c == 0x178)
        return true;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 1;
    return c % 2 == 0;
}

bool isCapitalOfItsScript(Kind kind, char32_t c)
{
    if (kind == Kind::Greek)
        return c <= 0x3AB;
    if (kind == Kind::Cyrillic)
        return c <= 0x42F;
    return isCapital(c);
}

struct Letter {
    Kind kind = Kind::Ascii;
    char32_t codePoint = 0;
};

// An accented letter in a word of Latin letters cased as words are: "Müller", "JOSÉ", "Émile",
// not "KåU" or "aÉb".
bool casedAsAWord(Letter before, Letter letter, Letter after, bool beforeStartsWord)
{
    const bool capital = isCapital(letter.codePoint);
    if (isLatinLetter(before.kind)) {
        const bool capitalBefore = isCapital(before.codePoint);
        if (capital && !capitalBefore)
            return false;
        if (!capital && capitalBefore && !beforeStartsWord)
            return false;
    }
    if (isLatinLetter(after.kind) && !isCapital(after.codePoint) != !capital) {
        if (!capital)
            return false;  // "aB"
        if (isLatinLetter(before.kind))
            return false;  // "AbC" reads on; "ÉB" is caught above
    }
    return true;
}

// How likely a character is in a fighter script, as a rough log-likelihood: Chinese by how
// common the character is; an accented Latin letter by whether it stands in a word of Latin
// letters, cased as words are; a Greek or Cyrillic letter by whether it stands beside letters
// of its own script (names are written in one script). Digits in a word mark a code name,
// which is ASCII. ASCII reads the same either way and counts nothing.
int likelihood(Letter before, Letter letter, Letter after, bool wordHoldsDigit, bool beforeStartsWord)
{
    switch (letter.kind) {
    case Kind::Ascii:
    case Kind::AsciiLetter:
    case Kind::AsciiDigit: return 0;
    case Kind::CommonHanzi: return -8;
    case Kind::RarerHanzi: return -11;
    case Kind::RareHanzi: return -15;
    case Kind::ChinesePunctuation: return -7;
    case Kind::MiddleDot: return -9;
    case Kind::Latin: {
        const int neighbours = int(isLatinLetter(before.kind)) + int(isLatinLetter(after.kind));
        if (wordHoldsDigit || neighbours == 0 || !casedAsAWord(before, letter, after, beforeStartsWord))
            return -12;
        return neighbours == 2 ? -3 : -5;
    }
    case Kind::Greek:
    case Kind::Cyrillic:
        if (wordHoldsDigit || before.kind == Kind::AsciiLetter || after.kind == Kind::AsciiLetter)
            return -12;
        return before.kind == letter.kind || after.kind == letter.kind ? -4 : -12;
    case Kind::Other: return -16;
    }
    return -16;
}

struct Reading {
    std::int64_t likelihood = 0;
    bool holdsRareHanzi = false;
};

Letter letterAt(std::string_view text, std::size_t& length)
{
    const auto decoded = utf8::decodeFirst(text);
    length = decoded->length;
    return {kindOf(decoded->codePoint), decoded->codePoint};
}

// Weighs a run of characters that are all word characters, or one character that is not.
void weighRun(std::string_view run, Reading& reading)
{
    // A Greek or Cyrillic word of two letters is far rarer as a name than the Chinese that its
    // bytes are in GBK, in capitals alone ("СС", GBK's 小小 read as UTF-8) rarer still. A longer
    // one in capitals is a name as a sign writes it ("ИВАН"). One pass over the run finds that
    // and whether it holds a digit.
    bool holdsDigit = false;
    std::size_t letters = 0;
    bool holdsSmallLetter = false;
    bool holdsOtherScript = false;
    std::size_t length = 0;
    for (std::string_view scan = run; !scan.empty(); scan.remove_prefix(length)) {
        const Letter each = letterAt(scan, length);
        holdsDigit = holdsDigit || each.kind == Kind::AsciiDigit;
        ++letters;
        if (each.kind == Kind::Greek || each.kind == Kind::Cyrillic)
            holdsSmallLetter = holdsSmallLetter || !isCapitalOfItsScript(each.kind, each.codePoint);
        else
            holdsOtherScript = true;
    }
    const bool oddWord = !holdsOtherScript && letters == 2;
    const int oddWordCost = holdsSmallLetter ? -2 : -8;

    Letter before;
    std::string_view rest = run;
    Letter letter = letterAt(rest, length);
    rest.remove_prefix(length);
    std::size_t lettersBefore = 0;  // Latin letters in the run before `letter`
    while (true) {
        const Letter after = rest.empty() ? Letter{} : letterAt(rest, length);
        reading.likelihood += likelihood(before, letter, after, holdsDigit, lettersBefore == 1);
        if (oddWord)
            reading.likelihood += oddWordCost;
        reading.holdsRareHanzi = reading.holdsRareHanzi || letter.kind == Kind::RareHanzi;
        if (rest.empty())
            return;
        rest.remove_prefix(length);
        lettersBefore += isLatinLetter(letter.kind) ? 1 : 0;
        before = letter;
        letter = after;
    }
}

bool isNamePrefix(char32_t c)
{
    return c == U'小' || c == U'阿' || c == U'老';
}

// A Chinese character that doubles the one before it (小小, 毛毛), follows 小/阿/老 or is the 儿
// after one: how players name fighters, so it costs little more than the first.
bool continuesAName(char32_t before, Letter letter)
{
    const bool hanzi = letter.kind == Kind::CommonHanzi || letter.kind == Kind::RarerHanzi;
    if (!hanzi || !isHanzi(before))
        return false;
    return letter.codePoint == before || isNamePrefix(before) || letter.codePoint == U'儿';
}

Reading weigh(std::string_view utf8Text)
{
    Reading reading;
    std::size_t length = 0;
    char32_t before = 0;
    while (!utf8Text.empty()) {
        if (const Letter letter = letterAt(utf8Text, length); !isWordKind(letter.kind)) {
            weighRun(utf8Text.substr(0, length), reading);
            if (continuesAName(before, letter))
                reading.likelihood += 6;
            before = letter.codePoint;
            utf8Text.remove_prefix(length);
            continue;
        }
        before = 0;
        std::size_t end = length;
        for (std::size_t next = 0; end < utf8Text.size() && isWordKind(letterAt(utf8Text.substr(end), next).kind);)
            end += next;
        weighRun(utf8Text.substr(0, end), reading);
        utf8Text.remove_prefix(end);
    }
    return reading;
}

// Both readings are valid and differ. GBK, the game's own encoding, where it is at least as likely.
bool readsBetterAsUtf8(std::string_view bytes, std::string_view fromGame)
{
    const Reading asUtf8 = weigh(bytes);
    // GBK text within GB2312, the characters everyone's input method gives, whose UTF-8
    // reading holds Chinese beyond GB2312, is the game's text.
    if (asUtf8.holdsRareHanzi && staysWithinGb2312(bytes))
        return false;
    return asUtf8.likelihood > weigh(fromGame).likelihood;
}

// The lines of `bytes` at LF (GBK's trail bytes are never a line break, so a line decodes
// alone as it does within the file).
template <typename Each>
void forEachLine(std::string_view bytes, Each each)
{
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        each(bytes.substr(start, end - start), start);
        start = end + 1;
    }
}

std::size_t nonAsciiCharacters(std::string_view utf8Text)
{
    std::size_t count = 0;
    for (const char c : utf8Text)
        count += (static_cast<unsigned char>(c) & 0xC0) == 0xC0 ? 1 : 0;
    return count;
}

// The offset of the first byte that is not UTF-8 in a file that is UTF-8 elsewhere: lines of
// it that the guess would read as UTF-8 alone, with two characters beyond ASCII at least (one
// letter is too little to go by). A row added in an old editor gives this, and reading the
// whole file as GBK would garble every other line.
std::optional<std::size_t> brokenUtf8At(std::string_view bytes)
{
    std::size_t utf8Elsewhere = 0;  // characters beyond ASCII on lines read as UTF-8
    std::optional<std::size_t> firstBroken;
    forEachLine(bytes, [&](std::string_view line, std::size_t start) {
        if (utf8::isAscii(line))
            return;
        if (const std::size_t bad = firstNonUtf8(line); bad != std::string_view::npos) {
            if (!firstBroken)
                firstBroken = start + bad;
            return;
        }
        bool asUtf8 = true;
        try {
            asUtf8 = readsBetterAsUtf8(line, fromGbk(line));
        } catch (const InvalidGbk&) {
        }
        if (asUtf8)
            utf8Elsewhere += nonAsciiCharacters(line);
    });
    return utf8Elsewhere >= 2 ? firstBroken : std::nullopt;
}

// The letters of a Cyrillic code page: capitals and small letters each a run of 32 bytes,
// with Ё and ё apart.
struct CyrillicCodePage {
    unsigned firstCapital, capitalYo, firstSmall, smallYo;

    bool isCapital(unsigned char c) const { return (c >= firstCapital && c < firstCapital + 32) || c == capitalYo; }
    bool isSmall(unsigned char c) const { return (c >= firstSmall && c < firstSmall + 32) || c == smallYo; }
};

constexpr CyrillicCodePage kWindows1251{0xC0, 0xA8, 0xE0, 0xB8};
constexpr CyrillicCodePage kKoi8R{0xE0, 0xB3, 0xC0, 0xA3};

// Whether a run of bytes beyond ASCII is a Cyrillic word of Windows-1251 or KOI8-R: a capital
// and small letters, or letters in the case that lies at 0xE0-0xFF (Windows-1251's small
// letters, KOI8-R's capitals). Chinese in GBK rarely is: most of its second bytes are below
// 0xC0, and the second level of GB2312, where those letters lead, holds the rarer characters.
// The other case, 0xC0-0xDF, is too like GB2312's first level to tell alone.
bool isCyrillicWord(std::string_view run, const CyrillicCodePage& page)
{
    // Two letters twice over ("ииии") is no word; a doubled Chinese name (璇璇) is.
    if (run.size() < 4 || (run.size() == 4 && run.substr(0, 2) == run.substr(2)))
        return false;
    const auto all = [&](std::size_t from, bool (CyrillicCodePage::*is)(unsigned char) const) {
        for (const char c : run.substr(from))
            if (!(page.*is)(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    const auto first = static_cast<unsigned char>(run[0]);
    const bool oneCaseAtTheTop = page.firstSmall == 0xE0 ? all(0, &CyrillicCodePage::isSmall)
                                                         : all(0, &CyrillicCodePage::isCapital);
    return (page.isCapital(first) && all(1, &CyrillicCodePage::isSmall)) || oneCaseAtTheTop;
}

bool readsAsCyrillicWord(std::string_view run)
{
    return isCyrillicWord(run, kWindows1251) || isCyrillicWord(run, kKoi8R);
}

// Whether GBK bytes read as text unlike anything typed in GBK: kana, box-drawing or letters
// within a run of Chinese characters, or many characters outside GB2312. Bytes of Big5,
// Shift-JIS, EUC-KR or a Cyrillic code page read as GBK give these. Told from the bytes, which
// name the part of GBK each character is in; `gbk` has already decoded.
bool unlikeGbkText(std::string_view gbk)
{
    std::size_t hanzi = 0;
    std::size_t outsideGb2312 = 0;
    std::size_t rarer = 0;
    bool runHoldsHanzi = false;
    bool runHoldsOdd = false;
    bool oddBesideHanzi = false;
    bool variantBesideHanzi = false;  // in a text of two Chinese characters or more
    bool cyrillicWord = false;
    bool oddRowsMixed = false;
    unsigned oddRow = 0;  // the lead byte of the run's last such character
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    for (std::size_t at = 0; at < gbk.size();) {
        const unsigned lead = bytes[at];
        if (lead <= 0x80) {
            runHoldsHanzi = runHoldsOdd = false;
            ++at;
            continue;
        }
        // A word of a Cyrillic code page starts with two letters: 0xC0 on, or ё.
        const auto isLetterOrYo = [](unsigned byte) {
            return byte >= 0xC0 || byte == 0xA3 || byte == 0xA8 || byte == 0xB3 || byte == 0xB8;
        };
        if ((at == 0 || bytes[at - 1] < 0x80) && isLetterOrYo(lead) && isLetterOrYo(bytes[at + 1])) {
            std::size_t end = at;
            while (end < gbk.size() && bytes[end] >= 0x80)
                ++end;
            cyrillicWord = cyrillicWord || readsAsCyrillicWord(gbk.substr(at, end - at));
        }
        const unsigned trail = bytes[at + 1];
        at += 2;
        const bool gb2312Trail = trail >= 0xA1;
        if (lead >= 0xB0 && lead <= 0xF7 && gb2312Trail) {
            ++hanzi;  // GB2312's Chinese: the first level to row 0xD7, the second after
            rarer += lead >= 0xD8 ? 1 : 0;
            runHoldsHanzi = true;
        } else if (lead <= 0xA0 || (lead >= 0xAA && !gb2312Trail)) {
            // GBK's own Chinese beyond GB2312. Its fourth part (lead 0xAA-0xFE) holds rare and
            // traditional forms, where Big5's trail bytes 0x40-0x7E land; a name written in
            // GB2312 rarely holds one.
            ++hanzi;
            ++outsideGb2312;
            variantBesideHanzi = variantBesideHanzi || lead >= 0xAA;
            runHoldsHanzi = true;
        } else if (lead >= 0xA4 && lead <= 0xA9 && (gb2312Trail || lead >= 0xA8)) {
            // Kana, Greek, Cyrillic, pinyin and zhuyin, box-drawing, GBK's added symbols: one
            // script of them makes a word, two side by side (ρ beside ㏒) do not.
            oddRowsMixed = oddRowsMixed || (runHoldsOdd && lead != oddRow);
            oddRow = lead;
            runHoldsOdd = true;
        }
        oddBesideHanzi = oddBesideHanzi || (runHoldsHanzi && runHoldsOdd);
    }
    if (oddBesideHanzi || oddRowsMixed || cyrillicWord || (variantBesideHanzi && hanzi >= 2))
        return true;
    // A name may hold a character outside GB2312 (喆, 堃) or one of its second level; a text
    // where they are many is no text of GB2312 rows. A Cyrillic word of a single-byte code
    // page reads as second-level characters after its first.
    return (outsideGb2312 >= 2 && outsideGb2312 * 3 >= hanzi) || (hanzi >= 3 && rarer + outsideGb2312 + 1 >= hanzi);
}

[[noreturn]] void refuseByteAt(ReadFailure kind, std::string_view bytes, std::size_t offset)
{
    offset = std::min(offset, bytes.size() - 1);
    throw ScriptReadError({kind, lineAtOffset(bytes, offset), offset, static_cast<unsigned char>(bytes[offset])});
}

std::string gbkOrRefuse(std::string_view bytes)
{
    try {
        return fromGbk(bytes);
    } catch (const InvalidGbk& error) {
        refuseByteAt(ReadFailure::NotGbk, bytes, error.offset());
    }
}

DecodedScript utf8OrRefuse(std::string_view bytes)
{
    const bool marked = bytes.starts_with(kUtf8ByteOrderMark);
    const std::string_view text = marked ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;
    if (const std::size_t bad = firstNonUtf8(text); bad != std::string_view::npos)
        refuseByteAt(marked ? ReadFailure::NotUtf8AfterBom : ReadFailure::NotUtf8, bytes,
                     bad + (marked ? kUtf8ByteOrderMark.size() : 0));
    return {std::string(text), marked ? ScriptEncoding::Utf8WithBom : ScriptEncoding::Utf8, std::nullopt};
}

}  // namespace

std::int64_t detail::scriptLikelihood(std::string_view utf8Text)
{
    return weigh(utf8Text).likelihood;
}

std::size_t lineAtOffset(std::string_view bytes, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t at = 0; at < offset && at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '\n' || c == '\v' || c == '\f' || (c == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n')))
            ++line;
    }
    return line;
}

DecodedScript decodeScriptBytes(std::string_view bytes, EncodingChoice choice)
{
    if (bytes.size() > kMaxScriptBytes)
        throw ScriptReadError({ReadFailure::TooLarge});
    return decodeTextBytes(bytes, choice);
}

DecodedScript decodeTextBytes(std::string_view bytes, EncodingChoice choice)
{
    // UTF-32's little-endian mark starts with UTF-16's, so it is told first.
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        throw ScriptReadError({ReadFailure::Utf32});
    // Notepad's "Unicode"; every other character of it would otherwise pass for a NUL byte.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        throw ScriptReadError({ReadFailure::Utf16});
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        throw ScriptReadError({ReadFailure::NulByte, lineAtOffset(bytes, nul), nul, 0});

    switch (choice) {
    case EncodingChoice::Gbk: return {gbkOrRefuse(bytes), ScriptEncoding::Gbk, std::nullopt};
    case EncodingChoice::Utf8: return utf8OrRefuse(bytes);
    case EncodingChoice::Guess: break;
    }
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return utf8OrRefuse(bytes);
    if (utf8::isAscii(bytes))
        return {std::string(bytes), ScriptEncoding::Gbk, std::nullopt};

    const bool validUtf8 = isValidUtf8(bytes);
    // Whether or not the rest is GBK, UTF-8 with a few bad bytes is refused as that.
    if (!validUtf8)
        if (const auto broken = brokenUtf8At(bytes))
            refuseByteAt(ReadFailure::BrokenUtf8, bytes, *broken);
    std::string fromGame;
    try {
        fromGame = fromGbk(bytes);
    } catch (const InvalidGbk& error) {
        if (validUtf8)
            return {std::string(bytes), ScriptEncoding::Utf8, std::nullopt};
        refuseByteAt(ReadFailure::NeitherGbkNorUtf8, bytes, error.offset());
    }
    if (!validUtf8)
        return {std::move(fromGame), ScriptEncoding::Gbk, std::nullopt, unlikeGbkText(bytes)};
    if (readsBetterAsUtf8(bytes, fromGame))
        return {std::string(bytes), ScriptEncoding::Utf8, ScriptEncoding::Gbk};
    return {std::move(fromGame), ScriptEncoding::Gbk, ScriptEncoding::Utf8, unlikeGbkText(bytes)};
}

}  // namespace quorvane
