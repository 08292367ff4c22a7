// GoogleTest with the QApplication the widgets need, configured as the program configures it.
#include <gtest/gtest.h>

#include <QApplication>

#include "shell/qt/application.hpp"

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    quorvane::qt::configureApplication(application);
    return RUN_ALL_TESTS();
}
