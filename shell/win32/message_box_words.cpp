/*
 * Finds the caption for a message box button by trying three sources in turn: user32's
 * MB_GetString, the message box template in user32's resources, then the program's own words. The
 * first two return nullopt when they have nothing usable, which sends systemButtonWord on to the
 * next; the last has a word for every id. The template is walked item by item with TemplateReader,
 * whose failure flag makes running off the end look like zeros.
 */
#include "shell/win32/message_box_words.hpp"

#include <optional>

#include "shell/file_commands.hpp"
#include "shell/win32/late_library.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

namespace {

HMODULE user32()
{
    return GetModuleHandleW(L"user32.dll");
}

std::optional<std::wstring> fromMbGetString(int id)
{
    using MbGetString = LPCWSTR WINAPI(UINT);
    auto* const get = procedureOf<MbGetString>(user32(), "MB_GetString");
    if (!get)
        return std::nullopt;
    // The strings are counted from 0 and the ids from 1: IDOK (1) asks for 0, IDYES (6) for 5.
    const wchar_t* word = get(static_cast<UINT>(id - 1));
    return word && *word ? std::optional<std::wstring>(word) : std::nullopt;
}

// Reads a dialog resource, DIALOG or DIALOGEX, within its bounds.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    // A skip that would pass the end moves nothing and clears ok_.
    void skip(std::size_t bytes) { need(bytes) ? void(at_ += bytes) : void(); }
    WORD word()
    {
        WORD value = 0;
        if (need(2)) {
            value = static_cast<WORD>(data_[at_] | data_[at_ + 1] << 8);
            at_ += 2;
        }
        return value;
    }
    DWORD dword()
    {
        // Read in a statement of its own, so the low word is taken from the data before the high
        // one.
        const WORD low = word();
        return MAKELONG(low, word());
    }
    std::wstring text()
    {
        std::wstring read;
        // Ends at the terminating zero or at the end of the data, where word() gives 0.
        for (WORD c = word(); ok_ && c; c = word())
            read += static_cast<wchar_t>(c);
        return read;
    }
    // A class, menu or title: empty, an ordinal or a text.
    std::wstring nameOrOrdinal()
    {
        const WORD first = word();
        // 0xFFFF announces an ordinal in the next word: it is consumed to keep the position right,
        // but gives no text.
        if (first == 0xFFFF) {
            word();
            return {};
        }
        if (first == 0)
            return {};
        return static_cast<wchar_t>(first) + text();
    }
    // Counted from the start of the template: at 30 it skips 2 bytes, at 32 none.
    void alignToDword() { skip((4 - at_ % 4) % 4); }

private:
    bool need(std::size_t bytes)
    {
        // Once false it stays false, so callers may read several fields and check ok() once at the
        // end.
        ok_ = ok_ && at_ + bytes <= size_;
        return ok_;
    }

    const BYTE* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

std::optional<std::wstring> fromMessageBoxTemplate(int wanted)
{
    HMODULE module = user32();
    HRSRC resource = FindResourceW(module, L"MSGBOX", MAKEINTRESOURCEW(5));  // RT_DIALOG
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!data)
        return std::nullopt;
    TemplateReader reader(data, SizeofResource(module, resource));
    const bool extended = reader.word() == 1 && reader.word() == 0xFFFF;
    DWORD style = 0;
    if (extended) {
        reader.skip(8);  // help id, extended style
        style = reader.dword();
    } else {
        // The test above has already consumed a word or two that belong to the style in a plain
        // DIALOG, so reading starts over.
        reader = TemplateReader(data, SizeofResource(module, resource));
        style = reader.dword();
        reader.skip(4);
    }
    const WORD children = reader.word();
    reader.skip(8);  // x, y, cx, cy
    // Menu, class and title, read only to get past them.
    reader.nameOrOrdinal();
    reader.nameOrOrdinal();
    reader.nameOrOrdinal();
    if (style & DS_SETFONT) {
        reader.skip(extended ? 6 : 2);  // size, and weight, italic, character set
        reader.text();
    }
    for (WORD i = 0; i < children && reader.ok(); ++i) {
        reader.alignToDword();
        reader.skip(extended ? 20 : 16);  // help id, styles, x, y, cx, cy
        // The id is four bytes wide in DIALOGEX and two in DIALOG; the wrong width would shift
        // every field after it.
        const DWORD id = extended ? reader.dword() : reader.word();
        reader.nameOrOrdinal();
        const std::wstring caption = reader.nameOrOrdinal();
        // The item's creation data, preceded by its length, must be passed to reach the next item.
        reader.skip(reader.word());
        if (reader.ok() && static_cast<int>(id) == wanted && !caption.empty())
            return caption;
    }
    return std::nullopt;
}

std::wstring programWord(int id)
{
    switch (id) {
    case IDYES: return toWide(kYesButton);
    case IDNO: return toWide(kNoButton);
    case IDCANCEL: return toWide(kCancelButton);
    default: return toWide(kOkButton);
    }
}

}  // namespace

std::wstring systemButtonWord(int id)
{
    if (std::optional<std::wstring> word = fromMbGetString(id))
        return *word;
    if (std::optional<std::wstring> word = fromMessageBoxTemplate(id))
        return *word;
    return programWord(id);
}

}  // namespace quorvane::win32
