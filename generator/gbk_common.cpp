#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "generator/gbk.hpp"
#include "generator/gbk_converter.hpp"
#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

namespace {

// Whether the eight bytes at text[at] are all there and all ASCII: long runs of ASCII are
// taken a word at a time.
bool eightAsciiAt(std::string_view text, std::size_t at)
{
    std::uint64_t word;
    if (at + 8 > text.size())
        return false;
    std::memcpy(&word, text.data() + at, 8);
    return (word & 0x8080808080808080u) == 0;
}

// How many of the eight bytes at text[at] are ASCII before the first that is not, 1 where
// fewer than eight are left: a short run of digits between Chinese characters is copied at once.
std::size_t asciiRunAt(std::string_view text, std::size_t at)
{
    std::uint64_t word;
    if (at + 8 > text.size())
        return 1;
    std::memcpy(&word, text.data() + at, 8);
    const std::uint64_t high = word & 0x8080808080808080u;
    if (high == 0)
        return 8;
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(high)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(high)) / 8;
}

// Copies the ASCII at `at`, the same bytes in GBK and UTF-8, to `to` and moves both past it.
// A run is copied as one word of eight: the caller leaves room for all eight at `to`, and the
// bytes past the run are written over by what follows or cut off at the end.
void copyAsciiAt(std::string_view text, std::size_t& at, char*& to)
{
    const std::size_t run = asciiRunAt(text, at);
    if (run > 1)
        std::memcpy(to, text.data() + at, 8);
    else
        *to = text[at];
    to += run;
    at += run;
}

// The UTF-8 checker's state machine. Each state is a bit offset, and the table row of a byte
// holds at that offset the state that byte leads to, so a step is a shift of the row.
enum Utf8State : unsigned {
    kBroken = 0,  // sticky: its bits in every row are zero
    kWhole = 6,   // between characters
    kNeedOne = 12,
    kNeedTwo = 18,
    kNeedThree = 24,
    kAfterE0 = 30,  // A0–BF next, else overlong
    kAfterED = 36,  // 80–9F next, else a surrogate
    kAfterF0 = 42,  // 90–BF next, else overlong
    kAfterF4 = 48,  // 80–8F next, else past U+10FFFF
};

constexpr std::uint64_t utf8Row(unsigned byte)
{
    const auto next = [](unsigned from, unsigned to) { return static_cast<std::uint64_t>(to) << from; };
    std::uint64_t row = 0;
    if (byte < 0x80)
        row |= next(kWhole, kWhole);
    else if (byte >= 0xC2 && byte <= 0xDF)
        row |= next(kWhole, kNeedOne);
    else if (byte == 0xE0)
        row |= next(kWhole, kAfterE0);
    else if (byte == 0xED)
        row |= next(kWhole, kAfterED);
    else if (byte >= 0xE1 && byte <= 0xEF)
        row |= next(kWhole, kNeedTwo);
    else if (byte == 0xF0)
        row |= next(kWhole, kAfterF0);
    else if (byte >= 0xF1 && byte <= 0xF3)
        row |= next(kWhole, kNeedThree);
    else if (byte == 0xF4)
        row |= next(kWhole, kAfterF4);
    if (byte >= 0x80 && byte <= 0xBF) {
        row |= next(kNeedOne, kWhole) | next(kNeedTwo, kNeedOne) | next(kNeedThree, kNeedTwo);
        if (byte >= 0xA0)
            row |= next(kAfterE0, kNeedOne);
        else
            row |= next(kAfterED, kNeedOne);
        if (byte >= 0x90)
            row |= next(kAfterF0, kNeedTwo);
        else
            row |= next(kAfterF4, kNeedTwo);
    }
    return row;
}

constexpr auto kUtf8Rows = [] {
    std::array<std::uint64_t, 256> rows{};
    for (unsigned byte = 0; byte < 256; ++byte)
        rows[byte] = utf8Row(byte);
    return rows;
}();

// One character's GBK bytes as the system's converter gives them, checked to come back
// unchanged, packed as (length << 16 | bytes); kRefused where they do not or the character is
// private use. 0 is "not asked yet".
constexpr std::uint32_t kRefused = 0xFFFFFFFF;

std::uint32_t askConverter(char32_t codePoint, std::string_view character)
{
    if (isPrivateUse(codePoint))
        return kRefused;
    const auto bytes = detail::systemToGbk(character);
    if (!bytes || bytes->empty() || bytes->size() > 2 || detail::systemFromGbk(*bytes) != character)
        return kRefused;
    std::uint32_t packed = 0;
    for (const char byte : *bytes)
        packed = packed << 8 | static_cast<unsigned char>(byte);
    return static_cast<std::uint32_t>(bytes->size()) << 16 | packed;
}

