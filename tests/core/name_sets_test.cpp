// The encoding of a script told by sets of names as players give them (tests/support/
// name_sets.hpp), a few hundred of each, seeded: the program's own files read back as written,
// every one, and so do Cyrillic and Greek names in UTF-8 as other editors save it; files in another country's encoding are refused or noted, at the least the share
// given, below what the whole sets measure (bench/core/encoding_rates).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script_reader.hpp"
#include "tests/support/name_sets.hpp"

namespace quorvane {
namespace {

using testing_support::NameMaker;

constexpr std::size_t kNames = 300;

enum class Writer { Gbk, Utf8, Utf8WithoutMark };  // the last: as other editors save

struct OwnSet {
    const char* name;
    Writer writer;
    std::function<std::string(NameMaker&)> make;
};

std::string gb2312Character(NameMaker& names)
{
    const std::vector<std::string>& all = testing_support::gb2312Characters();
    return all[names.pick(all.size())];
}

class OwnFiles : public testing::TestWithParam<OwnSet> {};

TEST_P(OwnFiles, ReadBackAsWritten)
{
    const OwnSet& set = GetParam();
    NameMaker names(20270104);
    std::vector<std::string> wrong;
    for (std::size_t n = 0; n < kNames; ++n) {
        const std::string name = set.make(names);
        const std::string script = testing_support::scriptWithName(name, names);
        const std::string bytes = set.writer == Writer::Gbk    ? toGbk(script, "script")
                                  : set.writer == Writer::Utf8 ? join({kUtf8ByteOrderMark, script})
                                                               : script;
        const FormFromScript form = readScript(bytes);
        if (form.values[0] != name)
            wrong.push_back(name + " read as " + form.values[0]);
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << wrong.front();
}

INSTANTIATE_TEST_SUITE_P(
    Sets, OwnFiles,
    testing::Values(OwnSet{"Gb2312Alone", Writer::Gbk, gb2312Character},
                    OwnSet{"Gb2312Doubled", Writer::Gbk,
                           [](NameMaker& n) {
                               const std::string c = gb2312Character(n);
                               return c + c;
                           }},
                    OwnSet{"AfterXiao", Writer::Gbk, [](NameMaker& n) { return "小" + gb2312Character(n); }},
                    OwnSet{"AfterA", Writer::Gbk, [](NameMaker& n) { return "阿" + gb2312Character(n); }},
                    OwnSet{"AfterLao", Writer::Gbk, [](NameMaker& n) { return "老" + gb2312Character(n); }},
                    OwnSet{"BeforeEr", Writer::Gbk, [](NameMaker& n) { return gb2312Character(n) + "儿"; }},
                    OwnSet{"ChineseInGbk", Writer::Gbk, [](NameMaker& n) { return n.chinese(); }},
                    OwnSet{"LatinInUtf8", Writer::Utf8, [](NameMaker& n) { return n.latin(); }},
                    OwnSet{"CyrillicInUtf8", Writer::Utf8, [](NameMaker& n) { return n.cyrillic(); }},
                    OwnSet{"GreekInUtf8", Writer::Utf8, [](NameMaker& n) { return n.greek(); }},
                    OwnSet{"ChineseInUtf8", Writer::Utf8, [](NameMaker& n) { return n.chinese(); }},
                    // Not the program's own, yet names in their scripts, in capitals now and then.
                    OwnSet{"CyrillicInUtf8WithoutTheMark", Writer::Utf8WithoutMark,
                           [](NameMaker& n) { return n.cyrillic(); }},
                    OwnSet{"GreekInUtf8WithoutTheMark", Writer::Utf8WithoutMark, [](NameMaker& n) { return n.greek(); }},
                    OwnSet{"DoubledGb2312InUtf8", Writer::Utf8,
                           [](NameMaker& n) {
                               const std::string c = gb2312Character(n);
                               return c + c;
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForeignSet {
    const char* name;
    const char* encoding;  // iconv's name
    std::function<std::string(NameMaker&)> make;
    double least;  // the share refused or noted
};

class ForeignFiles : public testing::TestWithParam<ForeignSet> {};

TEST_P(ForeignFiles, AreRefusedOrNoted)
{
    const ForeignSet& set = GetParam();
    NameMaker names(20270104);
    std::size_t files = 0;
    std::size_t told = 0;
    while (files < kNames) {
        const auto bytes = testing_support::encodedIn(set.encoding, set.make(names));
        if (!bytes)
            continue;
        ++files;
        std::string script = testing_support::scriptWithName("@", names);
        script.replace(script.find('@'), 1, *bytes);
        try {
            told += readScript(script).otherEncodingLikely ? 1 : 0;
        } catch (const ScriptReadError&) {
            ++told;
        }
    }
    EXPECT_GE(static_cast<double>(told) / static_cast<double>(files), set.least) << told << " of " << files;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ForeignFiles,
    testing::Values(ForeignSet{"Big5", "BIG5", testing_support::traditionalName, 0.80},
                    ForeignSet{"ShiftJis", "SHIFT_JIS", testing_support::japaneseName, 0.99},
                    ForeignSet{"Windows1251", "CP1251", [](NameMaker& n) { return n.cyrillic(); }, 0.95},
                    ForeignSet{"Koi8R", "KOI8-R", [](NameMaker& n) { return n.cyrillic(); }, 0.95}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
