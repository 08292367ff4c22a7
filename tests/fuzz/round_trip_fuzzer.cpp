// A form the program may write, made from the fuzzer's bytes, written as the command line and
// the window write it (GBK or UTF-8; CR LF, or LF as an editor may leave it) and read back:
// the same nineteen values and the same behaviour line, with nothing reported lost.
//
// A file can be valid GBK and valid UTF-8 at once, and then the reading has to guess. Where it
// takes the other encoding than the one written, the values must be exactly that encoding's
// reading of the bytes written: a guess, never a garbled or a cut value. The program's own
// files allow no guess: UTF-8 with its byte order mark, and GBK of a fighter named as players
// name them (a GB2312 character alone, doubled, after 小/阿/老 or before 儿, the other fields
// numbers), read back as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "generator/behaviour.hpp"
#include "generator/gbk.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script.hpp"
#include "generator/script_reader.hpp"
#include "tests/support/name_sets.hpp"

namespace {

using namespace quorvane;
using fuzz::expectEqual;
using fuzz::fail;
using fuzz::saysSomethingIsLost;

// Pieces of the script's own text, so that values look like the lines they stand in.
constexpr std::string_view kScriptPieces[] = {
    "\"", ";", "\";", " = ", "=", "string Name = \"", "int HP = ", "int Model = ", "int ",
    "ChangeBehavior(g_self, \"", "\", \"", "\");", "kill", "follow", "player", "(", ")", ",",
    "{", "}", "OnStart()", "g_self", "//", "\t", " ", "\x01", "\xEF\xBB\xBF",
};

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What a box or an option takes: UTF-8 without a line break, which would split the value's
// line, and without NUL, which no box holds and no argument can.
bool writerAccepts(std::string_view text)
{
    if (!isValidUtf8(text) || text.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (lineBreakLength(text, at) != 0)
            return false;
    return true;
}

// A value as a player might type or paste it: digits and words, Chinese, other scripts,
// characters beyond the BMP, control characters, pieces of the script itself. A piece the
// writer would refuse is left out, so every value is one the writer accepts.
std::string consumeValue(FuzzedDataProvider& data)
{
    std::string text;
    const auto pieces = data.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t n = 0; n < pieces && data.remaining_bytes() > 0; ++n) {
        const std::size_t before = text.size();
        char32_t c = 0;
        switch (data.ConsumeIntegralInRange<int>(0, 6)) {
        case 0: c = data.ConsumeIntegralInRange<char32_t>(0x20, 0x7E); break;
        case 1: c = data.ConsumeIntegralInRange<char32_t>(0x01, 0x1F); break;
        case 2: text += data.PickValueInArray(kScriptPieces); break;
        case 3: c = data.ConsumeIntegralInRange<char32_t>(0x4E00, 0x9FFF); break;  // CJK
        case 4: c = data.ConsumeIntegralInRange<char32_t>(0x80, 0x7FF); break;     // Latin, Greek, Cyrillic…
        case 5: c = data.ConsumeIntegralInRange<char32_t>(0x800, 0xFFFF); break;
        default: c = data.ConsumeIntegralInRange<char32_t>(0x10000, 0x10FFFF); break;
        }
        if (c != 0 && (c < 0xD800 || c > 0xDFFF))
            appendUtf8(text, c);
        if (!writerAccepts(text))
            text.resize(before);
    }
    return text;
}

struct Form {
    std::array<std::string, kAttributeCount> values;
    std::string behaviourLine;
    bool rowChecked = false;  // the line is a row's, so reading it must check that row
    bool namedAsPlayersDo = false;  // its GBK must read back as GBK
};

// A fighter named as players name them: one GB2312 character alone, doubled, after
// 小, 阿 or 老, or before 儿; every other field a number, the behaviour a row's.
Form consumeNamedForm(FuzzedDataProvider& data)
{
    Form form;
    const std::vector<std::string>& characters = testing_support::gb2312Characters();
    const std::string& c = characters[data.ConsumeIntegralInRange<std::size_t>(0, characters.size() - 1)];
    switch (data.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: form.values[0] = c; break;
    case 1: form.values[0] = c + c; break;
    case 2: form.values[0] = "小" + c; break;
    case 3: form.values[0] = "阿" + c; break;
    case 4: form.values[0] = "老" + c; break;
    default: form.values[0] = c + "儿"; break;
    }
    for (std::size_t i = 1; i < kAttributeCount; ++i)
        form.values[i] = std::to_string(data.ConsumeIntegralInRange<int>(-1, 100000));
    const Behaviour& row = kBehaviours[data.ConsumeIntegralInRange<std::size_t>(0, kBehaviours.size() - 1)];
    form.behaviourLine = behaviourLine(kDefaultQuote, row, row.argumentBox.empty() ? "" : "2");
    form.rowChecked = true;
    form.namedAsPlayersDo = true;
    return form;
}

Form consumeForm(FuzzedDataProvider& data)
{
    if (data.ConsumeBool())
        return consumeNamedForm(data);
    Form form;
    for (std::string& value : form.values)
        value = consumeValue(data);
    const auto choice = data.ConsumeIntegralInRange<std::size_t>(0, kBehaviours.size() + 1);
    if (choice < kBehaviours.size()) {
        const Behaviour& row = kBehaviours[choice];
        const std::string argument = row.argumentBox.empty() ? std::string() : consumeValue(data);
        form.behaviourLine = behaviourLine(kDefaultQuote, row, argument);
        form.rowChecked = true;
    } else if (choice == kBehaviours.size() + 1) {
        // No row checked: the window writes the line it read last, word for word.
        form.behaviourLine = consumeValue(data);
    }
    return form;
}

enum class Written { Gbk, Utf8, Utf8WithBom };

struct Variant {
    Written encoding;
    bool crLf;
    std::string_view name;
};

constexpr Variant kVariants[] = {
    {Written::Gbk, true, "GBK, CR LF"},
    {Written::Gbk, false, "GBK, LF"},
    {Written::Utf8, true, "UTF-8, CR LF"},
    {Written::Utf8, false, "UTF-8, LF"},
    {Written::Utf8WithBom, true, "UTF-8 with byte order mark, CR LF"},
    {Written::Utf8WithBom, false, "UTF-8 with byte order mark, LF"},
};

std::string withLf(std::string_view script)
{
    std::string out;
    out.reserve(script.size());
    for (std::size_t at = 0; at < script.size(); ++at) {
        if (script.compare(at, 2, "\r\n") == 0)
            ++at;
        out += script[at];
    }
    return out;
}

// `text` (UTF-8) as the reading that took the file for `read` sees it, when the file was
// written in `written`; nothing when that reading splits it into more lines.
std::optional<std::string> seenAs(std::string_view text, Written written, ScriptEncoding read, std::string_view what)
{
    std::string seen;
    if (written == Written::Utf8WithBom) {
        if (read != ScriptEncoding::Utf8WithBom)
            fail("a file that starts with a UTF-8 byte order mark was not read as UTF-8");
        return std::string(text);
    }
    if (read == ScriptEncoding::Utf8WithBom)
        fail("a file without a byte order mark was read as if it had one");
    const bool readAsWritten = (written == Written::Gbk) == (read == ScriptEncoding::Gbk);
    if (readAsWritten)
        return std::string(text);
    if (written == Written::Gbk) {
        seen = toGbk(text, what);  // GBK bytes taken for UTF-8
        if (!isValidUtf8(seen))
            expectEqual("bytes that are not UTF-8 were read as UTF-8", "", seen);
    } else {
        try {
            seen = fromGbk(text);  // UTF-8 bytes taken for GBK
        } catch (const InvalidGbk&) {
            expectEqual("bytes that are not GBK were read as GBK", "", text);
        }
    }
    for (std::size_t at = 0; at < seen.size(); ++at)
        if (lineBreakLength(seen, at) != 0)
            return std::nullopt;
    return seen;
}

bool holdsALineGuessedUtf8(std::string_view bytes)
{
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        try {
            if (decodeScriptBytes(bytes.substr(start, end - start)).encoding != ScriptEncoding::Gbk)
                return true;
        } catch (const ScriptReadError&) {
        }
        start = end + 1;
    }
    return false;
}

