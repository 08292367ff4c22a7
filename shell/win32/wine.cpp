/*
 * Finds out whether the program runs under Wine and whether the fonts there can show its Chinese
 * words. The words of buttons and menus are gathered into one string, and both the message font
 * and the menu font must have glyphs for it. The two answers about the system are worked out once
 * and kept, so a font change while the program runs is not noticed.
 */
#include "shell/win32/wine.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "generator/join.hpp"
#include "shell/file_commands.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/handles.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

namespace {

bool systemFontsShowChinese()
{
    const std::optional<NONCLIENTMETRICSW> metrics = nonClientMetrics();
    if (!metrics)
        return false;
    // The words of the boxes' buttons and of the code box's menu.
    std::string words = join({kOkButton, kYesButton, kNoButton, kCancelButton, kScriptFileKind});
    for (const EditCommandDefinition& edit : kEditCommands)
        words += edit.caption;
    for (const CommandDefinition& file : kFileCommands)
        words += file.caption;
    for (const LOGFONTW& description : {metrics->lfMessageFont, metrics->lfMenuFont}) {
        const UniqueFont font(CreateFontIndirectW(&description));
        if (!font || !fontShows(font.get(), toWide(words)))
            return false;
    }
    return true;
}

}  // namespace

bool runsUnderWine()
{
    static const bool wine = [] {
        // ntdll is loaded in every process, so its handle is only looked up and needs no release.
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version");
    }();
    return wine;
}

bool wineLacksChineseSystemFonts()
{
    // The fonts are examined only under Wine; elsewhere the && stops before creating any.
    static const bool lacks = runsUnderWine() && !systemFontsShowChinese();
    return lacks;
}

bool fontShows(HFONT font, std::wstring_view text)
{
    std::wstring beyondAscii;
    std::copy_if(text.begin(), text.end(), std::back_inserter(beyondAscii), [](wchar_t c) { return c > 0x7F; });
    if (beyondAscii.empty())
        return true;
    const ScreenDc screen;
    const Selected selected(screen.get(), font);
    std::vector<WORD> glyphs(beyondAscii.size());
    // With this flag a character the font lacks comes back as 0xFFFF, which the search below looks
    // for, rather than as the font's default glyph.
    if (GetGlyphIndicesW(screen.get(), beyondAscii.c_str(), static_cast<int>(beyondAscii.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return false;
    return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

}  // namespace quorvane::win32
