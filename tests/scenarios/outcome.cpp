/*
 * Judges the end of a scenario against its Expectation and reports each difference as a non-fatal
 * test failure, so one run can show several. expectOutcome first checks what can be known without
 * a main window: open windows, messages, opened addresses and files. It then stops if the main
 * window is closed, and otherwise reads captions, buttons, texts, clipboard, radio buttons and
 * code hints through WindowsSeen. Optional expectations left unset are not compared. writeFiles is
 * the counterpart that fills the folder, so it has to run before the steps that open those files.
 */
#include "tests/scenarios/outcome.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "generator/gbk.hpp"
#include "tests/support/crlf_lines.hpp"

namespace quorvane::scenarios {

namespace {

std::string nameOf(WindowId window)
{
    return std::string(forms::window(window).caption);
}

// Text differences in a megabyte are unreadable in full: say where they start.
void expectSameText(const std::string& actual, const std::string& expected, const std::string& what)
{
    if (actual == expected)
        return;
    // Given both ends, mismatch stops at the shorter text. For "ab" against "abc" it stops at byte
    // 2, where substr yields "" for the actual text and "c" for the expected one.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(a - actual.begin());
    ADD_FAILURE() << what << " differs from byte " << at << " on (" << actual.size() << " bytes, expected "
                  << expected.size() << "):\n  actual:   \"" << actual.substr(at, 60) << "\"\n  expected: \""
                  << expected.substr(static_cast<std::size_t>(e - expected.begin()), 60) << "\"";
}

void expectLines(const std::string& text, const std::vector<Line>& expected, const std::string& what)
{
    // Line numbers count from 1. A text that is too short ends this function at the assertion,
    // while the caller goes on with its other checks.
    const std::vector<std::string> lines = test::crLfLines(text);
    for (const Line& line : expected) {
        ASSERT_LE(line.number, lines.size()) << what << " has no line " << line.number;
        EXPECT_EQ(lines[line.number - 1], line.text) << what << " line " << line.number;
    }
}

void expectWindows(const Expectation& expect, WindowsSeen& windows)
{
    for (const WindowId window : {WindowId::Main, WindowId::CodeTable, WindowId::Instructions}) {
        // All three windows are checked, so one that is open without being listed fails as well,
        // and so does a second copy of a listed one.
        const bool wanted = std::find(expect.openWindows.begin(), expect.openWindows.end(), window) !=
                            expect.openWindows.end();
        EXPECT_EQ(windows.openWindowCount(window), wanted ? 1 : 0) << "windows open with caption " << nameOf(window);
    }
}

void expectMessages(const std::vector<Message>& expected, const std::vector<MessageSeen>& seen)
{
    EXPECT_EQ(seen.size(), expected.size()) << "messages shown";
    // When the counts differ, the messages both lists have are still compared, which shows where
    // they part.
    for (std::size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
        EXPECT_EQ(seen[i].message.text, expected[i].text) << "message " << i;
        EXPECT_EQ(seen[i].message.title, expected[i].title) << "message " << i << " title";
        // A question has the three buttons yes, no and cancel; a plain message has one.
        EXPECT_EQ(seen[i].buttons, expected[i].question ? 3 : 1)
            << "message " << i << (expected[i].question ? " is not a yes/no/cancel question" : " is not an OK box");
    }
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // An unreadable file yields this text in place of its bytes, so the comparison fails and names
    // the path.
    if (!file)
        return "(cannot read " + path.string() + ")";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void expectFiles(const std::vector<FileHeld>& expected, const std::filesystem::path& folder)
{
    std::vector<std::string> held;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        held.push_back(entry.path().filename().string());
    std::vector<std::string> wanted;
    for (const FileHeld& file : expected)
        wanted.push_back(file.name);
    // A directory is listed in no particular order, so both name lists are sorted before they are
    // compared as a whole; a file too many fails like one too few.
    std::sort(held.begin(), held.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(held, wanted) << "files in the scenario's folder";
    // A file that is not there was already reported by the name comparison, so only the contents
    // of existing ones are compared.
    for (const FileHeld& file : expected)
        if (std::filesystem::exists(folder / file.name))
            expectSameText(bytesOf(folder / file.name), file.bytes, "file " + file.name);
}

void expectCodeHints(const std::vector<CodeHintShown>& expected, WindowsSeen& windows)
{
    for (const CodeHintShown& hint : expected) {
        const CodeHintSeen seen = windows.codeHint(hint.unit);
        // The window as defined leaves room for every name of the lists, so it is drawn whole.
        EXPECT_EQ(seen.drawn, hint.name) << hint.unit << " draws";
        EXPECT_EQ(seen.toolTip, hint.name) << hint.unit << " tooltip";
        if (seen.description) {
            EXPECT_EQ(*seen.description, hint.name) << hint.unit << " accessible description";
        }
        // Only a drawn name can collide with the typed text. The comparison is strict: text
        // reaching to 80 with a name starting at 80 fails.
        if (!seen.drawn.empty()) {
            EXPECT_LT(seen.textRight, seen.hintLeft) << hint.unit << ": typed text may reach under the name";
        }
    }
}

}  // namespace

void writeFiles(const std::vector<FileHeld>& files, const std::filesystem::path& folder)
{
    for (const FileHeld& file : files) {
        // Binary mode writes the bytes as given, so CR LF and GBK bytes arrive unchanged.
        std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + (folder / file.name).string());
    }
}

void expectOutcome(const Expectation& expect, WindowsSeen& windows, const std::vector<MessageSeen>& messages,
                   const std::vector<std::string>& openedAddresses, const std::filesystem::path& folder)
{
    // These checks come before the early return because a scenario that closes the program still
    // has messages, addresses and files to be judged.
    expectWindows(expect, windows);
    expectMessages(expect.messages, messages);
    EXPECT_EQ(openedAddresses, expect.openedAddresses) << "addresses opened";
    expectFiles(expect.files, folder);

    // The program has ended: nothing more to look at, and a scenario that expects more fails.
    if (windows.openWindowCount(WindowId::Main) != 1) {
        // The condition lists the expectations that are judged further down; each new one added
        // there belongs here too, or it would go unchecked once the main window is closed.
        EXPECT_FALSE(expect.codeBox || expect.codeBoxLineCount || !expect.codeBoxLines.empty() || expect.clipboard ||
                     !expect.clipboardLines.empty() || expect.checkedRadios || !expect.unitTexts.empty() ||
                     !expect.codeHints.empty() || !expect.buttons.empty() || expect.mainCaption)
            << "the scenario expects to see the windows, but the main window is closed";
        return;
    }
    if (expect.mainCaption) {
        EXPECT_EQ(windows.mainCaption(), *expect.mainCaption) << "main window caption";
    }
    for (const ButtonShown& button : expect.buttons) {
        EXPECT_EQ(windows.isEnabled(button.window, button.unit), button.enabled) << button.unit << " enabled";
        EXPECT_EQ(windows.toolTip(button.window, button.unit), button.toolTip) << button.unit << " tooltip";
    }

    const std::string codeBox = windows.shownText(WindowId::Main, "代码寄存");
    // An unset codeBox compares nothing, while one set to "" demands an empty box.
    if (expect.codeBox)
        expectSameText(codeBox, *expect.codeBox, "code box");
    if (expect.codeBoxLineCount) {
        EXPECT_EQ(test::crLfLines(codeBox).size(), *expect.codeBoxLineCount) << "code box lines";
    }
    expectLines(codeBox, expect.codeBoxLines, "code box");

    const std::string clipboard = windows.clipboardText();
    if (expect.clipboard)
        expectSameText(clipboard, *expect.clipboard, "clipboard");
    expectLines(clipboard, expect.clipboardLines, "clipboard");

    // A set but empty list demands that no radio button is checked. Sorting makes the order in
    // which the driver reports them irrelevant.
    if (expect.checkedRadios) {
        std::vector<std::string> checked = windows.checkedRadioButtons();
        std::vector<std::string> wanted = *expect.checkedRadios;
        std::sort(checked.begin(), checked.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(checked, wanted) << "checked radio buttons";
    }
    for (const UnitText& unit : expect.unitTexts) {
        const std::string shown = windows.shownText(unit.window, unit.unit);
        expectSameText(shown, unit.text, nameOf(unit.window) + " " + unit.unit);
        // The shown UTF-8 text is converted to GBK here and its bytes are counted, as a second
        // measure beside the text comparison.
        if (unit.gbkBytes) {
            EXPECT_EQ(toGbk(shown, unit.unit).size(), *unit.gbkBytes) << unit.unit << " in GBK";
        }
    }
    expectCodeHints(expect.codeHints, windows);
}

}  // namespace quorvane::scenarios
