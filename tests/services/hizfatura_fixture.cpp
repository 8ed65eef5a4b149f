/*
 * Prepares the account, cash box and bank account rows that service invoice tests post against,
 * and builds the invoice header and its line table in memory. A test takes a header from yeni and
 * lines from satirlar, hands both to yaz, and then reads the resulting ledger rows with kayitlar.
 * SetUp registers the service commands after the stock fixture is ready and keeps the new row ids
 * for the tests.
 */
#include "tests/services/hizfatura_fixture.h"

#include "core/saveprotocol.h"
#include "services/komutlar.h"

namespace test {

void HizFaturaTest::SetUp()
{
    StockTest::SetUp();
    services::komutlariKaydet();
    cari = insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR0000000000001', 'ÖRNEK HİZMET') "
                    "RETURNING ID");
    kasa = insertId("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'MERKEZ KASA', "
                    "'Varsayılan') RETURNING ID");
    hesap = insertId("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPADI, KESORAN, KAYITDURUM) VALUES "
                     "('HK000001', 'ZİRAAT', 'POS', 2, 'Varsayılan') RETURNING ID");
}

std::unique_ptr<ui::MemTable> HizFaturaTest::satirlar(const std::vector<Satir> &s)
{
    auto t = std::make_unique<ui::MemTable>(services::hizFaturaSatirAlanlari());
    for (const Satir &x : s) {
        const int r = t->appendRow();
        t->setValue(r, "FATID", 0);
        t->setValue(r, "TNMID", x.tnmId);
        t->setValue(r, "CINS", x.cins);
        t->setValue(r, "BIRIM", "SAAT");
        t->setValue(r, "MIKTAR", x.miktar);
        t->setValue(r, "FIYAT", x.fiyat);
        t->setValue(r, "KDV", x.kdv);
        // A discount of 0 leaves the cell unset, so such a line reaches the engine without a
        // discount value instead of with a zero.
        if (x.iskonto != 0)
            t->setValue(r, "ISKONTO", x.iskonto);
    }
    return t;
}

services::HizFatura HizFaturaTest::yeni(const QString &tur, qint64 cariId)
{
    services::HizFatura f;
    f.islemTipi = tur;
    // Only a sale gets "G"; any other kind gets "C". An account id of 0 also marks the invoice as
    // one without an account, so the two fields cannot disagree.
    f.gcKod = tur == services::IslemSatis ? QStringLiteral("G") : QStringLiteral("C");
    f.cariId = cariId;
    f.carisiz = cariId == 0;
    f.tarih = QDate::currentDate();
    f.saat = QTime(10, 30);
    f.firmaAdi = QStringLiteral("ÖRNEK HİZMET");
    f.faturaNo = QStringLiteral("H-1");
    f.ilgiliNot = services::NotYeri;
    return f;
}

void HizFaturaTest::yaz(services::HizFatura &f, const ui::MemTable &t)
{
    // The flag is true for an invoice that already has an id, and sil passes true for the same
    // reason: its record exists.
    yazimda(f.id != 0, [&](core::SaveWriter &w) { services::hizFaturaYaz(w, f, t); });
}

void HizFaturaTest::sil(qint64 id)
{
    yazimda(true, [&](core::SaveWriter &w) { services::hizFaturaSil(w, id); });
}

QStringList HizFaturaTest::kayitlar(const QString &tablo, qint64 id)
{
    // Both module names are asked for, so the invoice's own postings and those under "HizFaturaTh"
    // come back in one list.
    return hareketOzeti(tablo, id, {"HizFatura", "HizFaturaTh"});
}

} // namespace test
