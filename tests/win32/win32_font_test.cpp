// The units' font as GDI draws it: 宋体 at the layout's character height, holding every character
// of the windows' texts (a missing one shows as an empty box), each text measuring as wide as it
// draws (a caption measured narrower than drawn loses its last character: "Nam e").
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/definition.hpp"
#include "shell/win32/dpi.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/handles.hpp"
#include "shell/win32/wide_text.hpp"

namespace {

using namespace quorvane;

// How far right the text's ink reaches when drawn at x = 0 in black on white.
int inkedWidth(HFONT font, const std::wstring& text)
{
    const win32::ScreenDc screen;
    HDC dc = CreateCompatibleDC(screen.get());
    const int width = 400;
    const int height = 40;
    HBITMAP picture = CreateCompatibleBitmap(screen.get(), width, height);
    HGDIOBJ previousPicture = SelectObject(dc, picture);
    HGDIOBJ previousFont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    int right = 0;
    for (int y = 0; y < height; ++y)
        for (int x = right; x < width; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255))
                right = x + 1;
    SelectObject(dc, previousFont);
    SelectObject(dc, previousPicture);
    DeleteObject(picture);
    DeleteDC(dc);
    return right;
}

int measuredWidth(HFONT font, const std::wstring& text)
{
    const win32::ScreenDc screen;
    const win32::Selected selected(screen.get(), font);
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The face GDI draws with, by its full name: under Wine the replacement that stands in for 宋体
// keeps the family name asked for, but not its own full name.
std::wstring fullNameOf(HFONT font)
{
    const win32::ScreenDc screen;
    const win32::Selected selected(screen.get(), font);
    std::vector<char> buffer(GetOutlineTextMetricsW(screen.get(), 0, nullptr));
    if (buffer.empty())
        return {};
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    GetOutlineTextMetricsW(screen.get(), static_cast<UINT>(buffer.size()), metrics);
    return reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<UINT_PTR>(metrics->otmpFullName));
}

bool isSimSun(const std::wstring& fullName)
{
    return fullName == L"\u5b8b\u4f53" || fullName == L"SimSun";
}

// The characters of every text the windows show, once each.
std::wstring charactersOfTheWindows()
{
    std::wstring characters;
    for (const forms::WindowId id : {forms::WindowId::Main, forms::WindowId::CodeTable, forms::WindowId::Instructions}) {
        const forms::WindowDefinition& window = forms::window(id);
        characters += win32::toWide(window.caption);
        for (const forms::Unit& unit : window.units)
            characters += win32::toWide(unit.text);
    }
    std::erase_if(characters, [](wchar_t c) { return c < 0x21; });
    std::ranges::sort(characters);
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

TEST(Win32Fonts, TheUnitsFontHoldsEveryCharacterOfTheWindows)
{
    const std::wstring characters = charactersOfTheWindows();
    ASSERT_GT(characters.size(), 200u) << "the windows' texts were not read";
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        const win32::UniqueFont font = win32::createUnitFont(dpi);
        const win32::ScreenDc screen;
        const win32::Selected selected(screen.get(), font.get());
        wchar_t face[LF_FACESIZE]{};
        GetTextFaceW(screen.get(), LF_FACESIZE, face);
        EXPECT_TRUE(isSimSun(face)) << win32::toUtf8(face) << " stands in for 宋体";
        std::vector<WORD> glyphs(characters.size());
        ASSERT_NE(GetGlyphIndicesW(screen.get(), characters.c_str(), static_cast<int>(characters.size()), glyphs.data(),
                                   GGI_MARK_NONEXISTING_GLYPHS),
                  GDI_ERROR);
        std::wstring missing;
        for (std::size_t i = 0; i < characters.size(); ++i)
            if (glyphs[i] == 0xFFFF)
                missing += characters[i];
        EXPECT_EQ(win32::toUtf8(missing), "") << "characters drawn as empty boxes";
    }
}

TEST(Win32Fonts, TheUnitsFontDrawsWithinWhatItMeasures)
{
    const std::wstring face = fullNameOf(win32::createUnitFont(96).get());
    if (!isSimSun(face))
        GTEST_SKIP() << win32::toUtf8(face) << " in 宋体's place draws mixed Latin and Chinese wider than it "
                        "measures it (\"AI 属性\", \"人物/武器 代码\"), and its Latin letters are set apart "
                        "unevenly (\"Name\" shows as \"Nam e\" in an edit box): only 宋体's widths are pinned";
    const std::wstring texts[] = {
        L"Name", L"AI 属性", L"电脑人的名字", L"0123456789", L"mmmm WWWW", L"f = 1, y = 2;", L"Quorvane", L"人物/武器 代码",
    };
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        const win32::UniqueFont font = win32::createUnitFont(dpi);
        ASSERT_NE(font, nullptr);
        for (const std::wstring& text : texts) {
            SCOPED_TRACE(win32::toUtf8(text));
            const int inked = inkedWidth(font.get(), text);
            EXPECT_GT(inked, 0) << "nothing drawn";
            EXPECT_LE(inked, measuredWidth(font.get(), text)) << "drawn wider than measured";
        }
    }
}

// The layout is made for 宋体: a Chinese character a character height wide, ASCII half that
// (the field captions are laid out so), lines a character height apart. The replacement that
// stands in for 宋体 under Wine (WenQuanYi Zen Hei Sharp) has the Chinese widths, but Latin
// letters of their own widths and taller lines: a list sized for 宋体's lines needs a scroll bar
// there.
TEST(Win32Fonts, TheUnitsFontHasTheMetricsTheLayoutIsMadeFor)
{
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        const win32::UniqueFont font = win32::createUnitFont(dpi);
        const int character = win32::scaled(win32::kCharacterHeight, dpi);
        EXPECT_EQ(measuredWidth(font.get(), L"\u5251"), character);
        const std::wstring face = fullNameOf(font.get());
        if (isSimSun(face)) {
            EXPECT_EQ(measuredWidth(font.get(), L"AI09"), 2 * character);
            EXPECT_EQ(win32::lineHeightOf(font.get()), character);
        } else {
            EXPECT_GT(win32::lineHeightOf(font.get()), character)
                << win32::toUtf8(face) << " in 宋体's place: the difference this test names is gone";
        }
    }
}

}  // namespace
