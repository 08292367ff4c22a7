// Arbitrary bytes into the reader. ScriptReadError is its answer to a file that is no fighter
// script; whatever it reads instead must be a form the program can show, save and open again
// unchanged. Any other exception, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "generator/behaviour.hpp"
#include "generator/gbk.hpp"
#include "generator/line_breaks.hpp"
#include "generator/script.hpp"
#include "generator/script_encoding.hpp"
#include "generator/script_reader.hpp"

namespace {

using namespace quorvane;
using fuzz::expectEqual;
using fuzz::fail;
using fuzz::saysSomethingIsLost;


bool holdsLineEnd(std::string_view text)
{
    return firstLineBreak(text) != std::string_view::npos;
}

// What the window shows: UTF-8 text, one line per box.
void checkShowable(const FormFromScript& form)
{
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        const std::string what = std::string(kAttributes[i].variable) + " as read";
        if (!isValidUtf8(form.values[i]) || holdsLineEnd(form.values[i]))
            expectEqual(what + " is one line of UTF-8", "", form.values[i]);
    }
    if (!isValidUtf8(form.behaviour.line) || holdsLineEnd(form.behaviour.line))
        expectEqual("the behaviour line as read is one line of UTF-8", "", form.behaviour.line);
    if (const auto& row = form.behaviour.row) {
        if (row->row >= kBehaviours.size())
            fail("the behaviour line read as a row that does not exist");
        if (kBehaviours[row->row].argumentBox.empty() && !row->argument.empty())
            expectEqual("a row without an argument box got an argument", "", row->argument);
    }
    for (const ScriptReport& report : form.reports) {
        if ((report.kind == ReportKind::ValueReplaced || report.kind == ReportKind::ValueMissing) &&
            report.attribute >= kAttributeCount)
            fail("a report names a field that does not exist");
        const std::string described = describeReport(report);
        if (!isValidUtf8(described))
            expectEqual("a report's description is UTF-8", "", described);
    }
}

// Saving what was read and opening it again gives the same form: the window's Open then Save,
// and `--from … -o`, write it this way. UTF-8 with a byte order mark, so that the reading
// cannot take it for GBK.
void checkSavedAgain(const FormFromScript& form)
{
    const std::string line = behaviourLineToWrite(form.behaviour);
    ScriptInput input;
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = form.values[i];
    input.behaviourLine = line;
    const std::string script = assembleScript(input);

    FormFromScript again;
    try {
        again = readScript(std::string(kUtf8ByteOrderMark) + script);
    } catch (const std::exception& error) {
        fail(std::string("the form saved again does not open: ") + error.what());
    }
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        expectEqual(std::string(kAttributes[i].variable) + " saved and opened again", form.values[i],
                    again.values[i]);
    expectEqual("the behaviour line saved and opened again", line, behaviourLineToWrite(again.behaviour));
    for (const ScriptReport& report : again.reports)
        if (saysSomethingIsLost(report.kind))
            expectEqual("the form saved again reads without a report", "", describeReport(report));

    // A form read from GBK holds only characters GBK has, so it saves for the game as it was.
    if (form.encoding == ScriptEncoding::Gbk) {
        std::string gbk;
        try {
            gbk = scriptBytesForGame(input);
        } catch (const std::exception& error) {
            fail(std::string("a form read from GBK does not save as GBK: ") + error.what());
        }
        expectEqual("a form read from GBK saved as GBK", script, fromGbk(gbk));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FormFromScript form;
    try {
        form = readScript(bytes);
    } catch (const ScriptReadError& error) {
        // The message goes into a message box and onto standard error as it is.
        if (!isValidUtf8(error.what()))
            expectEqual("the refusal's message is UTF-8", "", error.what());
        return 0;
    } catch (const std::exception& error) {
        fail(std::string("readScript threw something other than ScriptReadError: ") + error.what());
    } catch (...) {
        fail("readScript threw something that is no std::exception");
    }
    checkShowable(form);
    checkSavedAgain(form);
    return 0;
}
