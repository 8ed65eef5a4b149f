#pragma once
// The readers under fuzzing take a path: each input goes to one file of this process, rewritten per input.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline QString inputFile(const char *suffix)
{
    static const QString path = QDir::temp().filePath(
        QStringLiteral("velmora-fuzz-%1%2").arg(::getpid()).arg(QString::fromLatin1(suffix)));
    return path;
}

inline QString writeInput(const char *suffix, const uint8_t *data, size_t size)
{
    const QString path = inputFile(suffix);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort(); // the temporary folder is full: no finding, but no silent pass either
    return path;
}

} // namespace fuzz
