// The stock analyses: profit and loss per item and currency (overall and against a date range) with its print
// and Excel export, and the monthly document totals with their chart. Invoice rows are written directly.

#include "tests/stock/stock_fixture.h"
#include "tests/support/app/layout_check.h"

#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/saveprotocol.h"
#include "platform/office/xlsx.h"
#include "platform/report/engine.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "stock/analizsorgu.h"
#include "stock/uFaturaAyDrm.h"
#include "stock/uStokKarZarar.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

using namespace stock;

namespace {

// Fixture that writes invoice headers and lines straight into the tables and reads the analyses
// back as text. The tests build their data with `satir`, or with `fatura` alone where only
// document totals matter, then pick a result row with `satiri` and normalise its figures with
// `sayi`. Comparing text rather than doubles makes truncation to two decimals visible.
class StokAnalizTest : public test::StockTest
{
protected:
    // A goods document header of the kind, dated `tarih` (FATURATARIH; none when null).
    qint64 fatura(const QString &islemTipi, const QDate &tarih, const QString &doviz = QStringLiteral("TL"),
                  double tutar = 0, const QString &tipi = QStringLiteral("CF"))
    {
        // TARIH is always today, while FATURATARIH takes the given date or NULL. A query that
        // filtered on the wrong one of the two would therefore miss the past dates the tests use.
        return insertId(QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, FATURATARIH, ISLEMTIPI, TIPI, "
                                       "DOVIZ, FATTUTAR) VALUES (1, 'FK1', :T, :FT, :IT, :TP, :DV, :TU) RETURNING ID"),
                       {{QStringLiteral("T"), QDate::currentDate()},
                        {QStringLiteral("FT"), tarih.isValid() ? db::Value(tarih) : db::Value()},
                        {QStringLiteral("IT"), islemTipi},
                        {QStringLiteral("TP"), tipi},
                        {QStringLiteral("DV"), doviz},
                        {QStringLiteral("TU"), tutar}});
    }
    // Adds one line to an existing header. The tests pass "G" for a purchase, "C" for a sale, "AI"
    // for a purchase return and "SI" for a sales return; the quantity is positive in each case, so
    // the sign has to come from the code.
    void hareket(qint64 fatId, qint64 stokId, const QString &gc, double miktar, double fiyat,
                 const QString &doviz = QStringLiteral("TL"), double kdv = 0, double isk = 0)
    {
        exec(QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DOVIZ, KDV, ISK1, DEPOADI) "
                            "VALUES (:F, :S, :G, :M, :FY, :DV, :K, :I, 'MERKEZ')"),
             {{QStringLiteral("F"), fatId},
              {QStringLiteral("S"), stokId},
              {QStringLiteral("G"), gc},
              {QStringLiteral("M"), miktar},
              {QStringLiteral("FY"), fiyat},
              {QStringLiteral("DV"), doviz},
              {QStringLiteral("K"), kdv},
              {QStringLiteral("I"), isk}});
    }
    // One line in a document of its own.
    void satir(qint64 stokId, const QString &islemTipi, const QString &gc, double miktar, double fiyat,
               const QDate &tarih = QDate(2026, 1, 10), const QString &doviz = QStringLiteral("TL"), double kdv = 0)
    {
        // The header is inserted first because the line needs its ID. The currency goes to both,
        // so a document never disagrees with its line.
        hareket(fatura(islemTipi, tarih, doviz), stokId, gc, miktar, fiyat, doviz, kdv);
    }

    // A row of the rows by item name and currency, each column as text ("" for NULL).
    static QMap<QString, QString> satiri(const db::RowSet &rows, const QString &ad, const QString &doviz = "TL")
    {
        // Returns the first match. Without one the map is empty, and looking up a column in it
        // gives "" just as a NULL does, so a test that expects an empty figure should first make
        // sure that the row exists.
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, "STOKCINSI").toString() == ad && rows.value(r, "DOVIZ").toString() == doviz) {
                QMap<QString, QString> m;
                for (int c = 0; c < rows.columnCount(); ++c) {
                    const db::Value &v = rows.value(r, c);
                    m.insert(rows.columns().at(c).name, v.isNull() ? QString() : v.toString());
                }
                return m;
            }
        return {};
    }
    // A decimal text with trailing zeros dropped ("3.3300" -> "3.33", "1.0000" -> "1").
    static QString sayi(const QString &s)
    {
        // Without this check a whole number such as "10" would lose its own zero and become "1".
        if (!s.contains('.'))
            return s;
        QString t = s;
        while (t.endsWith('0'))
            t.chop(1);
        // Reached when all the decimals were zeros: "1.0000" has become "1." by now.
        if (t.endsWith('.'))
            t.chop(1);
        return t;
    }
};

