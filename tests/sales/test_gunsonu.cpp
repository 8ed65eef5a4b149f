// The retail day-end totals: the figures of a day of sales, returns and discounts against hand-computed values, an
// item priced in two currencies, an item without a price row in force, the range (several days, cleared, one date
// alone), a day without sales, the print read back from its PDF text, the Excel file, and the window re-reading
// after a slip saved on this computer.

#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/session.h"
#include "core/uTarihFilter.h"
#include "platform/office/xlsx.h"
#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "sales/gunsonu.h"
#include "sales/komutlar.h"
#include "sales/perakendeislem.h"
#include "sales/uGunSonu.h"
#include "tests/sales/fatura_fixture.h"
#include "tests/support/app/layout_check.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

using namespace sales;
using decimal::Decimal;

namespace test {
namespace {

Decimal c(const char *s)
{
    return *Decimal::parse(QString::fromLatin1(s), decimal::NumberStyle::C);
}

class GunSonuTest : public FaturaTest
{
protected:
    const QDate bugun = QDate::currentDate();

    void SetUp() override
    {
        FaturaTest::SetUp();
        sales::komutlariKaydet();
        exec("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES) VALUES ('ÖRNEK MARKET', 'ATATÜRK CAD. NO 1')");
    }
    void TearDown() override
    {
        TfrmGunSonu::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
        FaturaTest::TearDown();
    }

    struct Satir
    {
        qint64 stokId;
        double miktar, fiyat, kdv = 0;
    };
    // A cash retail slip saved through the engine, as the till saves it.
    qint64 fis(const QString &tur, const QDate &tarih, const std::vector<Satir> &satirlar, const char *indirim = "0",
               const QString &doviz = QStringLiteral("TL"))
    {
        auto t = std::make_unique<ui::MemTable>(perakendeSatirAlanlari());
        for (const Satir &s : satirlar) {
            const int r = t->appendRow();
            t->setValue(r, "STOKID", s.stokId);
            t->setValue(r, "MIKTAR", s.miktar);
            t->setValue(r, "FIYAT", s.fiyat);
            t->setValue(r, "KDV", s.kdv);
            t->setValue(r, "BIRIM", "ADET");
            t->setValue(r, "DEPOADI", "MERKEZ");
            t->setValue(r, "DOVIZ", doviz);
        }
        PerakendeFis f;
        f.islemTipi = tur;
        f.tarih = tarih;
        f.doviz = doviz;
        f.kasaId = kasa;
        f.kasaAdi = "MERKEZ KASA";
        f.indirim = c(indirim);
        EXPECT_EQ(perakendeKaydet(f, *t), core::SaveOutcome::Done) << messages->texts().join(" | ").toStdString();
        return f.id;
    }
    // The day of the worked example: 3 apples sold for 30.00 and 1 returned for 10.00 at a net purchase price
    // of 6.00, 2 pears sold for 10.00 without any price row, a slip discount of 1.50 on the sale.
    void ornekGun(const QDate &gun)
    {
        fis("PS", gun, {{elma, 3, 10}, {armut, 2, 5}}, "1.5");
        fis("PI", gun, {{elma, 1, 10}});
    }

    // The row of an item (and currency) as text per column, "" for NULL.
    static QMap<QString, QString> satiri(const db::RowSet &rows, const QString &ad, const QString &doviz = "TL")
    {
        QMap<QString, QString> m;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, "STOKCINSI").toString() == ad && rows.value(r, "DOVIZ").toString() == doviz) {
                EXPECT_TRUE(m.isEmpty()) << "two rows for " << ad.toStdString() << " " << doviz.toStdString();
                for (int k = 0; k < rows.columnCount(); ++k) {
                    const db::Value v = rows.value(r, k);
                    m[rows.columns().at(k).name] = v.isNull() ? QString() : v.toString();
                }
            }
        return m;
    }
    // A number column at two decimals ("" for NULL).
    static std::string sayi(const QMap<QString, QString> &m, const char *k)
    {
        const QString v = m.value(QString::fromLatin1(k));
        return v.isEmpty() ? std::string() : c(v.toLatin1().constData()).toString(2, decimal::NumberStyle::C).toStdString();
    }

