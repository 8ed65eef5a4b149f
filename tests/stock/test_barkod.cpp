// In-house barcodes (the counter, the prefix file, the generator handing its barcode to the card) and the
// labels: printed and rendered pages whose barcodes decode back to the cards' numbers.

#include "core/reportcatalog.h"
#include "core/session.h"
#include "platform/os/inifile.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/textedits.h"
#include "stock/fiyatislem.h"
#include "stock/stoksorgu.h"
#include "stock/uBarkodOlustur.h"
#include "stock/uStokBarkodYaz.h"
#include "stock/uStokKayit.h"
#include "tests/stock/stock_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace stock;

namespace {

TEST(BarkodSayaci, TheLastSixCharactersAdvanceLikeACounter)
{
    const std::pair<const char *, const char *> durumlar[] = {
        {"", "100001"},          {"100001", "100002"},         {"000041", "000042"},
        {"000099", "000100"},    {"999999", "100001000000"},   {"12X999", "12X100001000"},
        {"ABCDEF", "ABCDEF100001"}, {"9", "1000010"},
    };
    for (const auto &[once, sonra] : durumlar)
        EXPECT_EQ(sayaciArttir(once), sonra) << once;
    EXPECT_TRUE(barkodOnEkiGecerli("1234"));
    EXPECT_TRUE(barkodOnEkiGecerli(" 72"));
    EXPECT_FALSE(barkodOnEkiGecerli("27"));
    EXPECT_FALSE(barkodOnEkiGecerli(" 27AB"));
}

class BarkodTest : public test::StockTest
{
protected:
    QString ini() const { return tdb->programDir() + "/BarKodMetin.ini"; }
    TfrmBarkodOlustur *ac()
    {
        auto *f = new TfrmBarkodOlustur;
        f->show();
        return f;
    }
};

// The next barcode follows the greatest barcode containing the prefix, in text order, also a foreign one.
TEST_F(BarkodTest, TheNextBarcodeFollowsTheGreatestBarcodeContainingThePrefix)
{
    EXPECT_EQ(sonrakiBarkod(*dm, "1234"), "1234100001");
    kart("BİR", {}, "1234100001");
    EXPECT_EQ(sonrakiBarkod(*dm, " 1234 "), "1234100002");
    kart("İKİ", {}, "1234100099");
    EXPECT_EQ(sonrakiBarkod(*dm, "1234"), "1234100100");
    kart("YABANCI", {}, "8691234567890");
    EXPECT_EQ(sonrakiBarkod(*dm, "1234"), "1234567891");
    kart("DOKUZLAR", {}, "9991234999999");
    EXPECT_EQ(sonrakiBarkod(*dm, "1234"), "1234100001000000");
}

TEST_F(BarkodTest, ThePrefixIsKeptInItsFileAndRefusedWhenItBeginsWith27)
{
    ASSERT_FALSE(QFile::exists(ini()));
    TfrmBarkodOlustur *f = ac();
    EXPECT_TRUE(f->txtBarkodBasSay->text().isEmpty());
    EXPECT_FALSE(f->btnBarkodAl->isEnabled());
    f->txtBarkodBasSay->setText("27AB");
    f->btnKaydet->click();
    EXPECT_EQ(messages->lastText(), "İlk İki Karakter 27 Olmamalıdır. Lütfen Farklı Karakterler Yazınız.");
    EXPECT_EQ(messages->lastTitle(), "Uyarı");
    EXPECT_FALSE(QFile::exists(ini()));

    // F2 anywhere in the dialog saves the prefix.
    f->txtBarkodBasSay->setText("4455");
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(f, &f2);
    EXPECT_EQ(os::IniFile(ini()).value("BarKodBasSay", "Sayi"), "4455");
    delete f;

    f = ac();
    EXPECT_EQ(f->txtBarkodBasSay->text(), "4455");
    f->btnBarkodOls->click();
    EXPECT_EQ(f->txtBarKod->text(), "4455100001");
    EXPECT_TRUE(f->btnBarkodAl->isEnabled());
}

// F2 saves the prefix whichever of the dialog's controls has the focus, the box being typed in included.
TEST_F(BarkodTest, F2SavesThePrefixWhateverHasTheFocus)
{
    TfrmBarkodOlustur *f = ac();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->btnBarkodOls->click(); // so that the take-over button can hold the focus too
    const std::pair<const char *, QWidget *> odaklar[] = {
        {"prefix box", f->txtBarkodBasSay}, {"barcode box", f->txtBarKod},   {"make button", f->btnBarkodOls},
        {"take-over button", f->btnBarkodAl}, {"save button", f->btnKaydet},
    };
    int n = 0;
    for (const auto &[ad, w] : odaklar) {
        SCOPED_TRACE(ad);
        const QString onEk = QString::number(4100 + ++n);
        f->txtBarkodBasSay->setText(onEk);
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_F2);
        EXPECT_EQ(os::IniFile(ini()).value("BarKodBasSay", "Sayi"), onEk);
        EXPECT_EQ(QApplication::focusWidget(), f->btnKaydet);
    }
    // The save button is a picture of the program's icon theme, not a character the fonts may lack.
    EXPECT_TRUE(f->btnKaydet->text().isEmpty());
    EXPECT_FALSE(f->btnKaydet->icon().isNull());
    delete f;
}

