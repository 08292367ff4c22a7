// How often a script's encoding is told right, per set of names (tests/support/name_sets.hpp):
// the program's own files must read back exactly as written; files in another country's
// encoding must be refused or read with the note that they may be in another encoding.
// Usage: encoding_rates [names per generated set, default 20000]
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script.hpp"
#include "generator/script_reader.hpp"
#include "tests/support/name_sets.hpp"

namespace {

using namespace quorvane;
using testing_support::NameMaker;

// Utf8 puts the byte order mark first and Utf8WithoutMark leaves it out, so the two differ only in
// whether the reader gets that mark to go by.
enum class Writer { Gbk, Utf8, Utf8WithoutMark };  // the last: as other editors save

std::string written(Writer writer, const std::string& name, NameMaker& numbers)
{
    const std::string script = testing_support::scriptWithName(name, numbers);
    // Each enumerator has its own case and there is no default, so a compiler that warns about
    // unhandled enumerators will point here when one is added.
    switch (writer) {
    case Writer::Gbk: return toGbk(script, "script");
    case Writer::Utf8: return join({kUtf8ByteOrderMark, script});
    case Writer::Utf8WithoutMark: break;
    }
    return script;
}

// Takes each name through written() and readScript() and compares the result with what went in.
// The set must not be empty, since the percentage divides by its size.
void ownSet(const char* label, Writer writer, const std::vector<std::string>& names)
{
    // A new maker with the same argument for each set, so that no set starts from where the one
    // before it left off.
    NameMaker numbers(7);
    std::size_t right = 0;
    std::size_t noted = 0;
    std::size_t otherEncoding = 0;
    for (const std::string& name : names) {
        // A ScriptReadError skips the counters, but the name stays in the divisor: of 4 names with
        // 1 refused and 3 right, 75.000 % is printed. Other exception types are not caught here.
        try {
            const FormFromScript form = readScript(written(writer, name, numbers));
            // The three counters are independent: a name may read back right and still be noted,
            // even under both notes.
            right += form.values[0] == name ? 1 : 0;
            noted += form.alternative ? 1 : 0;
            otherEncoding += form.otherEncodingLikely ? 1 : 0;
        } catch (const ScriptReadError&) {
        }
    }
    std::printf("%-44s %6zu names  %8.3f %% read as written  (%zu noted as reading both ways, %zu as maybe "
                "another encoding)\n",
                label, names.size(), 100.0 * double(right) / double(names.size()), noted, otherEncoding);
}

// Here success is the reverse of ownSet's: a file counts as handled when the reader refuses it or
// sets otherEncodingLikely.
void foreignSet(const char* label, const char* encoding, const std::function<std::string(NameMaker&)>& make,
                std::size_t count)
{
    NameMaker names(20270104);
    std::size_t files = 0, refused = 0, suspect = 0, bothWays = 0;
    while (files < count) {
        const std::string name = make(names);
        // A name the encoding cannot hold is dropped before it is counted and another is made, so
        // the set still reaches `count` files. `make` must keep yielding some names that can be
        // encoded, or the loop does not end.
        const auto bytes = testing_support::encodedIn(encoding, name);
        if (!bytes)
            continue;
        ++files;
        // The script is built around an ASCII placeholder and the encoded bytes are put in
        // afterwards, so the foreign bytes never pass through scriptWithName. The 2 is the
        // placeholder's length.
        std::string script = testing_support::scriptWithName("@@", names);
        script.replace(script.find("@@"), 2, *bytes);
        try {
            const FormFromScript form = readScript(script);
            suspect += form.otherEncodingLikely ? 1 : 0;
            // Counted apart from `suspect`, so no file is in both. Of 1000 files with 600 refused,
            // 300 suspect and 50 only both ways, 90.000 % is printed; the last 50 were read with
            // no note at all.
            bothWays += !form.otherEncodingLikely && form.alternative ? 1 : 0;
        } catch (const ScriptReadError&) {
            ++refused;
        }
    }
    std::printf("%-44s %6zu files  %8.3f %% refused or noted  (%zu refused, %zu noted, %zu only 'reads both ways')\n",
                label, files, 100.0 * double(refused + suspect) / double(files), refused, suspect, bothWays);
}

}  // namespace