    TfrmGunSonu *pencere()
    {
        TfrmGunSonu *f = gunSonuAc();
        f->resize(1200, 700);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // "Filtrele" with the dialog answered by `cevap`.
    static void filtrele(TfrmGunSonu *f, std::function<void(core::TfrmTarihFilter &)> cevap)
    {
        QTimer::singleShot(0, [cevap] {
            ASSERT_NE(core::frmTarihFilter, nullptr);
            cevap(*core::frmTarihFilter);
        });
        f->barFiltreleClick();
    }
    static void aralik(core::TfrmTarihFilter &d, const QDate &bas, const QDate &bit)
    {
        d.txtBasTarih->setDate(bas);
        d.txtBitTarih->setDate(bit);
        d.btnTarihAraligiClick();
    }
    static std::string kutu(const ui::AmountEdit *k)
    {
        return Decimal::fromRaw(k->rawValue()).toString(2, decimal::NumberStyle::C).toStdString();
    }
    static std::string para(const Decimal &d) { return d.toString(2, decimal::NumberStyle::C).toStdString(); }
};

TEST_F(GunSonuTest, ADayOfSalesReturnsAndDiscounts)
{
    fiyat(elma, "Toptan", "V", 6, 12);
    ornekGun(bugun);
    // Another day and a goods invoice stay out of today's figures.
    fis("PS", bugun.addDays(-3), {{elma, 5, 10}}, "2");
    {
        Fatura fa = belgeYeni("SF", cari);
        auto t = satirlar({{elma, 4, 10, 0}});
        yaz(fa, *t);
    }

    const db::RowSet rows = perSatisOku(*core::frmDmDac, {bugun, bugun});
    ASSERT_EQ(rows.rowCount(), 2);
    const auto e = satiri(rows, "ELMA");
    EXPECT_EQ(sayi(e, "TOPLAMSATIS"), "3.00");
    EXPECT_EQ(sayi(e, "TOPSATISIADE"), "1.00");
    EXPECT_EQ(sayi(e, "NETSATIS"), "2.00");
    EXPECT_EQ(sayi(e, "SATISTUTAR"), "30.00");
    EXPECT_EQ(sayi(e, "SATISIADETUTAR"), "10.00");
    EXPECT_EQ(sayi(e, "ALISFIYATNET"), "6.00");
    EXPECT_EQ(sayi(e, "ALISTUTAR"), "12.00") << "the cost of the net quantity";
    EXPECT_EQ(sayi(e, "TOPLAMKAR"), "18.00") << "the sales amount less that cost, the returns not deducted";
    EXPECT_EQ(e.value("DEPOADI").trimmed().toStdString(), "MERKEZ");
    EXPECT_EQ(e.value("FIRMAKOD").trimmed().toStdString(), "E1");
    EXPECT_EQ(e.value("BARKOD").trimmed().toStdString(), "111");
    // No price row in force: no cost and an empty profit.
    const auto a = satiri(rows, "ARMUT");
    EXPECT_EQ(sayi(a, "SATISTUTAR"), "10.00");
    EXPECT_EQ(sayi(a, "ALISTUTAR"), "0.00");
    EXPECT_EQ(sayi(a, "TOPLAMKAR"), "");
    EXPECT_EQ(sayi(a, "ALISFIYATNET"), "");

    const GunSonuRakamlari r = gunSonuRakamlari(rows, toplamIndirimOku(*core::frmDmDac, {bugun, bugun}));
    EXPECT_EQ(para(r.satisTutari), "30.00");
    EXPECT_EQ(para(r.indirim), "1.50");
    EXPECT_EQ(para(r.netKalan), "28.50");

    // The window shows today's figures on its bar, the footer summing the shown rows.
    TfrmGunSonu *f = pencere();
    EXPECT_EQ(f->windowTitle().toStdString(), "GÜN SONU");
    EXPECT_EQ(f->txtBasTarih->date(), bugun);
    EXPECT_EQ(f->txtBitTarih->date(), bugun);
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 2);
    EXPECT_EQ(kutu(f->barNetSatisTutari), "30.00");
    EXPECT_EQ(kutu(f->barIndirim), "1.50");
    EXPECT_EQ(kutu(f->barNetKalan), "28.50");
    EXPECT_EQ(kutu(f->txtNetKalan), "28.50");
    EXPECT_EQ(f->barNetKalan->text().toStdString(), "28,50");
    // The find panel narrows the rows, and "Satış Tutarı" follows the footer.
    f->cxGrid1DBTableView1->view()->setFindText("ELMA");
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 1);
    EXPECT_EQ(kutu(f->barNetSatisTutari), "20.00");
    EXPECT_EQ(kutu(f->barNetKalan), "18.50");
}

