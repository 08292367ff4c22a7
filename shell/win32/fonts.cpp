/*
 * Creates the units' font for a DPI and reads the system's font settings and a font's line height.
 */
#include "shell/win32/fonts.hpp"

#include "shell/win32/dpi.hpp"

namespace quorvane::win32 {

UniqueFont createUnitFont(UINT dpi)
{
    LOGFONTW font{};
    // Negative asks for the character height, without the internal leading a positive value would
    // include: at 144 DPI, -18.
    font.lfHeight = -scaled(kCharacterHeight, dpi);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    // Stops one short, so the zeroed structure keeps its terminating NUL.
    kUnitFace.copy(font.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(CreateFontIndirectW(&font));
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

}  // namespace quorvane::win32
