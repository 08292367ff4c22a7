#include "shell/win32/wide_text.hpp"

#include "shell/single_line.hpp"

namespace quorvane::win32 {

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring_view singleLineOf(std::wstring_view text)
{
    // The rule lives with the program's text, UTF-8; cut the UTF-16 text where it cuts.
    const std::string utf8 = toUtf8(text);
    const std::string_view kept = quorvane::singleLineOf(utf8);
    if (kept.size() == utf8.size())
        return text;
    const int keptUnits = MultiByteToWideChar(CP_UTF8, 0, kept.data(), static_cast<int>(kept.size()), nullptr, 0);
    return text.substr(0, static_cast<std::size_t>(keptUnits));
}

}  // namespace quorvane::win32
