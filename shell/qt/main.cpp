#include <QApplication>

#include "shell/qt/application.hpp"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return quorvane::qt::runProgram(application);
}
