#pragma once
#include <cstddef>
#include <stdexcept>

namespace quorvane {

// Why bytes cannot be read as a fighter script at all. Each program words it in its own
// language from these facts.
enum class ReadFailure {
    TooLarge,           // more than kMaxScriptBytes
    Utf16,              // starts with a UTF-16 byte order mark
    Utf32,              // starts with a UTF-32 byte order mark
    NulByte,            // a NUL byte at `offset`: a binary file
    NotUtf8AfterBom,    // starts with a UTF-8 byte order mark, yet `byte` at `offset` is no UTF-8
    NeitherGbkNorUtf8,  // `byte` at `offset` decodes neither way
    BrokenUtf8,         // UTF-8 text elsewhere, yet `byte` at `offset` is no UTF-8: a line added
                        // in another encoding, which reading the whole file as GBK would garble
    NotGbk,             // read as GBK because the user said so, and `byte` at `offset` is no GBK
    NotUtf8,            // read as UTF-8 because the user said so, and `byte` at `offset` is no UTF-8
    NoNameLine,         // no line sets the fighter's name
    MostlySomethingElse,  // more than kMaxScriptReports lines the form does not hold, the last at `line`
};

struct ReadFailureDetails {
    ReadFailure kind;
    std::size_t line = 0;    // 1-based; 0 when the fault is not on one line
    std::size_t offset = 0;  // of the byte at fault, where there is one
    unsigned char byte = 0;
};

class ScriptReadError : public std::runtime_error {
public:
    explicit ScriptReadError(ReadFailureDetails details)
        : std::runtime_error("not a fighter script"), details_(details)
    {
    }

    const ReadFailureDetails& details() const { return details_; }
    ReadFailure kind() const { return details_.kind; }
    std::size_t line() const { return details_.line; }

private:
    ReadFailureDetails details_;
};

}  // namespace quorvane
