// The fonts the program draws with: its own texts from the faces built into it, characters the
// user types that those lack from the system's fonts, drawn as the system's and the user's
// font configuration say.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <string_view>

#include "forms/definition.hpp"
#include "shell/handlers.hpp"
#include "shell/qt/fonts.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/text.hpp"

namespace {

using namespace quorvane;

struct Glyph {
    QString family;
    quint32 index = 0;
};

// The face and glyph that Qt draws a character with.
Glyph drawnGlyph(QChar character, const QFont& font)
{
    QTextLayout layout(QString(character), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1)
        return {};
    return {runs.front().rawFont().familyName(), runs.front().glyphIndexes().front()};
}

struct FontCase {
    const char* name;
    QFont (*font)();
    const char* embeddedFamily;
};

const FontCase kFonts[] = {
    {"Interface", qt::interfaceFont, "Quorvane Interface"},
    {"Field", qt::fieldFont, "Quorvane Field"},
};

class QtFonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(QtFonts, EveryTextOfTheWindowsIsDrawnFromTheEmbeddedFace)
{
    const FontCase& font = GetParam();
    QString texts = qt::toQString(kCopiedMessage) + qt::toQString(kCopyFailedTitle) + qt::toQString(kCopyFailedMessage);
    for (const forms::WindowId id : {forms::WindowId::Main, forms::WindowId::CodeTable, forms::WindowId::Instructions}) {
        const forms::WindowDefinition& window = forms::window(id);
        texts += qt::toQString(window.caption);
        for (const forms::Unit& unit : window.units)
            texts += qt::toQString(unit.text) + qt::toQString(unit.toolTip);
    }
    texts.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    ASSERT_GT(texts.size(), 800);

    QString strays;
    for (const QChar character : texts) {
        const Glyph glyph = drawnGlyph(character, font.font());
        if ((glyph.family != QLatin1String(font.embeddedFamily) || glyph.index == 0) && !strays.contains(character))
            strays += character;
    }
    EXPECT_EQ(strays.toStdString(), "") << "characters not drawn from " << font.embeddedFamily;
}

// 龘 and 鑫 are in no text of the program, so not in the embedded faces.
TEST_P(QtFonts, TypedCharactersTheEmbeddedFaceLacksComeFromTheSystemsFonts)
{
    const FontCase& font = GetParam();
    for (const QChar inside : QStringLiteral("叶1"))
        EXPECT_EQ(drawnGlyph(inside, font.font()).family, QLatin1String(font.embeddedFamily));
    for (const QChar outside : QStringLiteral("龘鑫")) {
        SCOPED_TRACE(QString(outside).toStdString());
        const Glyph glyph = drawnGlyph(outside, font.font());
        EXPECT_NE(glyph.family, QLatin1String(font.embeddedFamily));
        EXPECT_NE(glyph.family, QString());
        EXPECT_NE(glyph.index, 0u) << "drawn as the missing-glyph box";
    }
}

TEST_P(QtFonts, TwelvePixelLinesAndHalfWidthLatin)
{
    const QFontMetrics metrics(GetParam().font());
    EXPECT_EQ(QFontInfo(GetParam().font()).pixelSize(), 12);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("代")), 12);
    if (GetParam().font == qt::fieldFont)
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("AI1")), 18);
    else
        EXPECT_EQ(metrics.height(), 12);
}

