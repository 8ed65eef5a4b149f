#pragma once

#include "tests/stock/stock_fixture.h"

#include <QString>
#include <QVariant>

namespace sales {
class TfrmFatura;
}

namespace test {

// The stock fixture with the account, cash and bank screens and the sales openers registered, four items
// (a spoon "123", a fork "1234" sold by cases of 6, a cheese "12345" weighed on a scale, a bread), an account,
// a default cash box and a default bank account with a commission of 2 %.
class SalesFormTest : public StockTest
{
protected:
    void SetUp() override;

    // A new document of the kind for the account, as the account screens open it.
    sales::TfrmFatura *yeniHesapli(const QString &tur, qint64 cariId);
    // Enter in the barcode box.
    static void okut(sales::TfrmFatura *f, const QString &barkod);
    static QVariant hucre(sales::TfrmFatura *f, int satir, const char *alan);
    // Takes the item in the item picker as soon as it is shown modally.
    static void secilecekStok(qint64 stokId);
    // Takes the account in the account picker as soon as it is shown modally.
    static void secilecekCari(qint64 cariId);
    qint64 cari(const QString &unvan, const QString &il = {});

    qint64 kasik = 0, catal = 0, peynir = 0, ekmek = 0;
    qint64 alici = 0, kasa = 0, hesap = 0;
};

} // namespace test