int main(int argc, char** argv)
{
    // Sets the size of the made and foreign sets only; those built by `each` have one name per
    // character whatever is given.
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
    const std::vector<std::string>& all = testing_support::gb2312Characters();
    const auto each = [&](const std::function<std::string(const std::string&)>& make) {
        std::vector<std::string> names;
        for (const std::string& c : all)
            names.push_back(make(c));
        return names;
    };
    std::puts("The program's own files: every GB2312 character, as written in GBK");
    ownSet("alone", Writer::Gbk, each([](const std::string& c) { return c; }));
    ownSet("doubled", Writer::Gbk, each([](const std::string& c) { return c + c; }));
    ownSet("after 小", Writer::Gbk, each([](const std::string& c) { return "小" + c; }));
    ownSet("after 阿", Writer::Gbk, each([](const std::string& c) { return "阿" + c; }));
    ownSet("after 老", Writer::Gbk, each([](const std::string& c) { return "老" + c; }));
    ownSet("before 儿", Writer::Gbk, each([](const std::string& c) { return c + "儿"; }));
    const auto made = [&](const std::function<std::string(NameMaker&)>& make) {
        // Every list starts from an identical maker, so the sets made with n.chinese() compare the
        // ways of writing on the same names.
        NameMaker names(20270103);
        std::vector<std::string> list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(make(names));
        return list;
    };
    ownSet("random Chinese names (1-4 level-1), GBK", Writer::Gbk, made([](NameMaker& n) { return n.chinese(); }));
    ownSet("random Chinese names (2-4 of all GB2312), GBK", Writer::Gbk, made([](NameMaker& n) {
               // Static, so the table is built on the first name and not again for each of the
               // `count` names.
               static const std::vector<std::string> hanzi = testing_support::gb2312Rows(0xB0, 0xF7);
               return n.from(hanzi, 2 + n.pick(3));
           }));
    std::puts("The program's own files in UTF-8 (--encoding utf-8)");
    ownSet("Latin names", Writer::Utf8, made([](NameMaker& n) { return n.latin(); }));
    ownSet("Cyrillic names", Writer::Utf8, made([](NameMaker& n) { return n.cyrillic(); }));
    ownSet("Greek names", Writer::Utf8, made([](NameMaker& n) { return n.greek(); }));
    ownSet("Chinese names", Writer::Utf8, made([](NameMaker& n) { return n.chinese(); }));
    ownSet("every GB2312 character alone", Writer::Utf8, each([](const std::string& c) { return c; }));
    ownSet("every GB2312 character doubled", Writer::Utf8, each([](const std::string& c) { return c + c; }));

    std::puts("UTF-8 without the byte order mark, as other editors save it (not the program's own)");
    ownSet("Latin names", Writer::Utf8WithoutMark, made([](NameMaker& n) { return n.latin(); }));
    ownSet("Cyrillic names", Writer::Utf8WithoutMark, made([](NameMaker& n) { return n.cyrillic(); }));
    ownSet("Greek names", Writer::Utf8WithoutMark, made([](NameMaker& n) { return n.greek(); }));
    ownSet("Chinese names", Writer::Utf8WithoutMark, made([](NameMaker& n) { return n.chinese(); }));

    std::puts("Files of other encodings");
    foreignSet("traditional Chinese, Big5", "BIG5", testing_support::traditionalName, count);
    foreignSet("Japanese, Shift-JIS", "SHIFT_JIS", testing_support::japaneseName, count);
    foreignSet("Korean, EUC-KR", "EUC-KR", testing_support::koreanName, count);
    foreignSet("Russian, Windows-1251", "CP1251", [](NameMaker& n) { return n.cyrillic(); }, count);
    foreignSet("Russian, KOI8-R", "KOI8-R", [](NameMaker& n) { return n.cyrillic(); }, count);
    // The rates do not affect the exit status; they have to be read from the output.
    return 0;
}
