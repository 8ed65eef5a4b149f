#pragma once
// The readers under fuzzing take a path: each input goes to one file of this process, rewritten per input.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace fuzz {

// The files of this process go when it ends.
inline QStringList &inputFiles()
{
    static QStringList files;
    return files;
}

inline QString inputFile(const char *suffix)
{
    const QString path = QDir::temp().filePath(
        QStringLiteral("velmora-fuzz-%1%2").arg(::getpid()).arg(QString::fromLatin1(suffix)));
    if (!inputFiles().contains(path)) {
        if (inputFiles().isEmpty())
            std::atexit([] {
                for (const QString &f : inputFiles())
                    QFile::remove(f);
            });
        inputFiles() << path;
    }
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
