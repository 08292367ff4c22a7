// What the floor programs share: the script's fixed text around its values, and one pass of
// iconv over a whole text. Inline, so that each floor stays one file's work for the compiler.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace floors {

// The script's variables in script order; the benchmarks give the values in this order.
inline constexpr const char* kVariables[] = {"Name", "Model", "Weapon", "Weapon2", "Team", "View", "Think",
                                             "Attack1", "Attack2", "Attack3", "Guard", "Dodge", "Jump", "Look",
                                             "Burst", "Aim", "GetItem", "Spawn", "HP"};
inline constexpr std::size_t kValueCount = std::size(kVariables);

// The script of a fighter who kills TARGET, as UTF-8, with one value a variable in script order.
inline void fillScript(std::string& utf8, std::span<const std::string_view, kValueCount> values,
                       std::string_view target)
{
    utf8 = "string Name = \"";
    utf8 += values[0];
    utf8 += "\";\r\n";
    for (std::size_t i = 1; i < kValueCount; ++i) {
        utf8 += "int ";
        utf8 += kVariables[i];
        utf8 += " = ";
        utf8 += values[i];
        utf8 += ";\r\n";
    }
    utf8 += "\r\nint g_selfAddr;\r\nint g_self;\r\nOnInit(int this)\r\n{\r\ng_selfAddr = this;\r\n}\r\n\r\n"
            "OnStart()\r\n{\r\ng_self = GetSelf(g_selfAddr);\r\nChangeBehavior(g_self, \"kill\", \"";
    utf8 += target;
    utf8 += "\");\r\n}\r\n";
}

// IN converted by CONVERTER into OUT, which is given ROOM bytes first; false when iconv fails.
inline bool convert(iconv_t converter, std::string& in, std::string& out, std::size_t room)
{
    out.resize(room);
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const bool done = iconv(converter, &from, &fromLeft, &to, &toLeft) != static_cast<std::size_t>(-1);
    out.resize(out.size() - toLeft);
    return done;
}

}  // namespace floors
