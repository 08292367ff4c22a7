#pragma once
// Answers every message box the program shows, as the player would, with its one button,
// and keeps what each said. It looks from a timer of the test's thread, which the box's own
// modal loop runs.
#include <windows.h>

#include <string>
#include <vector>

namespace quorvane::win32::testing {

struct ShownMessage {
    std::string text;   // line breaks CR LF
    std::string title;
    int buttons = 0;
};

class MessageAnswerer {
public:
    MessageAnswerer();
    ~MessageAnswerer();
    MessageAnswerer(const MessageAnswerer&) = delete;
    MessageAnswerer& operator=(const MessageAnswerer&) = delete;

    std::vector<ShownMessage> seen;

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    void answer();

    UINT_PTR timer_ = 0;
};

}  // namespace quorvane::win32::testing
