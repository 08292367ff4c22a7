// The recovery store in a folder of its own, each RecoveryFiles standing for one running
// program: the locks tell a running program's file from one a program that is gone left.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.hpp"
#include "shell/recovery_files.hpp"

namespace quorvane {
namespace {

using test::ScratchFolder;

std::vector<std::string> bytesOf(const std::vector<RecoveryStore::Left>& left)
{
    std::vector<std::string> bytes;
    for (const RecoveryStore::Left& file : left)
        bytes.push_back(file.bytes);
    return bytes;
}

// An ended program's file is offered to one program only, and 否 (removeLeft) takes it and its
// lock away; a program that ends with nothing kept leaves nothing.
TEST(RecoveryFiles, AFileIsOfferedOnceItsProgramEndedAndToOneProgramOnly)
{
    const ScratchFolder folder;
    auto crashed = std::make_unique<RecoveryFiles>(folder.path().string());
    crashed->keep("typed");
    crashed->finish();
    RecoveryFiles next(folder.path().string());
    EXPECT_TRUE(next.left().empty()) << "its program still runs";

    crashed.reset();  // it ends with its work kept, as a signal ends it
    const std::vector<RecoveryStore::Left> left = next.left();
    ASSERT_EQ(bytesOf(left), std::vector<std::string>{"typed"});
    EXPECT_TRUE(next.left().empty()) << "offered once";
    {
        RecoveryFiles another(folder.path().string());
        EXPECT_TRUE(another.left().empty()) << "taken over by the program it was offered to";
    }
    next.removeLeft(left[0].name);
    next.finish();
    next.keep("mine");
    next.keep({});  // the form as saved again: nothing to keep
    next.finish();
    EXPECT_EQ(folder.entries().size(), 1u) << "only the running program's lock";
}

TEST(RecoveryFiles, NewestFirstAndLocksOfEndedProgramsCleared)
{
    const ScratchFolder folder;
    for (const char* bytes : {"older", "newer"}) {
        RecoveryFiles ended(folder.path().string());
        ended.keep(bytes);
        ended.finish();
        // Far beyond any file system's clock step, so the two differ in their times.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A program killed before it had anything to keep left its lock alone.
    test::writeFile(folder / "0123456789abcdef.lock", "");
    const RecoveryFiles running(folder.path().string());
    {
        RecoveryFiles next(folder.path().string());
        EXPECT_EQ(bytesOf(next.left()), (std::vector<std::string>{"newer", "older"}));
    }
    std::size_t recoveryFiles = 0;
    for (const std::string& name : folder.entries())
        recoveryFiles += name.ends_with(".recovery") ? 1 : 0;
    EXPECT_EQ(recoveryFiles, 2u) << "kept until 否 removes them";
    EXPECT_FALSE(folder.entries().contains("0123456789abcdef.lock"));
}

}  // namespace
}  // namespace quorvane
