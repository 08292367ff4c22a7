// The units' fonts as GDI draws them: where 宋体 is missing, the faces the program carries,
// each measuring as wide as it draws (a caption measured narrower than drawn loses its last
// character: "Nam e", a cut-off tooltip) and setting 宋体's 12-pixel lines.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "shell/win32/fonts.hpp"
#include "shell/win32/handles.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/wine.hpp"

namespace {

using namespace quorvane;

bool hasSimSun()
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::wstring(L"\u5b8b\u4f53").copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const win32::ScreenDc screen;
    EnumFontFamiliesExW(
        screen.get(), &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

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

TEST(Win32Fonts, WithoutSimSunTheCarriedFacesAreUsed)
{
    if (hasSimSun())
        GTEST_SKIP() << "宋体 is installed: every unit uses it";
    EXPECT_TRUE(win32::usesEmbeddedFaces());
    EXPECT_EQ(win32::interfaceFace(), L"Quorvane Interface");
    EXPECT_EQ(win32::fieldFace(), L"Quorvane Field");
    EXPECT_TRUE(win32::typedTextFace() == L"WenQuanYi Zen Hei Mono" || win32::typedTextFace() == L"Quorvane Field")
        << win32::toUtf8(win32::typedTextFace());
}

// The carried faces hold only the program's own characters; under Wine no other face stands in
// for one they lack. A name the player types shows wherever the face they were cut from is
// installed.
TEST(Win32Fonts, TypedTextShowsInAFaceThatHoldsWhatThePlayerTypes)
{
    if (win32::typedTextFace() == L"Quorvane Field")
        GTEST_SKIP() << "WenQuanYi Zen Hei Mono is not installed";
    const win32::UniqueFont font = win32::createTypedTextFont(96);
    EXPECT_TRUE(win32::fontShows(font.get(), L"张三丰龘赵钱孙李"));
    const win32::UniqueFont captions = win32::createInterfaceFont(96);
    if (win32::usesEmbeddedFaces()) {
        EXPECT_FALSE(win32::fontShows(captions.get(), L"龘")) << "the test shows nothing: the carried face has it";
    }
}

TEST(Win32Fonts, EachUnitFontDrawsWithinWhatItMeasuresAndSetsTwelvePixelLines)
{
    struct Face {
        const char* name;
        win32::UniqueFont (*create)(UINT dpi);
        bool twelvePixelLines;
    };
    const Face faces[] = {
        {"interface", win32::createInterfaceFont, true},
        // The fields' face keeps its own, taller lines: the boxes are 20 pixels high.
        {"field", win32::createFieldFont, false},
        {"typed text", win32::createTypedTextFont, false},
    };
    const std::wstring texts[] = {
        L"Name", L"AI 属性", L"电脑人的名字", L"0123456789", L"mmmm WWWW", L"f = 1, y = 2;", L"Quorvane", L"人物/武器 代码",
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        const win32::UniqueFont font = face.create(96);
        ASSERT_NE(font, nullptr);
        for (const std::wstring& text : texts) {
            SCOPED_TRACE(win32::toUtf8(text));
            const int inked = inkedWidth(font.get(), text);
            EXPECT_GT(inked, 0) << "nothing drawn";
            EXPECT_LE(inked, measuredWidth(font.get(), text)) << "drawn wider than measured";
        }
        if (face.twelvePixelLines && win32::usesEmbeddedFaces()) {
            EXPECT_EQ(win32::lineHeightOf(font.get()), win32::kCharacterHeight);
        }
    }
}

// Every half-width character of the field face is half as wide as a Chinese one, which the
// field captions' widths are laid out for.
TEST(Win32Fonts, TheFieldFacesAsciiIsHalfAsWideAsItsChinese)
{
    if (!win32::usesEmbeddedFaces())
        GTEST_SKIP() << "the system's 宋体 is used";
    const win32::UniqueFont font = win32::createFieldFont(96);
    EXPECT_EQ(measuredWidth(font.get(), L"AI09"), measuredWidth(font.get(), L"\u4e2d\u6587"));
    EXPECT_EQ(measuredWidth(font.get(), L"\u5251"), 12);
}

}  // namespace
