#pragma once

#include "tests/stock/stock_fixture.h"

#include <QString>
#include <QVariant>

namespace services {
class TfrmHizFatura;
}

namespace test {

// The stock fixture with every subsystem registered, an account, a default cash box, a second cash box, a
// default bank account with a commission of 2 % and the unit names "ADET", "SAAT" and one of 14 characters.
class HizFormTest : public StockTest
{
protected:
    void SetUp() override;

    // A new invoice ("HSF" / "HAF") as the list opens it, with the account's firm data when `cariId` is set.
    services::TfrmHizFatura *yeni(const QString &islemTipi, qint64 cariId = 0, bool carisiz = false);
    // A line typed in: description, quantity, price, discount and VAT.
    static void satirYaz(services::TfrmHizFatura *f, const QString &cins, double miktar, double fiyat,
                         double iskonto = 0, double kdv = 18);
    // "Kaydet"; true when the saved note was shown.
    bool kaydet(services::TfrmHizFatura *f);
    static qint64 id(services::TfrmHizFatura *f);
    // "Kapalı" with its payment kind as the user picks them (0 "Nakit", 1 "Kredi Kartı").
    static void kapali(services::TfrmHizFatura *f, int odeme);

    // The postings of an invoice in one ledger, in ID order.
    db::RowSet postingler(const char *tablo, qint64 fatId);
    qint64 postingSayisi(qint64 fatId);

    qint64 cariId = 0, kasa = 0, kasa2 = 0, hesap = 0;
};

} // namespace test
