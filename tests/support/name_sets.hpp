#pragma once
// Sets of fighters' names as players give them, and the scripts that hold them, for measuring
// how the encoding of a file is told: names the program writes itself (GB2312 characters
// alone, doubled, after 小/阿/老, before 儿, in GBK; Latin, Cyrillic, Greek and Chinese names in
// UTF-8), and names in the encodings of other countries' editors (Big5, Shift-JIS, EUC-KR,
// Windows-1251, KOI8-R), which the program does not read and must not read silently.
#include <iconv.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "generator/gbk.hpp"
#include "generator/script.hpp"
#include "generator/utf8.hpp"
#include "tests/support/name_maker.hpp"

namespace quorvane::testing_support {

// Every character of GB2312: the symbols, kana, Greek and Cyrillic of rows 0xA1-0xA9 and the
// 6,763 Chinese characters of rows 0xB0-0xF7, each as one name.
inline const std::vector<std::string>& gb2312Characters()
{
    static const std::vector<std::string> kAll = [] {
        std::vector<std::string> all = gb2312Rows(0xA1, 0xA9);
        const std::vector<std::string> hanzi = gb2312Rows(0xB0, 0xF7);
        all.insert(all.end(), hanzi.begin(), hanzi.end());
        return all;
    }();
    return kAll;
}

// The bytes of UTF-8 `text` in the system's encoding `to` ("BIG5", "SHIFT_JIS", ...), or
// nothing where it has none for a character.
inline std::optional<std::string> encodedIn(const char* to, std::string_view text)
{
    const iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    const bool whole = iconv(cd, &in, &inLeft, &put, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    if (!whole)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// The characters of the double-byte encoding `from` at lead bytes [firstLead, lastLead] and
// trail bytes [firstTrail, lastTrail], as UTF-8.
inline std::vector<std::string> doubleByteRows(const char* from, unsigned firstLead, unsigned lastLead,
                                               unsigned firstTrail, unsigned lastTrail)
{
    std::vector<std::string> characters;
    const iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return characters;
    for (unsigned lead = firstLead; lead <= lastLead; ++lead)
        for (unsigned trail = firstTrail; trail <= lastTrail; ++trail) {
            char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* in = bytes;
            std::size_t inLeft = 2;
            char* put = out;
            std::size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &in, &inLeft, &put, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0)
                characters.emplace_back(out, sizeof out - outLeft);
        }
    iconv_close(cd);
    return characters;
}

// Big5's frequent characters: lead bytes 0xA4-0xC6.
inline const std::vector<std::string>& big5Hanzi()
{
    static const std::vector<std::string> k = [] {
        std::vector<std::string> all = doubleByteRows("BIG5", 0xA4, 0xC6, 0x40, 0x7E);
        const std::vector<std::string> more = doubleByteRows("BIG5", 0xA4, 0xC6, 0xA1, 0xFE);
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return k;
}

// JIS level 1 kanji: Shift-JIS lead bytes 0x88-0x98.
inline const std::vector<std::string>& kanji()
{
    static const std::vector<std::string> k = [] {
        std::vector<std::string> all;
        for (const std::string& c : doubleByteRows("SHIFT_JIS", 0x88, 0x98, 0x40, 0xFC))
            if (utf8::decodeFirst(c)->codePoint >= 0x4E00)
                all.push_back(c);
        return all;
    }();
    return k;
}

inline const std::vector<std::string>& hiragana()
{
    static const std::vector<std::string> k =
        charactersOf("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
    return k;
}

inline const std::vector<std::string>& katakana()
{
    static const std::vector<std::string> k =
        charactersOf("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン");
    return k;
}

// The 2,350 syllables of KS X 1001: EUC-KR rows 0xB0-0xC8.
inline const std::vector<std::string>& hangul()
{
    static const std::vector<std::string> k = doubleByteRows("EUC-KR", 0xB0, 0xC8, 0xA1, 0xFE);
    return k;
}

// A traditional Chinese name from Big5's everyday characters.
inline std::string traditionalName(NameMaker& names) { return names.from(big5Hanzi(), 2 + names.pick(2)); }

// A Japanese name: kanji, then kana, as 山田はなこ or 佐藤ユキ.
inline std::string japaneseName(NameMaker& names)
{
    const std::vector<std::string>& kana = names.pick(2) == 0 ? hiragana() : katakana();
    return names.from(kanji(), 1 + names.pick(2)) + names.from(kana, 2 + names.pick(3));
}

inline std::string koreanName(NameMaker& names) { return names.from(hangul(), 2 + names.pick(2)); }

// A script whose name is `name` and whose other fields are numbers, as the program writes it
// in UTF-8 (without the byte order mark the program's own files carry).
inline std::string scriptWithName(std::string_view name, NameMaker& numbers)
{
    std::array<std::string, kAttributeCount> values;
    values[0] = std::string(name);
    for (std::size_t i = 1; i < kAttributeCount; ++i)
        values[i] = numbers.number();
    ScriptInput input;
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = values[i];
    return assembleScript(input);
}

}  // namespace quorvane::testing_support
