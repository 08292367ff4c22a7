// The program's own main routine, run in this process: its event loop ends with exit code 0
// when the main window is closed, whatever reference windows are open, and closing a
// reference window ends nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "shell/qt/application.hpp"
#include "tests/qt/widget_lookup.hpp"

namespace {

using quorvane::forms::WindowId;
using quorvane::qt::testing::openWindow;
using quorvane::qt::testing::unitIn;

// Runs `steps` one per event-loop turn once the program is up, then gives the loop a
// deadline so that a program that does not quit fails instead of hanging.
int runProgramThrough(std::vector<std::function<void()>> steps)
{
    int next = 0;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (next < static_cast<int>(steps.size()))
            steps[static_cast<std::size_t>(next++)]();
    });
    driver.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program was still running after its last step";
        QCoreApplication::exit(99);
    });
    deadline.start(5000);
    return quorvane::qt::runProgram(*qApp);
}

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
            ASSERT_NE(openWindow(WindowId::CodeTable), nullptr);
            ASSERT_NE(openWindow(WindowId::Instructions), nullptr);
            close(WindowId::Main);
        },
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(QtProgram, ClosingAReferenceWindowKeepsTheProgramRunning)
{
    bool ranAfterClosing = false;
    const int exitCode = runProgramThrough({
        [] { click(WindowId::Main, "按钮1"); },
        [] { close(WindowId::CodeTable); },
        [] { click(WindowId::Main, "按钮3"); },
        [] { close(WindowId::Instructions); },
        [&] {
            ranAfterClosing = true;
            EXPECT_NE(openWindow(WindowId::Main), nullptr);
            close(WindowId::Main);
        },
    });
    EXPECT_TRUE(ranAfterClosing) << "the event loop ended when a reference window closed";
    EXPECT_EQ(exitCode, 0);
}

}  // namespace
