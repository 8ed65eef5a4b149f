// The retail slip's writes through the save protocol: the header and lines of a sale and a return, the one payment
// posting of each page with its sides from the tables of kinds (the card commission on a sale only), the slip
// discount, an edit replacing every posting (split rows included) with one under a new code, the delete, the
// checks in their order, a split-paid slip refused, and the load with the page of the header's one target.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/fatura.h"
#include "database/ledgers/kasa.h"
#include "sales/perakendeislem.h"
#include "stock/stokfisi.h"
#include "tests/sales/fatura_fixture.h"

using namespace sales;
using decimal::Decimal;

namespace test {
namespace {

Decimal c(const char *s)
{
    return *Decimal::parse(QString::fromLatin1(s), decimal::NumberStyle::C);
}

class PerakendeKayitTest : public FaturaTest
{
protected:
    std::unique_ptr<ui::MemTable> fisSatirlari(const std::vector<Satir> &s)
    {
        auto t = std::make_unique<ui::MemTable>(perakendeSatirAlanlari());
        for (const Satir &x : s) {
            const int r = t->appendRow();
            t->setValue(r, "STOKID", x.stokId);
            t->setValue(r, "MIKTAR", x.miktar);
            t->setValue(r, "FIYAT", x.fiyat);
            t->setValue(r, "KDV", x.kdv);
            if (x.isk1 != 0)
                t->setValue(r, "ISK1", x.isk1);
            t->setValue(r, "BIRIM", "ADET");
            t->setValue(r, "KDVGRUP", "KDV20");
            t->setValue(r, "EMANETDRM", "Teslim");
        }
        return t;
    }
    // One line of 10.00 at 20 % VAT: 12.00.
    std::unique_ptr<ui::MemTable> tek() { return fisSatirlari({{elma, 1, 10, 20}}); }

