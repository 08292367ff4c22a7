#pragma once
// The program with its main window shown, for tests that look at the main window's units.
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/text.hpp"

namespace quorvane::qt::testing {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program_.mainWindow()));
    }

    // A unit of the main window by its name; a labelled edit box is its container.
    QWidget& unit(std::string_view name)
    {
        auto* found = program_.mainWindow().findChild<QWidget*>(toQString(name));
        if (!found)
            throw std::runtime_error("no unit " + std::string(name));
        return *found;
    }

    QtRuntime program_;
};

}  // namespace quorvane::qt::testing
