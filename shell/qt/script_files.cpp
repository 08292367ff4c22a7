#include "shell/qt/script_files.hpp"

#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "shell/qt/text.hpp"

namespace quorvane::qt {

namespace {

FileWritten failed(QSaveFile& file, const QString& reason)
{
    file.cancelWriting();
    return {false, toUtf8(reason)};
}

}  // namespace

FileWritten writeFileAtomically(const QString& path, std::string_view bytes)
{
    QSaveFile file(path);
    // Unbuffered: a write that fails says why at once, in the system's words.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, toUtf8(file.errorString())};
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // A disk that fills up takes part of the bytes; Qt then reports no error of its own,
        // and the reason is the one of the write it tried next.
        const int reason = errno;
        return failed(file, file.error() != QFileDevice::NoError ? file.errorString()
                                                                 : QString::fromLocal8Bit(std::strerror(reason)));
    }
    // commit() syncs too, but does not say when that fails; a full disk can show only here.
    if (::fsync(file.handle()) != 0)
        return failed(file, QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        return {false, toUtf8(file.errorString())};
    return {true, {}};
}

FileRead readFile(const QString& path, std::size_t maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, toUtf8(file.errorString())};
    const QByteArray bytes = file.read(static_cast<qint64>(maxBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return {false, {}, toUtf8(file.errorString())};
    return {true, bytes.toStdString(), {}};
}

}  // namespace quorvane::qt