TEST_F(StokAnalizTest, GeneralFiguresPerItemAndCurrency)
{
    // F gets no lines on purpose: it shows that the result starts from the lines and not from the
    // item cards.
    const qint64 a = kart("ÜRÜN A"), b = kart("SATILAN B"), c = kart("İADELİ C"), d = kart("KESİRLİ D"),
                 e = kart("İKİ DÖVİZ E"), f = kart("HAREKETSİZ F");
    (void)f;
    // 3 bought for a net 10.00, 2 sold for a net 9.00.
    satir(a, "AF", "G", 1, 4);
    // Purchases come to 1 x 4 + 2 x 3 = 10 for 3 units, and 10 / 3 is cut to 3.33. Sales come to 9
    // for 2 units, or 4.5 each, so the profit is 2 x 4.5 - 2 x 3.33 = 2.34 and the one unit left
    // is worth 3.33.
    satir(a, "AF", "G", 2, 3);
    satir(a, "SF", "C", 1, 4);
    satir(a, "PS", "C", 1, 5);
    // Sold, never bought.
    satir(b, "SF", "C", 2, 5);
    // A purchase return above the purchases: -1.239 a unit, truncated towards zero.
    satir(c, "AF", "G", 2, 1);
    // Net purchases are 2 - 1 = 1 unit for 2 - 3.239 = -1.239, cut to -1.23; rounding down would
    // give -1.24. The sales return makes net sales -1 unit for -2, so 1 - (-1) = 2 units remain,
    // worth 2 x -1.23 = -2.46, and the profit is -1 x 2 - (-1 x -1.23) = -3.23.
    satir(c, "AIF", "AI", 1, 3.239);
    satir(c, "SIF", "SI", 1, 2);
    // 0.1 + 0.2 units for a net 3.00: summed as doubles 3 / 0.30000000000000004 would truncate to 9.99.
    satir(d, "AF", "G", 0.1, 10);
    satir(d, "AF", "G", 0.2, 10);
    // The net amounts include VAT; each currency is a row of its own.
    satir(e, "AF", "G", 1, 100, QDate(2026, 1, 10), "TL", 20);
    // With 20 percent VAT the prices 100 and 150 become 120 and 180, hence a profit of 60. The
    // DOLAR lines below have no VAT and must not mix with these.
    satir(e, "SF", "C", 1, 150, QDate(2026, 1, 10), "TL", 20);
    satir(e, "AF", "G", 2, 10, QDate(2026, 1, 10), "DOLAR");
    satir(e, "SF", "C", 1, 15, QDate(2026, 1, 10), "DOLAR");

    // Six rows from five items: E appears once for TL and once for DOLAR.
    const db::RowSet rows = stokKarZararGenelOku(*dm);
    EXPECT_EQ(rows.rowCount(), 6) << "an item without lines has no row";

    // The expected figures are texts in the form `sayi` leaves them. An empty text stands for a
    // NULL average, which occurs where the net quantity is zero.
    struct Beklenen
    {
        const char *ad, *doviz, *netAlis, *ortAlis, *netSatis, *ortSatis, *kalan, *tutAlis, *tutSatis, *kalanTutar,
            *karZarar;
    };
    // B has no purchase average, yet its amounts are figures and not NULL: the missing price
    // counts as 0, so the remaining value is 0 and the profit is the full 2 x 5 = 10.
    const Beklenen beklenen[] = {
        {"ÜRÜN A", "TL", "3", "3.33", "2", "4.5", "1", "10", "9", "3.33", "2.34"},
        {"SATILAN B", "TL", "0", "", "2", "5", "-2", "0", "10", "0", "10"},
        {"İADELİ C", "TL", "1", "-1.23", "-1", "2", "2", "-1.239", "-2", "-2.46", "-3.23"},
        {"KESİRLİ D", "TL", "0.3", "10", "0", "", "0.3", "3", "0", "3", "0"},
        {"İKİ DÖVİZ E", "TL", "1", "120", "1", "180", "0", "120", "180", "0", "60"},
        {"İKİ DÖVİZ E", "DOLAR", "2", "10", "1", "15", "1", "20", "15", "10", "5"},
    };
    for (const Beklenen &x : beklenen) {
        SCOPED_TRACE(std::string(x.ad) + " " + x.doviz);
        const auto s = satiri(rows, QString::fromUtf8(x.ad), x.doviz);
        // Stops here if the row is missing, since otherwise the NULL averages would match an empty
        // map.
        ASSERT_FALSE(s.isEmpty());
        EXPECT_EQ(sayi(s["NETALIS"]), x.netAlis);
        EXPECT_EQ(sayi(s["ORTALISFIYAT"]), x.ortAlis);
        EXPECT_EQ(sayi(s["NETSATIS"]), x.netSatis);
        EXPECT_EQ(sayi(s["ORTSATISFIYAT"]), x.ortSatis);
        EXPECT_EQ(sayi(s["KALAN"]), x.kalan);
        EXPECT_EQ(sayi(s["TUTNETALIS"]), x.tutAlis);
        EXPECT_EQ(sayi(s["TUTNETSATIS"]), x.tutSatis);
        EXPECT_EQ(sayi(s["KalanMalTutar"]), x.kalanTutar);
        EXPECT_EQ(sayi(s["KarZarar"]), x.karZarar);
    }
}

