#pragma once
// Fighters' names made at random, seeded, in the scripts the program writes itself: everyday
// Chinese, Latin with accents, Cyrillic and Greek; and numbers for the other fields. Nothing
// here needs the system's converters, so every platform's tests can use it.
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "generator/gbk.hpp"
#include "generator/utf8.hpp"

namespace quorvane::testing_support {

inline std::vector<std::string> charactersOf(std::string_view text)
{
    std::vector<std::string> characters;
    while (!text.empty()) {
        const std::size_t length = utf8::decodeFirst(text)->length;
        characters.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

// The characters of GBK rows [firstLead, lastLead], trail bytes 0xA1-0xFE: the GB2312 area.
// Pairs that name nothing are left out.
inline std::vector<std::string> gb2312Rows(unsigned firstLead, unsigned lastLead)
{
    std::vector<std::string> characters;
    for (unsigned lead = firstLead; lead <= lastLead; ++lead)
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            try {
                characters.push_back(fromGbk(bytes));
            } catch (const InvalidGbk&) {
            }
        }
    return characters;
}

class NameMaker {
public:
    explicit NameMaker(unsigned seed) : random_(seed) {}

    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

    std::string from(const std::vector<std::string>& pool, std::size_t count)
    {
        std::string text;
        for (; count > 0; --count)
            text += pool[pick(pool.size())];
        return text;
    }

    // "Müller", "Łukasz": a capitalised name with one or two accented letters.
    std::string latin()
    {
        std::vector<std::string> letters;
        const std::size_t length = 3 + pick(6);
        for (std::size_t i = 0; i < length; ++i)
            letters.push_back(i == 0 ? upper()[pick(upper().size())] : lower()[pick(lower().size())]);
        for (std::size_t accents = 1 + pick(2); accents > 0; --accents) {
            const std::size_t at = pick(length);
            letters[at] = at == 0 ? latinCapital()[pick(latinCapital().size())]
                                  : latinSmall()[pick(latinSmall().size())];
        }
        std::string name;
        for (const std::string& letter : letters)
            name += letter;
        return name;
    }

    // "Иван", and now and then a name in capitals, as on a sign: "ИВАН".
    std::string cyrillic() { return capitalised(cyrillicCapital(), cyrillicSmall()); }
    std::string greek() { return capitalised(greekCapital(), greekSmall()); }

    // One to four everyday Chinese characters.
    std::string chinese() { return from(commonHanzi(), 1 + pick(4)); }

    std::string number() { return std::to_string(pick(10000)); }

    static const std::vector<std::string>& commonHanzi()
    {
        static const std::vector<std::string> k = gb2312Rows(0xB0, 0xD7);
        return k;
    }

private:
    std::string capitalised(const std::vector<std::string>& capitals, const std::vector<std::string>& small)
    {
        const std::size_t length = 2 + pick(6);
        if (pick(20) == 0)
            return from(capitals, length + 1);
        return capitals[pick(capitals.size())] + from(small, length);
    }

    static const std::vector<std::string>& upper()
    {
        static const std::vector<std::string> k = charactersOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        return k;
    }
    static const std::vector<std::string>& lower()
    {
        static const std::vector<std::string> k = charactersOf("abcdefghijklmnopqrstuvwxyz");
        return k;
    }
    static const std::vector<std::string>& latinSmall()
    {
        static const std::vector<std::string> k =
            charactersOf("áàâäãåæçéèêëíìîïñóòôöõøúùûüýÿßðþąćčďęěğıłńňőřśšşťůűźżž");
        return k;
    }
    static const std::vector<std::string>& latinCapital()
    {
        static const std::vector<std::string> k = charactersOf("ÁÀÂÄÅÆÇÉÈÊËÍÎÑÓÔÖØÚÜÝĄĆČĎĘĚŁŃŇŐŘŚŠŞŤŮŰŹŻŽ");
        return k;
    }
    static const std::vector<std::string>& cyrillicCapital()
    {
        static const std::vector<std::string> k = charactersOf("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ");
        return k;
    }
    static const std::vector<std::string>& cyrillicSmall()
    {
        static const std::vector<std::string> k = charactersOf("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
        return k;
    }
    static const std::vector<std::string>& greekCapital()
    {
        static const std::vector<std::string> k = charactersOf("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ");
        return k;
    }
    static const std::vector<std::string>& greekSmall()
    {
        static const std::vector<std::string> k = charactersOf("αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώ");
        return k;
    }
    std::mt19937 random_;
};

}  // namespace quorvane::testing_support
