#pragma once

#include "tests/support/app/app_fixture.h"

#include <QList>
#include <QString>

namespace test {

// The common fixture with the period around the current year, the warehouse "MERKEZ" as the default and the
// report templates in the program folder; windows a test left open are closed before the data module goes.
class StockTest : public AppTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A card inserted directly (VAT group 1); returns its ID.
    qint64 kart(const QString &ad, const QString &firmaKod = {}, const QString &barkod = {}, double koli = 0);
    // A price row inserted directly; returns its ID.
    qint64 fiyat(qint64 stokId, const QString &fiyatAdi, const QString &durum, double alis, double satis,
                 const QString &doviz = QStringLiteral("TL"));
    // A document header of that kind and a line of the item; returns the header's ID.
    qint64 belge(const QString &tipi, const QString &islemTipi, const QDate &tarih = QDate::currentDate());
    void satir(qint64 fatId, qint64 stokId, const QString &gcKod, double miktar, double fiyat = 0,
               const QString &depo = QStringLiteral("MERKEZ"));

    // A card's price rows as stored, in ID order.
    struct FiyatSatiri
    {
        QString ad, durum, doviz;
        double alis, satis;
        bool operator==(const FiyatSatiri &o) const = default;
    };
    QList<FiyatSatiri> fiyatSatirlari(qint64 stokId);
};

} // namespace test