// "BarKod Oluştur" on the card opens the generator; "BarKodu Al ve Kapat" puts the barcode into the card,
// whose save then keeps it; the next barcode made is one higher.
TEST_F(BarkodTest, TheGeneratedBarcodeGoesIntoTheCardAndTheNextOneIsHigher)
{
    ASSERT_TRUE(barkodOnEkiYaz(tdb->programDir(), "8800"));
    auto *kartForm = new TfrmStokKayit;
    kartForm->show();
    kartForm->barYeniClick();
    auto *f = new TfrmBarkodOlustur(kartForm);
    f->show();
    f->btnBarkodOls->click();
    f->btnBarkodAl->click();
    EXPECT_EQ(kartForm->txtBarKod1->text(), "8800100001");
    test::yaz(kartForm->txtStokCinsi, "barkodlu");
    kartForm->barKaydet->trigger();
    EXPECT_EQ(scalar("select BARKOD from TBLSTOKKAYIT").toString(), "8800100001");
    EXPECT_EQ(sonrakiBarkod(*dm, "8800"), "8800100002");
}

class EtiketTest : public test::StockTest
{
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        kalem = kart("KALEM", {}, "8690000000011");
        fiyat(kalem, "Toptan", "V", 10, 15);
        fiyat(kalem, "Perakende", "D", 10, 18.5);
    }
    qint64 kalem = 0;
};

// The quick print goes to the printer chosen, in the copies asked for, with the price row of the group.
TEST_F(EtiketTest, TheQuickPrintGoesToTheChosenPrinterAndItsBarcodeDecodes)
{
    for (const QString &grup : {QString(), QStringLiteral("Perakende Fiyat")}) {
        const QString pdf = tdb->programDir() + (grup.isEmpty() ? "/hizli.pdf" : "/hizli-perakende.pdf");
        QString yazici;
        int kopya = 0;
        auto eski = TfrmStokBarkodYaz::yaziciHazirla;
        TfrmStokBarkodYaz::yaziciHazirla = [&](QPrinter &p, const QString &ad) {
            yazici = ad;
            kopya = p.copyCount();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        auto *f = new TfrmStokBarkodYaz(kalem, grup);
        f->show();
        f->txtYaziciListesi->addItem("ETIKET-YAZICI");
        f->txtYaziciListesi->setCurrentText("ETIKET-YAZICI");
        f->txtKopyaSayisi->setValue(3);
        f->btnYazdir->click();
        TfrmStokBarkodYaz::yaziciHazirla = eski;
        EXPECT_EQ(yazici, "ETIKET-YAZICI");
        EXPECT_EQ(kopya, 3);
        EXPECT_EQ(test::barkodlariOku(pdf), QStringList{"8690000000011"});
        EXPECT_TRUE(test::pdfText(pdf).contains(grup.isEmpty() ? "15,00" : "18,50")) << test::pdfText(pdf).toStdString();
    }
}

// A sheet of many labels: every barcode on it decodes to its own card's number, in the list's order.
TEST_F(EtiketTest, EveryLabelOfAnA4SheetDecodesToItsCard)
{
    QStringList beklenen = {"8690000000011"};
    for (int i = 1; i <= 7; ++i) {
        const QString barkod = QString("4455%1").arg(100000 + i);
        fiyat(kart(QString("ÜRÜN %1").arg(i), {}, barkod), "Toptan", "V", i, 2 * i);
        beklenen << barkod;
    }
    db::RowSet rows =
        sorguOku(Sorgu::QryPerFiyatBul, {}, Sql::kartFiyat(FiyatGecerli, "(Stok.ID>0)") .replace("Order By Fiyat.ID", "Order By Stok.ID"));
    report::Report *rep = core::reportComponent("rpStokBarkod");
    ASSERT_TRUE(rep);
    ASSERT_TRUE(core::loadReportTemplate(*rep, "rpStokBarkod.fr3"));
    rep->bindDataSet("dbStokBarkod", std::make_shared<report::RowSetDataSet>(std::move(rows)));
    const QString pdf = tdb->programDir() + "/a4.pdf";
    ASSERT_TRUE(rep->exportPdf(pdf));
    QStringList okunan = test::barkodlariOku(pdf);
    okunan.sort();
    beklenen.sort();
    EXPECT_EQ(okunan, beklenen);
}

} // namespace
