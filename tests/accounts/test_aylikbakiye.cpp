// The balance report by period: the range it sums (both ends in, nothing carried over), the title it puts on the
// report for each ledger, the states of the cash and bank totals, and the printed text of the account report.

#include "accounts/raporsorgu.h"
#include "accounts/uCariAylikBakiye.h"
#include "accounts/uCariListe.h"
#include "cashbank/kasakomut.h"
#include "cashbank/uBnkHesapList.h"
#include "cashbank/uKasaListe.h"
#include "tests/accounts/rapor_fixture.h"

#include "platform/report/engine.h"
#include "platform/ui/dateedits.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace accounts;

namespace {

// Runs the period report without showing its preview: raporla replaces the static preview hook and
// records what the dialog hands over, while oku reads the report queries directly for exact
// values.
class AylikBakiyeTest : public test::RaporTest
{
protected:
    void TearDown() override
    {
        // The hook is static and outlives the test, while the one set by raporla refers to locals
        // of a call that has ended. Restoring the real preview keeps later tests from calling it.
        TfrmCariAylikBakiye::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
        RaporTest::TearDown();
    }
    // What one "Raporla" handed to the preview: the title and each dataset's rows by the first field named.
    struct Baski
    {
        bool basildi = false;
        QString baslik;
        QString metin; // the PDF's text
        // -1 means that no dataset was counted, which differs from 0 for a report printed with an
        // empty dataset.
        int detay = -1, toplam = -1;
    };
    // Fills the dialog and presses its report button in code, without showing it. If the dialog
    // decides not to print, the hook is never called and the result keeps its defaults, with
    // `basildi` false.
    Baski raporla(const QString &blm, const QDate &bas, const QDate &bit, bool pdf = false)
    {
        Baski b;
        // Null for an unknown ledger name; the hook then skips the row counts.
        const AylikBakiyeDefteri *d = aylikBakiyeDefteri(blm);
        TfrmCariAylikBakiye::raporGoster = [&](report::Report &r, QWidget *) {
            b.basildi = true;
            b.baslik = r.text("MemoRaporBaslik");
            if (d) {
                b.detay = r.dataSet(d->detayVeri)->rowCount();
                b.toplam = r.dataSet(d->toplamVeri)->rowCount();
            }
            if (pdf) {
                const QString yol = tdb->programDir() + "/aylik.pdf";
                EXPECT_TRUE(r.exportPdf(yol));
                b.metin = test::pdfText(yol);
            }
        };
        TfrmCariAylikBakiye f;
        f.txtAylikBakiyeBlm->setText(blm);
        // The start date has to be set before the end date, because changing the start overwrites
        // the end. In the other order each range would shrink to its first day.
        f.txtBasTarih->setDate(bas);
        f.txtBitTarih->setDate(bit);
        f.btnRaporlaClick();
        return b;
    }
    db::RowSet oku(const QString &sorgu, const QDate &bas, const QDate &bit)
    {
        // The report queries must be registered before okuHepsi can run one by name.
        hareketRaporSorgulariniKaydet();
        return dm->okuHepsi(sorgu, {{"TARIH1", bas}, {"TARIH2", bit}});
    }
};

// Movements are placed on the day before the range, on both of its ends and on the day after. If a
// boundary day were lost or an outside row counted, the sums of 100.123 and 70.12 would not come
// out.
TEST_F(AylikBakiyeTest, TheRangeIncludesBothEndsAndCarriesNothingOver)
{
    // The current year is used because the fixture sets the session's period around it.
    const int y = QDate::currentDate().year();
    const QDate mart1(y, 3, 1), mart31(y, 3, 31);
    const qint64 a = kart("MART CARİSİ");
    cariHareketi(a, "BD", 500, 0, mart1.addDays(-1)); // before: not in the sums
    cariHareketi(a, "BD", 100.1239, 0, mart1);
    cariHareketi(a, "AD", 0, 30, mart31);
    cariHareketi(a, "BD", 999, 0, mart31.addDays(1));
    cariHareketi(a, "AD", 0, 7, mart1, "EURO");
    // This account moved only in February, so it must give no row at all for March, not even a
    // zero balance.
    const qint64 eski = kart("ŞUBAT CARİSİ");
    cariHareketi(eski, "BD", 80, 0, QDate(y, 2, 10));

    const db::RowSet r = oku(Sorgu::QryCariAylikBakiye, mart1, mart31);
    ASSERT_EQ(r.rowCount(), 2) << "one row per currency of the one account moved in March";
    // The EURO row comes before the TL row. It holds only the credit of 7, hence the state
    // "Alacak".
    EXPECT_EQ(r.value(0, "UNVANSIRKET").toString(), "MART CARİSİ");
    EXPECT_EQ(r.value(0, "DOVIZ").toString(), "EURO");
    EXPECT_EQ(r.value(0, "DURUM").toString(), "Alacak");
    EXPECT_EQ(r.value(1, "BORC").toString(), "100.1230") << "truncated to three decimals";
    // The debit of 100.1239 counts as 100.123; less the credit of 30 that is 70.123, and the
    // balance is given as 70.12.
    EXPECT_EQ(r.value(1, "BAKIYE").toString(), "70.1200");
    EXPECT_EQ(r.value(1, "DURUM").toString(), "Borç");
    const db::RowSet t = oku(Sorgu::QryCariAylikToplam, mart1, mart31);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(1, "DOVIZ").toString(), "TL");
    EXPECT_EQ(t.value(1, "TOPBORC").toString(), "100.1230");
    EXPECT_EQ(t.value(1, "BAKIYE").toString(), "70.1200");

