/*
 * Checks the conversion between UTF-8 and GBK in both directions, and the texts that depend on it.
 * Chosen cases come first: bytes that must match, characters that must be refused by name, and
 * broken input on either side. One test then runs every Unicode code point through toGbk and back
 * and condenses the result into a count and a digest. The rest covers the script as bytes for the
 * game and the two code lists, whose sizes are pinned in GBK bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/code_lists.hpp"
#include "generator/gbk.hpp"
#include "generator/script.hpp"
#include "tests/support/crlf_lines.hpp"

namespace quorvane {
namespace {

// Each case runs in both directions, through toGbk and back through fromGbk, so a new one must
// survive the round trip.
struct EncodeCase {
    const char* name;
    std::string utf8;
    std::string gbk;
};

class ToGbk : public testing::TestWithParam<EncodeCase> {};

TEST_P(ToGbk, GivesCodePage936Bytes)
{
    EXPECT_EQ(toGbk(GetParam().utf8, "Name"), GetParam().gbk);
}

// The euro sign is the one character here beyond ASCII that takes a single byte; the others take
// two each.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToGbk,
    testing::Values(EncodeCase{"Empty", "", ""}, EncodeCase{"Ascii", "int HP = -5;\r\n", "int HP = -5;\r\n"},
                    EncodeCase{"Chinese", "孟星魂", "\xC3\xCF\xD0\xC7\xBB\xEA"},
                    EncodeCase{"EuroSignIsByte80", "€", "\x80"},
                    EncodeCase{"FullWidthColon", "：", "\xA3\xBA"},
                    EncodeCase{"MiddleDot", "·", "\xA1\xA4"}),
    [](const auto& info) { return std::string(info.param.name); });

// The code point and the character are the same answer in two forms, as the error reports both.
struct UnencodableCase {
    const char* name;
    std::string text;
    char32_t codePoint;
    std::string character;
};

class ToGbkRefuses : public testing::TestWithParam<UnencodableCase> {};

TEST_P(ToGbkRefuses, NamingCodePointCharacterAndField)
{
    const UnencodableCase& c = GetParam();
    try {
        // The field name is only passed through: it has to come back in the error and in its
        // message.
        toGbk(c.text, "Weapon2");
        FAIL() << "no error for " << c.text;
    } catch (const UnencodableCharacter& error) {
        EXPECT_EQ(error.codePoint(), c.codePoint);
        EXPECT_EQ(error.character(), c.character);
        EXPECT_EQ(error.field(), "Weapon2");
        const std::string message = error.what();
        EXPECT_NE(message.find(codePointName(c.codePoint)), std::string::npos) << message;
        EXPECT_NE(message.find(c.character), std::string::npos) << message;
        EXPECT_NE(message.find("Weapon2"), std::string::npos) << message;
        EXPECT_EQ(message.find('?'), std::string::npos) << message;
    }
}

// The characters stand first, last or in the middle of their texts, so finding them does not
// depend on position. When broken UTF-8 follows a character that cannot be encoded, the character
// is reported, because it comes first.
INSTANTIATE_TEST_SUITE_P(
    Characters, ToGbkRefuses,
    testing::Values(UnencodableCase{"Emoji", "ab😀", U'\U0001F600', "😀"},
                    UnencodableCase{"Hangul", "한", U'\uD55C', "한"},
                    UnencodableCase{"AfterChinese", "无名\u0E01", U'\u0E01', "\u0E01"},
                    // glibc's converter drops the tag characters of flag emoji without a word.
                    UnencodableCase{"TagCharacter", "a\U000E0041b", U'\U000E0041', "\U000E0041"},
                    UnencodableCase{"CancelTag", "\U000E007F", U'\U000E007F', "\U000E007F"},
                    UnencodableCase{"TagBeforeBrokenUtf8", "a\U000E0041" "\xFF", U'\U000E0041', "\U000E0041"},
                    // The private use area is refused on every platform, though Windows' code
                    // page maps it to GBK's user-defined areas: both programs write the same bytes.
                    UnencodableCase{"PrivateUseFirst", "\uE000", U'\uE000', "\uE000"},
                    UnencodableCase{"PrivateUseInUserDefinedArea", "孟\uE5E5", U'\uE5E5', "\uE5E5"},
                    UnencodableCase{"PrivateUseWindowsDecodesTo", "\uF8F5", U'\uF8F5', "\uF8F5"},
                    UnencodableCase{"PrivateUseLast", "\uF8FF", U'\uF8FF', "\uF8FF"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the same cases as the encoding test, read from right to left.
TEST_P(ToGbk, FromGbkGivesTheTextBack)
{
    EXPECT_EQ(fromGbk(GetParam().gbk), GetParam().utf8);
}

// Offsets count bytes, not characters: after the two bytes of one Chinese character the next
// offset is 2. For a broken pair the offset is that of the lead byte, as with the control
// character after "a\xC3", which gives 1. The user-defined areas are refused here just as toGbk
// refuses the private use characters.
TEST(FromGbk, NamesTheFirstByteThatDoesNotDecode)
{
    const struct {
        const char* name;
        std::string bytes;
        std::size_t offset;
    } cases[] = {
        {"lone_lead_byte_at_end", "ab\xC3", 2},
        {"byte_ff", "\xC3\xCF\xFF", 2},
        {"lead_then_control", "a\xC3\x0A", 1},
        {"user_defined_area", "\xC3\xCF\xAA\xA1", 2},
        {"user_defined_area_last", "a\xFE\xFE", 1},
        {"user_defined_area_below_a1", "\xA1\x40", 0},
        {"trail_byte_7f", "\x81\x7F", 0},
    };
    for (const auto& c : cases) {
        try {
            fromGbk(c.bytes);
            // Does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const InvalidGbk& error) {
            EXPECT_EQ(error.offset(), c.offset) << c.name;
        }
    }
}

// Malformed bytes have an error type of their own, since there is no code point to name.
TEST(ToGbkRefuses, InvalidUtf8)
{
    EXPECT_THROW(toGbk("ab\xFF", "Name"), InvalidUtf8);
    EXPECT_THROW(toGbk("\xE5\xAD", "Name"), InvalidUtf8);  // cut short
    EXPECT_THROW(toGbk("\xC0\xAF", "Name"), InvalidUtf8);  // overlong '/'
}

// Encodes by hand, so the big test below does not depend on the code it checks. U+5B5F gives 0xE5
// 0xAD 0x9F: the top 4 bits, then 6, then 6. Surrogates are not rejected here; the caller has to
// skip them.
std::string utf8Of(char32_t codePoint)
{
    std::string out;
    // One byte holds 7 bits, two hold 11, three hold 16 and four hold 21, which sets the limits of
    // the branches.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// Every code point once, on each platform's own converter. Each one either comes back
// unchanged from its GBK bytes or is refused under its own name. The number of characters
// encoded and a digest of all their bytes (FNV-1a over code point and bytes) are the same on
// Linux and on Windows: the two programs write the same bytes for every character.
TEST(GbkOverAllOfUnicode, EveryCodePointComesBackOrIsRefusedByName)
{
    std::size_t encoded = 0;
    std::uint64_t digest = 14695981039346656037u;
    // Unsigned multiplication wraps round on overflow, which FNV-1a relies on. The exclusive or
    // must come before the multiplication.
    const auto mix = [&digest](unsigned char byte) { digest = (digest ^ byte) * 1099511628211u; };
    std::vector<std::string> faults;
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            continue;
        // Code point 0 gives a string of one zero byte, not an empty one, so it counts among the
        // 128 ASCII characters.
        const std::string character = utf8Of(codePoint);
        try {
            const std::string gbk = toGbk(character, "Name");
            // The round trip alone is not enough: a private use character could come back
            // unchanged and still has to be refused.
            if (fromGbk(gbk) != character || gbk.empty() || gbk.size() > 2 || isPrivateUse(codePoint))
                faults.push_back(codePointName(codePoint) + " encoded wrongly");
            ++encoded;
            // The code point goes in as four bytes, lowest first, ahead of its GBK bytes. Without
            // it, two characters that swapped their bytes could be harder to tell from the byte
            // stream alone.
            for (int shift = 0; shift < 32; shift += 8)
                mix(static_cast<unsigned char>(codePoint >> shift));
            for (const char byte : gbk)
                mix(static_cast<unsigned char>(byte));
        } catch (const UnencodableCharacter& error) {
            if (error.codePoint() != codePoint || error.character() != character || error.field() != "Name")
                faults.push_back(codePointName(codePoint) + " refused as " + codePointName(error.codePoint()));
        }
        // Keeps the failure readable: a broken converter could otherwise list over a million code
        // points.
        if (faults.size() > 20)
            break;
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(encoded, 21920u);  // 128 ASCII and 21,792 more, none beyond U+FFFF
    // Depends on the ascending order of the loop as well as on each byte, so a single changed
    // mapping gives another value.
    EXPECT_EQ(digest, 11757506740361220507u);
}

TEST(IsValidUtf8, AcceptsWellFormedOnly)
{
    // The valid cases sit on the first and last code points of each length, the invalid ones just
    // beyond them. The literal before "A" is split because a hex escape takes in every hex digit
    // that follows it, and A is one.
    const struct {
        std::string_view text;
        bool valid;
    } cases[] = {
        {"", true},
        {"AI姓名😀", true},
        {"long ASCII runs, then 中文 after them", true},
        {"\xC2\x80\xDF\xBF", true},                   // U+0080 and U+07FF
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80", true},  // U+0800, U+D7FF, U+E000
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true},       // U+10000 and U+10FFFF
        {"\x80", false},
        {"ASCII first\xBF", false},
        {"\xC1\xBF", false},              // overlong two-byte form
        {"\xE0\x9F\xBF", false},          // overlong three-byte form
        {"\xF0\x8F\xBF\xBF", false},      // overlong four-byte form
        {"\xED\xA0\x80", false},          // a surrogate
        {"\xF4\x90\x80\x80", false},      // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xE4\xB8", false},              // cut short at the end
        {"\xE4\xB8" "A", false},           // cut short by ASCII
        {"\xF0\x9F\x98", false},
    };
    // PrintToString escapes the bytes, so a text that is not UTF-8 can still be read in the
    // failure message.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidUtf8(text), valid) << testing::PrintToString(std::string(text));
}

TEST(CodePointName, HasAtLeastFourHexDigits)
{
    EXPECT_EQ(codePointName(U'\u00E9'), "U+00E9");
    EXPECT_EQ(codePointName(U'\U0001F600'), "U+1F600");
}

TEST(ScriptBytesForGame, IsTheScriptInGbk)
{
    ScriptInput input;
    input.values[0] = "孙玉伯";
    input.values[4] = "1";
    input.behaviourLine = R"(ChangeBehavior(g_self, "follow", "律香川");)";
    EXPECT_EQ(scriptBytesForGame(input), toGbk(assembleScript(input), "script"));
    // With every field empty only the fixed parts of the script remain, 419 bytes of them.
    EXPECT_EQ(scriptBytesForGame({}).size(), 419u);
}

TEST(ScriptBytesForGame, NamesTheFieldThatHoldsTheCharacter)
{
    // Returns a marker when nothing is thrown, so a missing error shows up as a plain difference
    // between two strings.
    const auto fieldOf = [](const ScriptInput& input) {
        try {
            scriptBytesForGame(input);
        } catch (const UnencodableCharacter& error) {
            return error.field();
        }
        return std::string("(none)");
    };
    ScriptInput input;
    input.values[16] = "😀";
    EXPECT_EQ(fieldOf(input), "GetItem");
    // Cleared before the next field is tried, so that only one field at a time holds the
    // character.
    input.values[16] = "";
    input.values[0] = "名😀";
    EXPECT_EQ(fieldOf(input), "Name");
    input.values[0] = "";
    input.behaviourLine = "ChangeBehavior(g_self, \"kill\", \"😀\");";
    EXPECT_EQ(fieldOf(input), "behaviour");
}

TEST(CodeLists, CharacterListIs21LinesEachEndingInCrLf)
{
    EXPECT_EQ(toGbk(kCharacterCodeList, "list").size(), 265u);
    EXPECT_TRUE(kCharacterCodeList.ends_with("\r\n"));  // leaves an empty last line for the caret
    const auto lines = test::crLfLines(kCharacterCodeList);
    ASSERT_EQ(lines.size(), 21u);
    for (std::size_t code = 0; code < 21; ++code) {
        const std::string& line = lines[code];
        SCOPED_TRACE(line);
        // Codes are padded to two places so that the equals signs line up: "9  = " and "10 = " are
        // both five characters.
        EXPECT_EQ(line.substr(0, 5), (code < 10 ? std::to_string(code) + "  " : std::to_string(code) + " ") + "= ");
        // The spaces at the end of codes 1 to 18 are part of the text and of its 265 bytes. An
        // editor that trims line ends would break the list.
        const bool trailingSpace = code != 0 && code < 19;
        EXPECT_EQ(line.back() == ' ', trailingSpace);
    }
    EXPECT_EQ(lines[0], "0  = 孟星魂");
    EXPECT_EQ(lines[17], "17 = 高寄萍 ");
    EXPECT_EQ(lines[20], "20 = 随机人物");
}

TEST(CodeLists, WeaponListIsFiveGroupsCoveringCodes1To58Once)
{
    EXPECT_EQ(toGbk(kWeaponCodeList, "list").size(), 609u);
    EXPECT_FALSE(kWeaponCodeList.ends_with("\n"));
    const auto lines = test::crLfLines(kWeaponCodeList);
    // 58 weapons, 5 headings and 4 empty lines make 67.
    ASSERT_EQ(lines.size(), 67u);
    EXPECT_EQ(lines.back(), "46-铃铛(飞镖)");  // no line break after the last weapon

    const std::vector<std::string> headings = {"中庸:", "高攻:", "高防:", "高敏:", "圣诞武器:"};
    std::vector<std::string> seenHeadings;
    // Indexed by code, so it needs 59 places for code 58; place 0 stays unused. A code above 58
    // makes at() throw and fails the test.
    std::vector<int> seen(59, 0);
    std::vector<std::string> trailing;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // An empty line follows each of the first four groups, which have a heading and 12
        // weapons, 13 lines each. The last group holds the other 10. These lines must be sorted
        // out first, as they have neither colon nor dash.
        if (i == 13 || i == 27 || i == 41 || i == 55) {
            EXPECT_EQ(line, "") << "line " << i + 1;
        } else if (line.ends_with(":")) {
            seenHeadings.push_back(line);
        } else {
            const std::size_t dash = line.find('-');
            ASSERT_NE(dash, std::string::npos) << line;
            // The number before the dash is the code. Codes are not in order within the list, so
            // each is counted and the totals are checked afterwards.
            ++seen.at(std::stoi(line.substr(0, dash)));
            EXPECT_NE(line[dash + 1], ' ') << line;
            if (line.back() == ' ')
                trailing.push_back(line);
        }
    }
    EXPECT_EQ(seenHeadings, headings);
    for (int code = 1; code <= 58; ++code)
        EXPECT_EQ(seen[code], 1) << "code " << code;
    // Exactly these five lines end in a space, listed in the order they appear, so one added or
    // trimmed elsewhere fails.
    EXPECT_EQ(trailing, (std::vector<std::string>{"5-匕首 ", "47-乾坤刀 ", "55-忍刀 ", "50-乾坤刀 ", "42-仙女棒(剑) "}));
}

}  // namespace
}  // namespace quorvane
