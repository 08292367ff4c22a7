#pragma once
// What both fuzz targets do when a property breaks: name it, show the texts involved as bytes,
// and abort, so that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "generator/script_reader.hpp"

namespace quorvane::fuzz {

// The reports that say the file held more than the form; a script this program wrote has none.
// Kinds added later say nothing lost here.
inline bool saysSomethingIsLost(ReportKind kind)
{
    return kind == ReportKind::LineNotKept || kind == ReportKind::TextNotKept || kind == ReportKind::ValueReplaced ||
           kind == ReportKind::BehaviourReplaced || kind == ReportKind::ValueMissing;
}

inline void printBytes(std::string_view label, std::string_view bytes)
{
    std::fprintf(stderr, "  %.*s (%zu bytes):", static_cast<int>(label.size()), label.data(), bytes.size());
    for (const char c : bytes)
        std::fprintf(stderr, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n");
}

[[noreturn]] inline void fail(std::string_view what)
{
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// Two texts that must be equal; both are printed when they are not.
inline void expectEqual(std::string_view what, std::string_view expected, std::string_view actual)
{
    if (expected == actual)
        return;
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    printBytes("expected", expected);
    printBytes("actual", actual);
    std::abort();
}

}  // namespace quorvane::fuzz
