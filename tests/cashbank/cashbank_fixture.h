#pragma once

#include "tests/accounts/accounts_fixture.h"

#include <QDate>
#include <QString>

namespace test {

// The accounts fixture with cash boxes and movements written directly.
class CashTest : public AccountsTest
{
protected:
    void SetUp() override;

    // The seeded default box "MERKEZ" (KS00001).
    qint64 merkez() const { return m_merkez; }
    qint64 kasa(const QString &ad, const QString &durum = QStringLiteral("Diğer"));
    // A movement of a box: `giris` into ALACAK, `cikis` into BORC (0 leaves the side NULL).
    qint64 kasaHar(qint64 kasaId, const QDate &tarih, double giris, double cikis, const QString &tur = "KG",
                   const QString &doviz = "TL", const QString &modulAdi = {}, qint64 cariId = 0);
    // The stored value of a column of a row.
    db::Value deger(const QString &tablo, const QString &kolon, qint64 id);

private:
    qint64 m_merkez = 0;
};

} // namespace test
