// The stock list: its four forms of the list query with the figures of the lines, opening unfiltered, the
// refresh of one card's rows, the statement opened for the focused item, and the prints' PDF text.

#include "core/commandcatalog.h"
#include "core/session.h"
#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "stock/uFiyatEkle.h"
#include "stock/uStokDepo.h"
#include "stock/uStokListe.h"
#include "tests/stock/stock_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

using namespace stock;

namespace {

// Checks the stock list form against a small database whose figures can be worked out by hand,
// driving the real controls and reading the rows back from the grid. The fixture writes the items,
// prices and invoice lines before a form is opened; each test then opens its own list, and most
// compare rows as name/currency/quantity strings. This widget stands in for the statement window:
// it carries the object names the list looks up and counts the refreshes it is asked for. Openers,
// print hooks and session values are shared state, so a replaced opener or hook is put back at the
// test's end.
class Ekstre : public QWidget
{
    Q_OBJECT
public:
    Ekstre()
    {
        setObjectName("frmStokHareket");
        for (const char *ad : {"barStokSec", "barParaAdi"}) {
            auto *e = new QLineEdit(this);
            e->setObjectName(ad);
        }
    }
    QString alan(const char *ad) const { return findChild<QLineEdit *>(ad)->text(); }
    // Counts calls instead of reading anything, so a test can tell one refresh from two. It must
    // stay invokable, since the list knows this window only through its meta-object.
    Q_INVOKABLE void barYenileClick() { ++yenilendi; }
    int yenilendi = 0;
};

class StokListeTest : public test::StockTest
{
protected:
    // Builds one item for each case the list query must tell apart. The expected strings in the
    // tests follow from these rows, so a changed quantity or price here changes them too.
    void SetUp() override
    {
        StockTest::SetUp();
        exec("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('ŞUBE', 'ŞUBE', 'Diğer')");
        armut = kart("ARMUT");
        armutFiyat = fiyat(armut, "Toptan", "V", 2.5, 4);
        biber = kart("BİBER");
        // A passive item without invoice lines: it is listed with zero figures until the active
        // filter drops it. Its second price, 2.75 in the retail group, is the only retail row of
        // the fixture.
        exec("update TBLSTOKKAYIT set KAYITDURUM='Pasif' where ID=:I", {{"I", biber}});
        fiyat(biber, "Toptan", "V", 1, 2);
        fiyat(biber, "Perakende", "D", 1, 2.75);
        // Its only price row has state D in the wholesale group, so this item appears in neither
        // the opening list nor the retail one.
        cilek = kart("ÇİLEK");
        fiyat(cilek, "Toptan", "D", 1, 2);
        // Two price rows in force give two list rows, TL and DOLAR, and both show the item's whole
        // stock of 3. The second has no price name and is listed all the same.
        dut = kart("DUT");
        fiyat(dut, "Toptan", "V", 3, 5);
        fiyat(dut, {}, "V", 0.1, 0.2, "DOLAR");
        const qint64 fis = belge("CF", "SF");
        // Purchases net 10 - 2 = 8 and sales net 5 - 1 = 4, leaving 4 on hand. By warehouse that
        // is 8 in MERKEZ, where the lines naming none count, and 0 - 4 = -4 in ŞUBE.
        satir(fis, armut, "G", 10);
        satir(fis, armut, "AI", 2);
        satir(fis, armut, "C", 5, 0, "ŞUBE");
        satir(fis, armut, "SI", 1, 0, "ŞUBE");
        satir(fis, dut, "G", 3);
    }
    TfrmStokListe *ac()
    {
        auto *f = new TfrmStokListe;
        f->show();
        return f;
    }
    // Name/currency/quantity on hand of every row the grid shows.
    static QStringList satirlar(TfrmStokListe *f)
    {
        QStringList l;
        ui::GridView *v = f->cxGrid1->view();
        for (int r = 0; r < v->rowCount(); ++r) {
            // Goes through dataRow() because a view row is a position after sorting and filtering,
            // not an index into the data.
            auto d = [&](const char *a) { return v->data()->value(v->dataRow(r), QString(a)); };
            l << QString("%1/%2/%3").arg(d("STOKCINSI").toString(), d("DOVIZ").toString()).arg(d("KALAN").toDouble());
        }
        return l;
    }
    // Gives the first row of the item, so for one with two currencies only the upper row is seen.
    // An unlisted item gives an invalid QVariant, which converts to 0: ask isValid() when the
    // question is whether it is listed.
    static QVariant deger(TfrmStokListe *f, qint64 id, const char *alan)
    {
        ui::GridView *v = f->cxGrid1->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->data()->value(v->dataRow(r), QString("ID")).toLongLong() == id)
                return v->data()->value(v->dataRow(r), QString(alan));
        return {};
    }
    // Focuses the first row of the item. If it is not listed the test is marked failed but runs on
    // with the focus where it was.
    static void sec(TfrmStokListe *f, qint64 id)
    {
        ui::GridView *v = f->cxGrid1->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->data()->value(v->dataRow(r), QString("ID")).toLongLong() == id) {
                f->cxGrid1->setFocusedRow(r);
                return;
            }
        ADD_FAILURE() << "not listed: " << id;
    }
    qint64 armut = 0, armutFiyat = 0, biber = 0, cilek = 0, dut = 0;
};

