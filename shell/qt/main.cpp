#include "shell/qt/application.hpp"
#include "shell/qt/display.hpp"

int main(int argc, char* argv[])
{
    const auto application = quorvane::qt::applicationOnDisplay(argc, argv);
    return quorvane::qt::runProgram(*application);
}
