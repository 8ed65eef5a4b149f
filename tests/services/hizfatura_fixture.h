#pragma once

// The service invoice's ground: the stock fixture's period and screens, an account, a default cash box and a
// default bank account with a card commission, and the engine's save and delete run in the data module's
// transaction as the protocol runs them.

#include "services/hizfatura.h"
#include "tests/stock/stock_fixture.h"

#include <memory>
#include <vector>

namespace test {

class HizFaturaTest : public StockTest
{
protected:
    void SetUp() override;

    struct Satir
    {
        double miktar, fiyat, kdv;
        double iskonto = 0;
        QString cins = QStringLiteral("İŞÇİLİK");
        qint64 tnmId = 0;
    };
    std::unique_ptr<ui::MemTable> satirlar(const std::vector<Satir> &s);
    // A new invoice of the kind ("HSF", "HAF") with the account (0: without one), as the form hands it over.
    services::HizFatura yeni(const QString &tur, qint64 cariId);
    // hizFaturaYaz / hizFaturaSil in the data module's transaction, committed; rolled back when they throw.
    void yaz(services::HizFatura &f, const ui::MemTable &t);
    void sil(qint64 id);

    // The invoice's postings in one ledger, by ID: "MODULADI ISLEMTIPI GCKOD BORC ALACAK" with amounts as
    // two-decimal text and "-" for NULL.
    QStringList kayitlar(const QString &tablo, qint64 id);

    qint64 cari = 0, kasa = 0, hesap = 0;
};

} // namespace test