// Each thread asks the converter once per character of the Basic Multilingual Plane (where
// every GBK character lies) and remembers the answer, so a long text costs a table look-up
// per character. The answers are kept in blocks of 256 characters, each made when one of its
// characters is first asked: a text's few blocks lie together on the heap, where one large
// table would have the program fault in a page of it, twice, for nearly every new character.
class RememberedAnswers {
public:
    // The slot of a character of the plane, its block made if need be; nullptr past U+FFFF or
    // without memory for the block, and then the converter is asked every time.
    std::uint32_t* slot(char32_t codePoint)
    {
        if (codePoint >= 0x10000)
            return nullptr;
        std::unique_ptr<Block>& block = blocks_[codePoint >> 8];
        if (!block)
            block.reset(new (std::nothrow) Block{});
        return block ? block->data() + (codePoint & 0xFF) : nullptr;
    }

    // The answer remembered for a character of the plane, 0 while there is none.
    std::uint32_t known(char32_t codePoint) const
    {
        const std::unique_ptr<Block>& block = blocks_[codePoint >> 8];
        return block ? (*block)[codePoint & 0xFF] : 0;
    }

private:
    using Block = std::array<std::uint32_t, 256>;
    std::array<std::unique_ptr<Block>, 256> blocks_;
};

RememberedAnswers& rememberedAnswers()
{
    thread_local RememberedAnswers answers;
    return answers;
}

std::uint32_t encodingOf(RememberedAnswers& answers, char32_t codePoint, std::string_view character)
{
    std::uint32_t* answer = answers.slot(codePoint);
    if (answer != nullptr && *answer != 0)
        return *answer;
    const std::uint32_t asked = askConverter(codePoint, character);
    if (answer != nullptr)
        *answer = asked;
    return asked;
}

// The length of the GBK character that starts at gbk[at]: one byte below 0x81 (ASCII, and 0x80
// for the euro sign), two from a lead byte 0x81–0xFE on; 0 where no character can start.
std::size_t gbkCharacterLength(std::string_view gbk, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(gbk[at]);
    if (lead <= 0x80)
        return 1;
    if (lead == 0xFF || at + 1 == gbk.size())
        return 0;
    return 2;
}

// Each thread's answers for GBK's characters, the other way: a pair of bytes (or the one byte
// 0x80) to its UTF-8, packed as (length << 24 | bytes); kRefused where the converter gives no
// single character, one of the private use area, or one that does not encode back to the same
// bytes. So every character is checked once, when first met, and a text is decoded with a
// look-up per character. Blocks of 256 by lead byte, made when one of theirs is first met.
class RememberedDecodings {
public:
    std::uint32_t& slot(unsigned lead, unsigned trail)
    {
        std::unique_ptr<Block>& block = blocks_[lead & 0x7F];
        if (!block)
            block = std::make_unique<Block>();
        return (*block)[trail];
    }

private:
    using Block = std::array<std::uint32_t, 256>;
    std::array<std::unique_ptr<Block>, 128> blocks_;
};

std::uint32_t askDecoding(std::string_view bytes, RememberedAnswers& answers)
{
    const auto character = detail::systemFromGbk(bytes);
    const auto decoded = character ? utf8::decodeFirst(*character) : std::nullopt;
    if (!decoded || decoded->length != character->size() || decoded->length > 3 || isPrivateUse(decoded->codePoint) ||
        detail::systemToGbk(*character) != bytes)
        return kRefused;
    // The encoder need not ask again for what it will write back.
    if (std::uint32_t* answer = answers.slot(decoded->codePoint); answer != nullptr && *answer == 0) {
        std::uint32_t packed = 0;
        for (const char byte : bytes)
            packed = packed << 8 | static_cast<unsigned char>(byte);
        *answer = static_cast<std::uint32_t>(bytes.size()) << 16 | packed;
    }
    std::uint32_t packed = static_cast<std::uint32_t>(character->size()) << 24;
    for (std::size_t i = 0; i < character->size(); ++i)
        packed |= static_cast<std::uint32_t>(static_cast<unsigned char>((*character)[i])) << (16 - 8 * i);
    return packed;
}

RememberedDecodings& rememberedDecodings()
{
    thread_local RememberedDecodings decodings;
    return decodings;
}

}  // namespace

bool isPrivateUse(char32_t codePoint)
{
    return codePoint >= 0xE000 && codePoint <= 0xF8FF;
}

