#include "generator/script.hpp"

#include "generator/gbk.hpp"
#include "generator/join.hpp"

namespace quorvane {

namespace {

// From the ";" that closes the HP line to the line before the behaviour line.
constexpr std::string_view kRoutines =
    ";\r\n"
    "\r\n"
    "int g_selfAddr;\r\n"
    "int g_self;\r\n"
    "OnInit(int this)\r\n"
    "{\r\n"
    "g_selfAddr = this;\r\n"
    "}\r\n"
    "\r\n"
    "OnStart()\r\n"
    "{\r\n"
    "g_self = GetSelf(g_selfAddr);\r\n";

constexpr std::string_view kClosing = "\r\n}\r\n";

}  // namespace

// Flattened so that the join works on the fields in place rather than on 43 passed references.
[[gnu::flatten]] std::string assembleScript(const ScriptInput& input)
{
    // Each line's closing ";" travels at the head of the next piece. Keep this pairing in
    // step with kAttributes: the game reads each value by the variable it stands under.
    const auto& q = input.quote;
    const auto& v = input.values;
    return join("string Name = ", q, v[0], q,
                ";\r\nint Model = ", v[1],
                ";\r\nint Weapon = ", v[2],
                ";\r\nint Weapon2 = ", v[3],
                ";\r\nint Team = ", v[4],
                ";\r\nint View = ", v[5],
                ";\r\nint Think = ", v[6],
                ";\r\nint Attack1 = ", v[7],
                ";\r\nint Attack2 = ", v[8],
                ";\r\nint Attack3 = ", v[9],
                ";\r\nint Guard = ", v[10],
                ";\r\nint Dodge = ", v[11],
                ";\r\nint Jump = ", v[12],
                ";\r\nint Look = ", v[13],
                ";\r\nint Burst = ", v[14],
                ";\r\nint Aim = ", v[15],
                ";\r\nint GetItem = ", v[16],
                ";\r\nint Spawn = ", v[17],
                ";\r\nint HP = ", v[18],
                kRoutines, input.behaviourLine, kClosing);
}

std::string scriptBytesForGame(const ScriptInput& input)
{
    // The fixed text is ASCII, the same bytes in UTF-8 and GBK, so assembling from encoded
    // pieces gives toGbk(assembleScript(input)) while each piece is encoded under its own name.
    std::array<std::string, kAttributeCount> values;
    ScriptInput encoded;
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        values[i] = toGbk(input.values[i], kAttributes[i].variable);
        encoded.values[i] = values[i];
    }
    const std::string behaviour = toGbk(input.behaviourLine, "behaviour");
    const std::string quote = toGbk(input.quote, "quote");
    encoded.behaviourLine = behaviour;
    encoded.quote = quote;
    return assembleScript(encoded);
}

}  // namespace quorvane
