// Each Windows program names itself in its version block, as Explorer's properties and the
// task manager show it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "quorvane/version.hpp"
#include "shell/win32/wide_text.hpp"

namespace {

using quorvane::win32::toUtf8;
using quorvane::win32::toWide;

// Converts the path to UTF-16 and replaces each forward slash, so "build/quorvane.exe" becomes
// "build\quorvane.exe". A path without slashes comes back merely widened.
std::wstring windowsPath(std::string_view path)
{
    std::wstring wide = toWide(path);
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

// The named string of the file's version block in simplified Chinese, Unicode; empty where
// there is none.
std::string versionString(const std::wstring& file, const wchar_t* name)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    // A size of 0 means that no version block could be read. The empty result then fails the
    // caller's comparison instead of going on to an empty buffer.
    if (size == 0)
        return {};
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return {};
    // The eight hex digits are a language and a code page: 0804 for simplified Chinese, 04B0
    // (1200) for UTF-16. A block stored under another pair is not found.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || !value)
        return {};
    // The value points into block, so it is converted to an owned string before block is
    // destroyed.
    return toUtf8(static_cast<const wchar_t*>(value));
}

TEST(Win32VersionBlock, EachProgramNamesItself)
{
    struct Case {
        const char* path;
        std::string description;
        std::string fileName;
    };
    const Case cases[] = {
        {QUORVANE_DESKTOP_PROGRAM, "Quorvane 电脑人脚本生成器", "quorvane.exe"},
        {QUORVANE_CLI_PROGRAM, "Quorvane 命令行", "quorvane-cli.exe"},
    };
    for (const Case& program : cases) {
        // Both programs run through the same expectations, so the trace tells which one a failure
        // belongs to.
        SCOPED_TRACE(program.path);
        const std::wstring file = windowsPath(program.path);
        EXPECT_EQ(versionString(file, L"FileDescription"), program.description);
        EXPECT_EQ(versionString(file, L"OriginalFilename"), program.fileName);
        EXPECT_EQ(versionString(file, L"ProductName"), "Quorvane");
        EXPECT_EQ(versionString(file, L"FileVersion"), QUORVANE_VERSION_TEXT);
    }
}

}  // namespace