    // A range without movements: an empty detail and no totals rows.
    const Baski bos = raporla("CariListe", QDate(y, 6, 1), QDate(y, 6, 30));
    // An empty range still prints, unlike an unknown ledger or a missing date.
    EXPECT_TRUE(bos.basildi);
    EXPECT_EQ(bos.detay, 0);
    EXPECT_EQ(bos.toplam, 0);
}

// Three cash desks cover the three possible states: 100 - 40 = 60 is "Artı", -25.5 is "Eksi", and
// 10 - 10 = 0 has none.
TEST_F(AylikBakiyeTest, CashAndBankStatesFollowTheRangesResult)
{
    const int y = QDate::currentDate().year();
    const QDate bas(y, 4, 1), bit(y, 4, 30);
    const qint64 arti = kasa("ARTI"), eksi = kasa("EKSİ"), sifir = kasa("SIFIR");
    kasaHareketi(arti, 0, "KG", 100, 0, bas);
    kasaHareketi(arti, 0, "KC", 0, 40, bit);
    kasaHareketi(eksi, 0, "KC", 0, 25.5, bas);
    kasaHareketi(sifir, 0, "KG", 10, 0, bas);
    kasaHareketi(sifir, 0, "KC", 0, 10, bas);
    const db::RowSet k = oku(Sorgu::QryKasaAylikBakiye, bas, bit);
    ASSERT_EQ(k.rowCount(), 3);
    EXPECT_EQ(k.value(0, "KALAN").toString(), "60.0000");
    EXPECT_EQ(k.value(0, "DURUM").toString(), "Artı");
    EXPECT_EQ(k.value(1, "DURUM").toString(), "Eksi");
    EXPECT_TRUE(k.value(2, "DURUM").isNull()) << "a zero result shows no state";
    const db::RowSet kt = oku(Sorgu::QryKasaAylikToplam, bas, bit);
    ASSERT_EQ(kt.rowCount(), 1);
    // Money in is 100 + 10 = 110 and money out is 40 + 25.5 + 10 = 75.5, which leaves 34.5 over
    // all desks.
    EXPECT_EQ(kt.value(0, "TOPLAMGIRIS").toString(), "110.0000");
    EXPECT_EQ(kt.value(0, "KALAN").toString(), "34.5000");

    const qint64 h = hesap("GARANTİ");
    // 97 in with a deduction of 3, then 200 out. The remainder is 97 - 200 = -103: the deduction
    // has its own total and does not enter the balance.
    hesapHareketi(h, 0, "PS", 97, 0, bas, 3);
    hesapHareketi(h, 0, "HC", 0, 200, bit);
    const db::RowSet hs = oku(Sorgu::QryHspAylikBakiye, bas, bit);
    ASSERT_EQ(hs.rowCount(), 1);
    EXPECT_EQ(hs.value(0, "BANKAADI").toString(), "GARANTİ");
    EXPECT_EQ(hs.value(0, "DURUM").toString(), "Eksi");
    const db::RowSet ht = oku(Sorgu::QryHspAylikToplam, bas, bit);
    ASSERT_EQ(ht.rowCount(), 1);
    EXPECT_EQ(ht.value(0, "TOPKESTUT").toString(), "3.0000");
    EXPECT_EQ(ht.value(0, "KALAN").toString(), "-103.0000");
}

