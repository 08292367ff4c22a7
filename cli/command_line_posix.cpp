/*
 * Copies the arguments after the program name without changing them and sets no fault.
 */
#include "cli/command_line.hpp"

namespace quorvane::cli {

CommandLine commandLine(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i)
        line.arguments.emplace_back(argv[i]);
    return line;
}

}  // namespace quorvane::cli
