/*
 * Seeds an account, a cash box, a bank account and two items, then lets a test build an invoice in
 * memory and store or delete it through the sales engine. A test takes the header from belgeYeni
 * and the lines from satirlar and hands both to yaz. With the document's id it can then read the
 * postings through kayitlar or remove the document through sil.
 */
#include "tests/sales/fatura_fixture.h"

#include "core/saveprotocol.h"
#include "database/ledgers/fatura.h"

namespace test {

void FaturaTest::SetUp()
{
    StockTest::SetUp();
    cari = insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR0000000000001', 'ÖRNEK TİCARET') "
                    "RETURNING ID");
    kasa = insertId("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'MERKEZ KASA', "
                    "'Varsayılan') RETURNING ID");
    hesap = insertId("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPADI, KESORAN, KAYITDURUM) VALUES "
                     "('HK000001', 'ZİRAAT', 'POS', 2, 'Varsayılan') RETURNING ID");
    elma = kart(QStringLiteral("ELMA"), QStringLiteral("E1"), QStringLiteral("111"));
    armut = kart(QStringLiteral("ARMUT"), QStringLiteral("A1"), QStringLiteral("222"));
}

std::unique_ptr<ui::MemTable> FaturaTest::satirlar(const std::vector<Satir> &s)
{
    auto t = std::make_unique<ui::MemTable>(sales::faturaSatirAlanlari());
    for (const Satir &x : s) {
        const int r = t->appendRow();
        if (x.stokId != 0)
            t->setValue(r, "STOKID", x.stokId);
        t->setValue(r, "MIKTAR", x.miktar);
        t->setValue(r, "FIYAT", x.fiyat);
        t->setValue(r, "KDV", x.kdv);
        // A zero discount leaves its cell unset instead of storing 0, so a test that needs an
        // explicit 0 has to write the cell itself.
        if (x.isk1 != 0)
            t->setValue(r, "ISK1", x.isk1);
        if (x.isk2 != 0)
            t->setValue(r, "ISK2", x.isk2);
        t->setValue(r, "BIRIM", "ADET");
    }
    return t;
}

sales::Fatura FaturaTest::belgeYeni(const QString &tur, qint64 cariId)
{
    const ledgers::FaturaTuru *t = ledgers::faturaTuru(tur);
    sales::Fatura f;
    f.islemTipi = tur;
    // A kind that is not found gives a null entry; the document then gets an empty in/out code.
    f.gcKod = t ? t->satirGcKod : QString();
    f.cariId = cariId;
    f.carisiz = cariId == 0;
    f.tarih = QDate::currentDate();
    f.saat = QTime(10, 30);
    f.firmaAdi = QStringLiteral("ÖRNEK TİCARET");
    f.faturaNo = QStringLiteral("A-1");
    f.ilgiliNot = sales::NotYeri;
    return f;
}

void FaturaTest::yaz(sales::Fatura &f, const ui::MemTable &t)
{
    // Totals are worked out from the lines at each write, so values a test put in brutTutar and
    // netTutar are replaced. If no total comes back, they stay as they were.
    if (const auto top = sales::faturaToplami(t, f.tevkifat, f.indirim)) {
        f.brutTutar = top->brut;
        f.netTutar = top->net;
    }
    yazimda(f.id != 0, [&](core::SaveWriter &w) { sales::faturaYaz(w, f, t); });
}

void FaturaTest::sil(qint64 id)
{
    yazimda(true, [&](core::SaveWriter &w) { sales::faturaSil(w, id); });
}

QStringList FaturaTest::kayitlar(const QString &tablo, qint64 id)
{
    return hareketOzeti(tablo, id, {"Fatura", "FaturaTh"});
}

} // namespace test
