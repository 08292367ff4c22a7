/*
 * Drives the main and instructions windows' handlers on the fake runtime and checks the texts,
 * clipboard, messages and addresses they leave behind. Each test first sends the Created event,
 * which takes the quote text into the program state, and then clicks units through dispatch.
 * Generate puts the checked radio button's line into a store unit and builds the whole script in
 * the code box; copy takes the code box to the clipboard and reports in a message. Reading a box
 * with FakeRuntime::text also marks it as edited by the user, so tests that care about that
 * difference use readText.
 */
#include <gtest/gtest.h>

#include <string>

#include "fake_runtime.hpp"
#include "forms/addresses.hpp"
#include "forms/unit_names.hpp"
#include "shell/handlers.hpp"
#include "shell/program.hpp"
#include "tests/support/integer_notes.hpp"

namespace quorvane {
namespace {

using forms::Event;
using forms::WindowId;
using testing_support::FakeRuntime;
using testing_support::Message;
namespace units = forms::units;

// Line 31 of what the code box holds.
std::string behaviourLineShown(FakeRuntime& runtime)
{
    const std::string& script = runtime.text(units::kCodeBox);
    std::size_t start = 0;
    for (int line = 1; line < 31; ++line)
        start = script.find("\r\n", start) + 2;
    return script.substr(start, script.find("\r\n", start) - start);
}

// GoogleTest builds a new fixture for each test, so no quote text, stored line or message carries
// over from one test to the next.
class Handlers : public testing::Test {
protected:
    void start() { dispatch(runtime, state, WindowId::Main, "", Event::Created); }
    // The window is part of the address because unit names repeat between windows; a click without
    // one goes to the main window.
    void click(std::string_view unit, WindowId window = WindowId::Main)
    {
        dispatch(runtime, state, window, unit, Event::Click);
    }