void checkReadBack(const Form& form, const ScriptInput& input, const Variant& variant)
{
    std::string bytes;
    if (variant.encoding == Written::Gbk) {
        try {
            bytes = scriptBytesForGame(input);
        } catch (const UnencodableCharacter&) {
            return;  // the writer refuses this form in GBK, naming the character
        }
    } else {
        bytes = assembleScript(input);
        if (variant.encoding == Written::Utf8WithBom)
            bytes.insert(0, "\xEF\xBB\xBF");
    }
    if (!variant.crLf)
        bytes = withLf(bytes);
    const std::string context = std::string(" (written as ") + std::string(variant.name) + ")";

    FormFromScript read;
    try {
        read = readScript(bytes);
    } catch (const ScriptReadError& error) {
        // GBK with lines that the guess reads as UTF-8 alone is taken for UTF-8 with a line in
        // another encoding, and refused rather than read either way; never the program's own.
        if (error.kind() != ReadFailure::BrokenUtf8 || variant.encoding != Written::Gbk || form.namedAsPlayersDo ||
            !holdsALineGuessedUtf8(bytes)) {
            fuzz::printBytes("script", bytes);
            fail("a script the writer wrote does not read" + context + ": " + error.what());
        }
        return;
    } catch (const std::exception& error) {
        fuzz::printBytes("script", bytes);
        fail("a script the writer wrote does not read" + context + ": " + error.what());
    } catch (...) {
        fail("a script the writer wrote does not read" + context + ": an exception that is no std::exception");
    }

    if (form.namedAsPlayersDo && variant.encoding == Written::Gbk && read.encoding != ScriptEncoding::Gbk) {
        fuzz::printBytes("name", form.values[0]);
        fail("the GBK of a name as players give them was not read as GBK" + context);
    }
    for (const ScriptReport& report : read.reports)
        if (saysSomethingIsLost(report.kind))
            expectEqual("a script the writer wrote reads without a report" + context, "", describeReport(report));

    std::array<std::string, kAttributeCount> expected;
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        auto seen = seenAs(form.values[i], variant.encoding, read.encoding, kAttributes[i].variable);
        if (!seen)
            return;  // the other reading has other lines: nothing to compare value by value
        expected[i] = std::move(*seen);
    }
    const auto line = seenAs(form.behaviourLine, variant.encoding, read.encoding, "behaviour");
    if (!line)
        return;

    for (std::size_t i = 0; i < kAttributeCount; ++i)
        expectEqual(std::string(kAttributes[i].variable) + " read back" + context, expected[i], read.values[i]);
    expectEqual("the behaviour line read back" + context, *line, behaviourLineToWrite(read.behaviour));
    if (form.rowChecked && *line == form.behaviourLine && !read.behaviour.row) {
        fuzz::printBytes("behaviour line", read.behaviour.line);
        fail("a row's behaviour line reads back as no row" + context);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const Form form = consumeForm(provider);
    ScriptInput input;
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = form.values[i];
    input.behaviourLine = form.behaviourLine;
    for (const Variant& variant : kVariants)
        checkReadBack(form, input, variant);
    return 0;
}
