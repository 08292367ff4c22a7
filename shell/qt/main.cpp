#include "shell/qt/application.hpp"
#include "shell/qt/display.hpp"

int main(int argc, char* argv[])
{
    const auto application = quorvane::qt::applicationOnDisplay(argc, argv);
    // `quorvane FILE.pst` opens the file; Qt has taken its own options out of the arguments.
    // The name's bytes as they are: QCoreApplication::arguments() decodes them as UTF-8 and
    // loses a name that is not.
    return quorvane::qt::runProgram(*application, std::string(argc > 1 ? argv[1] : ""));
}