INSTANTIATE_TEST_SUITE_P(Fonts, QtFonts, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// The widest run of blank pixel columns between the first and the last inked column of
// `text` drawn black on white.
int widestGap(const QString& text, const QFont& font)
{
    QImage picture(200, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 15, text);
    painter.end();
    std::vector<bool> inked(static_cast<std::size_t>(picture.width()));
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 160)
                inked[static_cast<std::size_t>(x)] = true;
    int widest = 0;
    int run = 0;
    bool begun = false;
    for (const bool column : inked) {
        if (column) {
            widest = begun ? std::max(widest, run) : 0;
            begun = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return widest;
}

// No gap inside a word of the code box looks like a space ("Nam e"): a player must tell a real
// space in the script from the font's spacing. The bitmap strike the interface font used to
// draw Latin with left 3 blank columns inside "Name" against 5 for a space.
TEST(QtFontSpacing, GapsInsideALatinWordAreUnderHalfASpace)
{
    const QFont font = qt::interfaceFont();
    const int space = widestGap(QStringLiteral("l l"), font);
    EXPECT_GE(space, 4);
    for (const char* word : {"Name", "Model", "Attack1", "Weapon2", "GetItem", "ChangeBehavior", "g_selfAddr"}) {
        SCOPED_TRACE(word);
        EXPECT_LT(2 * widestGap(QString::fromLatin1(word), font), space);
    }
}

QProcessEnvironment environmentAtStart()
{
    QFile file(QStringLiteral("/proc/self/environ"));
    QProcessEnvironment environment;
    if (!file.open(QIODevice::ReadOnly))
        return environment;
    for (const QByteArray& entry : file.readAll().split('\0'))
        if (const qsizetype equals = entry.indexOf('='); equals > 0)
            environment.insert(QString::fromLocal8Bit(entry.left(equals)), QString::fromLocal8Bit(entry.mid(equals + 1)));
    return environment;
}

// The environment that a web browser opened from the instructions window, or anything else the
// program starts, inherits is the one the program was started with: no font settings of the
// program's own leak into it.
TEST(QtFontConfiguration, TheProgramsEnvironmentStaysTheUsers)
{
    qt::QtRuntime program;
    program.showMainWindow();
    program.openWindow(forms::WindowId::Instructions);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.mainWindow()));

    QProcessEnvironment atStart = environmentAtStart();
    ASSERT_FALSE(atStart.isEmpty());
    QProcess child;
    child.start(QStringLiteral("/usr/bin/env"), {});
    ASSERT_TRUE(child.waitForFinished(5000));
    QProcessEnvironment seen;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            seen.insert(QString::fromLocal8Bit(line.left(equals)), QString::fromLocal8Bit(line.mid(equals + 1)));

    // QStandardPaths sets XDG_RUNTIME_DIR when the session lacks it; that is Qt's, not the fonts'.
    seen.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    for (const QString& name : seen.keys())
        EXPECT_EQ(seen.value(name).toStdString(), atStart.value(name).toStdString()) << name.toStdString();
    atStart.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    for (const QString& name : atStart.keys()) {
        EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " not handed on";
    }
}

// The user's own font configuration applies, as in every other program: a family that a
// configuration named by FONTCONFIG_FILE makes an alias of another is drawn from that other.
// Checked in a second run of this test program, started with that configuration.
constexpr char kAliasFamily[] = "Quorvane Test Alias";
constexpr char kAliasedFamily[] = "WenQuanYi Zen Hei";

TEST(QtFontConfiguration, AFontConfigurationNamedByTheUserApplies)
{
    if (qEnvironmentVariableIsSet("QUORVANE_FONT_ALIAS_RUN")) {
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(kAliasFamily))).family().toStdString(), kAliasedFamily);
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString configuration = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(configuration);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                          "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                          "  <alias binding=\"strong\"><family>") +
               kAliasFamily + "</family><prefer><family>" + kAliasedFamily +
               "</family></prefer></alias>\n</fontconfig>\n");
    file.close();

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration);
    environment.insert(QStringLiteral("QUORVANE_FONT_ALIAS_RUN"), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=QtFontConfiguration.AFontConfigurationNamedByTheUserApplies")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    // Without it, the family is not that one: the check above can tell.
    EXPECT_NE(QFontInfo(QFont(QString::fromLatin1(kAliasFamily))).family().toStdString(), kAliasedFamily);
}

}  // namespace