TEST_F(GunSonuTest, TheCostTakesThePriceRowOfTheLinesCurrency)
{
    // One item with a row in force per currency, and one not in force.
    fiyat(elma, "Toptan", "V", 6, 12, "TL");
    fiyat(elma, "Toptan", "V", 2, 4, "DOLAR");
    fiyat(elma, "", "D", 9, 15, "TL");
    fis("PS", bugun, {{elma, 1, 10}});
    fis("PS", bugun, {{elma, 3, 4}}, "0", "DOLAR");

    const db::RowSet rows = perSatisOku(*core::frmDmDac, {bugun, bugun});
    ASSERT_EQ(rows.rowCount(), 2) << "each line counted once";
    const auto tl = satiri(rows, "ELMA", "TL");
    EXPECT_EQ(sayi(tl, "ALISFIYATNET"), "6.00");
    EXPECT_EQ(sayi(tl, "ALISTUTAR"), "6.00");
    EXPECT_EQ(sayi(tl, "TOPLAMKAR"), "4.00");
    const auto dl = satiri(rows, "ELMA", "DOLAR");
    EXPECT_EQ(sayi(dl, "TOPLAMSATIS"), "3.00");
    EXPECT_EQ(sayi(dl, "SATISTUTAR"), "12.00");
    EXPECT_EQ(sayi(dl, "ALISFIYATNET"), "2.00") << "a DOLAR sale gets its DOLAR cost";
    EXPECT_EQ(sayi(dl, "ALISTUTAR"), "6.00");
    EXPECT_EQ(sayi(dl, "TOPLAMKAR"), "6.00");

    // Two rows in force of one currency (a state the price rows form can leave): the oldest is taken, once.
    fiyat(armut, "Toptan", "V", 3, 5, "TL");
    fiyat(armut, "Perakende", "V", 4, 6, "TL");
    fis("PS", bugun, {{armut, 2, 5}});
    const auto a = satiri(perSatisOku(*core::frmDmDac, {bugun, bugun}), "ARMUT");
    EXPECT_EQ(sayi(a, "ALISFIYATNET"), "3.00");
    EXPECT_EQ(sayi(a, "ALISTUTAR"), "6.00");
}

TEST_F(GunSonuTest, TheRangeItsDiscountAndTheClearedRange)
{
    const QDate d1 = bugun.addDays(-2), d2 = bugun.addDays(-1), eski = bugun.addDays(-30);
    fis("PS", d1, {{elma, 1, 10}}, "2");
    fis("PS", d2, {{elma, 1, 10}, {armut, 1, 5}}, "3");
    fis("PI", d2, {{armut, 1, 5}}, "0.25");
    fis("PS", eski, {{elma, 2, 10}}, "4");

    TfrmGunSonu *f = pencere();
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 0) << "nothing sold today";
    EXPECT_EQ(kutu(f->barNetKalan), "0.00");

    filtrele(f, [&](core::TfrmTarihFilter &d) {
        EXPECT_EQ(d.txtBasTarih->date(), bugun) << "the window's dates go in";
        aralik(d, d1, d2);
    });
    EXPECT_EQ(f->txtBasTarih->date(), d1);
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 3) << "an apple row per day, one pear row";
    EXPECT_EQ(kutu(f->barNetSatisTutari), "20.00");
    EXPECT_EQ(kutu(f->barIndirim), "5.25") << "the discounts of every slip of the range";
    EXPECT_EQ(kutu(f->barNetKalan), "14.75");

    // One date alone changes nothing.
    f->txtBitTarih->clear();
    f->tarihFiltresiUygula();
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 3);
    EXPECT_EQ(kutu(f->barIndirim), "5.25");
    f->txtBitTarih->setDate(d2);

    // "Filtre İptal": every date, the discount of every slip with it.
    filtrele(f, [](core::TfrmTarihFilter &d) { d.btnFiltreIptalClick(); });
    EXPECT_TRUE(f->txtBasTarih->isNull());
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 4);
    EXPECT_EQ(kutu(f->barNetSatisTutari), "40.00");
    EXPECT_EQ(kutu(f->barIndirim), "9.25");
    EXPECT_EQ(kutu(f->barNetKalan), "30.75");
    EXPECT_EQ(para(toplamIndirimOku(*core::frmDmDac, {})), "9.25");
}

