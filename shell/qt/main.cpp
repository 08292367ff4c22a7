#include "shell/qt/application.hpp"
#include "shell/qt/display.hpp"

int main(int argc, char* argv[])
{
    const auto application = quorvane::qt::applicationOnDisplay(argc, argv);
    // `quorvane FILE.pst` opens the file; Qt has taken its own options out of the arguments.
    return quorvane::qt::runProgram(*application, QCoreApplication::arguments().value(1));
}