TEST_F(StokListeTest, EveryCardWithARowInForceIsListedWithTheFiguresOfItsLines)
{
    TfrmStokListe *f = ac();
    EXPECT_EQ(satirlar(f), (QStringList{"ARMUT/TL/4", "BİBER/TL/0", "DUT/TL/3", "DUT/DOLAR/3"}));
    // The amounts are the 4 on hand at each price: 4 x 2.5 = 10 for purchase and 4 x 4 = 16 for
    // sale.
    EXPECT_DOUBLE_EQ(deger(f, armut, "NETALIS").toDouble(), 8);
    EXPECT_DOUBLE_EQ(deger(f, armut, "NETSATIS").toDouble(), 4);
    EXPECT_DOUBLE_EQ(deger(f, armut, "ALISTUTAR").toDouble(), 10);
    EXPECT_DOUBLE_EQ(deger(f, armut, "SATISTUTAR").toDouble(), 16);
    for (const char *a : {"TOPLAMALIS", "TOPALISIADE", "NETALIS", "NETSATIS", "KALAN", "ALISTUTAR", "SATISTUTAR"})
        EXPECT_DOUBLE_EQ(deger(f, biber, a).toDouble(), 0) << a;
    EXPECT_TRUE(f->cxGrid1->isFindPanelVisible());
}

// Each control builds the list with its own condition only; the one used last stands.
TEST_F(StokListeTest, TheFourFiltersEachStandAlone)
{
    TfrmStokListe *f = ac();
    f->barAktifPasif->setChecked(true);
    EXPECT_EQ(satirlar(f), (QStringList{"ARMUT/TL/4", "DUT/TL/3", "DUT/DOLAR/3"}));
    f->barDepoAdi->setValue("MERKEZ");
    EXPECT_EQ(satirlar(f), (QStringList{"ARMUT/TL/8", "DUT/TL/3", "DUT/DOLAR/3"}));
    f->barDepoAdi->setValue("ŞUBE");
    EXPECT_EQ(satirlar(f), (QStringList{"ARMUT/TL/-4"}));
    // Clearing the warehouse brings back all four rows, the passive item included, although the
    // active box is still ticked.
    f->barDepoAdi->setValue(QVariant());
    EXPECT_EQ(satirlar(f).size(), 4);
    f->barDepoAdi->setValue("ŞUBE");
    f->barAktifPasif->setChecked(false);
    EXPECT_EQ(satirlar(f).size(), 4); // the warehouse condition is gone
    EXPECT_TRUE(f->RadioAdi.isEmpty());
    // Choosing a price group also sets RadioAdi, which was empty until now because no radio button
    // had been used.
    f->rbPerakendeFiyat->setChecked(true);
    EXPECT_EQ(f->RadioAdi, "Perakende Fiyat");
    EXPECT_EQ(satirlar(f), (QStringList{"BİBER/TL/0"}));
    EXPECT_DOUBLE_EQ(deger(f, biber, "SATISFIYATNET").toDouble(), 2.75);
    f->rbToptanFiyat->setChecked(true);
    EXPECT_EQ(satirlar(f).size(), 4);
}

