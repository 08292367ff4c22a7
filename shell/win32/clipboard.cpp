/*
 * Moves Unicode text to and from the system clipboard. Both functions hold the clipboard open
 * through a scope object, so every return path closes it again. Writing empties the clipboard,
 * fills a global memory block and hands that block over; reading copies the characters out before
 * the clipboard closes.
 */
#include "shell/win32/clipboard.hpp"

#include <cstring>

namespace quorvane::win32 {

namespace {

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner)
    {
        // Up to ten tries with a pause before each but the first: nine pauses of 50 ms, so 450 ms
        // at most.
        for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
            if (attempt > 0)
                Sleep(50);
            open_ = OpenClipboard(owner) != FALSE;
        }
    }
    ~OpenedClipboard()
    {
        if (open_)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

// Global memory until the clipboard takes it over.
class GlobalText {
public:
    explicit GlobalText(std::wstring_view text)
        : memory_(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t)))
    {
        if (!memory_)
            return;
        auto* characters = static_cast<wchar_t*>(GlobalLock(memory_));
        std::memcpy(characters, text.data(), text.size() * sizeof(wchar_t));
        characters[text.size()] = L'\0';
        GlobalUnlock(memory_);
    }
    ~GlobalText()
    {
        if (memory_)
            GlobalFree(memory_);
    }
    GlobalText(const GlobalText&) = delete;
    GlobalText& operator=(const GlobalText&) = delete;

    bool handTo(UINT format)
    {
        if (!memory_ || !SetClipboardData(format, memory_))
            return false;
        // After a successful SetClipboardData the system owns the block; forgetting it keeps the
        // destructor from freeing it. On failure the block is still ours and is freed.
        memory_ = nullptr;
        return true;
    }

private:
    HGLOBAL memory_;
};

}  // namespace

bool putOnClipboard(HWND owner, std::wstring_view text)
{
    OpenedClipboard clipboard(owner);
    if (!clipboard || !EmptyClipboard())
        return false;
    GlobalText memory(text);
    return memory.handTo(CF_UNICODETEXT);
}

std::wstring textOnClipboard(HWND owner)
{
    OpenedClipboard clipboard(owner);
    if (!clipboard)
        return {};
    // The handle stays the clipboard's property: it is locked and unlocked here, never freed, and
    // is good only while the clipboard is open.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return {};
    const auto* characters = static_cast<const wchar_t*>(GlobalLock(data));
    if (!characters)
        return {};
    // Up to the first NUL, within the block's size: a foreign program may have left it unended.
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && characters[length] != L'\0')
        ++length;
    std::wstring text(characters, length);
    GlobalUnlock(data);
    return text;
}

}  // namespace quorvane::win32
