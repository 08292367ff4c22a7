// The units' fonts as GDI draws them: where 宋体 is missing, the faces the program carries,
// each measuring as wide as it draws (a caption measured narrower than drawn loses its last
// character: "Nam e", a cut-off tooltip) and drawing every row of every glyph (GDI cuts a glyph
// to the face's line: 王 would read as 干).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <span>
#include <string>

#include "embedded_glyph_rows.hpp"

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

TEST(Win32Fonts, EachUnitFontDrawsWithinWhatItMeasures)
{
    struct Face {
        const char* name;
        win32::UniqueFont (*create)(UINT dpi);
    };
    const Face faces[] = {
        {"interface", win32::createInterfaceFont},
        {"field", win32::createFieldFont},
        {"typed text", win32::createTypedTextFont},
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
    }
}

// The rows a glyph's ink spans, as edges in pixels above the baseline.
struct InkRows {
    int top = 0;
    int bottom = 0;
    bool inked = false;
};

// Draws single characters in black on white into a bitmap of its own, leaving room around the
// font's line for ink beyond it.
class GlyphCanvas {
public:
    explicit GlyphCanvas(HFONT font) : dc_(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kSize;
        info.bmiHeader.biHeight = -kSize;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        picture_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<const DWORD*>(bits);
        previousPicture_ = SelectObject(dc_, picture_);
        previousFont_ = SelectObject(dc_, font);
        GetTextMetricsW(dc_, &metrics_);
        SetTextColor(dc_, RGB(0, 0, 0));
        SetBkMode(dc_, TRANSPARENT);
        SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    }
    ~GlyphCanvas()
    {
        SelectObject(dc_, previousFont_);
        SelectObject(dc_, previousPicture_);
        DeleteObject(picture_);
        DeleteDC(dc_);
    }
    GlyphCanvas(const GlyphCanvas&) = delete;
    GlyphCanvas& operator=(const GlyphCanvas&) = delete;

    const TEXTMETRICW& metrics() const { return metrics_; }

    InkRows draw(wchar_t character)
    {
        RECT all{0, 0, kSize, kSize};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOutW(dc_, kSize / 4, kBaseline, &character, 1);
        GdiFlush();
        InkRows rows;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if ((pixels_[y * kSize + x] & 0xFFFFFF) != 0xFFFFFF) {
                    if (!rows.inked)
                        rows.top = kBaseline - y;
                    rows.bottom = kBaseline - y - 1;
                    rows.inked = true;
                    break;
                }
        return rows;
    }

private:
    static constexpr int kSize = 64;
    static constexpr int kBaseline = kSize / 2;
    HDC dc_;
    HBITMAP picture_ = nullptr;
    const DWORD* pixels_ = nullptr;
    HGDIOBJ previousPicture_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    TEXTMETRICW metrics_{};
};

struct CarriedFace {
    const char* name;
    win32::UniqueFont (*create)(UINT dpi);
    std::span<const EmbeddedGlyph> glyphs;
};

const CarriedFace kCarriedFaces[] = {
    {"Quorvane Interface", win32::createInterfaceFont, kInterfaceGlyphs},
    {"Quorvane Field", win32::createFieldFont, kFieldGlyphs},
};

std::string utf8Of(wchar_t character)
{
    return win32::toUtf8(std::wstring(1, character));
}

// Each character the faces hold, drawn at the program's size, inks the rows it has in the face:
// a glyph reaching beyond the face's line is cut off there, or moved into it and cut.
TEST(Win32Fonts, TheCarriedFacesDrawEveryRowOfEachGlyph)
{
    if (!win32::usesEmbeddedFaces())
        GTEST_SKIP() << "the system's 宋体 is used";
    ASSERT_EQ(win32::kCharacterHeight, kEmbeddedGlyphPixels) << "the rows are listed at another size";
    for (const CarriedFace& face : kCarriedFaces) {
        SCOPED_TRACE(face.name);
        ASSERT_GT(face.glyphs.size(), 300u) << "the list misses the program's characters";
        const win32::UniqueFont font = face.create(96);
        GlyphCanvas canvas(font.get());
        std::string lost;
        for (const EmbeddedGlyph& glyph : face.glyphs) {
            const InkRows drawn = canvas.draw(glyph.character);
            if (!drawn.inked || drawn.top != glyph.top || drawn.bottom != glyph.bottom) {
                lost += " " + utf8Of(glyph.character) + " (" + std::to_string(glyph.top) + ".." +
                        std::to_string(glyph.bottom) + ", drawn " +
                        (drawn.inked ? std::to_string(drawn.top) + ".." + std::to_string(drawn.bottom) : "nothing") +
                        ")";
            }
        }
        EXPECT_EQ(lost, "") << "glyphs not drawn as their rows are (edges above the baseline):";
    }
    // The characters that showed the fault: a row cut off turns them into others.
    const std::wstring telling = L"\u5728\u5730\u738b\u968f\uff08\uff09\u201c\u201dgjpqy_";
    for (wchar_t character : telling) {
        const auto listed = std::ranges::find(kInterfaceGlyphs, character, &EmbeddedGlyph::character);
        EXPECT_NE(listed, std::end(kInterfaceGlyphs)) << utf8Of(character) << " is not in the interface face";
    }
}

// GDI sets a face's lines as high as it lets glyphs reach: the carried faces' lines hold every
// glyph, and the interface face's are no taller than they must be for that, and never shorter
// than 宋体's.
TEST(Win32Fonts, TheCarriedFacesLinesHoldTheirGlyphs)
{
    if (!win32::usesEmbeddedFaces())
        GTEST_SKIP() << "the system's 宋体 is used";
    for (const CarriedFace& face : kCarriedFaces) {
        SCOPED_TRACE(face.name);
        const win32::UniqueFont font = face.create(96);
        const GlyphCanvas canvas(font.get());
        int top = 0;
        int bottom = 0;
        for (const EmbeddedGlyph& glyph : face.glyphs) {
            top = std::max(top, glyph.top);
            bottom = std::min(bottom, glyph.bottom);
        }
        EXPECT_GE(canvas.metrics().tmAscent, top);
        EXPECT_GE(canvas.metrics().tmDescent, -bottom);
        if (face.create == win32::createInterfaceFont) {
            EXPECT_EQ(win32::lineHeightOf(font.get()), std::max(win32::kCharacterHeight, top - bottom));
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
