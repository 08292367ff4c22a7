#pragma once
// Answers every message box the program shows, as the player would, and keeps what each said:
// a message with its one button, a question with the next of `answers` (IDYES, IDNO,
// IDCANCEL: a click on its button, or with `withKeys` its access key Y or N, or Esc), a file dialog with the next of `files` (a path, or empty for Cancel). A
// question or dialog beyond them is answered Cancel and fails the test. It looks from a timer
// of the test's thread, which the box's own modal loop runs.
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace quorvane::win32::testing {

// The file name box of the system's file dialogs (cmb13).
inline constexpr int kFileNameBox = 0x47C;

// Answers the file dialog with the next of `files`: a path goes into its name box and is
// confirmed, an empty one cancels it; with none left it is cancelled and the test fails.
void chooseNextFile(HWND dialog, std::deque<std::wstring>& files);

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

    std::deque<int> answers;
    bool withKeys = false;
    std::deque<std::wstring> files;
    std::vector<ShownMessage> seen;  // file dialogs not included

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    void answer();
    void answerFileDialog(HWND dialog);

    UINT_PTR timer_ = 0;
    HWND answeredDialog_ = nullptr;  // a file dialog closes in its own loop, after the answer
    HWND answeredBox_ = nullptr;     // and so does a box answered with a key
};

}  // namespace quorvane::win32::testing
