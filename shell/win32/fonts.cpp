#include "shell/win32/fonts.hpp"

#include <vector>

#include "shell/win32/dpi.hpp"

namespace quorvane::win32 {

namespace {

LOGFONTW logFont(const std::wstring& face, int height)
{
    LOGFONTW font{};
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

int CALLBACK collectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces)
{
    // '@' names the same face turned for vertical writing.
    if (font->lfFaceName[0] != L'@')
        reinterpret_cast<std::vector<std::wstring>*>(faces)->emplace_back(font->lfFaceName);
    return 1;
}

std::vector<std::wstring> installedFaces(HDC dc, const wchar_t* name, BYTE charSet)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = charSet;
    if (name)
        std::wstring(name).copy(wanted.lfFaceName, LF_FACESIZE - 1);
    std::vector<std::wstring> faces;
    EnumFontFamiliesExW(dc, &wanted, collectFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

bool asciiIsHalfWidth(HDC dc, const std::wstring& face)
{
    const LOGFONTW description = logFont(face, kCharacterHeight);
    UniqueFont font(CreateFontIndirectW(&description));
    const Selected selected(dc, font.get());
    SIZE ascii{}, chinese{};
    GetTextExtentPoint32W(dc, L"AI09", 4, &ascii);
    GetTextExtentPoint32W(dc, L"\u4e2d\u6587", 2, &chinese);
    return ascii.cx == chinese.cx * 2;
}

std::wstring messageFontFace()
{
    if (const std::optional<NONCLIENTMETRICSW> metrics = nonClientMetrics())
        return metrics->lfMessageFont.lfFaceName;
    return L"MS Shell Dlg 2";
}

std::wstring chooseFace()
{
    const ScreenDc screen;
    HDC dc = screen.get();
    std::wstring chosen;
    // 宋体 first; then the one face of WenQuanYi whose 12-pixel strike GDI draws as designed
    // (the others of that family come out with broken strokes under Wine's GDI).
    for (const wchar_t* preferred : {L"\u5b8b\u4f53", L"SimSun", L"WenQuanYi Zen Hei Sharp"})
        if (!installedFaces(dc, preferred, DEFAULT_CHARSET).empty()) {
            chosen = preferred;
            break;
        }
    if (chosen.empty()) {
        const std::vector<std::wstring> chinese = installedFaces(dc, nullptr, GB2312_CHARSET);
        for (const std::wstring& face : chinese)
            if (asciiIsHalfWidth(dc, face)) {
                chosen = face;
                break;
            }
        if (chosen.empty() && !chinese.empty())
            chosen = chinese.front();
    }
    return chosen.empty() ? messageFontFace() : chosen;
}

}  // namespace

const std::wstring& interfaceFace()
{
    static const std::wstring face = chooseFace();
    return face;
}

std::optional<NONCLIENTMETRICSW> nonClientMetrics()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return std::nullopt;
    return metrics;
}

int lineHeightOf(HFONT font)
{
    const ScreenDc screen;
    const Selected selected(screen.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    return metrics.tmHeight;
}

UniqueFont createInterfaceFont(UINT dpi)
{
    const LOGFONTW description = logFont(interfaceFace(), scaled(kCharacterHeight, dpi));
    return UniqueFont(CreateFontIndirectW(&description));
}

}  // namespace quorvane::win32