    PerakendeFis fis(const QString &tur, PerakendeSayfa sayfa)
    {
        PerakendeFis f;
        f.islemTipi = tur;
        f.tarih = QDate::currentDate();
        f.sayfa = sayfa;
        // The screen keeps the default box beside whatever page is active.
        f.kasaId = kasa;
        f.kasaAdi = "MERKEZ KASA";
        if (sayfa == PerakendeSayfa::Banka) {
            f.hesapId = hesap;
            f.bankaHesap = "ZİRAAT";
            f.kesOran = c("2");
        }
        if (sayfa == PerakendeSayfa::Cari) {
            f.cariId = cari;
            f.unvan = "ÖRNEK TİCARET";
        }
        f.ekAciklama = "not";
        return f;
    }
    core::SaveOutcome kaydet(PerakendeFis &f, const ui::MemTable &t, const core::RecordStamp &damga = {})
    {
        messages->clear();
        return perakendeKaydet(f, t, {}, damga);
    }
    // Every payment row of the slip in one ledger: "MODULADI ISLEMTIPI GCKOD BORC ALACAK [KESORAN KESTUTAR]".
    QStringList odemeler(const QString &tablo, qint64 id)
    {
        const bool banka = tablo == "TBLBNKHESAPHAR";
        const db::RowSet r = rows(QStringLiteral("select MODULADI, ISLEMTIPI, GCKOD, BORC, ALACAK%1 from %2 where "
                                                 "MODULID=:M order by ID")
                                      .arg(banka ? ", KESORAN, KESTUTAR" : "", tablo),
                                  {{"M", id}});
        auto tutar = [](const db::Value &v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2); };
        QStringList l;
        for (int i = 0; i < r.rowCount(); ++i) {
            QString s = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(r.value(i, 0).toString().trimmed(), r.value(i, 1).toString().trimmed(),
                                 r.value(i, 2).toString().trimmed(), tutar(r.value(i, 3)), tutar(r.value(i, 4)));
            if (banka)
                s += " " + tutar(r.value(i, 5)) + " " + tutar(r.value(i, 6));
            l << s;
        }
        return l;
    }
    QStringList hepsi(qint64 id)
    {
        return odemeler("TBLKASAHAR", id) + odemeler("TBLBNKHESAPHAR", id) + odemeler("TBLCARIHAR", id);
    }
};

TEST_F(PerakendeKayitTest, EachPageWritesTheOnePostingWithTheSidesOfItsKind)
{
    struct Durum
    {
        const char *tur;
        PerakendeSayfa sayfa;
        const char *tablo, *odeme;
    };
    const Durum durumlar[] = {
        {"PS", PerakendeSayfa::Kasa, "TBLKASAHAR", "PerakendeTh PS G - 12.00"},
        {"PS", PerakendeSayfa::Banka, "TBLBNKHESAPHAR", "PerakendeTh PS G - 11.76 2.00 0.24"},
        {"PS", PerakendeSayfa::Cari, "TBLCARIHAR", "Perakende PS C 12.00 -"},
        {"PI", PerakendeSayfa::Kasa, "TBLKASAHAR", "PerakendeTh PI C 12.00 -"},
        // A return goes back to the card in full: no commission.
        {"PI", PerakendeSayfa::Banka, "TBLBNKHESAPHAR", "PerakendeTh PI C 12.00 - - -"},
        {"PI", PerakendeSayfa::Cari, "TBLCARIHAR", "Perakende PI G - 12.00"},
    };
    for (const Durum &d : durumlar) {
        const std::string ad = std::string(d.tur) + " page " + std::to_string(int(d.sayfa));
        // The kinds' tables say the same as the rows written.
        const ledgers::FaturaTuru *ft = ledgers::faturaTuru(d.tur);
        ASSERT_NE(ft, nullptr);
        const QString gc = QString(d.odeme).section(' ', 2, 2);
        if (d.sayfa == PerakendeSayfa::Kasa)
            EXPECT_EQ(ledgers::kasa::gcKodu(ledgers::kasa::hareketTuru(d.tur)->taraf), gc) << ad;
        if (d.sayfa == PerakendeSayfa::Banka)
            EXPECT_EQ(ledgers::banka::gcKodu(ledgers::banka::hareketTuru(d.tur)->taraf), gc) << ad;
        if (d.sayfa == PerakendeSayfa::Cari)
            EXPECT_EQ(ledgers::cari::hareketTuru(d.tur)->gcKod, gc) << ad;

        PerakendeFis f = fis(d.tur, d.sayfa);
        auto t = tek();
        ASSERT_EQ(kaydet(f, *t), core::SaveOutcome::Done) << ad << messages->texts().join('\n').toStdString();
        ASSERT_NE(f.id, 0);
        EXPECT_EQ(hepsi(f.id), QStringList{d.odeme}) << ad;
        EXPECT_EQ(odemeler(d.tablo, f.id), QStringList{d.odeme}) << ad;

        const db::RowSet b = rows("select * from TBLFATURABAS where ID=:I", {{"I", f.id}});
        auto v = [&b](const char *k) { return b.value(0, k); };
        EXPECT_EQ(v("TIPI").toString(), "PF");
        EXPECT_EQ(v("ISLEMTIPI").toString().trimmed(), d.tur);
        EXPECT_EQ(v("GCKOD").toString().trimmed(), ft->basGcKod) << ad;
        EXPECT_EQ(v("FATURATURU").toString(), "Kapalı");
        EXPECT_DOUBLE_EQ(v("FATTUTAR").toDouble(), 12);
        EXPECT_DOUBLE_EQ(v("KDVTUTAR").toDouble(), 2);
        EXPECT_DOUBLE_EQ(v("FATINDIRIM").toDouble(), 0);
        EXPECT_EQ(v("ILGILINOT").toString(), "not");
        EXPECT_FALSE(v("SAAT").isNull());
        // Only the active page's target, never the default box beside it.
        EXPECT_EQ(v("KASAID").isNull(), d.sayfa != PerakendeSayfa::Kasa) << ad;
        EXPECT_EQ(v("HSPID").isNull(), d.sayfa != PerakendeSayfa::Banka) << ad;
        EXPECT_EQ(v("CARIID").isNull(), d.sayfa != PerakendeSayfa::Cari) << ad;
        const QString hedefAdi = d.sayfa == PerakendeSayfa::Kasa    ? "MERKEZ KASA"
                                 : d.sayfa == PerakendeSayfa::Banka ? "ZİRAAT"
                                                                    : "ÖRNEK TİCARET";
        EXPECT_EQ(v("FIRMAADI").toString(), hedefAdi + " - not") << ad;

        const db::RowSet h = rows("select * from TBLFATURAHAR where FATID=:I", {{"I", f.id}});
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.value(0, "GCKOD").toString().trimmed(), ft->satirGcKod) << ad;
        EXPECT_EQ(h.value(0, "DEPOADI").toString(), "MERKEZ") << "the default warehouse";
        EXPECT_EQ(h.value(0, "EMANETDRM").toString().trimmed(), "Teslim");
        EXPECT_EQ(h.value(0, "KDVGRUP").toString().trimmed(), "KDV20");

        const QString aciklama =
            scalar(QString("select ACIKLAMA from %1 where MODULID=:I").arg(d.tablo), {{"I", f.id}}).toString();
        EXPECT_EQ(aciklama, f.fatKod + (d.sayfa == PerakendeSayfa::Cari ? " Perakende Fiş - not" : ", Nakit Satış - not"));

        // Re-opened, the slip shows the page it was saved on, not split-paid.
        core::RecordStamp damga;
        const std::optional<PerakendeFis> y = perakendeYukle(*dm, f.id, &damga);
        ASSERT_TRUE(y);
        EXPECT_EQ(y->sayfa, d.sayfa) << ad;
        EXPECT_FALSE(y->parcali) << ad;
        EXPECT_TRUE(damga.known);
        EXPECT_EQ(y->fatKod, f.fatKod);
        EXPECT_EQ(y->islemTipi, d.tur);
        // Its lines come back into the screen's table with their amounts.
        stock::fisSorgulariniKaydet();
        ui::MemTable geri(perakendeSatirAlanlari());
        perakendeSatirlariDoldur(geri, dm->okuHepsi(stock::Sorgu::QryFaturaHar2, {{"FATHARID", f.id}}));
        ASSERT_EQ(geri.rowCount(), 1);
        EXPECT_EQ(geri.value(0, "STOKCINSI").toString(), "ELMA");
        EXPECT_EQ(geri.value(0, "GCKOD").toString().trimmed(), ft->satirGcKod);
        EXPECT_DOUBLE_EQ(geri.value(0, "NETTUTAR").toDouble(), 12);
        EXPECT_EQ(perakendeToplami(geri, y->indirim).net, c("12"));
    }
    // Each slip took the next code of the one document series.
    EXPECT_EQ(count("select count(distinct FATKOD) from TBLFATURABAS"), 6);
}