TEST_F(GunSonuTest, PrintOfTheFirstDayWithTheRangesNetKalan)
{
    fiyat(elma, "Toptan", "V", 6, 12);
    const QDate dun = bugun.addDays(-1);
    ornekGun(dun);
    fis("PS", bugun, {{armut, 4, 5}});
    // A card receipt into the default bank account on the printed day: its net of the day.
    exec("INSERT INTO TBLBNKHESAPHAR (HESAPID, TARIH, ISLEMTIPI, GCKOD, ALACAK, BORC, DOVIZ) VALUES (:H, :T, 'PS', "
         "'G', 25.5, 0, 'TL')",
         {{"H", hesap}, {"T", dun}});

    const QString pdf = tdb->programDir() + "/gunsonu.pdf";
    QString metin;
    TfrmGunSonu::raporGoster = [&](report::Report &r, QWidget *) {
        ASSERT_TRUE(r.exportPdf(pdf));
        metin = pdfText(pdf).simplified();
    };
    TfrmGunSonu *f = pencere();
    filtrele(f, [&](core::TfrmTarihFilter &d) { aralik(d, dun, bugun); });
    EXPECT_EQ(kutu(f->barNetKalan), "48.50");
    f->barGunSonuYazdirClick();
    ASSERT_FALSE(metin.isEmpty());
    // The start date's day: its items with the net quantity at the line price, its discount, the default
    // cash box's net of the day (38.50 in, 10.00 out), the bank's; "Net Kalan" is the screen's whole range.
    for (const char *t : {"GÜN SONU RAPORU", "ÖRNEK MARKET", "ELMA", "ARMUT", "20,00", "10,00", "1,50", "28,50",
                          "25,50", "Net Kalan 48,50"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(t))) << t << "\n" << metin.toStdString();
    EXPECT_EQ(metin.count("ELMA"), 1) << metin.toStdString();
    EXPECT_EQ(metin.count("ARMUT"), 1) << "today's pears are not on yesterday's report\n" << metin.toStdString();

    // With one date alone the print's rows stay as they were read last.
    f->txtBitTarih->clear();
    metin.clear();
    f->barGunSonuYazdirClick();
    EXPECT_TRUE(metin.contains("ELMA")) << metin.toStdString();
}

TEST_F(GunSonuTest, ADayWithoutSales)
{
    fis("PS", bugun.addDays(-1), {{elma, 1, 10}}, "1");
    QString metin;
    const QString pdf = tdb->programDir() + "/bos.pdf";
    TfrmGunSonu::raporGoster = [&](report::Report &r, QWidget *) {
        ASSERT_TRUE(r.exportPdf(pdf));
        metin = pdfText(pdf).simplified();
    };
    TfrmGunSonu *f = pencere();
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 0);
    for (const ui::AmountEdit *k : {f->barNetSatisTutari, f->barIndirim, f->barNetKalan})
        EXPECT_EQ(kutu(k), "0.00");
    f->barGunSonuYazdirClick();
    EXPECT_TRUE(metin.contains("GÜN SONU RAPORU")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("Net Kalan 0,00")) << metin.toStdString();
    EXPECT_FALSE(metin.contains("ELMA")) << metin.toStdString();
    const GunSonuRaporu r = gunSonuRaporuOku(*core::frmDmDac, bugun);
    EXPECT_EQ(r.satislar.rowCount() + r.indirim.rowCount() + r.kasa.rowCount() + r.pos.rowCount(), 0);
}

