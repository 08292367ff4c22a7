#include "shell/qt/fonts.hpp"

#include <QStringList>

namespace quorvane::qt {

namespace {

QFont twelvePixelFont(const QStringList& families)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

QFont fieldFont()
{
    QFont font = twelvePixelFont({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei Mono"),
                                  QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    // Set, not left to inherit: the interface font's NoAntialias would draw these outline
    // faces as ragged one-bit shapes.
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QFont interfaceFont()
{
    // The "Sharp" face carries a 12-pixel bitmap strike with SimSun's 12-pixel line height;
    // the outline faces after it need 16 or 17 pixels a line.
    QFont font = twelvePixelFont({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei Sharp"),
                                  QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    // Without antialiasing the bitmap strike is drawn as it is: crisp like SimSun's own
    // 12-pixel bitmaps, and a tenth of the time it takes to rasterise the outlines.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace quorvane::qt
