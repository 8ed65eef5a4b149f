#pragma once
// The file a benchmark runs on: the template copied into a fresh DATALAR folder and filled with the accounts
// benchmark's cards and ledger, the session's folders set to it.
#include "bench/accounts/fill.h"
#include "core/session.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {

// The filled file under `dir` with `hareket` ledger rows; empty (and said why) when the template cannot be copied.
// VELMORA_DIST_DIR overrides where the template is taken from.
inline QString doluSablon(const QTemporaryDir &dir, int hareket)
{
    QString dist = qEnvironmentVariable("VELMORA_DIST_DIR");
    if (dist.isEmpty())
        dist = QStringLiteral(VELMORA_BENCH_DIST_DIR);
    QDir(dir.path()).mkpath(QStringLiteral("DATALAR"));
    core::session().setFolders(dir.path(), dir.path());
    const QString file = dir.path() + QStringLiteral("/DATALAR/BENCH.FDB");
    if (!QFile::copy(dist + QStringLiteral("/TV_CR_Sablon.FDB"), file)) {
        std::fprintf(stderr, "cannot copy the template from %s\n", qPrintable(dist));
        return {};
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    doldur(file, kKartSayisi, hareket, kTohum);
    return file;
}

} // namespace bench
