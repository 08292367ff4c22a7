#include <QApplication>

#include "shell/qt/application.hpp"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // `quorvane FILE.pst` opens the file; Qt has taken its own options out of the arguments.
    return quorvane::qt::runProgram(application, QCoreApplication::arguments().value(1));
}
