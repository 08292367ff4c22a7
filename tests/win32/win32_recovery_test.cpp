// The recovery file as a player meets it on Windows: the window ended with the session or by
// TerminateProcess keeps what was typed, and the next start offers it.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/recovery_folder.hpp"

namespace {

using namespace quorvane;
using test::holdsName;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Owns one run of the child program: the constructor starts it, and the destructor ends it if it
// still runs, so a failed assertion leaves no process behind.
class Child {
public:
    explicit Child(std::wstring arguments)
    {
        std::wstring command = L"\"" QUORVANE_RECOVERY_CHILD_W L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant. If it fails, the throw leaves no handle to close.
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_))
            throw std::runtime_error("CreateProcessW");
        CloseHandle(process_.hThread);
    }
    ~Child()
    {
        // A wait of 0 only asks: WAIT_TIMEOUT means the process is still running.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 9);
        CloseHandle(process_.hProcess);
    }

    // Its main window once it shows, or null.
    HWND window() const
    {
        // 600 tries 50 ms apart, about 30 seconds for the child to start.
        for (int i = 0; i < 600; ++i) {
            struct Search {
                DWORD process;
                HWND found;
            } search{process_.dwProcessId, nullptr};
            // EnumWindows passes the top-level windows of other processes too, hence the
            // comparison of process ids. Returning FALSE ends the search at the first match.
            EnumWindows(
                [](HWND window, LPARAM into) {
                    auto& s = *reinterpret_cast<Search*>(into);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    wchar_t caption[32]{};
                    GetWindowTextW(window, caption, 32);
                    if (owner == s.process && IsWindowVisible(window) && std::wstring(caption) == L"Quorvane") {
                        s.found = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            if (search.found)
                return search.found;
            std::this_thread::sleep_for(50ms);
        }
        return nullptr;
    }

    // Waits until one of the window's boxes shows `text`, as the player sees it typed.
    static bool shows(HWND window, const std::wstring& text)
    {
        // 400 tries 10 ms apart, at least 4 seconds before giving up.
        for (int i = 0; i < 400; ++i) {
            struct Search {
                const std::wstring* text;
                bool found;
            } search{&text, false};
            EnumChildWindows(
                window,
                [](HWND child, LPARAM into) {
                    auto& s = *reinterpret_cast<Search*>(into);
                    wchar_t shown[64]{};
                    // GetWindowTextW does not read a control's text in another process; WM_GETTEXT
                    // does. At most 63 characters fit, so a longer text never matches.
                    SendMessageW(child, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(shown));
                    s.found = s.found || *s.text == shown;
                    return s.found ? FALSE : TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            if (search.found)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Gives the child no chance to clean up or save. The call may return before the process is
    // gone, so the tests follow it with ended().
    void terminate() const { TerminateProcess(process_.hProcess, 9); }

    // Its exit code, or -1 when it does not end in time.
    long ended() const
    {
        if (WaitForSingleObject(process_.hProcess, 60000) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    PROCESS_INFORMATION process_{};
};

// Gives each test an empty folder of its own, which the children take for the user's local
// application data.
class Win32Recovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps simultaneous runs apart, the counter the tests within one run.
        base_ = fs::temp_directory_path() / (L"quorvane-recovery-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                             std::to_wstring(count_++));
        // An earlier process with the same id may have left its folder here.
        fs::remove_all(base_);
        fs::create_directories(base_);
        // The children's %LOCALAPPDATA%, inherited.
        SetEnvironmentVariableW(L"LOCALAPPDATA", base_.c_str());
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error code keeps a folder that cannot be removed from throwing and failing the test.
        fs::remove_all(base_, ignored);
    }

    fs::path folder() const { return base_ / L"Quorvane"; }
    std::vector<std::string> recoveryFiles() const { return test::recoveryFiles(folder()); }
    bool awaitRecoveryFiles(std::size_t count) const { return test::awaitRecoveryFiles(folder(), count); }

    // Started again: what it asked and showed.
    std::string startAgain(const wchar_t* answer) const
    {
        const fs::path result = base_ / L"result.txt";
        // Without this, a child that writes nothing would pass off the previous run's result as
        // its own.
        fs::remove(result);
        Child next(std::wstring(L"offer ") + answer + L" \"" + result.wstring() + L"\"");
        // Waits for the child's end, so the result is complete before it is read.
        EXPECT_EQ(next.ended(), 0);
        // Binary, so line ends are compared exactly as the child wrote them.
        std::ifstream in(result, std::ios::binary);
        std::ostringstream said;
        said << in.rdbuf();
        return said.str();
    }

    fs::path base_;
    static inline int count_ = 0;
};

TEST_F(Win32Recovery, TerminateProcessLeavesWhatTheMomentAfterTypingWrote)
{
    {
        Child window(L"type Hero42");
        ASSERT_NE(window.window(), nullptr);
        // The file must exist before the kill, as nothing can be written after it.
        ASSERT_TRUE(awaitRecoveryFiles(1));
        window.terminate();
        window.ended();
    }
    ASSERT_EQ(recoveryFiles().size(), 1u);
    EXPECT_TRUE(holdsName(recoveryFiles()[0], "Hero42"));
    EXPECT_EQ(startAgain(L"yes"), "asked 1\nname Hero42\ncaption Quorvane*\n");
    // Answering yes did not use the text up: the restoring window left a recovery file too, so
    // this start asks once more.
    EXPECT_EQ(startAgain(L"no"), "asked 1\nname \ncaption Quorvane\n") << "taken over by the window that restored it";
    EXPECT_TRUE(recoveryFiles().empty()) << "否 removes it";
    EXPECT_EQ(startAgain(L"no"), "asked 0\nname \ncaption Quorvane\n");
}

TEST_F(Win32Recovery, ARunningWindowsFileIsNeverOffered)
{
    // Lives until the test returns, so its file belongs to a running window during startAgain.
    Child running(L"type Running");
    ASSERT_NE(running.window(), nullptr);
    ASSERT_TRUE(awaitRecoveryFiles(1));
    {
        Child crashed(L"type Crashed");
        ASSERT_NE(crashed.window(), nullptr);
        ASSERT_TRUE(awaitRecoveryFiles(2));
        crashed.terminate();
        crashed.ended();
    }
    // Two files are there but only one question is asked, for the ended window. Answering no
    // removes that file and leaves the other.
    EXPECT_EQ(startAgain(L"no"), "asked 1\nname \ncaption Quorvane\n");
    ASSERT_EQ(recoveryFiles().size(), 1u);
    EXPECT_TRUE(holdsName(recoveryFiles()[0], "Running"));
}

// The session's end asks nothing: the recovery file is written at once (before the moment
// after typing has passed), and the program ends with the session.
TEST_F(Win32Recovery, TheSessionsEndKeepsWhatWasTypedAndAsksNothing)
{
    {
        Child window(L"type Hero42");
        const HWND main = window.window();
        ASSERT_NE(main, nullptr);
        // Waits for the text on screen and not for the file, so the session's end can arrive
        // before the delayed write.
        ASSERT_TRUE(Child::shows(main, L"Hero42"));
        DWORD_PTR mayEnd = FALSE;
        ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000,
                                        &mayEnd));
        EXPECT_EQ(mayEnd, static_cast<DWORD_PTR>(TRUE)) << "the session was held up";
        // No waiting here: the file has to be there as soon as the query is answered.
        ASSERT_EQ(recoveryFiles().size(), 1u);
        EXPECT_TRUE(holdsName(recoveryFiles()[0], "Hero42"));
        // The reply is not checked, since the program may end while handling this message; the
        // exit code below tells the outcome.
        SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000, nullptr);
        EXPECT_EQ(window.ended(), 0) << "the program ends with the session";
    }
    // Ending normally with the session must leave the file in place, just as a kill does.
    ASSERT_EQ(recoveryFiles().size(), 1u);
    EXPECT_EQ(startAgain(L"yes"), "asked 1\nname Hero42\ncaption Quorvane*\n");
}

}  // namespace