TEST_F(StokAnalizTest, RangeAveragesFallBackToTheAllTimePurchasePrice)
{
    const qint64 a = kart("ARALIKTA ALINAN"), b = kart("ARALIKTA SADECE SATILAN"), c = kart("İKİ DÖVİZLİ");
    // A: bought at 10 in January, at 12 in March, sold at 15 in March (3 units) and 20 in May.
    satir(a, "AF", "G", 1, 10, QDate(2026, 1, 5));
    // This purchase and the sale below lie on the first and last day of the range, so excluding
    // either end would change the month averages.
    satir(a, "AF", "G", 2, 12, QDate(2026, 3, 1));
    satir(a, "SF", "C", 3, 15, QDate(2026, 3, 31));
    // Sold after the range: it counts in the all-time average, (3 x 15 + 1 x 20) / 4 = 16.25, but
    // not in the month average of 15.
    satir(a, "SF", "C", 1, 20, QDate(2026, 5, 1));
    // B: bought in January only (4 for 30 = 7.50), sold in March.
    satir(b, "AF", "G", 4, 7.5, QDate(2026, 1, 5));
    satir(b, "SF", "C", 2, 11, QDate(2026, 3, 15));
    // A header without a document date never falls in a range.
    satir(b, "SF", "C", 5, 100, QDate());
    // C: TL and DOLAR in the range; each row keeps to its own currency.
    satir(c, "AF", "G", 1, 100, QDate(2026, 3, 2), "TL");
    // The TL profit is 130 - 100 = 30 and the DOLAR profit 5 - 4 = 1; a sum over both currencies
    // would give neither.
    satir(c, "SF", "C", 1, 130, QDate(2026, 3, 2), "TL");
    satir(c, "AF", "G", 1, 4, QDate(2026, 3, 2), "DOLAR");
    satir(c, "SF", "C", 1, 5, QDate(2026, 3, 2), "DOLAR");

    const db::RowSet rows = stokKarZararAyOku(*dm, QDate(2026, 3, 1), QDate(2026, 3, 31));
    auto s = satiri(rows, "ARALIKTA ALINAN");
    EXPECT_EQ(sayi(s["ORTALISFIYATGNL"]), "11.33") << "34 / 3";
    EXPECT_EQ(sayi(s["ORTSATISFIYATGNL"]), "16.25");
    EXPECT_EQ(sayi(s["ORTALISFIYATAY"]), "12") << "both ends of the range count";
    EXPECT_EQ(sayi(s["ORTSATISFIYATAY"]), "15");
    EXPECT_EQ(sayi(s["NETSATIS"]), "3");
    EXPECT_EQ(sayi(s["OrtalamaKar"]), "9") << "3 x (15 - 12)";

    s = satiri(rows, "ARALIKTA SADECE SATILAN");
    EXPECT_EQ(s["ORTALISFIYATAY"], "") << "no purchase in the range";
    EXPECT_EQ(sayi(s["NETSATIS"]), "2") << "the undated document stays out";
    EXPECT_EQ(sayi(s["OrtalamaKar"]), "7") << "2 x (11 - 7.50): the all-time purchase price";

    s = satiri(rows, "İKİ DÖVİZLİ", "TL");
    EXPECT_EQ(sayi(s["ORTALISFIYATAY"]), "100");
    EXPECT_EQ(sayi(s["NETSATIS"]), "1");
    EXPECT_EQ(sayi(s["OrtalamaKar"]), "30");
    s = satiri(rows, "İKİ DÖVİZLİ", "DOLAR");
    EXPECT_EQ(sayi(s["ORTALISFIYATAY"]), "4");
    EXPECT_EQ(sayi(s["OrtalamaKar"]), "1");

    // A range without lines: nothing sold, no profit.
    const db::RowSet bos = stokKarZararAyOku(*dm, QDate(2027, 1, 1), QDate(2027, 1, 31));
    // The range limits only the month figures. The rows come from all lines, so a range far from
    // any document still lists the same items.
    EXPECT_EQ(bos.rowCount(), rows.rowCount()) << "every item with lines keeps its row";
    // The text must be "0" and not "": a missing row or a NULL profit would give an empty text and
    // fail.
    EXPECT_EQ(sayi(satiri(bos, "ARALIKTA ALINAN")["OrtalamaKar"]), "0");
}