TEST_F(AylikBakiyeTest, TitlesPerLedgerAndWhatPrintsNothing)
{
    const QDate bas(2024, 3, 1), bit(2024, 3, 31);
    struct Durum
    {
        const char *blm;
        const char *baslik;
    };
    // The second entry has blanks around the ledger name and must still find its ledger. Fixed
    // dates are enough here, since only the titles are checked and no rows are needed.
    for (const Durum &d : {Durum{"CariListe", "01.03.2024 - 31.03.2024 TARİHLİ CARİ BAKİYE LİSTESİ"},
                           Durum{" KasaListe ", "01.03.2024 - 31.03.2024 TARİHLİ KASA DURUM LİSTESİ"},
                           Durum{"HesapListe", "01.03.2024 - 31.03.2024 TARİHLİ BANKA HESAP DURUM LİSTESİ"}}) {
        SCOPED_TRACE(d.blm);
        const Baski b = raporla(d.blm, bas, bit);
        EXPECT_TRUE(b.basildi);
        EXPECT_EQ(b.baslik, QString::fromUtf8(d.baslik));
    }
    EXPECT_FALSE(raporla("StokListe", bas, bit).basildi) << "another ledger prints nothing";
    EXPECT_FALSE(raporla("CariListe", QDate(), bit).basildi) << "a missing date prints nothing";
    // The two refused reports above, like the printed ones, must pass without a message box.
    EXPECT_TRUE(messages->texts().isEmpty());

    // Changing the start date carries the end date with it.
    TfrmCariAylikBakiye f;
    f.txtBasTarih->setDate(bas);
    EXPECT_EQ(f.txtBitTarih->date(), bas);
}

// Checks the finished PDF's text, so amounts are compared as printed: 1234.5 appears as "1.234,50
// ₺" and the DOLAR row carries its own sign.
TEST_F(AylikBakiyeTest, TheAccountReportPrintsItsRowsTotalsAndTitle)
{
    const int y = QDate::currentDate().year();
    const qint64 a = kart("KİRAZ GIDA");
    cariHareketi(a, "BD", 1234.5, 0, QDate(y, 5, 2));
    cariHareketi(a, "BD", 10, 0, QDate(y, 5, 2), "DOLAR");
    const Baski b = raporla("CariListe", QDate(y, 5, 1), QDate(y, 5, 31), true);
    ASSERT_TRUE(b.basildi);
    // A single arg call replaces both %1 marks, so the year appears in both dates.
    EXPECT_TRUE(b.metin.contains(QStringLiteral("01.05.%1 - 31.05.%1 TARİHLİ CARİ BAKİYE LİSTESİ").arg(y)))
        << b.metin.toStdString();
    EXPECT_TRUE(b.metin.contains("KİRAZ GIDA"));
    EXPECT_TRUE(b.metin.contains("1.234,50 ₺"));
    EXPECT_TRUE(b.metin.contains("10,00 $"));
    EXPECT_TRUE(b.metin.contains("GENEL TOPLAMLAR"));
    EXPECT_TRUE(b.metin.contains("Sayfa 1 / 1"));
}

TEST_F(AylikBakiyeTest, TheListsOpenTheDialogForTheirLedger)
{
    // The cash and bank commands are registered here in addition to those from the fixture's
    // set-up; the test expects each list's action to be enabled.
    cashbank::kasaKomutlariniKaydet();
    cashbank::bankaKomutlariniKaydet();
    struct Liste
    {
        std::function<QAction *()> ac;
        const char *baslik;
        const char *blm;
    };
    // Each entry opens its list and returns the action to trigger, with the title and the ledger
    // name the dialog should then show.
    const Liste listeler[] = {
        {[] { return cariListeAc()->barAylikBakiye; }, "Cari Aylık Bakiye Raporu", "CariListe"},
        {[] { return cashbank::kasaListeAc()->barAylikBakiye; }, "Kasa Aylık Bakiye Raporu", "KasaListe"},
        {[] { return cashbank::bnkHesapListAc()->barAylikBakiye; }, "Hesap Aylık Bakiye Raporu", "HesapListe"},
    };
    for (const Liste &l : listeler) {
        SCOPED_TRACE(l.blm);
        QAction *dugme = l.ac();
        ASSERT_TRUE(dugme->isEnabled());
        QString baslik, blm;
        QWidget *sahip = nullptr;
        // trigger() does not return until the dialog is closed, so the check is queued beforehand
        // and runs inside the dialog's event loop. It copies the values out and then closes the
        // dialog; without that click the test would hang.
        QTimer::singleShot(0, [&] {
            ASSERT_NE(frmCariAylikBakiye, nullptr);
            baslik = frmCariAylikBakiye->windowTitle();
            blm = frmCariAylikBakiye->txtAylikBakiyeBlm->text();
            sahip = frmCariAylikBakiye->parentWidget();
            frmCariAylikBakiye->btnKapat->click();
        });
        dugme->trigger();
        EXPECT_EQ(baslik, QString::fromUtf8(l.baslik));
        EXPECT_EQ(blm, QString::fromLatin1(l.blm));
        // Only the owner's address is compared. The dialog itself is gone by now, which is why its
        // title and ledger name were copied while it was open.
        EXPECT_EQ(sahip, dugme->parent()) << "owned by the list that opened it";
        EXPECT_EQ(frmCariAylikBakiye, nullptr) << "freed after it closed";
    }
}

} // namespace
