#pragma once
// UTF-8 std::string on the program's side, QString on Qt's; these are the only crossings.
#include <QString>
#include <string>
#include <string_view>

namespace quorvane::qt {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

// What the boxes keep of a text put into them: all before its first NUL, so none holds one.
inline QString beforeFirstNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// Definitions and the generator write CR LF; Qt's text widgets break lines on LF alone and
// would show the CR as an extra break or a stray glyph.
inline QString withLfLineBreaks(std::string_view utf8)
{
    return toQString(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace quorvane::qt