TEST_F(StokAnalizTest, TheWindowShowsBothTabsAndListsOneDay)
{
    const qint64 a = kart("EKRAN ÜRÜNÜ");
    // Three units at 10 / 3 average 3.33 after truncation, so the two sold at 4.5 earn 2 x (4.5 -
    // 3.33) = 2.34.
    satir(a, "AF", "G", 3, 10.0 / 3, QDate(2026, 2, 1));
    satir(a, "SF", "C", 2, 4.5, QDate(2026, 2, 2));
    ASSERT_TRUE(core::komutCalistir("niKarZararAnaliz"));
    TfrmStokKarZarar *f = frmStokKarZarar;
    ASSERT_NE(f, nullptr);
    // Given a fixed size and shown before any check, because the search for cut texts further down
    // depends on the real layout.
    f->resize(1300, 600);
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), "Stok Kar / Zarar");
    ASSERT_TRUE(core::komutCalistir("niKarZararAnaliz"));
    EXPECT_EQ(frmStokKarZarar, f) << "one window";

    ui::GridView *g = f->cxGrid1DBTableView1->view();
    ASSERT_EQ(g->rowCount(), 1);
    // Reads the first row's cell by column name. The expected cell texts have a decimal comma and
    // a trailing blank; the footer sum has no blank.
    auto hucre = [](ui::GridView *v, const char *k) { return v->displayText(0, v->columnIndex(k)); };
    EXPECT_EQ(hucre(g, "ORTALISFIYAT"), "3,33 ");
    EXPECT_EQ(hucre(g, "ORTSATISFIYAT"), "4,5 ");
    EXPECT_EQ(hucre(g, "KarZarar"), "2,34 ");
    EXPECT_EQ(hucre(g, "KalanMalTutar"), "3,33 ");
    EXPECT_EQ(g->summaryText(g->summaryIndex("KarZarar")), "2,34");
    EXPECT_EQ(test::cutTexts(f), QStringList());

    // A new line shows after a save announces its table.
    satir(a, "SF", "C", 1, 5, QDate(2026, 2, 3));
    // The row was written behind the window's back, so the grid learns of it only through this
    // announcement. The next check runs without processing events, so the refresh has to happen
    // within the call.
    core::ListRefresh::instance().announce({QStringLiteral("TBLFATURAHAR")});
    EXPECT_EQ(hucre(g, "NETSATIS"), "3 ");

    // "Aylık": the start date carries the end date along; an empty box lists nothing.
    f->cxPageControl1->setCurrentIndex(1);
    ui::GridView *ay = f->cxGrid2DBTableView1->view();
    // Listing with the end date empty must leave the grid empty, not fall back to an open range.
    f->txtBitisTarihi->clear();
    f->btnListele->click();
    EXPECT_EQ(ay->rowCount(), 0);
    // Only the start box is set; the end box, cleared above, must take the same date. That makes a
    // one-day range holding the sale of 2 units and neither the purchase before it nor the sale
    // after it.
    f->txtBaslamaTarihi->setDate(QDate(2026, 2, 2));
    EXPECT_EQ(f->txtBitisTarihi->date(), QDate(2026, 2, 2));
    f->btnListele->click();
    ASSERT_EQ(ay->rowCount(), 1);
    EXPECT_EQ(hucre(ay, "NETSATIS"), "2,00 ") << "that one day";
    EXPECT_EQ(hucre(ay, "ORTALISFIYATAY"), "") << "no purchase that day";
    // The day has no purchase, so the price is the all-time 3.33.
    EXPECT_EQ(hucre(ay, "OrtalamaKar"), "2,34 ") << "2 x (4.50 - 3.33)";
    EXPECT_EQ(test::cutTexts(f), QStringList());

    // Esc closes the window; both grids leave their layouts behind.
    const QString gnl = core::session().GridAyarKlasoru + "StokKarZararGnl.ini";
    const QString ayIni = core::session().GridAyarKlasoru + "StokKarZararAy.ini";
    // Old layout files are removed first, so finding them afterwards proves that this close wrote
    // them.
    QFile::remove(gnl);
    QFile::remove(ayIni);
    QTest::keyClick(f, Qt::Key_Escape);
    // The window is destroyed through a deferred delete, which needs an event loop to run.
    // Delivering it here makes the global pointer and the files checkable at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmStokKarZarar, nullptr);
    EXPECT_TRUE(QFile::exists(gnl));
    EXPECT_TRUE(QFile::exists(ayIni));
}

