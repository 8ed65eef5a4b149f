// The cash box list: one row per box and currency, the truncation rule, the launchers, the print.

#include "cashbank/uKasaHarList.h"
#include "cashbank/uKasaIslem.h"
#include "cashbank/uKasaListe.h"
#include "core/formutils.h"
#include "tests/cashbank/cashbank_fixture.h"

#include "platform/report/engine.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using namespace cashbank;

namespace {

// Fills cash boxes with movements, opens the cash box list and compares the shown text with sums
// worked out by hand. The movements are written straight to the database, so the list is refreshed
// before its rows are read. Other tests start from the focused row and follow it into the cash
// entry, the statement, the printed report and the Excel file.
class KasaListeTest : public test::CashTest
{
protected:
    TfrmKasaListe *liste()
    {
        TfrmKasaListe *l = kasaListeAc();
        QApplication::processEvents();
        l->barYenileClick();
        return l;
    }
    // box name + currency -> in, out, balance, state as shown.
    QMap<QString, QStringList> satirlar(TfrmKasaListe *l)
    {
        // The key joins name and currency, as in "MERKEZ/TL"; a box without movements has no
        // currency and gets "BOŞ KASA/". A map keeps one value per key, so its size counts
        // distinct pairs.
        QMap<QString, QStringList> m;
        ui::GridView *v = l->grKasaListe->view();
        auto t = [&](int r, const char *k) { return v->displayText(r, v->columnIndex(k)); };
        for (int r = 0; r < v->rowCount(); ++r)
            m.insert(t(r, "KASAADI") + "/" + t(r, "DOVIZ"),
                     {t(r, "TOPLAMGIRIS"), t(r, "TOPLAMCIKIS"), t(r, "KALAN"), t(r, "DURUM")});
        return m;
    }
};

TEST_F(KasaListeTest, OneRowPerBoxAndCurrencyTruncated)
{
    const QDate d = QDate::currentDate();
    kasaHar(merkez(), d, 100, 0);
    kasaHar(merkez(), d, 0, 30.25);
    // The two amounts add up to 0.019. Rounding would show 0,02, so the expected 0,01 tells
    // truncation from rounding.
    kasaHar(merkez(), d, 0.016, 0, "KG", "EURO");
    kasaHar(merkez(), d, 0.003, 0, "KG", "EURO");
    const qint64 az = kasa("AZ");
    kasaHar(az, d, 0.1, 0, "KG", "DOLAR");
    // 0.1 in and 0.104 out leave -0.004. It is shown as 0,00, and the state stays empty because it
    // goes by the truncated balance.
    kasaHar(az, d, 0, 0.104, "KC", "DOLAR");
    kasa("BOŞ KASA");
    TfrmKasaListe *l = liste();
    const auto s = satirlar(l);
    // The four are MERKEZ in TL and in EURO, AZ in DOLAR, and the box that has no movements.
    ASSERT_EQ(s.size(), 4) << s.keys().join(",").toStdString();
    EXPECT_EQ(s.value("MERKEZ/TL"), QStringList({"100,00 ", "30,25 ", "69,75 ", "Artı"}));
    EXPECT_EQ(s.value("MERKEZ/EURO").value(2), "0,01 ") << "0.019 truncates to 0.01";
    EXPECT_EQ(s.value("MERKEZ/EURO").value(3), "Artı");
    EXPECT_EQ(s.value("AZ/DOLAR").value(2), "0,00 ") << "-0.004 truncates to 0.00";
    EXPECT_EQ(s.value("AZ/DOLAR").value(3), "");
    EXPECT_EQ(s.value("BOŞ KASA/"), QStringList({"0,00 ", "0,00 ", "0,00 ", ""}));
    // Every currency adds into the one footer.
    ui::GridView *v = l->grKasaListe->view();
    // 100 + 0.019 + 0.1 makes 100.119. The footer rounds this to 100,12, whereas the balance
    // column truncates.
    EXPECT_EQ(v->summaryText(v->summaryIndex("TOPLAMGIRIS")), "100,12 ") << "the three-decimal sums added, shown to cents";
}

TEST_F(KasaListeTest, LaunchersAndPrint)
{
    // With no box at all the launcher has nothing to work on, so it gives a message and returns
    // null.
    exec("delete from TBLKASAKAYIT");
    TfrmKasaListe *l = liste();
    EXPECT_EQ(l->kasaIslemAc("KG"), nullptr);
    EXPECT_EQ(messages->lastText(), "Kasa Kaydı Olmalıdır");
    const qint64 k = kasa("KASA İKİ");
    kasaHar(k, QDate::currentDate(), 12.5, 0);
    // The refresh brings the new box into the list, where it is the focused row that kasaIslemAc
    // takes its box from.
    l->barYenileClick();
    TfrmKasaIslem *f = l->kasaIslemAc("KT");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EditKasaID->text().toLongLong(), k) << "the focused box";
    EXPECT_TRUE(f->EditCariID->text().isEmpty()) << "no account";

    const QString pdf = tdb->programDir() + "/kasaliste.pdf";
    bool yazildi = false;
    // raporGoster is a static hook, so the replacement affects all lists. It holds pdf and yazildi
    // by reference, and therefore the preview version is put back straight after the print.
    TfrmKasaListe::raporGoster = [&](report::Report &r, QWidget *) { yazildi = r.exportPdf(pdf); };
    l->barYazdirClick();
    TfrmKasaListe::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    ASSERT_TRUE(yazildi);
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("KASA BAKİYE LİSTESİ"));
    EXPECT_TRUE(metin.contains("KASA İKİ"));
    EXPECT_TRUE(metin.contains("GENEL TOPLAMLAR"));
    EXPECT_TRUE(metin.contains("12,50"));
}

} // namespace

namespace {

TEST_F(KasaListeTest, ExcelGoesToTheDesktop)
{
    kasaHar(merkez(), QDate::currentDate(), 5, 0);
    TfrmKasaListe *l = liste();
    const QString dosya = core::excelMasaustuDosyasi("Kasa Liste");
    // The folder may be absent on a test machine, and a file from an earlier run would make the
    // check pass without an export; hence the folder is made and the file removed first.
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    QFile::remove(dosya);
    l->barExcelClick();
    EXPECT_TRUE(QFile::exists(dosya)) << dosya.toStdString();
}

} // namespace

namespace {

TEST_F(KasaListeTest, TheStatementOpensOnceAndFollowsTheFocusedBox)
{
    const qint64 ikinci = kasa("İKİNCİ KASA");
    kasaHar(ikinci, QDate::currentDate(), 3, 0);
    TfrmKasaListe *l = liste();
    ASSERT_EQ(l->grKasaListe->view()->rowCount(), 2);
    l->grKasaListe->setFocusedRow(0);
    l->barEkstreyiAcClick();
    TfrmKasaHarList *e = frmKasaHarList;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->seciliKasaId(), merkez());
    l->grKasaListe->setFocusedRow(1);
    l->barEkstreyiAcClick();
    // The pointer is unchanged while the selected box moves from merkez() to the second one: the
    // open window is reused.
    EXPECT_EQ(frmKasaHarList, e) << "one statement window";
    EXPECT_EQ(e->seciliKasaId(), ikinci);
    EXPECT_EQ(e->grKasaEkstre->view()->rowCount(), 1);
}

} // namespace