TEST_F(GunSonuTest, FindPanelSearchesCodeBarcodeAndNameWithTurkishLetters)
{
    const qint64 kiraz = kart("KİRAZ", "KRZ-1", "8690001");
    const qint64 seker = kart("ŞEKER", "SKR-1", "8690002");
    fis("PS", bugun, {{kiraz, 1, 10}, {seker, 1, 5}});
    TfrmGunSonu *f = pencere();
    ui::DataGrid *g = f->cxGrid1DBTableView1;
    ASSERT_EQ(g->view()->rowCount(), 2);
    EXPECT_FALSE(g->isFindPanelVisible()) << "hidden at first";
    f->barKayitBul->trigger();
    ASSERT_TRUE(g->isFindPanelVisible());
    struct Durum
    {
        const char *yazilan;
        int satir;
    };
    // "i" is typed as "İ"; the code and the barcode are searched, the warehouse is not.
    for (const Durum &d : {Durum{"kiraz", 1}, Durum{"SKR-1", 1}, Durum{"8690001", 1}, Durum{"MERKEZ", 0}}) {
        g->findEdit()->clear();
        test::yaz(g->findEdit(), QString::fromUtf8(d.yazilan));
        g->view()->setFindText(g->findEdit()->text()); // without waiting for the input delay
        EXPECT_EQ(g->view()->rowCount(), d.satir) << d.yazilan << " as " << g->findEdit()->text().toStdString();
        if (qstrcmp(d.yazilan, "kiraz") == 0)
            EXPECT_EQ(g->findEdit()->text().toStdString(), "KİRAZ");
    }
    f->barKayitBul->trigger();
    EXPECT_FALSE(g->isFindPanelVisible());
}

TEST_F(GunSonuTest, CellsShownAndTheLayoutKeptWithItsFilter)
{
    fiyat(elma, "Toptan", "V", 6, 12);
    ornekGun(bugun);
    TfrmGunSonu *f = pencere();
    ui::GridView *v = f->cxGrid1DBTableView1->view();
    ASSERT_EQ(v->rowCount(), 2);
    auto hucre = [v](const QString &ad, const char *k) {
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->displayText(r, v->columnIndex("STOKCINSI")).trimmed() == ad)
                return v->displayText(r, v->columnIndex(k)).toStdString();
        return std::string("?");
    };
    EXPECT_EQ(hucre("ELMA", "TOPLAMKAR"), "18,00 ");
    EXPECT_EQ(hucre("ELMA", "NETSATIS"), "2");
    EXPECT_EQ(hucre("ARMUT", "TOPLAMKAR"), "") << "no cost, no profit";
    EXPECT_EQ(v->summaryText(v->summaryIndex("ALISTUTAR")).toStdString(), "12,00 ");
    EXPECT_EQ(test::cutTexts(f), QStringList());

    // A column filter the user leaves stays with the layout; Esc closes the window.
    v->setFilter({{QStringLiteral("STOKCINSI"), ui::FilterOp::Equal, QStringLiteral("ELMA"), QStringLiteral("ELMA")}});
    v->setFilterActive(true);
    EXPECT_EQ(kutu(f->barNetSatisTutari), "20.00");
    const QString ini = core::session().GridAyarKlasoru + "PerakendeSatislar.ini";
    QFile::remove(ini);
    QTest::keyClick(f, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmGunSonu, nullptr);
    ASSERT_TRUE(QFile::exists(ini));
    f = pencere();
    EXPECT_TRUE(f->cxGrid1DBTableView1->view()->filterActive());
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 1);
}

TEST_F(GunSonuTest, ExcelWritesTheGrid)
{
    fiyat(elma, "Toptan", "V", 6, 12);
    ornekGun(bugun);
    TfrmGunSonu *f = pencere();
    const QString dosya = core::excelMasaustuDosyasi("Gun Sonu");
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    QFile::remove(dosya);
    f->barExcel->trigger();
    ASSERT_TRUE(QFile::exists(dosya)) << dosya.toStdString();
    const office::Sheet s = office::readFirstSheet(dosya);
    EXPECT_EQ(s.at(0, 0).textValue(), "Tarih");
    EXPECT_EQ(s.rowCount(), 4) << "header, two rows and the footer sums";
}

TEST_F(GunSonuTest, ReReadsAfterASlipSavedOnThisComputer)
{
    TfrmGunSonu *f = pencere();
    ASSERT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 0);
    fis("PS", bugun, {{elma, 2, 10}}, "0.5");
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 1);
    EXPECT_EQ(kutu(f->barNetSatisTutari), "20.00");
    EXPECT_EQ(kutu(f->barIndirim), "0.50");
    EXPECT_EQ(kutu(f->barNetKalan), "19.50");

    // The menu's command brings the one window to the front.
    core::komutCalistir(QStringLiteral("niGunSonu"));
    EXPECT_EQ(frmGunSonu, f);
}

} // namespace
} // namespace test