TEST_F(StokAnalizTest, PrintAndExcel)
{
    // The barcode is given because the printed report is searched for it below.
    const qint64 a = kart("BASKI ÜRÜNÜ", "", "8690000000017");
    satir(a, "AF", "G", 3, 10.0 / 3);
    satir(a, "SF", "C", 2, 4.5);
    // A second currency gives the report a total of its own: 16 - 10 = 6, the "6,00" expected in
    // the text.
    satir(a, "AF", "G", 2, 10, QDate(2026, 1, 10), "DOLAR");
    satir(a, "SF", "C", 1, 16, QDate(2026, 1, 10), "DOLAR");
    TfrmStokKarZarar *f = stokKarZararAc();
    ASSERT_NE(f, nullptr);

    const QString pdf = tdb->programDir() + "/karzarar.pdf";
    bool yazildi = false;
    // Replaces the static display hook so that the report goes to a PDF and no preview opens. The
    // lambda holds references to this test's locals and must not outlive it.
    TfrmStokKarZarar::raporGoster = [&](report::Report &r, QWidget *) { yazildi = r.exportPdf(pdf); };
    f->cxPageControl1->setCurrentIndex(1);
    f->barYazdirClick();
    // Put back before the first assertion that follows: a failing ASSERT leaves the function, and
    // the hook would then refer to dead locals in later tests.
    TfrmStokKarZarar::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    ASSERT_TRUE(yazildi) << "the general rows print from either tab";
    const QString metin = test::pdfText(pdf);
    for (const char *t : {"STOK KAR / ZARAR", "BASKI ÜRÜNÜ", "8690000000017", "3,33", "4,50", "2,34", "TOPLAM TL",
                          "TOPLAM DOLAR", "6,00"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(t))) << t << "\n" << metin.toStdString();

    for (const auto &[sekme, ad] : {std::pair{0, "Stok Kar-Zarar Genel"}, std::pair{1, "Stok Kar-Zarar Ay"}}) {
        const QString dosya = core::excelMasaustuDosyasi(QString::fromUtf8(ad));
        // The export target may lie in a folder that does not exist on a test machine; removing an
        // old file makes the existence check below meaningful.
        QDir().mkpath(QFileInfo(dosya).absolutePath());
        QFile::remove(dosya);
        f->cxPageControl1->setCurrentIndex(sekme);
        // The second tab lists only on request, so it needs a range and a listing before there is
        // anything to export.
        if (sekme == 1) {
            f->txtBaslamaTarihi->setDate(QDate(2026, 1, 1));
            f->txtBitisTarihi->setDate(QDate(2026, 12, 31));
            f->btnListeleClick();
        }
        f->barExcelClick();
        ASSERT_TRUE(QFile::exists(dosya)) << dosya.toStdString();
        const office::Sheet s = office::readFirstSheet(dosya);
        EXPECT_EQ(s.at(0, 0).textValue(), "Stok Adı");
        if (sekme == 0) {
            EXPECT_EQ(s.rowCount(), 4) << "header, two rows and the footer sums";
        }
    }
}

