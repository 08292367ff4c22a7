#include "shell/qt/fonts.hpp"

#include <QFontDatabase>
#include <QResource>

namespace quorvane::qt {

namespace {

// The family names the build gives the embedded faces (assets/fonts/make_subset_fonts.py).
const QString kInterface = QStringLiteral("Quorvane Interface");
const QString kField = QStringLiteral("Quorvane Field");

// One family, never a list: for a font that names a second family Qt asks fontconfig for its
// fallbacks at once, which slows the start. Characters the face lacks still show: Qt then
// asks fontconfig for a face that has them.
QFont twelvePixelFont(const QString& family)
{
    QFont font(family);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    // Latin and Chinese drawn from the faces' advances, without HarfBuzz (scripts that need
    // shaping are still shaped): a full box holds tens of thousands of characters, and each
    // change of script is a run for HarfBuzz, shaped again on every paint. The faces carry
    // no kerning, so the text looks the same.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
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
    bool all = true;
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
