#pragma once
// The program's arguments as UTF-8 text, whatever form the system hands them over in.
#include <string>
#include <vector>

namespace quorvane::cli {

struct CommandLine {
    std::vector<std::string> arguments;  // after the program name, in order
    std::string fault;                   // why the arguments cannot be read as text, or empty
};

// On Linux the bytes of `argv` as they are (run() checks that they are UTF-8). On Windows the
// UTF-16 command line (CommandLineToArgvW) in UTF-8; `argv`, in the ANSI code page, would lose
// every character that code page lacks.
CommandLine commandLine(int argc, char** argv);

}  // namespace quorvane::cli