TEST_F(StokAnalizTest, MonthlyTotalsPerKindAndCurrency)
{
    fatura("SF", QDate(2026, 3, 15), "TL", 100);
    fatura("SF", QDate(2026, 3, 15), "TL", 50);
    // Months are summed across years, so March is 100 + 50 + 0.1 + 0.2 = 150.3 over four
    // documents.
    fatura("SF", QDate(2025, 3, 2), "TL", 0.1);  // another year, the same month
    fatura("SF", QDate(2025, 3, 2), "TL", 0.2);
    fatura("SF", QDate(2026, 4, 2), "DOLAR", 10);
    fatura("PS", QDate(), "TL", 7, "PF");         // no document date: in the total, in no month
    // The last day of the year must still fall in December.
    fatura("AIF", QDate(2026, 12, 31), "EURO", 5);
    fatura("SAF", QDate(2026, 3, 1), "TL", 999, "SF"); // stock slips never count
    fatura("SGF", QDate(2026, 3, 1), "TL", 999, "SF");
    fatura("SCF", QDate(2026, 3, 1), "TL", 999, "SF");

    const db::RowSet rows = fatAylikTopOku(*dm);
    QMap<QString, QStringList> m;
    // Each row becomes a list of fourteen texts, the twelve months followed by the total and the
    // document count, under the key "kind/currency".
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList v;
        for (const QString &k : ayKolonlari() + QStringList{"TOPLAMFATURA", "ISLEMSAYISI"})
            v << sayi(rows.value(r, k).toString());
        m.insert(rows.value(r, "ISLEMTIPI").toString() + "/" + rows.value(r, "DOVIZ").toString(), v);
    }
    using L = QStringList;
    // The whole map is compared, so an extra key, such as one for the stock slips, fails as surely
    // as a wrong figure. In the PS row the total is 7 while its months are all zero, because the
    // undated document has no month to go to.
    const QMap<QString, QStringList> beklenen = {
        {"Satış Fişi/TL", L{"0", "0", "150.3", "0", "0", "0", "0", "0", "0", "0", "0", "0", "150.3", "4"}},
        {"Satış Fişi/DOLAR", L{"0", "0", "0", "10", "0", "0", "0", "0", "0", "0", "0", "0", "10", "1"}},
        {"Perakende Satış Fişi/TL", L{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "7", "1"}},
        {"Alış İade Fişi/EURO", L{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "5", "5", "1"}},
    };
    EXPECT_EQ(m, beklenen);
    // The map sorts by key and loses the query's order, so the order is checked on the rows
    // themselves.
    EXPECT_EQ(rows.value(0, "ISLEMTIPI").toString(), "Satış Fişi") << "kinds in their order";
}

