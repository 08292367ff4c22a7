/*
 * Ignores the parameters and asks the system for the UTF-16 command line, then converts its words
 * one by one to UTF-8. The first word that cannot be converted ends the loop with a fault.
 */
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "cli/command_line.hpp"
#include "generator/join.hpp"

namespace quorvane::cli {

namespace {

// CommandLineToArgvW puts the pointers and their strings in one block, so a single LocalFree
// releases them together.
struct LocalFree {
    void operator()(LPWSTR* block) const { ::LocalFree(block); }
};

// Nothing for text that is not UTF-16 (a lone surrogate).
bool toUtf8(const wchar_t* wide, std::string& out)
{
    const int wideLength = static_cast<int>(std::wcslen(wide));
    // WideCharToMultiByte fails on a length of zero, so an empty argument has to succeed here.
    if (wideLength == 0)
        return true;
    // With no buffer this call just measures. The explicit input length keeps a terminator out of
    // the count.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return false;
    out.resize(static_cast<std::size_t>(length));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, out.data(), length, nullptr,
                               nullptr) == length;
}

}  // namespace

CommandLine commandLine(int, char**)
{
    CommandLine line;
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFree> words(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!words) {
        line.fault = "cannot read the command line";
        return line;
    }
    for (int i = 1; i < count; ++i) {
        std::string& argument = line.arguments.emplace_back();
        if (!toUtf8(words.get()[i], argument)) {
            line.fault = join({"argument ", std::to_string(i), " is not valid UTF-16 text"});
            return line;
        }
    }
    return line;
}

}  // namespace quorvane::cli
