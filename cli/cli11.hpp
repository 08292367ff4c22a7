#pragma once
// CLI11, without the standard streams' start-up. Its headers include <iostream>, and with
// libstdc++ before GCC 13 every program that includes it constructs cin, cout, cerr, clog and
// their wide twins, and the locale they share, before main: a tenth of what quorvane-cli
// does for a typical fighter. This program writes through its own functions
// (cli/output.hpp) and calls none of CLI11's functions that print to std::cout, so the
// streams are declared here, as <iostream> declares them, but not constructed.
#include <istream>
#include <ostream>
#if defined(__GLIBCXX__) && _GLIBCXX_RELEASE < 13 && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
namespace std {
extern istream cin;
extern ostream cout;
extern ostream cerr;
extern ostream clog;
extern wistream wcin;
extern wostream wcout;
extern wostream wcerr;
extern wostream wclog;
}  // namespace std
#endif
#include <CLI/CLI.hpp>
