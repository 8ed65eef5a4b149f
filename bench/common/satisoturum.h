#pragma once
// The empty template as a sales benchmark's file, with the session of a user who may do everything in a period
// around today and sells from MERKEZ.
#include "core/session.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {

// The template copied to DATALAR under `dir`, the session set on it; empty (and said why) when it cannot be copied.
inline QString satisDosyasi(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("DATALAR"));
    const QString dosya = dir.path() + QStringLiteral("/DATALAR/BENCH.FDB");
    if (!QFile::copy(QStringLiteral(VELMORA_TEMPLATE_FDB), dosya)) {
        std::fprintf(stderr, "no template at %s\n", VELMORA_TEMPLATE_FDB);
        return {};
    }
    QFile(dosya).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    core::Session &s = core::session();
    s.setFolders(dir.path(), dir.path());
    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;
    s.DonemID = 1;
    s.DonemBaslama = QDate(QDate::currentDate().year() - 1, 1, 1);
    s.DonemBitis = QDate(QDate::currentDate().year() + 1, 12, 31);
    s.VarsayilanDepoAdi = QStringLiteral("MERKEZ");
    return dosya;
}

} // namespace bench