std::string codePointName(char32_t codePoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

UnencodableCharacter::UnencodableCharacter(char32_t codePoint, std::string character, std::string field)
    : std::runtime_error(join({codePointName(codePoint), " (", character, ") in ", field,
                               " has no GBK (code page 936) encoding"})),
      codePoint_(codePoint),
      character_(std::move(character)),
      field_(std::move(field))
{
}

InvalidGbk::InvalidGbk(std::size_t offset)
    : std::runtime_error(join({"not GBK (code page 936) text at byte ", std::to_string(offset)})), offset_(offset)
{
}

// The same rules as utf8::decodeFirst without building the code point: quorvane-cli checks
// every argument with it before anything else, so it runs over every byte the user gives.
// One table load and one shift per byte, no branch on the byte; eight ASCII bytes between
// characters are passed over at once.
bool isValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Only the low six bits are the state; the shift reads no more of them.
    std::uint64_t state = kWhole;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        if ((state & 63) == kWhole && eightAsciiAt(text, at))
            continue;
        for (std::size_t i = at; i < at + 8; ++i)
            state = kUtf8Rows[bytes[i]] >> (state & 63);
        if ((state & 63) == kBroken)
            return false;
    }
    for (; at < size; ++at)
        state = kUtf8Rows[bytes[at]] >> (state & 63);
    return (state & 63) == kWhole;
}

// Character by character, in order, so that the first fault is the one named: broken UTF-8
// at its byte, or the character GBK cannot hold.
std::string toGbk(std::string_view utf8, std::string_view field)
{
    // GBK never takes more bytes than UTF-8 for the same character: 1 for ASCII, 2 (the euro
    // sign: 1) for the rest.
    std::string out(utf8.size(), '\0');
    char* to = out.data();
    const auto* const bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    RememberedAnswers& answers = rememberedAnswers();
    const auto put = [&to](std::uint32_t encoding) {
        if (encoding >> 16 == 2)
            *to++ = static_cast<char>(encoding >> 8);
        *to++ = static_cast<char>(encoding);
    };
    for (std::size_t at = 0; at < size;) {
        const unsigned lead = bytes[at];
        if (lead < 0x80) {  // `to` trails `at`, so there is room for the eight bytes copied
            copyAsciiAt(utf8, at, to);
            continue;
        }
        // Nearly every Chinese character takes three bytes, and after its first time here its
        // answer is remembered: that case is settled without the general decoder.
        if ((lead & 0xF0) == 0xE0 && size - at >= 3 && (bytes[at + 1] & 0xC0) == 0x80 &&
            (bytes[at + 2] & 0xC0) == 0x80) {
            const std::uint32_t codePoint = (lead & 0x0F) << 12 | (bytes[at + 1] & 0x3F) << 6 | (bytes[at + 2] & 0x3F);
            const std::uint32_t known = answers.known(codePoint);
            if (codePoint >= 0x800 && (codePoint < 0xD800 || codePoint > 0xDFFF) && known != 0 && known != kRefused) {
                put(known);
                at += 3;
                continue;
            }
        }
        const auto decoded = utf8::decodeFirst(utf8.substr(at));
        if (!decoded)
            throw InvalidUtf8(join({field, " is not valid UTF-8 at byte ", std::to_string(at)}));
        const std::string_view character = utf8.substr(at, decoded->length);
        const std::uint32_t encoding = encodingOf(answers, decoded->codePoint, character);
        if (encoding == kRefused)
            throw UnencodableCharacter(decoded->codePoint, std::string(character), std::string(field));
        put(encoding);
        at += decoded->length;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string fromGbk(std::string_view gbk)
{
    // UTF-8 takes at most three bytes for a GBK character of two; the euro sign, three for one,
    // is rare enough to grow the text for.
    std::string out(gbk.size() / 2 * 3 + 16, '\0');
    char* to = out.data();
    const auto roomFor = [&out, &to](std::size_t more) {
        const std::size_t used = static_cast<std::size_t>(to - out.data());
        if (out.size() - used < more) {
            out.resize(out.size() * 2 + more);
            to = out.data() + used;
        }
    };
    const auto* const bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t size = gbk.size();
    RememberedDecodings& decodings = rememberedDecodings();
    RememberedAnswers& answers = rememberedAnswers();
    for (std::size_t at = 0; at < size;) {
        const unsigned lead = bytes[at];
        if (lead < 0x80) {
            copyAsciiAt(gbk, at, to);
            continue;
        }
        const std::size_t length = gbkCharacterLength(gbk, at);
        if (length == 0)
            throw InvalidGbk(at);
        if (length == 1)  // the euro sign: room kept for half as much again as the rest of the bytes
            roomFor((size - at) / 2 * 3 + 24);
        std::uint32_t& decoding = decodings.slot(lead, length == 2 ? bytes[at + 1] : 0);
        if (decoding == 0)
            decoding = askDecoding(gbk.substr(at, length), answers);
        if (decoding == kRefused)
            throw InvalidGbk(at);
        const std::size_t utf8Length = decoding >> 24;
        for (std::size_t i = 0; i < utf8Length; ++i)
            *to++ = static_cast<char>(decoding >> (16 - 8 * i));
        at += length;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

}  // namespace quorvane
