#include "shell/qt/fonts.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace quorvane::qt {

namespace {

// The family names the build gives the embedded faces (assets/fonts/make_subset_fonts.py).
const QString kInterfaceChinese = QStringLiteral("Quorvane Interface CJK");
const QString kInterfaceLatin = QStringLiteral("Quorvane Interface Latin");
const QString kField = QStringLiteral("Quorvane Field");

QFont twelvePixelFont(const QStringList& families)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

// The Chinese face is drawn from its 12-pixel bitmap strike, crisp like SimSun's own 12-pixel
// bitmaps and a tenth of the time it takes to rasterise the outlines; the strike is only used
// without antialiasing. The Latin face stays antialiased: one-bit Latin outlines are ragged.
constexpr char kRenderingRules[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <test name="family"><string>Quorvane Interface CJK</string></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>
)";

bool registerFace(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return QFontDatabase::addApplicationFontFromData(file.readAll()) >= 0;
}

}  // namespace

bool registerEmbeddedFonts()
{
    bool all = FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kRenderingRules),
                                              FcTrue) == FcTrue;
    for (const char* face : {":/fonts/interface-cjk.ttf", ":/fonts/interface-latin.ttf", ":/fonts/field.ttf"})
        all = registerFace(QString::fromLatin1(face)) && all;
    return all;
}

QFont fieldFont()
{
    return twelvePixelFont({QStringLiteral("宋体"), QStringLiteral("SimSun"), kField, QStringLiteral("WenQuanYi Zen Hei Mono")});
}

QFont interfaceFont()
{
    // The Chinese face has no ASCII, so Latin text falls through to the Latin face: the
    // Chinese face's own 12-pixel strike spaces Latin letters unevenly. The first face sets
    // the line height: its bitmap strike has SimSun's 12-pixel lines.
    return twelvePixelFont({kInterfaceChinese, kInterfaceLatin, QStringLiteral("WenQuanYi Zen Hei Sharp")});
}

}  // namespace quorvane::qt