// The warehouse box lists every warehouse, those added while the list is open too, and keeps its choice.
TEST_F(StokListeTest, TheWarehouseBoxFollowsTheWarehouses)
{
    TfrmStokListe *f = ac();
    for (const char *depo : {"MERKEZ", "ŞUBE"})
        EXPECT_GE(f->barDepoAdi->rowOfKey(QString::fromUtf8(depo)), 0) << depo;
    f->barDepoAdi->setValue("ŞUBE");
    ASSERT_EQ(satirlar(f), (QStringList{"ARMUT/TL/-4"}));

    auto *d = new TfrmStokDepo;
    d->show();
    // The warehouse is saved through its own form rather than by SQL, so that the open list gets
    // word of it. The name typed in small letters is stored in capitals, and the box is searched
    // for that spelling.
    d->barYeni->trigger();
    test::yaz(d->txtDepoAdi, "depo üç");
    d->txtKayitDurumu->setCurrentIndex(1);
    d->barKaydet->trigger();
    ASSERT_EQ(count("select count(*) from TBLSTOKDEPO where DEPOADI='DEPO ÜÇ'"), 1);
    delete d;

    EXPECT_GE(f->barDepoAdi->rowOfKey(QStringLiteral("DEPO ÜÇ")), 0);
    EXPECT_EQ(f->barDepoAdi->value().toString(), "ŞUBE");
    EXPECT_EQ(satirlar(f), (QStringList{"ARMUT/TL/-4"}));
    // No invoice line names the new warehouse, so its list is empty.
    f->barDepoAdi->setValue(QStringLiteral("DEPO ÜÇ"));
    EXPECT_TRUE(satirlar(f).isEmpty());
}

// The list opens unfiltered, as its controls do, whatever the last filter was.
TEST_F(StokListeTest, ItOpensUnfilteredAfterAFilteredSession)
{
    TfrmStokListe *f = ac();
    f->barDepoAdi->setValue("ŞUBE");
    ASSERT_EQ(satirlar(f).size(), 1);
    delete f;
    f = ac();
    EXPECT_FALSE(f->barAktifPasif->isChecked());
    EXPECT_TRUE(f->rbToptanFiyat->isChecked());
    EXPECT_TRUE(f->barDepoAdi->value().isNull());
    EXPECT_EQ(satirlar(f).size(), 4);
}

// A price saved for one card re-reads that card's rows only: a card inserted by hand meanwhile appears
// only with "Yenile".
TEST_F(StokListeTest, APriceSavedReReadsOnlyThatCardsRows)
{
    TfrmStokListe *f = ac();
    // Written straight to the tables, so the open list is not told; the item has a price in force
    // and would be listed by a full read.
    const qint64 elma = kart("ELMA");
    fiyat(elma, "Toptan", "V", 1, 1);
    auto *d = new TfrmFiyatEkle;
    d->kartiAc(armut, "ARMUT", "");
    d->show();
    d->cxGrid1->setFocusedRow(0);
    // Loads the focused price row into the fields. It has to come before the new price is typed,
    // or the loaded value would replace it.
    d->satiriYukle();
    d->txtSatisFiyat->setValue(6);
    d->barKaydet->trigger();
    delete d;
    EXPECT_DOUBLE_EQ(deger(f, armut, "SATISFIYATNET").toDouble(), 6);
    // The 4 on hand at the new price, 4 x 6, which shows that the amounts are read again along
    // with the price.
    EXPECT_DOUBLE_EQ(deger(f, armut, "SATISTUTAR").toDouble(), 24);
    EXPECT_FALSE(deger(f, elma, "ID").isValid());
    f->barYenile->trigger();
    EXPECT_TRUE(deger(f, elma, "ID").isValid());
}

