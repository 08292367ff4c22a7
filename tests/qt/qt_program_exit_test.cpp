// The program's own main routine, run in this process: its event loop ends with exit code 0
// when the main window is closed, whatever reference windows are open, and closing a
// reference window ends nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "shell/qt/application.hpp"
#include "tests/qt/event_loop_steps.hpp"
#include "tests/qt/own_state_folder.hpp"
#include "tests/qt/widget_lookup.hpp"

namespace {

using quorvane::forms::WindowId;
using quorvane::qt::testing::EventLoopSteps;
using quorvane::qt::testing::openWindow;
using quorvane::qt::testing::unitIn;

// The state folder and the step player are made before the program runs and outlive its event
// loop. Each list of steps here finishes by closing the main window, which is what lets runProgram
// return.
int runProgramThrough(std::vector<std::function<void()>> steps)
{
    const quorvane::qt::testing::OwnStateFolder state;
    const EventLoopSteps player(std::move(steps));
    return quorvane::qt::runProgram(*qApp);
}

// A missing button fails the test, but the assertion leaves only this function, so the step that
// called it carries on.
void click(WindowId window, const char* button)
{
    QWidget* unit = unitIn(window, button);
    ASSERT_NE(unit, nullptr) << button;
    QTest::mouseClick(unit, Qt::LeftButton);
}

void close(WindowId window)
{
    QWidget* shown = openWindow(window);
    ASSERT_NE(shown, nullptr);
    shown->close();
}

TEST(QtProgram, ClosingTheMainWindowWithBothReferenceWindowsOpenExitsWithZero)
{
    const int exitCode = runProgramThrough({
        [] { click(WindowId::Main, "按钮1"); },
        [] { click(WindowId::Main, "按钮3"); },
        [] {
            // Checked right before the close, so that the exit code is known to come from a run
            // with both windows still open.
            ASSERT_NE(openWindow(WindowId::CodeTable), nullptr);
            ASSERT_NE(openWindow(WindowId::Instructions), nullptr);
            close(WindowId::Main);
        },
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(QtProgram, ClosingAReferenceWindowKeepsTheProgramRunning)
{
    // Set only by the last step. Had the loop ended at an earlier close, that step would not run
    // and this would stay false, while the exit code alone could still be 0.
    bool ranAfterClosing = false;
    const int exitCode = runProgramThrough({
        [] { click(WindowId::Main, "按钮1"); },
        [] { close(WindowId::CodeTable); },
        [] { click(WindowId::Main, "按钮3"); },
        [] { close(WindowId::Instructions); },
        [&] {
            ranAfterClosing = true;
            // An expectation and not an assertion, so that the close below still runs and ends the
            // loop.
            EXPECT_NE(openWindow(WindowId::Main), nullptr);
            close(WindowId::Main);
        },
    });
    EXPECT_TRUE(ranAfterClosing) << "the event loop ended when a reference window closed";
    EXPECT_EQ(exitCode, 0);
}

}  // namespace
