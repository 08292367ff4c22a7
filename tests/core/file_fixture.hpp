#pragma once
// The program on the fake runtime, driven as the file commands are: keys, drops, typing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fake_runtime.hpp"
#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/script.hpp"
#include "script_fixture.hpp"
#include "shell/program.hpp"

namespace quorvane::testing_support {

inline Values typicalValues()
{
    return {"夜行侠", "3", "47", "14", "1", "800", "60", "40", "25", "15",
            "30", "10", "20", "5", "35", "85", "45", "2", "2500"};
}

// Public, so that tables of cases can drive it.
class FileCommands : public ::testing::Test {
public:
    void SetUp() override { dispatch(runtime, state, forms::WindowId::Main, "", forms::Event::Created); }

    void command(Command which) { runCommand(runtime, state, which); }
    void click(std::string_view unit) { dispatch(runtime, state, forms::WindowId::Main, unit, forms::Event::Click); }
    void drop(std::string_view path) { openFile(runtime, state, path); }

    // What the player types into a unit, with the change event the backend raises.
    void type(std::string_view unit, std::string_view text)
    {
        runtime.text(unit) = std::string(text);
        formChanged(runtime, state);
    }
    void check(std::string_view radio)
    {
        runtime.checked = {std::string(radio)};
        formChanged(runtime, state);
    }
    void fill(const Values& values)
    {
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            type(kAttributes[i].unit, values[i]);
    }
    Values shownValues()
    {
        Values values;
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            values[i] = runtime.text(kAttributes[i].unit);
        return values;
    }

    FakeRuntime runtime;
    ProgramState state;
};

}  // namespace quorvane::testing_support
