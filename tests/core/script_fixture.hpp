#pragma once
// A form's values and behaviour line as the script assembly takes them, and what it makes of
// them: the text the code box shows and the bytes the game reads.
#include <array>
#include <string>
#include <string_view>

#include "generator/attributes.hpp"
#include "generator/script.hpp"

namespace quorvane::testing_support {

using Values = std::array<std::string, kAttributeCount>;

inline ScriptInput inputOf(const Values& values, std::string_view behaviourLine)
{
    ScriptInput input{.behaviourLine = behaviourLine};
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = values[i];
    return input;
}

// The script as the code box shows it, UTF-8.
inline std::string assembled(const Values& values, std::string_view behaviourLine)
{
    return assembleScript(inputOf(values, behaviourLine));
}

// The bytes the game reads for these values and this behaviour line.
inline std::string gameBytes(const Values& values, std::string_view behaviourLine)
{
    return scriptBytesForGame(inputOf(values, behaviourLine));
}

}  // namespace quorvane::testing_support
