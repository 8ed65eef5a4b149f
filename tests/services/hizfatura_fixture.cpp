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
        if (x.iskonto != 0)
            t->setValue(r, "ISKONTO", x.iskonto);
    }
    return t;
}

services::HizFatura HizFaturaTest::yeni(const QString &tur, qint64 cariId)
{
    services::HizFatura f;
    f.islemTipi = tur;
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
    db::Transaction &tr = dm->FDTransSORGU;
    if (!tr.isActive())
        tr.start();
    core::SaveWriter w(*dm, f.id != 0);
    try {
        services::hizFaturaYaz(w, f, t);
    } catch (...) {
        tr.rollbackRetaining();
        throw;
    }
    tr.commitRetaining();
}

void HizFaturaTest::sil(qint64 id)
{
    db::Transaction &tr = dm->FDTransSORGU;
    if (!tr.isActive())
        tr.start();
    core::SaveWriter w(*dm, true);
    try {
        services::hizFaturaSil(w, id);
    } catch (...) {
        tr.rollbackRetaining();
        throw;
    }
    tr.commitRetaining();
}

QStringList HizFaturaTest::kayitlar(const QString &tablo, qint64 id)
{
    const db::RowSet r = rows(QStringLiteral("select MODULADI, ISLEMTIPI, GCKOD, BORC, ALACAK from %1 where "
                                             "MODULID=:M and MODULADI in ('HizFatura','HizFaturaTh') order by ID")
                                  .arg(tablo),
                              {{"M", id}});
    QStringList l;
    auto tutar = [](const db::Value &v) {
        return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
    };
    for (int i = 0; i < r.rowCount(); ++i)
        l << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(r.value(i, 0).toString().trimmed(), r.value(i, 1).toString().trimmed(),
                      r.value(i, 2).toString().trimmed(), tutar(r.value(i, 3)), tutar(r.value(i, 4)));
    return l;
}

} // namespace test
