#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "file_fixture.hpp"
#include "shell/file_handlers.hpp"
#include "shell/recovery.hpp"

namespace quorvane {
namespace {

using testing_support::FileCommands;
using testing_support::gameBytes;
using testing_support::typicalValues;
using testing_support::Values;
namespace units = forms::units;

const std::string kWaitLine = R"(ChangeBehavior(g_self, "wait");)";

// Records, in order, what the program asked of the store.
class FakeStore final : public RecoveryStore {
public:
    std::vector<Left> left() override { return leftFiles; }
    void removeLeft(const std::string& name) override { done.push_back("remove " + name); }
    void keep(std::string bytes) override
    {
        own = bytes;
        done.push_back(bytes.empty() ? "keep nothing" : "keep");
    }

    std::vector<Left> leftFiles;
    std::string own;
    std::vector<std::string> done;
};

// The window of another run, as the player left it.
class OtherRun final : public FileCommands {
public:
    explicit OtherRun(void (*work)(FileCommands&))
    {
        SetUp();
        work(*this);
    }
    std::string recovery() { return recoveryOf(runtime, state); }
    void TestBody() override {}
};

class Recovering : public FileCommands {
public:
    FakeStore store;
};

TEST_F(Recovering, NothingIsKeptWhileTheFormIsAsSaved)
{
    EXPECT_EQ(recoveryOf(runtime, state), "");
    type("编辑框36", "夜行侠");
    EXPECT_NE(recoveryOf(runtime, state), "");
    type("编辑框36", "");
    EXPECT_EQ(recoveryOf(runtime, state), "") << "changed back to the new form";

    runtime.files["/levels/a.pst"] = gameBytes(typicalValues(), kWaitLine);
    drop("/levels/a.pst");
    EXPECT_EQ(recoveryOf(runtime, state), "");
    type("编辑框19", "5000");
    EXPECT_NE(recoveryOf(runtime, state), "");
    command(Command::Save);
    EXPECT_EQ(recoveryOf(runtime, state), "");
}

TEST_F(Recovering, TheFormComesBackAsItWasWithItsFile)
{
    OtherRun other([](FileCommands& t) {
        t.runtime.files["/levels/a.pst"] = gameBytes(typicalValues(), kWaitLine + "\r\n// spawn 2");
        t.drop("/levels/a.pst");
        t.type("编辑框19", "5000");
        t.type("编辑框5", "队长\t\r\n");  // any bytes, line breaks and tabs too
        t.check("单选框9");
        t.click(units::kGenerateButton);
        t.type(units::kCodeBox, t.runtime.text(units::kCodeBox) + "// by hand\n");
    });
    const std::string kept = other.recovery();
    runtime.files = other.runtime.files;

    ASSERT_TRUE(restoreRecovery(runtime, state, kept));
    refreshCaption(runtime, state);
    Values values = typicalValues();
    values[18] = "5000";
    EXPECT_EQ(shownValues(), values);
    EXPECT_EQ(runtime.checked, std::set<std::string>{"单选框9"});
    for (const char* unit : {"编辑框5", units::kCodeBox.data(), units::kBehaviourStore.data()})
        EXPECT_EQ(runtime.text(unit), other.runtime.text(unit)) << unit;
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst*");

    // It goes on as the other window would have: the hand-written code box is saved, and the
    // first save over the file still names the line the form drops.
    runtime.answers = {Answer::Yes};
    command(Command::Save);
    ASSERT_EQ(runtime.questions.size(), 1u);
    EXPECT_NE(runtime.questions[0].text.find("// spawn 2"), std::string::npos);
    EXPECT_TRUE(runtime.files.at("/levels/a.pst").ends_with("// by hand\r\n"));
    EXPECT_EQ(runtime.caption, "Quorvane - a.pst");
}

// The code box comes back as the other window had it, so a copy takes that box and not the
// script this window wrote into it before.
TEST_F(Recovering, ACopyTakesTheCodeBoxBroughtBack)
{
    OtherRun other([](FileCommands& t) {
        t.type("编辑框19", "5000");
        t.click(units::kGenerateButton);
    });
    const std::string kept = other.recovery();
    click(units::kGenerateButton);

    ASSERT_TRUE(restoreRecovery(runtime, state, kept));
    click(units::kCopyButton);
    EXPECT_EQ(runtime.clipboard, other.runtime.text(units::kCodeBox));
}

TEST_F(Recovering, BytesThatAreNoRecoveryFileLeaveTheFormAsItWas)
{
    std::string kept = OtherRun([](FileCommands& t) { t.type("编辑框36", "夜行侠"); }).recovery();
    const std::string cases[] = {
        "",
        "Quorvane recovery 2\n" + kept.substr(kept.find('\n') + 1),
        kept.substr(0, kept.size() - 1),                       // cut short
        kept.substr(0, kept.find("unit 编辑框36")),           // units missing
        kept.replace(kept.find("file\t0"), 6, "file\t9"),     // a length past its value
    };
    type("编辑框36", "before");
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(restoreRecovery(runtime, state, bytes)) << bytes.substr(0, 40);
        EXPECT_EQ(runtime.text("编辑框36"), "before");
    }
}

TEST_F(Recovering, TheNewestLeftFileIsOfferedYesTakesItOver)
{
    const std::string newest = OtherRun([](FileCommands& t) { t.type("编辑框36", "新"); }).recovery();
    store.leftFiles = {{"b", newest}, {"a", "older"}};
    runtime.answers = {Answer::Yes};
    offerRecovery(runtime, state, store);
    EXPECT_EQ(runtime.questions, (std::vector<testing_support::Message>{{"上次没有保存的修改，要恢复吗？", "恢复修改"}}));
    EXPECT_EQ(runtime.text("编辑框36"), "新");
    // This window's own before the left one goes, so that a crash between keeps one of them.
    EXPECT_EQ(store.done, (std::vector<std::string>{"keep", "remove b"}));
    EXPECT_EQ(store.own, newest);
    EXPECT_EQ(runtime.caption, "Quorvane*") << "work that no file holds yet";
}

// A new form's changes show no mark until a file is named; work brought back does, while the
// form holds it, until a save names its file.
TEST_F(Recovering, WorkBroughtBackWithNoFileIsMarkedUntilSaved)
{
    store.leftFiles = {{"a", OtherRun([](FileCommands& t) { t.type("编辑框36", "新"); }).recovery()}};
    runtime.answers = {Answer::Yes};
    offerRecovery(runtime, state, store);
    EXPECT_EQ(runtime.caption, "Quorvane*");
    type("编辑框36", "");
    EXPECT_EQ(runtime.caption, "Quorvane") << "back to the new form";
    type("编辑框36", "叶翔");
    EXPECT_EQ(runtime.caption, "Quorvane*");
    runtime.chosenFiles = {"/levels/叶翔.pst"};
    command(Command::Save);
    EXPECT_EQ(runtime.caption, "Quorvane - 叶翔.pst");
    type("编辑框36", "叶");
    EXPECT_EQ(runtime.caption, "Quorvane - 叶翔.pst*");
}

TEST_F(Recovering, NoRemovesEachInTurnCancelLeavesTheRest)
{
    const std::string kept = OtherRun([](FileCommands& t) { t.type("编辑框36", "甲"); }).recovery();
    store.leftFiles = {{"c", kept}, {"b", kept}, {"a", kept}};
    runtime.answers = {Answer::No, Answer::Cancel};
    offerRecovery(runtime, state, store);
    EXPECT_EQ(runtime.questions.size(), 2u);
    EXPECT_EQ(store.done, (std::vector<std::string>{"remove c"}));
    EXPECT_EQ(runtime.text("编辑框36"), "");

    // A file that cannot be read back is removed even when the player says yes.
    store = {};
    store.leftFiles = {{"broken", "Quorvane recovery 1\nfile\t"}};
    runtime.answers = {Answer::Yes};
    offerRecovery(runtime, state, store);
    EXPECT_EQ(store.done, (std::vector<std::string>{"remove broken"}));
}

}  // namespace
}  // namespace quorvane
