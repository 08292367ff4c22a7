#pragma once
// "--hp=" means an empty value, as "--hp=-5" means "-5". CLI11 2.1.2 instead reads "--hp=" as
// "--hp" and takes the next argument as its value, so "--name= --list-weapons" would name the
// fighter "--list-weapons". Splitting "--hp=" into "--hp" and "" before parsing keeps the
// meaning. An argument that is itself a value ("--name --hp=") is left as it is.
#include <span>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quorvane::cli {

// The arguments after the program name, in order, with each "--OPTION=" that ends in its equals
// sign, and names an option of `app` that takes a value, split in two.
std::vector<std::string> withEmptyValuesSplit(const CLI::App& app, std::span<const char* const> arguments);

}  // namespace quorvane::cli
