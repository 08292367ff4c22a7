#include "shell/qt/fonts.hpp"

#include <QFontDatabase>
#include <QResource>
#include <fontconfig/fontconfig.h>

namespace quorvane::qt {

namespace {

// The family names the build gives the embedded faces (assets/fonts/make_subset_fonts.py).
const QString kInterface = QStringLiteral("Quorvane Interface");
const QString kField = QStringLiteral("Quorvane Field");

// One family, never a list: for a font that names a second family Qt asks fontconfig for its
// fallbacks at once, a tenth of the start-up. Characters the face lacks still show: Qt then
// asks fontconfig for a face that has them.
QFont twelvePixelFont(const QString& family)
{
    QFont font(family);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

// The program's own font configuration, set before Qt first asks fontconfig for anything. The
// system's configuration is some fifty files of rules, and parsing them is a fifth of the
// program's start-up; the program's texts need none of them, since its own faces cover every
// one. What stays: the system's and the user's font folders and caches, so that characters the
// user types that the embedded faces lack still show, the user's own settings, and what
// Debian's defaults give every face. It is handed to fontconfig directly, not through the
// environment, so programs started from here (a web browser) see the user's configuration.
//
// The interface face's Chinese is drawn from its 12-pixel bitmap strike, crisp like SimSun's own
// 12-pixel bitmaps and a tenth of the time it takes to rasterise the outlines; its Latin,
// outlines only, is antialiased. Both faces' outlines were hinted for 12 pixels when they were
// built, so they are drawn unhinted: hinting them here again would be a tenth of the start-up.
constexpr char kFontConfiguration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <selectfont><rejectfont><pattern><patelt name="scalable"><bool>false</bool></patelt></pattern></rejectfont></selectfont>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <include ignore_missing="yes" prefix="xdg">fontconfig/conf.d</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
  <match target="font">
    <test name="family"><string>Quorvane Interface</string></test>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
  </match>
  <match target="font">
    <test name="family"><string>Quorvane Field</string></test>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
  </match>
</fontconfig>
)";

bool useProgramFontConfiguration()
{
    FcConfig* config = FcConfigCreate();
    const bool loaded =
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontConfiguration), FcTrue) == FcTrue &&
        FcConfigBuildFonts(config) == FcTrue && FcConfigSetCurrent(config) == FcTrue;
    FcConfigDestroy(config);  // fontconfig holds its own reference to the current configuration
    return loaded;
}

bool registerFace(const QString& path)
{
    // Stored uncompressed (embedded_fonts.cmake), so the face is read where the program's
    // image holds it: no copy, and only the pages FreeType touches become resident.
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return false;
    return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
               reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size()))) >= 0;
}

}  // namespace

bool registerEmbeddedFonts()
{
    bool all = useProgramFontConfiguration();
    for (const char* face : {":/fonts/interface.ttf", ":/fonts/field.ttf"})
        all = registerFace(QString::fromLatin1(face)) && all;
    return all;
}

QFont fieldFont()
{
    // Chosen once: each hasFamily() asks fontconfig to match the name, and every field asks.
    static const QString family = [] {
        for (const QString& simSun : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
            if (QFontDatabase::hasFamily(simSun))
                return simSun;
        return kField;
    }();
    return twelvePixelFont(family);
}

QFont interfaceFont()
{
    // The bitmap strike sets the line height: SimSun's 12-pixel lines.
    return twelvePixelFont(kInterface);
}

}  // namespace quorvane::qt
