#include "generator/script.hpp"

#include "generator/gbk.hpp"
#include "generator/join.hpp"

namespace quorvane {

namespace {

constexpr std::string_view kNameHead = "string Name = ";
constexpr std::string_view kDeclarationHead = ";\r\nint ";
constexpr std::string_view kEquals = " = ";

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

// Name line: 4 pieces; each further declaration: head, variable, " = ", value; then 3.
constexpr std::size_t kPieceCount = 4 + 4 * (kAttributeCount - 1) + 3;

}  // namespace

std::string assembleScript(const ScriptInput& input)
{
    std::array<std::string_view, kPieceCount> pieces;
    auto out = pieces.begin();
    *out++ = kNameHead;
    *out++ = input.quote;
    *out++ = input.values[0];
    *out++ = input.quote;
    for (std::size_t i = 1; i < kAttributeCount; ++i) {
        *out++ = kDeclarationHead;
        *out++ = kAttributes[i].variable;
        *out++ = kEquals;
        *out++ = input.values[i];
    }
    *out++ = kRoutines;
    *out++ = input.behaviourLine;
    *out++ = kClosing;
    return join(pieces);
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
