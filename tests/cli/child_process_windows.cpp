#include <windows.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "child_process.hpp"

namespace quorvane::test {

namespace {

[[noreturn]] void failLastCall(const std::string& what)
{
    throw std::runtime_error(what + " failed, error " + std::to_string(GetLastError()));
}

// UTF-8 to UTF-16, where a surrogate written as UTF-8 ("\xED\xA0\x80") becomes that lone
// surrogate, so a test can hand the program text that is not UTF-16.
std::wstring argumentText(const std::string& utf8)
{
    std::wstring wide;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8.at(at + i)); };
        char32_t codePoint;
        std::size_t length;
        if (byte(0) < 0x80)
            codePoint = byte(0), length = 1;
        else if (byte(0) < 0xE0)
            codePoint = (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F), length = 2;
        else if (byte(0) < 0xF0)
            codePoint = (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F), length = 3;
        else
            codePoint = (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F),
            length = 4;
        if (codePoint >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(codePoint);
        }
        at += length;
    }
    return wide;
}

// As CommandLineToArgvW and the C runtime split a command line: quotes around an argument
// with blanks or quotes, a backslash before each quote and doubled backslashes before one.
std::wstring quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L'"';
}

struct OwnedHandle {
    HANDLE handle = nullptr;
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE h) : handle(h) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { close(); }
    void close()
    {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        handle = nullptr;
    }
};

// The read end stays with this process; the write end is for the child to inherit.
void makePipe(OwnedHandle& read, OwnedHandle& write)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&read.handle, &write.handle, &inheritable, 0))
        failLastCall("CreatePipe");
    SetHandleInformation(read.handle, HANDLE_FLAG_INHERIT, 0);
}

void readUntilClosed(HANDLE pipe, std::string& text)
{
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
}

}  // namespace

Finished runCli(const std::vector<std::string>& arguments)
{
    std::wstring program = argumentText(QUORVANE_CLI_PATH);
    for (wchar_t& c : program)
        if (c == L'/')
            c = L'\\';
    std::wstring commandLine = quoted(program);
    for (const std::string& argument : arguments)
        commandLine += L' ' + quoted(argumentText(argument));

    OwnedHandle outRead, outWrite, errRead, errWrite;
    makePipe(outRead, outWrite);
    makePipe(errRead, errWrite);
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    OwnedHandle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING,
                                  0, nullptr));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.handle;
    startup.hStdOutput = outWrite.handle;
    startup.hStdError = errWrite.handle;
    PROCESS_INFORMATION process{};
    // Wine, when the machine is busy, now and then fails a start with ERROR_INTERNAL_ERROR
    // before the child exists; a second attempt starts it.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                 &startup, &process);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR)
            break;
        if (!started)
            Sleep(100);
    }
    if (!started)
        failLastCall("CreateProcessW " QUORVANE_CLI_PATH);
    OwnedHandle child(process.hProcess);
    OwnedHandle thread(process.hThread);
    outWrite.close();
    errWrite.close();

    // Both pipes drained together, so a child that fills one while we wait on the other cannot stall.
    Finished finished{-1, {}, {}};
    std::thread errReader([&] { readUntilClosed(errRead.handle, finished.err); });
    readUntilClosed(outRead.handle, finished.out);
    errReader.join();

    WaitForSingleObject(child.handle, INFINITE);
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(child.handle, &exitCode))
        failLastCall("GetExitCodeProcess");
    finished.exitCode = static_cast<int>(exitCode);
    return finished;
}

}  // namespace quorvane::test
