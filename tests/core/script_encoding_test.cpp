#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "generator/gbk.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script_reader.hpp"
#include "generator/utf8.hpp"
#include "script_fixture.hpp"
#include "tests/support/name_maker.hpp"

namespace quorvane {
namespace {

using testing_support::assembled;
using testing_support::gameBytes;
using testing_support::NameMaker;
using testing_support::Values;

// "Boss张三", "张三_2", "NPC 李": letters, digits, '_' or a blank before or after, or both.
std::string mixedName(NameMaker& names)
{
    static const std::vector<std::string> kAscii =
        testing_support::charactersOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_ ");
    const std::string chinese = names.chinese();
    const auto ascii = [&] { return names.from(kAscii, 1 + names.pick(6)); };
    switch (names.pick(3)) {
    case 0: return ascii() + chinese;
    case 1: return chinese + ascii();
    default: return ascii() + chinese + ascii();
    }
}

struct GuessCase {
    const char* name;
    std::string bytes;
    EncodingChoice choice;
    std::string text;
    ScriptEncoding encoding;
    std::optional<ScriptEncoding> alternative;
};

std::string gbk(std::string_view utf8)
{
    return toGbk(utf8, "test");
}

class DecodesScriptBytes : public testing::TestWithParam<GuessCase> {};

TEST_P(DecodesScriptBytes, AsGuessedOrTold)
{
    const GuessCase& c = GetParam();
    const DecodedScript decoded = decodeScriptBytes(c.bytes, c.choice);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.alternative, c.alternative);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodesScriptBytes,
    testing::Values(
        GuessCase{"AsciiReadsTheSameEitherWay", "Name = \"Li\";", EncodingChoice::Guess, "Name = \"Li\";",
                  ScriptEncoding::Gbk, std::nullopt},
        GuessCase{"GbkOnly", gbk("\"孟星魂\""), EncodingChoice::Guess, "\"孟星魂\"", ScriptEncoding::Gbk, std::nullopt},
        GuessCase{"Utf8Only", "\"孟星魂\"", EncodingChoice::Guess, "\"孟星魂\"", ScriptEncoding::Utf8, std::nullopt},
        GuessCase{"ByteOrderMark", "\xEF\xBB\xBF\"José\"", EncodingChoice::Guess, "\"José\"",
                  ScriptEncoding::Utf8WithBom, std::nullopt},
        // é is C3 A9 in UTF-8, and C3 A9 is 茅 in GBK: a letter in a Latin word wins.
        GuessCase{"LatinNameInUtf8", "\"José\"", EncodingChoice::Guess, "\"José\"", ScriptEncoding::Utf8,
                  ScriptEncoding::Gbk},
        GuessCase{"CyrillicNameInUtf8", "\"Иван\"", EncodingChoice::Guess, "\"Иван\"", ScriptEncoding::Utf8,
                  ScriptEncoding::Gbk},
        GuessCase{"GreekNameInUtf8", "\"Ελένη\"", EncodingChoice::Guess, "\"Ελένη\"", ScriptEncoding::Utf8,
                  ScriptEncoding::Gbk},
        // 茅 alone reads as é alone, which no name is.
        GuessCase{"ChineseAloneInGbk", gbk("\"茅\""), EncodingChoice::Guess, "\"茅\"", ScriptEncoding::Gbk,
                  ScriptEncoding::Utf8},
        GuessCase{"ChineseAfterACodeNameInGbk", gbk("\"NPC7茅\""), EncodingChoice::Guess, "\"NPC7茅\"",
                  ScriptEncoding::Gbk, ScriptEncoding::Utf8},
        // 石群 in GBK is two phonetic letters in UTF-8.
        GuessCase{"GbkThatIsOddUtf8", gbk("\"石群\""), EncodingChoice::Guess, "\"石群\"", ScriptEncoding::Gbk,
                  ScriptEncoding::Utf8},
        // The GBK of 涓板啊 stays within GB2312 and its UTF-8 reading, 丰尡, does not: GBK.
        GuessCase{"Gb2312GuardKeepsGbk", gbk("\"涓板啊\""), EncodingChoice::Guess, "\"涓板啊\"", ScriptEncoding::Gbk,
                  ScriptEncoding::Utf8},
        // Chinese in UTF-8 read as GBK is one and a half times as many, and rarer, characters.
        GuessCase{"CommonChineseInUtf8", "\"桩溱\"", EncodingChoice::Guess, "\"桩溱\"", ScriptEncoding::Utf8,
                  ScriptEncoding::Gbk},
        // GBK's 小小 is UTF-8's СС, 牛牛 its ЕЈЕЈ, 小锌 its Сп: Chinese names, these, not words.
        GuessCase{"DoubledNameInGbk", gbk("\"小小\""), EncodingChoice::Guess, "\"小小\"", ScriptEncoding::Gbk,
                  ScriptEncoding::Utf8},
        GuessCase{"DoubledNameOfCapitalsInGbk", gbk("\"牛牛\""), EncodingChoice::Guess, "\"牛牛\"",
                  ScriptEncoding::Gbk, ScriptEncoding::Utf8},
        GuessCase{"NameAfterXiaoInGbk", gbk("\"小锌\""), EncodingChoice::Guess, "\"小锌\"", ScriptEncoding::Gbk,
                  ScriptEncoding::Utf8},
        // A word in Cyrillic capitals still reads as UTF-8 where its GBK reading is rarer still.
        GuessCase{"CyrillicCapitalsInUtf8", "\"ИВАН\"", EncodingChoice::Guess, "\"ИВАН\"", ScriptEncoding::Utf8,
                  ScriptEncoding::Gbk},
        GuessCase{"FinnishDoubledLetterInUtf8", "\"Hämäläinen\"", EncodingChoice::Guess, "\"Hämäläinen\"",
                  ScriptEncoding::Utf8, ScriptEncoding::Gbk},
        // The program's own UTF-8 files carry the mark: no guess, whatever the bytes.
        GuessCase{"OwnUtf8OfDoubledCapitals", "\xEF\xBB\xBF\"СС\"", EncodingChoice::Guess, "\"СС\"",
                  ScriptEncoding::Utf8WithBom, std::nullopt},
        GuessCase{"ToldGbk", "\"José\"", EncodingChoice::Gbk, "\"Jos茅\"", ScriptEncoding::Gbk, std::nullopt},
        GuessCase{"ToldUtf8", gbk("\"涓板啊\""), EncodingChoice::Utf8, "\"丰尡\"", ScriptEncoding::Utf8, std::nullopt},
        GuessCase{"ToldUtf8WithAMark", "\xEF\xBB\xBF\"é\"", EncodingChoice::Utf8, "\"é\"",
                  ScriptEncoding::Utf8WithBom, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ää and 盲盲 are the same bytes and weigh the same: the game's own encoding takes the tie.
TEST(EncodingGuess, GbkTakesATie)
{
    const std::string bytes = "\"\xC3\xA4\xC3\xA4\"";
    ASSERT_EQ(detail::scriptLikelihood(bytes), detail::scriptLikelihood(fromGbk(bytes)));
    const DecodedScript decoded = decodeScriptBytes(bytes);
    EXPECT_EQ(decoded.text, "\"盲盲\"");
    EXPECT_EQ(decoded.encoding, ScriptEncoding::Gbk);
    EXPECT_EQ(decoded.alternative, ScriptEncoding::Utf8);
}

struct ForeignCase {
    const char* name;
    std::string bytes;
    bool otherEncodingLikely;
};

class FlagsOtherEncodings : public testing::TestWithParam<ForeignCase> {};

// Bytes of another encoding that happen to decode as GBK are read, and flagged; GBK that people
// type is not.
TEST_P(FlagsOtherEncodings, WhenTheGbkReadingIsUnlikeAName)
{
    const ForeignCase& c = GetParam();
    const DecodedScript decoded = decodeScriptBytes(c.bytes);
    EXPECT_EQ(decoded.encoding, ScriptEncoding::Gbk);
    EXPECT_EQ(decoded.otherEncodingLikely, c.otherEncodingLikely) << decoded.text;
}

INSTANTIATE_TEST_SUITE_P(
    Names, FlagsOtherEncodings,
    testing::Values(
        // 錦偉 in Big5 reads as 繟岸, its first character of GBK's rare traditional forms.
        ForeignCase{"Big5", "\"\xC0\x41\xB0\xB6\"", true},
        // 咎老 in Big5 reads as ㏒ρ, a symbol beside a Greek letter; 肛骸 as ▃纄, a symbol
        // beside a Chinese character.
        ForeignCase{"Big5AsSymbolAndLetter", "\"\xA9\x53\xA6\xD1\"", true},
        ForeignCase{"Big5AsSymbolAndChinese", "\"\xA8\x7A\xC0\x65\"", true},
        // 山田はなこ in Shift-JIS: kana among Chinese characters.
        ForeignCase{"ShiftJis", "\"\x8E\x52\x93\x63\x82\xCD\x82\xC8\x82\xB1\"", true},
        // Светлана in Windows-1251: Chinese of GB2312's second level after the first.
        ForeignCase{"Windows1251", "\"\xD1\xE2\xE5\xF2\xEB\xE0\xED\xE0\"", true},
        // Пётр in KOI8-R: a capital at 0xE0-0xFF, then small letters (ё at 0xA3).
        ForeignCase{"Koi8R", "\"\xF0\xA3\xD4\xD2\"", true},
        ForeignCase{"ChineseName", gbk("\"孟星魂\""), false},
        // Its bytes are all at 0xF0, as a word of Windows-1251's small letters would be.
        ForeignCase{"DoubledNameOfTheSecondLevel", gbk("\"痧痧\""), false},
        ForeignCase{"ChineseNameWithARareCharacter", gbk("\"王喆\""), false},
        ForeignCase{"KanaAlone", gbk("\"さくら\""), false},
        ForeignCase{"PinyinBesideAscii", gbk("\"Lǚ Bù\""), false}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Written { Gbk, Utf8 };

struct GeneratedSet {
    const char* name;
    Written written;
    std::function<std::string(NameMaker&)> make;  // one name of the set
};

// A script of each generated name, the other fields numbers, no behaviour line: the name is
// the only text beyond ASCII, the hardest case for the guess. Right when the form reads back.
double rightGuesses(const GeneratedSet& set, unsigned seed, std::size_t files)
{
    NameMaker names(seed);
    std::size_t right = 0;
    for (std::size_t n = 0; n < files; ++n) {
        Values values;
        values[0] = set.make(names);
        for (std::size_t i = 1; i < kAttributeCount; ++i)
            values[i] = names.number();
        const std::string bytes = set.written == Written::Gbk ? gameBytes(values, "") : assembled(values, "");
        const FormFromScript form = readScript(bytes);
        right += form.values == values ? 1 : 0;
    }
    return static_cast<double>(right) / static_cast<double>(files);
}

// The rule is measured, not proven: on these seeded sets it must read at least 99.5 % right.
TEST(EncodingGuess, ReadsGeneratedNamesRight)
{
    constexpr std::size_t kFiles = 5000;
    const GeneratedSet sets[] = {
        {"Chinese names, GBK", Written::Gbk, [](NameMaker& n) { return n.chinese(); }},
        {"Chinese names, UTF-8", Written::Utf8, [](NameMaker& n) { return n.chinese(); }},
        {"ASCII and Chinese, GBK", Written::Gbk, mixedName},
        {"ASCII and Chinese, UTF-8", Written::Utf8, mixedName},
        {"Latin names, UTF-8", Written::Utf8, [](NameMaker& n) { return n.latin(); }},
        {"Cyrillic names, UTF-8", Written::Utf8, [](NameMaker& n) { return n.cyrillic(); }},
        {"Greek names, UTF-8", Written::Utf8, [](NameMaker& n) { return n.greek(); }},
    };
    for (const GeneratedSet& set : sets)
        for (const unsigned seed : {1u, 20261218u}) {
            const double rate = rightGuesses(set, seed, kFiles);
            std::printf("%-26s seed %-9u %.2f %% right of %zu\n", set.name, seed, rate * 100, kFiles);
            EXPECT_GE(rate, 0.995) << set.name << ", seed " << seed;
        }
}

}  // namespace
}  // namespace quorvane