TEST_F(StokAnalizTest, MonthlyWindowDrawsTwelveBarsPerRow)
{
    // Three different kinds give three rows, each with one filled month, so every bar checked
    // below has a known place.
    fatura("SF", QDate(2026, 3, 15), "TL", 100);
    fatura("AF", QDate(2026, 6, 1), "TL", 40);
    fatura("PI", QDate(2026, 1, 1), "TL", 3, "PF");
    ASSERT_TRUE(core::komutCalistir("niAylikToplamlar"));
    TfrmFaturaAyDrm *f = frmFaturaAyDrm;
    ASSERT_NE(f, nullptr);
    f->resize(1300, 800);
    f->show();
    // The chart is captured as an image later, so the window has to be really on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), "Aylık Toplamlar");

    ui::GridView *g = f->cxGrid1DBTableView1->view();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->displayText(0, g->columnIndex("MART")), "100,00 ");
    EXPECT_EQ(g->displayText(0, g->columnIndex("OCAK")), "0,00 ");
    EXPECT_EQ(test::cutTexts(f), QStringList());

    QBarSeries *s = f->seri();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "AylikSatis");
    ASSERT_EQ(s->count(), 1);
    QBarSet *set = s->barSets().first();
    // All rows share one bar set, laid end to end: a bar's index is row x 12 + month - 1, so 12 +
    // 5 is the second row's June and 24 the third row's January.
    ASSERT_EQ(set->count(), 36) << "three rows, twelve bars each";
    EXPECT_EQ(set->at(2), 100.0);   // the first row's March
    EXPECT_EQ(set->at(12 + 5), 40.0); // the second row's June
    EXPECT_EQ(set->at(24), 3.0);
    EXPECT_TRUE(s->isLabelsVisible());
    const auto eksen = f->DBChart1->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(eksen.size(), 1);
    const QStringList etiketler = qobject_cast<QBarCategoryAxis *>(eksen.first())->categories();
    ASSERT_EQ(etiketler.size(), 36);
    // Index 13 is the second row's February. The axis keeps its categories unique, so twelve names
    // repeated over three rows must differ invisibly; the zero-width spaces are stripped before
    // the comparison.
    EXPECT_EQ(QString(etiketler.at(13)).remove(QChar(0x200B)), "SUBAT") << "every bar carries its month's name";

    const QImage resim = f->DBChart1->grab().toImage();
    ASSERT_FALSE(resim.isNull());
    QSet<QRgb> renkler;
    // Every third pixel in both directions is enough to tell drawn bars from a plain background,
    // and keeps the scan short.
    for (int y = 0; y < resim.height(); y += 3)
        for (int x = 0; x < resim.width(); x += 3)
            renkler.insert(resim.pixel(x, y));
    EXPECT_GT(renkler.size(), 3) << "the chart draws more than its background";

    // A new document shows after "Yenile" and the chart follows.
    fatura("SF", QDate(2026, 8, 8), "DOLAR", 9);
    // SF in DOLAR is a new pair of kind and currency, so it adds a fourth row and twelve more
    // bars, 48 in all. The series is fetched again and not taken from `s`, which a redraw may have
    // replaced.
    f->barYenileClick();
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(f->seri()->barSets().first()->count(), 48);

    const QString dosya = core::excelMasaustuDosyasi("Aylık Fatura Toplamları");
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    QFile::remove(dosya);
    f->barExcelClick();
    EXPECT_TRUE(QFile::exists(dosya));
}

TEST_F(StokAnalizTest, CommandsNeedTheReadRight)
{
    // Takes the read right away before either command runs.
    core::session().YetkiOkuma = 0;
    EXPECT_FALSE(core::komutCalistir("niKarZararAnaliz"));
    EXPECT_FALSE(core::komutCalistir("niAylikToplamlar"));
    // Both pointers must still be null: the refusal comes before a window is created, not after
    // one has opened.
    EXPECT_EQ(frmStokKarZarar, nullptr);
    EXPECT_EQ(frmFaturaAyDrm, nullptr);
    EXPECT_EQ(messages->lastText(), "Kayıt OKUMA Yetkisine Sahip Değilsiniz..");
}

} // namespace
