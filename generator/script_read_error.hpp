#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace quorvane {

// Bytes that cannot be read as a fighter script at all: too large, binary, neither GBK nor
// UTF-8, or without the name line. The message names the line where there is one.
class ScriptReadError : public std::runtime_error {
public:
    ScriptReadError(std::size_t line, const std::string& message) : std::runtime_error(message), line_(line) {}

    std::size_t line() const { return line_; }  // 1-based; 0 when the fault is not on one line

private:
    std::size_t line_;
};

}  // namespace quorvane