TEST_F(StokListeTest, TheStatementOpensForTheFocusedItemInTheDefaultCurrency)
{
    QPointer<Ekstre> ekstre;
    // The opener registry is shared by the whole process, so the present entry is kept for the
    // end. The replacement captures a local by reference and must not outlive this test.
    const core::KomutAcici eski = core::komutAcicisi("niStokEkstresi");
    core::komutAciciKaydet("niStokEkstresi", [&] {
        ekstre = new Ekstre;
        ekstre->show();
    });
    core::session().VarsayilanParaAdi = "DOLAR";
    TfrmStokListe *f = ac();
    sec(f, dut);
    f->barStokEkstre->trigger();
    ASSERT_TRUE(ekstre);
    EXPECT_EQ(ekstre->alan("barStokSec"), QString::number(dut));
    // The session holds the currency's name, DOLAR, while the statement's box receives its sign.
    EXPECT_EQ(ekstre->alan("barParaAdi"), "$");
    EXPECT_EQ(ekstre->yenilendi, 1);
    // Open already: the item changes, the currency stays.
    ekstre->findChild<QLineEdit *>("barParaAdi")->setText("€");
    sec(f, armut);
    f->barStokEkstre->trigger();
    EXPECT_EQ(ekstre->alan("barStokSec"), QString::number(armut));
    EXPECT_EQ(ekstre->alan("barParaAdi"), "€");
    EXPECT_EQ(ekstre->yenilendi, 2);
    delete ekstre.data();
    // An empty function means nothing was registered before, so the entry is removed instead of
    // being restored.
    if (eski)
        core::komutAciciKaydet("niStokEkstresi", eski);
    else
        core::komutAciciKaldir("niStokEkstresi");
}

// The list prints take the rows as the filter left them; the label prints the price row of the group.
TEST_F(StokListeTest, ThePrintsShowTheFilteredRowsAndTheLabelsThePriceGroupsRow)
{
    QStringList metinler;
    QStringList veriler;
    auto eski = TfrmStokListe::raporGoster;
    // Replaces the preview with an export to PDF and keeps the text and the data set names of each
    // print. The file number is the count of prints so far, so each has its own file. A failed
    // assertion leaves only this lambda; the print is then missing from the lists, which the size
    // checks below catch.
    TfrmStokListe::raporGoster = [&](report::Report &r, QWidget *) {
        const QString pdf = tdb->programDir() + QString("/liste%1.pdf").arg(metinler.size());
        ASSERT_TRUE(r.exportPdf(pdf));
        metinler << test::pdfText(pdf);
        veriler << r.dataSetNames().join(",");
    };
    TfrmStokListe *f = ac();
    f->barAktifPasif->setChecked(true);
    f->barStokListeYaz->trigger();
    f->barStokFiyatList->trigger();
    ASSERT_EQ(metinler.size(), 2);
    EXPECT_TRUE(metinler[0].contains("STOK LİSTESİ"));
    EXPECT_TRUE(metinler[0].contains("ARMUT"));
    EXPECT_TRUE(metinler[0].contains("DUT"));
    EXPECT_FALSE(metinler[0].contains("BİBER"));
    EXPECT_TRUE(metinler[0].contains("10,00")); // ARMUT's stock at the net purchase price
    EXPECT_TRUE(metinler[1].contains("STOK FİYAT LİSTESİ"));
    EXPECT_TRUE(metinler[1].contains("DOLAR"));
    EXPECT_EQ(veriler[0], "dbStokList");
    EXPECT_EQ(veriler[1], "dbStokListeFiyat");

    // The passive item has to be back in the list before it can be focused.
    f->barAktifPasif->setChecked(false);
    sec(f, biber);
    f->barRafEtiketYaz->trigger();
    f->rbPerakendeFiyat->setChecked(true);
    // Changing the price group builds the list anew, so the item is focused again before the next
    // labels. The first label carried the wholesale 2,00; the three from here on carry the retail
    // 2,75.
    sec(f, biber);
    f->barRafEtiketYaz->trigger();
    f->barA4BarkodBas->trigger();
    f->barEtiketeBarkod->trigger();
    ASSERT_EQ(metinler.size(), 6);
    EXPECT_TRUE(metinler[2].contains("2,00"));
    EXPECT_FALSE(metinler[2].contains("2,75"));
    for (int i = 3; i < 6; ++i) {
        EXPECT_TRUE(metinler[i].contains("BİBER")) << i;
        EXPECT_TRUE(metinler[i].contains("2,75")) << i;
    }
    EXPECT_EQ(veriler.mid(2), (QStringList{"dbStokRafEtiket", "dbStokRafEtiket", "dbStokBarkod", "dbBarkodTermal"}));
    TfrmStokListe::raporGoster = eski;
}