TEST_F(PerakendeKayitTest, TheSlipTotalRoundsTiesToEvenAndTheDiscountComesOffThePosting)
{
    // 0.125 + 0.25 = 0.375: 0.38 ties to even (away from zero would be the same); 0.125 alone is 0.12.
    auto t = fisSatirlari({{elma, 1, 0.125, 0}});
    EXPECT_EQ(perakendeToplami(*t, {}).fatTutar, c("0.12"));
    PerakendeFis f = fis("PS", PerakendeSayfa::Kasa);
    ASSERT_EQ(kaydet(f, *t), core::SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(scalar("select FATTUTAR from TBLFATURABAS where ID=:I", {{"I", f.id}}).toDouble(), 0.12);

    // A slip discount of 2.00 on 12.00: the cash movement is 10.00.
    PerakendeFis g = fis("PS", PerakendeSayfa::Kasa);
    g.indirim = c("2");
    ASSERT_EQ(kaydet(g, *tek()), core::SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(scalar("select FATINDIRIM from TBLFATURABAS where ID=:I", {{"I", g.id}}).toDouble(), 2);
    EXPECT_EQ(hepsi(g.id), QStringList{"PerakendeTh PS G - 10.00"});

    // By rate, not rounded; the change only above the net.
    EXPECT_EQ(oranIndirimi(c("12"), c("12.5")), c("1.5"));
    EXPECT_EQ(oranIndirimi(c("10.01"), c("3")), c("0.3003"));
    EXPECT_EQ(paraUstu(c("20"), c("12")), c("8"));
    EXPECT_EQ(paraUstu(c("10"), c("12")), Decimal());
    // Line discounts and amounts at four decimals.
    auto i = fisSatirlari({{elma, 3, 9.99, 20, 10}});
    const PerakendeToplami top = perakendeToplami(*i, c("1"));
    EXPECT_EQ(top.fatTutar, c("32.37")); // 29.97 - 2.997 = 26.973 + 5.3946 = 32.3676
    EXPECT_EQ(top.kdvTutar, c("5.39"));
    EXPECT_EQ(top.net, c("31.37"));
}

TEST_F(PerakendeKayitTest, AnEditReplacesEveryPostingSplitRowsIncludedWithOneUnderANewCode)
{
    PerakendeFis f = fis("PS", PerakendeSayfa::Kasa);
    ASSERT_EQ(kaydet(f, *tek()), core::SaveOutcome::Done);
    const QString ilkKod = scalar("select HRKKOD from TBLKASAHAR where MODULID=:I", {{"I", f.id}}).toString();
    core::RecordStamp damga;
    ASSERT_TRUE(perakendeYukle(*dm, f.id, &damga));

    // Switched to the account page, with two lines: the cash movement goes, one account movement comes.
    f.sayfa = PerakendeSayfa::Cari;
    f.cariId = cari;
    f.unvan = "ÖRNEK TİCARET";
    auto iki = fisSatirlari({{elma, 1, 10, 20}, {armut, 2, 5, 0}});
    ASSERT_EQ(kaydet(f, *iki, damga), core::SaveOutcome::Done) << messages->texts().join('\n').toStdString();
    EXPECT_EQ(hepsi(f.id), QStringList{"Perakende PS C 22.00 -"});
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", f.id}}), 2);
    EXPECT_TRUE(scalar("select KASAID from TBLFATURABAS where ID=:I", {{"I", f.id}}).isNull());
    EXPECT_EQ(scalar("select CARIID from TBLFATURABAS where ID=:I", {{"I", f.id}}).toInt64(), cari);

    // Split payment rows of all three ledgers (as the split payment writes them) all go on the next save, and
    // the new posting takes the next code of its series.
    const QString cariKod = scalar("select HRKKOD from TBLCARIHAR where MODULID=:I", {{"I", f.id}}).toString();
    const core::Params m = {{"M", f.id}};
    exec("insert into TBLKASAHAR (KASAID, HRKKOD, MODULID, MODULADI, ALACAK, ISLEMTIPI, GCKOD) values "
         "(" + QString::number(kasa) + ", 'X1', :M, 'PerakendeTh', 5, 'PS', 'G')", m);
    exec("insert into TBLBNKHESAPHAR (HESAPID, HRKKOD, MODULID, MODULADI, ALACAK, ISLEMTIPI, GCKOD) values "
         "(" + QString::number(hesap) + ", 'X2', :M, 'PerakendeTh', 5, 'PS', 'G')", m);
    ASSERT_TRUE(perakendeYukle(*dm, f.id, &damga));
    EXPECT_TRUE(perakendeYukle(*dm, f.id)->parcali) << "three postings: split-paid";
    f.sayfa = PerakendeSayfa::Kasa;
    f.kasaId = kasa;
    f.parcali = false; // the split payment's own save path
    ASSERT_EQ(kaydet(f, *tek(), damga), core::SaveOutcome::Failed)
        << "F2's writes refuse a slip that is split-paid under the lock too";
    EXPECT_EQ(messages->messages().constLast().detail, ParcaliOdemeMesaji);
    EXPECT_EQ(hepsi(f.id).size(), 3) << "nothing written";
    // Another document's cash row came last: the series continues from it.
    exec("insert into TBLKASAHAR (KASAID, HRKKOD, MODULID, MODULADI, ALACAK) values (" + QString::number(kasa) +
             ", 'KH0000000000007', 0, 'Kasa', 1)");
    // The engine's writes (which the split payment's rows never stop) remove every posting of the slip.
    {
        db::Transaction &tr = dm->FDTransSORGU;
        if (!tr.isActive())
            tr.start();
        core::SaveWriter w(*dm, true);
        perakendeYaz(w, f, *tek());
        tr.commitRetaining();
    }
    EXPECT_EQ(hepsi(f.id), QStringList{"PerakendeTh PS G - 12.00"});
    const QString yeniKod = scalar("select HRKKOD from TBLKASAHAR where MODULID=:I", {{"I", f.id}}).toString();
    EXPECT_EQ(ilkKod, "KH0000000000001");
    EXPECT_EQ(yeniKod, "KH0000000000008") << "a new code of the cash series";
    EXPECT_FALSE(cariKod.isEmpty());
}

TEST_F(PerakendeKayitTest, TheDeleteRemovesThePostingsOfAllThreeLedgersTheLinesAndTheHeader)
{
    PerakendeFis f = fis("PS", PerakendeSayfa::Banka);
    ASSERT_EQ(kaydet(f, *tek()), core::SaveOutcome::Done);
    const core::Params m = {{"M", f.id}};
    exec("insert into TBLKASAHAR (KASAID, HRKKOD, MODULID, MODULADI, ALACAK) values (" + QString::number(kasa) +
             ", 'X1', :M, 'PerakendeTh', 5)",
         m);
    exec("insert into TBLCARIHAR (CARIID, HRKKOD, MODULID, MODULADI, BORC) values (" + QString::number(cari) +
             ", 'X2', :M, 'Perakende', 5)",
         m);
    // Another document's row with the same id but another link stays.
    exec("insert into TBLKASAHAR (KASAID, HRKKOD, MODULID, MODULADI, ALACAK) values (" + QString::number(kasa) +
             ", 'X3', :M, 'FaturaTh', 5)",
         m);
    messages->clear();
    messages->queueAnswer(QMessageBox::No);
    EXPECT_EQ(perakendeSilKayit(f), core::SaveOutcome::Cancelled);
    EXPECT_EQ(hepsi(f.id).size(), 4);
    messages->queueAnswer(QMessageBox::Yes);
    ASSERT_EQ(perakendeSilKayit(f), core::SaveOutcome::Done);
    EXPECT_TRUE(messages->texts().contains(PerakendeSilmeSorusu));
    EXPECT_EQ(hepsi(f.id), QStringList{"FaturaTh   - 5.00"});
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:M", m), 0);
    EXPECT_EQ(count("select count(*) from TBLFATURABAS where ID=:M", m), 0);
    EXPECT_FALSE(perakendeYukle(*dm, f.id));
}

TEST_F(PerakendeKayitTest, TheChecksRefuseInTheirOrderAndTheExpiryOptionDoesNotApply)
{
    using O = PerakendeRed::Odak;
    auto t = tek();
    ui::MemTable bos(perakendeSatirAlanlari());
    struct Durum
    {
        const char *ad;
        std::function<void(PerakendeFis &)> ayarla;
        bool satirsiz;
        QString mesaj;
        O odak;
    };
    const std::vector<Durum> durumlar = {
        {"outside the period", [](PerakendeFis &f) { f.tarih = f.tarih.addYears(-5); }, false,
         "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ", O::Tarih},
        {"split-paid", [](PerakendeFis &f) { f.parcali = true; }, false, ParcaliOdemeMesaji, O::Yok},
        {"no box", [](PerakendeFis &f) { f.kasaId = 0; f.kasaAdi.clear(); }, false, "Bir KASA seçili olmalıdır... ",
         O::Kasa},
        {"box name 0", [](PerakendeFis &f) { f.kasaAdi = "0"; }, false, "Bir KASA seçili olmalıdır... ", O::Kasa},
        {"no bank account",
         [](PerakendeFis &f) {
             f.sayfa = PerakendeSayfa::Banka;
             f.hesapId = 0;
         },
         false, "BANKA HESAP seçili olmalıdır... ", O::Banka},
        {"no account", [](PerakendeFis &f) { f.sayfa = PerakendeSayfa::Cari; }, false,
         "CARİ KAYIT seçili olmalıdır... ", O::Cari},
        {"no lines: silent", [](PerakendeFis &) {}, true, QString(), O::Yok},
        {"discount above", [](PerakendeFis &f) { f.indirim = c("12.01"); }, false,
         "DİKKAT FİŞ İNDİRİMİ FİŞ TUTARINDAN BÜYÜK OLAMAZ.", O::Indirim},
    };
    for (const Durum &d : durumlar) {
        PerakendeFis f = fis("PS", PerakendeSayfa::Kasa);
        d.ayarla(f);
        const std::optional<PerakendeRed> red = perakendeKontrol(f, d.satirsiz ? bos : *t);
        ASSERT_TRUE(red) << d.ad;
        EXPECT_EQ(red->mesaj, d.mesaj) << d.ad;
        EXPECT_EQ(red->odak, d.odak) << d.ad;
    }
    PerakendeFis f = fis("PS", PerakendeSayfa::Kasa);
    f.indirim = c("12");
    EXPECT_FALSE(perakendeKontrol(f, *t)) << "a discount equal to the amount is allowed";

    // Lines added on the screen carry no expiry date: the option does not stop a retail slip.
    core::session().SonKulTarihZorunlu = true;
    f.indirim = {};
    EXPECT_FALSE(perakendeKontrol(f, *t));
    ASSERT_EQ(kaydet(f, *t), core::SaveOutcome::Done) << messages->texts().join('\n').toStdString();
    EXPECT_TRUE(scalar("select SONKULTARIH from TBLFATURAHAR where FATID=:I", {{"I", f.id}}).isNull());
    core::session().SonKulTarihZorunlu = false;
}

TEST_F(PerakendeKayitTest, AFailedFirstSaveLeavesTheSlipNewAndARetryWritesItWhole)
{
    PerakendeFis f = fis("PS", PerakendeSayfa::Kasa);
    auto t = tek();
    // The writes fail after the header's insert: a default warehouse name the lines' column cannot hold.
    core::session().VarsayilanDepoAdi = QString(30, 'D');
    EXPECT_EQ(kaydet(f, *t), core::SaveOutcome::Failed);
    core::session().VarsayilanDepoAdi = "MERKEZ";
    EXPECT_EQ(f.id, 0) << "the rolled-back header's id is not kept";
    EXPECT_TRUE(f.fatKod.isEmpty());
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 0);
    ASSERT_EQ(kaydet(f, *t), core::SaveOutcome::Done) << messages->texts().join('\n').toStdString();
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", f.id}}), 1);
    EXPECT_EQ(hepsi(f.id), QStringList{"PerakendeTh PS G - 12.00"});
}

TEST_F(PerakendeKayitTest, ADollarSlipCarriesItsCurrencyOnEveryRowAndTheRightsAreTheProtocols)
{
    PerakendeFis f = fis("PS", PerakendeSayfa::Banka);
    f.doviz = "DOLAR";
    ASSERT_EQ(kaydet(f, *tek()), core::SaveOutcome::Done) << messages->texts().join('\n').toStdString();
    EXPECT_EQ(scalar("select DOVIZ from TBLFATURABAS where ID=:I", {{"I", f.id}}).toString(), "DOLAR");
    EXPECT_EQ(scalar("select DOVIZ from TBLFATURAHAR where FATID=:I", {{"I", f.id}}).toString(), "DOLAR");
    EXPECT_EQ(scalar("select DOVIZ from TBLBNKHESAPHAR where MODULID=:I", {{"I", f.id}}).toString(), "DOLAR");
    EXPECT_EQ(perakendeYukle(*dm, f.id)->doviz, "DOLAR");

    // Without the add right nothing is written; without the edit right a stored slip stays as it was.
    loginAs("Kasiyer", "Kullanıcı", 0);
    PerakendeFis g = fis("PS", PerakendeSayfa::Kasa);
    EXPECT_EQ(kaydet(g, *tek()), core::SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Kayıt EKLEME Yetkisine Sahip Değilsiniz..");
    EXPECT_EQ(g.id, 0);
    f.indirim = c("1");
    EXPECT_EQ(kaydet(f, *tek()), core::SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz..");
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 1);
    EXPECT_DOUBLE_EQ(scalar("select FATINDIRIM from TBLFATURABAS where ID=:I", {{"I", f.id}}).toDouble(), 0);
}

} // namespace
} // namespace test