    FakeRuntime runtime;
    ProgramState state;
};

TEST_F(Handlers, QuoteTextIsTakenOnceWhenTheMainWindowIsCreated)
{
    start();
    EXPECT_EQ(state.quote, "\"");
    // Changed after creation, this must have no effect: the line below still has double quotes, as
    // it uses the text kept in the state.
    runtime.text(units::kQuoteBox) = "'";
    runtime.checked = {"单选框1"};
    click(units::kGenerateButton);
    EXPECT_EQ(behaviourLineShown(runtime), R"(ChangeBehavior(g_self, "wait");)");
}

TEST_F(Handlers, EachRadioButtonGivesItsLine)
{
    start();
    runtime.text("编辑框6") = "P1";
    runtime.text("编辑框5") = "队长";
    runtime.text("编辑框4") = "孟星魂";
    // Buttons 4, 9 and 10 take their argument from the three boxes filled above; the others have
    // fixed arguments. Different texts in the boxes make a mixed-up box show.
    const std::pair<const char*, const char*> cases[] = {
        {"单选框1", R"(ChangeBehavior(g_self, "wait");)"},
        {"单选框2", R"(ChangeBehavior(g_self, "idle");)"},
        {"单选框3", R"(ChangeBehavior(g_self, "run");)"},
        {"单选框4", R"(ChangeBehavior(g_self, "patrol", "P1");)"},
        {"单选框5", R"(ChangeBehavior(g_self, "follow", "player");)"},
        {"单选框6", R"(ChangeBehavior(g_self, "follow", "vip");)"},
        {"单选框7", R"(ChangeBehavior(g_self, "follow", "enemyvip");)"},
        {"单选框8", R"(ChangeBehavior(g_self, "follow", "flag");)"},
        {"单选框9", R"(ChangeBehavior(g_self, "follow", "队长");)"},
        {"单选框10", R"(ChangeBehavior(g_self, "kill", "孟星魂");)"},
    };
    for (const auto& [radio, line] : cases) {
        // Assigning the set unchecks the previous button, as a real radio group would. The line
        // left by the previous round must be overwritten in the store as well as in the script.
        runtime.checked = {radio};
        click(units::kGenerateButton);
        EXPECT_EQ(runtime.text(units::kBehaviourStore), line) << radio;
        EXPECT_EQ(behaviourLineShown(runtime), line) << radio;
    }
}

TEST_F(Handlers, NoneCheckedLeavesTheStoredLineAlone)
{
    start();
    click(units::kGenerateButton);
    EXPECT_EQ(behaviourLineShown(runtime), "");
    // The one write recorded is the code box's: with no button checked, the store unit is not
    // written, not even with an empty text.
    EXPECT_EQ(runtime.writes, std::vector<std::string>{"代码寄存"});

    runtime.checked = {"单选框3"};
    click(units::kGenerateButton);
    // With the button unchecked again, generate must take up the "run" line stored by the click
    // before. The writes are cleared so that the check below sees this last click alone.
    runtime.checked.clear();
    runtime.writes.clear();
    click(units::kGenerateButton);
    EXPECT_EQ(behaviourLineShown(runtime), R"(ChangeBehavior(g_self, "run");)");
    EXPECT_EQ(runtime.writes, std::vector<std::string>{"代码寄存"});
}

TEST_F(Handlers, LastCheckedRowInOrderWinsAndEmptyArgumentStaysQuoted)
{
    start();
    // Two checked buttons test the order of the rows: button 4 comes after button 2, so "patrol"
    // replaces "idle". Its box is empty, which still gives a quoted empty argument and not a
    // missing one.
    runtime.checked = {"单选框4", "单选框2"};
    click(units::kGenerateButton);
    EXPECT_EQ(behaviourLineShown(runtime), R"(ChangeBehavior(g_self, "patrol", "");)");
}

// A message box keeps the event loop turning: a click on 生成代码 behind it must not run a
// second handler inside the first one.
TEST_F(Handlers, AnEventWhileAHandlerWaitsOnAMessageIsDropped)
{
    start();
    runtime.text(units::kCodeBox) = "typed by hand";
    // The fake calls this from inside showMessage, while the copy handler is still running.
    runtime.whileMessageShows = [this] { click(units::kGenerateButton); };
    click(units::kCopyButton);
    EXPECT_EQ(runtime.text(units::kCodeBox), "typed by hand");
    ASSERT_EQ(runtime.messages.size(), 1u);

    // The block must end with the handler that set it; if it stayed, one message would leave every
    // later click without effect.
    runtime.whileMessageShows = nullptr;
    click(units::kGenerateButton);
    EXPECT_NE(runtime.text(units::kCodeBox), "typed by hand");
}

TEST_F(Handlers, GenerateReplacesTheWholeCodeBox)
{
    start();
    runtime.text("编辑框36") = "甲";
    click(units::kGenerateButton);
    const std::string first = runtime.text(units::kCodeBox);
    runtime.text(units::kCodeBox) += "typed by the player";
    click(units::kGenerateButton);
    EXPECT_EQ(runtime.text(units::kCodeBox), first);
    // The script of an otherwise empty form is 419 bytes long, and the name 甲 adds its 3 bytes of
    // UTF-8.
    EXPECT_EQ(first.size(), 419u + 3u);
    EXPECT_TRUE(first.starts_with("string Name = \"甲\";\r\n"));
}

TEST_F(Handlers, CopyPutsTheCodeBoxOnTheClipboardWithCrLf)
{
    start();
    click(units::kGenerateButton);
    const std::string script = runtime.text(units::kCodeBox);
    // An edit control that keeps lines with LF alone must still yield the script byte for byte.
    std::string stored;
    // Drops each CR, so the copy has to put CR LF back before the clipboard can equal the script.
    for (char c : script)
        if (c != '\r')
            stored += c;
    runtime.text(units::kCodeBox) = stored;
    click(units::kCopyButton);
    EXPECT_EQ(runtime.clipboard, script);
    EXPECT_EQ(runtime.messages, (std::vector<Message>{{"复制成功\r\n\r\n" + test::kEmptyIntegersNote, "复制成功"}}));
}

// Until the player edits the code box, the copy says of it what was found when the program
// wrote it; from the first edit on, what the box holds.
TEST_F(Handlers, CopySaysWhatTheCodeBoxHoldsWrittenOrEdited)
{
    start();
    runtime.text("编辑框36") = "孟𠀀";
    click(units::kGenerateButton);
    // Read with readText, since text() would mark the box as edited and the first copy below would
    // no longer test the program's own text.
    const std::string script = runtime.readText(mainUnit(units::kCodeBox));
    click(units::kCopyButton);
    EXPECT_EQ(runtime.clipboard, script);

    // The same text, typed over by hand.
    runtime.text(units::kCodeBox) = script;
    click(units::kCopyButton);
    ASSERT_EQ(runtime.messages.size(), 2u);
    EXPECT_NE(runtime.messages[0].text.find("𠀀"), std::string::npos) << runtime.messages[0].text;
    // What was found at generate time and what is found by reading the edited box must lead to the
    // same message for the same text.
    EXPECT_EQ(runtime.messages[0], runtime.messages[1]);

    std::string edited = script;
    // Takes out the one character outside GBK. A finding kept from the generate would still name
    // it, so its absence shows that the edited box was examined afresh.
    edited.replace(edited.find("𠀀"), std::string_view("𠀀").size(), "魂");
    runtime.text(units::kCodeBox) = edited;
    click(units::kCopyButton);
    EXPECT_EQ(runtime.clipboard, edited);
    EXPECT_EQ(runtime.messages.back().text.find("𠀀"), std::string::npos) << runtime.messages.back().text;

    // Written again: the box is the program's once more.
    runtime.text("编辑框36") = "孙剑";
    click(units::kGenerateButton);
    click(units::kCopyButton);
    EXPECT_EQ(runtime.clipboard, runtime.readText(mainUnit(units::kCodeBox)));
    EXPECT_NE(runtime.clipboard.find("孙剑"), std::string::npos);
}

TEST_F(Handlers, CopyBeforeAnyGenerateSetsTheEmptyText)
{
    start();
    click(units::kCopyButton);
    click(units::kCopyButton);
    // The fake's clipboard starts as "(before)", so an empty one proves that the copy did set it.
    // An empty script has no fields to complain of, hence the bare messages below.
    EXPECT_EQ(runtime.clipboard, "");
    EXPECT_EQ(runtime.messages, (std::vector<Message>{{"复制成功", "复制成功"}, {"复制成功", "复制成功"}}));
}

TEST_F(Handlers, CopyThatTheClipboardRefusesSaysSo)
{
    start();
    click(units::kGenerateButton);
    // setClipboardText returns nothing, so the refusal can be noticed only by reading the
    // clipboard back, which here still gives "(before)".
    runtime.clipboardWorks = false;
    click(units::kCopyButton);
    ASSERT_EQ(runtime.messages.size(), 1u);
    EXPECT_EQ(runtime.messages[0].title, "复制失败");
    EXPECT_NE(runtime.messages[0].text.find("复制失败"), std::string::npos);
}

TEST_F(Handlers, ButtonsOpenTheReferenceWindowsAndAddresses)
{
    start();
    click(units::kCodeTableButton);
    click(units::kInstructionsButton);
    EXPECT_EQ(runtime.opened, (std::vector<WindowId>{WindowId::CodeTable, WindowId::Instructions}));

    click(units::kContactButton, WindowId::Instructions);
    click(units::kContactButton, WindowId::Instructions);
    click(units::kForumButton, WindowId::Instructions);
    // An address the build was not given is not opened, nor is anything said of it.
    std::vector<std::string> opened;
    // Mirrors the three clicks above in order, with the repeated one kept: a second click opens
    // the address again.
    for (const std::string_view address : {forms::kContactAddress, forms::kContactAddress, forms::kForumAddress})
        if (!address.empty())
            opened.emplace_back(address);
    EXPECT_EQ(runtime.addresses, opened);
    EXPECT_TRUE(runtime.messages.empty());

    // 按钮1 of the main window and 按钮1 of the instructions window are different units.
    EXPECT_EQ(runtime.opened.size(), 2u);
}

TEST_F(Handlers, AnAddressNoBrowserTookIsShownToTheUser)
{
    if (forms::kForumAddress.empty())
        GTEST_SKIP() << "built without a forum address";
    start();
    // The fake still records the address but answers false, and the handler must then show the
    // address in a message.
    runtime.browserWorks = false;
    click(units::kForumButton, WindowId::Instructions);
    ASSERT_EQ(runtime.messages.size(), 1u);
    EXPECT_NE(runtime.messages[0].text.find(forms::kForumAddress), std::string::npos);
}

TEST(Addresses, AreShapedAsTheirServicesExpect)
{
    const std::string_view contact = forms::kContactAddress;
    // A build may leave either address empty, so the shape is checked only for one that is set.
    if (!contact.empty()) {
        EXPECT_NE(contact.find("/msgrd?V=1&Uin="), std::string_view::npos);
        EXPECT_NE(contact.find("&Site="), std::string_view::npos);
        EXPECT_TRUE(contact.ends_with("&Menu=yes"));
    }
    if (!forms::kForumAddress.empty()) {
        EXPECT_NE(forms::kForumAddress.find("/?fromuid="), std::string_view::npos);
    }
}

}  // namespace
}  // namespace quorvane