TEST_F(StokListeTest, TheExcelExportWritesTheDesktopFileOrSaysItCouldNot)
{
    TfrmStokListe *f = ac();
    f->barExcel->trigger();
    const QString dosya = core::session().MasaustuKlasoru + "/Stok Listesi.xlsx";
    EXPECT_TRUE(QFile::exists(dosya));
    EXPECT_GT(QFile(dosya).size(), 0);
    EXPECT_EQ(messages->lastText(), "Excel Dosyası Masaüstüne Gönderildi.");
    EXPECT_EQ(messages->messages().last().detail, dosya);

    // A desktop that is a file: nothing can be written below it.
    const QString dosyaKlasor = tdb->programDir() + "/masaustu-dosya";
    // Creating the file and closing it is enough: a folder of the same name can no longer be made,
    // which forces the error branch.
    QFile engel(dosyaKlasor);
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    core::session().MasaustuKlasoru = dosyaKlasor;
    f->barExcel->trigger();
    EXPECT_EQ(messages->lastText(), "Hata!Dosya oluşturulamadı.\nKlasör oluşturulamadı: " + dosyaKlasor +
                                        "\nKlasör yerine bir dosya var: " + dosyaKlasor);
    delete f;
    EXPECT_TRUE(QFile::exists(core::session().GridAyarKlasoru + "StokListe.ini"));
}

TEST_F(StokListeTest, APlainUserCannotOpenACardForEditing)
{
    // The login comes before the list is opened, so the form runs under the plain user from the
    // start.
    loginAs("Kasiyer", "Kullanıcı");
    TfrmStokListe *f = ac();
    f->barDuzenle->trigger();
    EXPECT_EQ(messages->lastText(), "Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");
}

// Prices, quantities and rates show their masks in the list, the columns hidden at first included.
TEST_F(StokListeTest, PriceQuantityAndRateColumnsShowTheirMasks)
{
    // The discounts make the net figures differ from the plain ones: 4 x 0.875 = 3.5 for the sale
    // price, and 2.5 x 0.95 x 4 = 9.5 for the purchase amount. These updates bypass the forms, so
    // they must precede the opening of the list.
    exec("update TBLSTOKFIYAT set ALISINDIRIM=5, SATISINDIRIM=12.5 where ID=:I", {{"I", armutFiyat}});
    exec("update TBLSTOKKAYIT set KOLIICIMIKTAR=24 where ID=:I", {{"I", armut}});
    exec("update TBLSTOKKDV set KDVORAN=20 where ID=1");
    TfrmStokListe *f = ac();
    ui::GridView *v = f->cxGrid1->view();
    int satir = -1;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->data()->value(v->dataRow(r), QString("ID")).toLongLong() == armut)
            satir = r;
    ASSERT_GE(satir, 0);
    // The texts are compared exactly: the blank after "2,50 " and "9,50 " belongs to the mask, and
    // the net sale price is not padded to two decimals.
    const std::pair<const char *, const char *> kolonlar[] = {
        {"SATISFIYATNET", "3,5"}, {"ALISFIYAT", "2,50 "},   {"SATISFIYAT", "4,00"},    {"ALISTUTAR", "9,50 "},
        {"NETALIS", "8"},         {"NETSATIS", "4"},        {"KALAN", "4"},            {"KOLIICIMIKTAR", "24,00"},
        {"ALISINDIRIM", "5 %"},   {"SATISINDIRIM", "12,5 %"}, {"KDVORAN", "20,00 %"},
    };
    for (const auto &[alan, metin] : kolonlar) {
        const int k = v->columnIndex(QString::fromLatin1(alan));
        ASSERT_GE(k, 0) << alan;
        EXPECT_EQ(v->displayText(satir, k), QString::fromUtf8(metin)) << alan;
    }
}

} // namespace
#include "test_stokliste.moc"
