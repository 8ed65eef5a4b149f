#pragma once

// The goods invoice's ground: the stock fixture's period, warehouse and screens, an account, a cash box and a
// bank account with a card commission, two items, and the engine's save and delete run in the data module's
// transaction as the protocol runs them.

#include "sales/faturaislem.h"
#include "tests/stock/stock_fixture.h"

#include <functional>
#include <memory>

namespace test {

class FaturaTest : public StockTest
{
protected:
    void SetUp() override;

    // A line table with one row per (item, quantity, price, VAT); item 0 leaves the row without one.
    struct Satir
    {
        qint64 stokId;
        double miktar, fiyat, kdv;
        double isk1 = 0, isk2 = 0;
    };
    std::unique_ptr<ui::MemTable> satirlar(const std::vector<Satir> &s);
    // A new document of the kind with the account (0: none), as the form hands it over.
    sales::Fatura belgeYeni(const QString &tur, qint64 cari);
    // faturaYaz / faturaSil inside the data module's transaction, committed; rolled back when they throw.
    void yaz(sales::Fatura &f, const ui::MemTable &t);
    void sil(qint64 id);

    // The document's postings in one ledger, by ID: "MODULADI ISLEMTIPI GCKOD BORC ALACAK" with amounts as
    // two-decimal text and "-" for NULL.
    QStringList kayitlar(const QString &tablo, qint64 id);

    qint64 cari = 0, kasa = 0, hesap = 0, elma = 0, armut = 0;
};

} // namespace test
