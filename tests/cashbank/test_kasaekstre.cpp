// The cash statement: the running balance whatever order rows were inserted in, currencies apart, the date
// filter with its dated net, the daily report's figures, and the dispatcher.

#include "cashbank/uKasaHarList.h"
#include "cashbank/uKasaIslem.h"
#include "tests/cashbank/cashbank_fixture.h"

#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace cashbank;

namespace {

// Drives the cash statement window against rows planted in the test database and checks what its
// grid, totals and printed reports show. A test plants movements with ucHareket or kasaHar first
// and then opens the window with ekstre, so the rows exist before the list loads. The KALAN column
// read through kolon is the balance brought into a row, not the one after it; the totals rows and
// the reports carry the closing figure. Printing goes through the static hook raporGoster, which
// the tests swap to write a PDF and read its text back.
class KasaEkstreTest : public test::CashTest
{
protected:
    // Read once per test object, so the dates of one test fall in the same year even if the clock
    // passes New Year while it runs.
    const int yil = QDate::currentDate().year();
    QDate mart(int gun) const { return QDate(yil, 3, gun); }
    // Three movements, inserted newest first: in 100 on 1 March, out 30 on 2 March, in 50 on 3 March.
    void ucHareket()
    {
        kasaHar(merkez(), mart(3), 50, 0);
        kasaHar(merkez(), mart(1), 100, 0);
        kasaHar(merkez(), mart(2), 0, 30, "KC");
    }
    TfrmKasaHarList *ekstre(qint64 kasaId)
    {
        TfrmKasaHarList *e = kasaHarListAc(kasaId);
        // Lets events already queued by opening the window run before a test reads the grid.
        QApplication::processEvents();
        return e;
    }
    // Returns the visible text of one column from top to bottom. It reads the view, so the
    // currency choice and date filter apply and amounts come formatted, with a decimal comma and a
    // trailing space, as in "70,00 ".
    QStringList kolon(TfrmKasaHarList *e, const char *ad)
    {
        QStringList s;
        ui::GridView *v = e->grKasaEkstre->view();
        for (int r = 0; r < v->rowCount(); ++r)
            s << v->displayText(r, v->columnIndex(ad));
        return s;
    }
};

// Each KALAN is the sum of the rows before it in date and id order. The TL rows +100, -30, +50,
// -0.005 and +0.001 give 0, 100, 70, 120 and 119.995, and the last is cut to 119,99 rather than
// rounded to 120,00.
TEST_F(KasaEkstreTest, RunningBalanceFollowsDateAndIdNotInsertOrder)
{
    ucHareket();
    // Two rows on one day keep their id order whatever their times.
    kasaHar(merkez(), mart(4), 0, 0.005, "KC");
    kasaHar(merkez(), mart(4), 0.001, 0, "KG");
    // Dated on the first day, so if currencies were mixed it would shift the TL balances that
    // follow.
    kasaHar(merkez(), mart(1), 7, 0, "KG", "DOLAR");
    TfrmKasaHarList *e = ekstre(merkez());
    EXPECT_EQ(kolon(e, "KALAN"), QStringList({"0,00 ", "100,00 ", "70,00 ", "120,00 ", "119,99 "}));
    EXPECT_EQ(kolon(e, "ISLEMTIPI"), QStringList({"Kasa Giriş", "Kasa Çıkış", "Kasa Giriş", "Kasa Çıkış", "Kasa Giriş"}));
    const db::RowSet &bab = e->toplamlar()->rowSet();
    // The window holds TL at this point, yet the totals still cover both currencies. Their order
    // is not relied on, hence the lookup by DOVIZ.
    ASSERT_EQ(bab.rowCount(), 2) << "one totals row per currency";
    for (int r = 0; r < bab.rowCount(); ++r) {
        const QString dv = bab.value(r, "DOVIZ").toString().trimmed();
        if (dv == "TL") {
            EXPECT_EQ(bab.value(r, "KALAN").toString(), "119.99") << "120.001 - 0.005 = 119.996, truncated";
            EXPECT_EQ(bab.value(r, "DURUM").toString(), "Artı");
        } else {
            EXPECT_EQ(dv, "DOLAR");
            EXPECT_EQ(bab.value(r, "KALAN").toString(), "7.00");
        }
    }
    e->barParaAdi->setCurrentIndex(1);
    EXPECT_EQ(kolon(e, "ALACAK"), QStringList({"7,00 "})) << "the DOLAR sub-ledger alone";
}

// The filter hides rows without restarting the balance: 2 March still opens with the 100 carried
// from 1 March, and 3 March with 70.
TEST_F(KasaEkstreTest, DateFilterKeepsBalancesAndShowsTheNetOfTheRange)
{
    ucHareket();
    TfrmKasaHarList *e = ekstre(merkez());
    e->txtBasTarih->setDate(mart(2));
    e->txtBitTarih->setDate(mart(3));
    e->tarihFiltresiUygula();
    EXPECT_EQ(kolon(e, "KALAN"), QStringList({"100,00 ", "70,00 "}));
    EXPECT_EQ(e->lblTarihliBakiye->text(), e->txtBasTarih->text() + "-" + e->txtBitTarih->text() +
                                               " Tarihli Kasa Bakiyesi");
    // Raw amounts count ten-thousandths, so 200000 is 20.00. The net covers the range alone and
    // leaves out the 100 brought in.
    EXPECT_EQ(e->txtGunlukTutar->rawValue(), 200000) << "in 50 - out 30 = 20.00";
    // A refresh drops the filter but keeps the label.
    e->barYenileClick();
    EXPECT_EQ(kolon(e, "KALAN").size(), 3);
    EXPECT_TRUE(e->lblTarihliBakiye->text().endsWith(" Tarihli Kasa Bakiyesi"));
}

// For 2 March the report brings forward 100 under the previous day's date, lists the 30 paid out
// and closes at 70.
TEST_F(KasaEkstreTest, DailyReportCarriesTheBalanceOverTheDay)
{
    ucHareket();
    TfrmKasaHarList *e = ekstre(merkez());
    const QString pdf = tdb->programDir() + "/gunluk.pdf";
    int gosterilen = 0;
    // The hook is static and this lambda refers to locals of the test, so the preview version is
    // put back before the first ASSERT that could leave the test early.
    TfrmKasaHarList::raporGoster = [&](report::Report &r, QWidget *) { gosterilen += r.exportPdf(pdf); };
    e->dxBarLargeButton1Click();
    EXPECT_EQ(gosterilen, 0) << "no report date: nothing";
    e->barRaporTarih->setDate(mart(2));
    test::yaz(e->txtKasaEkstreNotu, "Gün sonu sayıldı");
    e->dxBarLargeButton1Click();
    TfrmKasaHarList::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    ASSERT_EQ(gosterilen, 1);
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains(mart(1).toString("dd.MM.yyyy") + " Tarihli Devreden Kasa Bakiyesi")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("100,00")) << "brought forward";
    EXPECT_TRUE(metin.contains("30,00")) << "the day's movement";
    EXPECT_TRUE(metin.contains("70,00")) << "closing balance";
    EXPECT_FALSE(metin.contains("50,00")) << "the next day's movement is not in it";
    EXPECT_TRUE(metin.contains("Gün sonu sayıldı"));
    EXPECT_TRUE(metin.contains("MERKEZ"));
}

