#pragma once
// Spellings of options that CLI11 2.1.2 reads differently from what they say, settled before
// it parses:
// - "--hp=" means an empty value, as "--hp=-5" means "-5". CLI11 instead reads "--hp=" as
//   "--hp" and takes the next argument as its value, so "--name= --list-weapons" would name
//   the fighter "--list-weapons". "--hp=" is split into "--hp" and "".
// - A flag takes no value: CLI11 reads "--list-weapons=false" (or "=0") as "not given" and
//   writes the script instead. Refused.
// - "-o=FILE" is the long spelling misapplied to the short option; CLI11 would write a file
//   named "=FILE" (for "-o=", a file named "="). Refused: "-o FILE", "-oFILE", "--output=FILE".
// An argument that is itself a value ("--name --hp=") is left as it is.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quorvane::cli {

// The arguments after the program name, in order, with each "--OPTION=" that names an option
// of `app` taking a value split in two. Taken by value: values can be long, and they are moved,
// not copied. Throws CLI::ArgumentMismatch for a flag given a value
// and for a short option's value that starts with '='.
std::vector<std::string> withSpellingsSettled(const CLI::App& app, std::vector<std::string> arguments);

}  // namespace quorvane::cli
