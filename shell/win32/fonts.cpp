#include "shell/win32/fonts.hpp"

#include <vector>

#include "shell/win32/dpi.hpp"
#include "shell/win32/resource_ids.h"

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

bool isInstalled(HDC dc, const wchar_t* face)
{
    return !installedFaces(dc, face, DEFAULT_CHARSET).empty();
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

// The face in the executable's resource, registered for this process alone.
bool registerEmbeddedFace(int resource)
{
    HMODULE program = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return false;
    DWORD faces = 0;
    // The resource stays mapped while the program runs, and so the faces stay registered.
    return AddFontMemResourceEx(data, SizeofResource(program, found), nullptr, &faces) && faces > 0;
}

struct Faces {
    std::wstring captions;
    std::wstring fields;
    std::wstring typed;
    bool embedded = false;
};

std::wstring searchedFace(HDC dc)
{
    // The one face of WenQuanYi whose 12-pixel strike GDI draws as designed (the others of
    // that family come out with broken strokes under Wine's GDI).
    if (isInstalled(dc, L"WenQuanYi Zen Hei Sharp"))
        return L"WenQuanYi Zen Hei Sharp";
    const std::vector<std::wstring> chinese = installedFaces(dc, nullptr, GB2312_CHARSET);
    for (const std::wstring& face : chinese)
        if (asciiIsHalfWidth(dc, face))
            return face;
    return chinese.empty() ? messageFontFace() : chinese.front();
}

Faces chooseFaces()
{
    const ScreenDc screen;
    for (const wchar_t* simSun : {L"\u5b8b\u4f53", L"SimSun"})
        if (isInstalled(screen.get(), simSun))
            return {simSun, simSun, simSun};
    if (registerEmbeddedFace(QUORVANE_INTERFACE_FONT) && registerEmbeddedFace(QUORVANE_FIELD_FONT)) {
        // The carried field face holds only the program's own characters, and where GDI
        // finds no other face for a character (Wine) a typed name would show as empty boxes:
        // what the player types is shown in the whole face it was cut from, where installed.
        const wchar_t* wholeField = L"WenQuanYi Zen Hei Mono";
        const bool installed = isInstalled(screen.get(), wholeField);
        return {L"Quorvane Interface", L"Quorvane Field", installed ? wholeField : L"Quorvane Field", true};
    }
    const std::wstring face = searchedFace(screen.get());
    return {face, face, face};
}

const Faces& faces()
{
    static const Faces chosen = chooseFaces();
    return chosen;
}

UniqueFont createFont(const std::wstring& face, UINT dpi)
{
    const LOGFONTW description = logFont(face, scaled(kCharacterHeight, dpi));
    return UniqueFont(CreateFontIndirectW(&description));
}

}  // namespace

const std::wstring& interfaceFace()
{
    return faces().captions;
}

const std::wstring& fieldFace()
{
    return faces().fields;
}

const std::wstring& typedTextFace()
{
    return faces().typed;
}

bool usesEmbeddedFaces()
{
    return faces().embedded;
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
    return createFont(interfaceFace(), dpi);
}

UniqueFont createFieldFont(UINT dpi)
{
    return createFont(fieldFace(), dpi);
}

UniqueFont createTypedTextFont(UINT dpi)
{
    return createFont(typedTextFace(), dpi);
}

}  // namespace quorvane::win32