// Editing and deleting start from the focused row, so the row positions matter. By date they are
// 0: in 100, 1: out 30, 2: in 50, 3: the FaturaTh row of 40, 4: the collection of 15.
TEST_F(KasaEkstreTest, StatementPrintAndDispatcher)
{
    const qint64 c = kart("EKSTRE CARİ");
    ucHareket();
    kasaHar(merkez(), mart(5), 40, 0, "FT", "TL", "FaturaTh", c);
    // A collection written through the form, so that it has its posting.
    auto *t = new TfrmKasaIslem;
    t->yeniHareket("KT", merkez(), c);
    t->txtTarih->setDate(mart(6));
    t->show();
    t->txtTopTutar->setRawValue(150000);
    t->barKaydet->trigger();
    t->close();
    TfrmKasaHarList *e = ekstre(merkez());
    ui::GridView *v = e->grKasaEkstre->view();
    ASSERT_EQ(v->rowCount(), 5);

    // This row carries a module link, so editing is refused with a warning and no entry form
    // opens.
    e->grKasaEkstre->setFocusedRow(3);
    e->barDuzenleClick();
    EXPECT_EQ(messages->lastTitle(), "UYARI");
    EXPECT_TRUE(messages->lastText().startsWith("Fiş Tahsilat yada Ödeme Kaydı"));
    EXPECT_TRUE(e->FormKasaIslem.isEmpty());

    e->grKasaEkstre->setFocusedRow(4);
    e->barDuzenleClick();
    ASSERT_EQ(e->FormKasaIslem.size(), 1);
    auto *f = qobject_cast<TfrmKasaIslem *>(e->FormKasaIslem.last().data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "TAHSİLAT FİŞİ");
    EXPECT_EQ(f->EditCariID->text().toLongLong(), c);
    EXPECT_EQ(f->txtTopTutar->rawValue(), 150000);
    EXPECT_TRUE(f->barKaydet->isEnabled());

    e->grKasaEkstre->setFocusedRow(1);
    e->barSilClick();
    // The form opened for editing is still in the list, so the delete form is the second entry.
    ASSERT_EQ(e->FormKasaIslem.size(), 2);
    auto *s = qobject_cast<TfrmKasaIslem *>(e->FormKasaIslem.last().data());
    EXPECT_EQ(s->windowTitle(), "KASA ÇIKIŞ FİŞİ");
    EXPECT_FALSE(s->barKaydet->isEnabled());
    EXPECT_TRUE(s->barSil->isEnabled());
    EXPECT_FALSE(s->barYeni->isEnabled());

    const QString pdf = tdb->programDir() + "/ekstre.pdf";
    bool yazildi = false;
    TfrmKasaHarList::raporGoster = [&](report::Report &r, QWidget *) { yazildi = r.exportPdf(pdf); };
    e->barYazdirClick();
    TfrmKasaHarList::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    ASSERT_TRUE(yazildi);
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("KASA EKSTRESİ"));
    EXPECT_TRUE(metin.contains("Tahsilat"));
    // 100 - 30 + 50 + 40 + 15 = 175, a figure that the brought-in balances of the grid never
    // reach.
    EXPECT_TRUE(metin.contains("175,00")) << "the balance after the last row";
}

} // namespace
