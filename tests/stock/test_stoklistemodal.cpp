// The item picker: which rows it lists, the Turkish search, and the line each back-pointer target gets per
// pick, priced by the target's kind.

#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/textedits.h"
#include "stock/uStokKayit.h"
#include "stock/uStokListeModal.h"
#include "tests/stock/stock_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace stock;

namespace {

// A document form as the picker sees it: a line table and the named header boxes.
class Hedef : public QWidget, public StokSatirHedefi
{
public:
    // The boxes and the tick box are told apart by object name alone, so a renamed box would no
    // longer be found as that header field. `gc` fills the invoice direction box, while the slip
    // direction box is fixed at "G", so a test can see which of the two a line was taken from.
    explicit Hedef(const QString &tur, const QString &gc = "C")
    {
        tablo.setFields({{"DNMID", ui::FieldType::Integer}, {"STOKID", ui::FieldType::Int64}, {"BARKOD"}, {"STOKKOD"},
                         {"FIRMAKOD"}, {"STOKCINSI"}, {"GRUP"}, {"BIRIM"}, {"MIKTAR", ui::FieldType::Float},
                         {"FIYAT", ui::FieldType::Float}, {"GCKOD"}, {"KDVGRUP"}, {"KDV", ui::FieldType::Float},
                         {"DEPOADI"}, {"EMANETDRM"}, {"DOVIZ"}});
        kutu("EditIslemTipi", tur);
        kutu("EditFatHarGC", gc);
        kutu("EditStokFisHarGC", "G");
        kutu("txtDepoAdi", "ŞUBE");
        chkSonKullFiyat = new QCheckBox(this);
        chkSonKullFiyat->setObjectName("chkSonKullFiyat");
    }
    ui::MemTable &stokSatirlari() override { return tablo; }
    void kutu(const char *ad, const QString &deger)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setText(deger);
    }
    // Without a row number the newest line is read. An empty table would turn that into row -1, so
    // the row count is checked before the cells wherever a pick might add nothing.
    QVariant deger(const char *alan, int r = -1) const
    {
        return tablo.value(r < 0 ? tablo.rowCount() - 1 : r, QString(alan));
    }
    ui::MemTable tablo;
    QCheckBox *chkSonKullFiyat;
};

// Stands in for the stock statement: it takes no lines, just an item number in `barStokSec` and a
// refresh. The slot has to stay invokable under this exact name, since the class shares no
// interface with the picker that declares it.
class Ekstre : public QWidget
{
    Q_OBJECT
public:
    Ekstre()
    {
        auto *e = new QLineEdit(this);
        e->setObjectName("barStokSec");
    }
    Q_INVOKABLE void barYenileClick() { ++yenilendi; }
    int yenilendi = 0;
};

class StokListeModalTest : public test::StockTest
{
protected:
    // Each item covers one case. KAŞIK has 5.5 in and 3 out and the figure 12, which comes back as
    // the line quantity. İNCİ KOLYE has a retail price of 0. ISIRGAN ÇAYI has two currencies and
    // no movements. FİYATSIZ has just a "Toptan" price marked "D", so it appears in neither list.
    // In `fiyat` the first amount is the purchase price and the second the sale price.
    void SetUp() override
    {
        StockTest::SetUp();
        kasik = kart("KAŞIK", "KSK-1", "111", 12);
        fiyat(kasik, "Toptan", "V", 10, 15);
        fiyat(kasik, "Perakende", "D", 10, 18);
        inci = kart("İNCİ KOLYE", "KLY-1");
        fiyat(inci, "Toptan", "V", 100, 150);
        fiyat(inci, "Perakende", "D", 100, 0);
        isirgan = kart("ISIRGAN ÇAYI", "ISR-1");
        fiyat(isirgan, "Toptan", "V", 3, 4);
        fiyat(isirgan, "Toptan", "V", 0.5, 0.75, "EURO");
        fiyat(isirgan, "Perakende", "D", 3, 5);
        fiyatsiz = kart("FİYATSIZ");
        fiyat(fiyatsiz, "Toptan", "D", 1, 1);
        satir(belge("SF", "SAF"), kasik, "G", 5.5);
        satir(belge("CF", "SF"), kasik, "C", 3); // 2.5 left
        satir(belge("SF", "SAF"), inci, "G", 3.5);
    }
    // The target is set after this returns and before the pick. A pick that succeeds closes the
    // picker and lets it be deleted, so the plain pointer must not be used afterwards unless
    // `chkFazlaUrun` was ticked.
    TfrmStokListeModal *ac()
    {
        auto *p = new TfrmStokListeModal;
        p->show();
        return p;
    }
    // Focuses the first listed row of the item. An item priced in two currencies has two rows with
    // the same ID, so for ISIRGAN ÇAYI this lands on the TL row and never reaches the EURO one. A
    // missing item records a failure but does not stop the test.
    static void sec(TfrmStokListeModal *p, qint64 id)
    {
        ui::GridView *v = p->grStokModal->view();
        // The loop counts view rows, which is what the focus call takes; `dataRow` translates each
        // to its place in the data, as a search or a filter makes the two differ.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->data()->value(v->dataRow(r), QString("ID")).toLongLong() == id) {
                p->grStokModal->setFocusedRow(r);
                return;
            }
        ADD_FAILURE() << "not listed: " << id;
    }
    // The currency is joined to the name because the name alone would not tell the two ISIRGAN
    // ÇAYI rows apart. The rows come in view order, so the comparisons check the sorting as well.
    QStringList adlar(TfrmStokListeModal *p)
    {
        QStringList l;
        ui::GridView *v = p->grStokModal->view();
        for (int r = 0; r < v->rowCount(); ++r)
            l << v->data()->value(v->dataRow(r), QString("STOKCINSI")).toString() + "/" +
                     v->data()->value(v->dataRow(r), QString("DOVIZ")).toString();
        return l;
    }
    qint64 kasik = 0, inci = 0, isirgan = 0, fiyatsiz = 0;
};

TEST_F(StokListeModalTest, ListsValidRowsPerCurrencyAndHidesFinishedItemsOnlyWhenAsked)
{
    TfrmStokListeModal *p = ac();
    EXPECT_EQ(adlar(p), QStringList({"KAŞIK/TL", "İNCİ KOLYE/TL", "ISIRGAN ÇAYI/TL", "ISIRGAN ÇAYI/EURO"}));
    // The second price group shows the three "Perakende" rows; the EURO row drops out because
    // ISIRGAN ÇAYI has its retail price in TL only.
    p->barFiyatGrup->setCurrentIndex(1);
    EXPECT_EQ(adlar(p), QStringList({"KAŞIK/TL", "İNCİ KOLYE/TL", "ISIRGAN ÇAYI/TL"}));
    // "Gizle" goes back to the valid rows, items in stock only.
    p->barOlmynStkGizle->setChecked(true);
    EXPECT_EQ(adlar(p), QStringList({"KAŞIK/TL", "İNCİ KOLYE/TL"}));
    p->barOlmynStkGizle->setChecked(false);
    // Four rows and not three: the price group chosen above does not come back when the tick is
    // removed.
    EXPECT_EQ(adlar(p).size(), 4);

    // The remaining quantity, rounded ties to even.
    sec(p, kasik);
    // 5.5 in less 3 out is 2.5, shown as 2, and the 3.5 of İNCİ KOLYE below is shown as 4. Both
    // are needed: rounding halves up would give 3 here, and rounding them down would give 3 there.
    EXPECT_EQ(p->barKalanMiktar->value(), 2);
    sec(p, inci);
    EXPECT_EQ(p->barKalanMiktar->value(), 4);
    sec(p, isirgan);
    EXPECT_EQ(p->barKalanMiktar->value(), 0);
}

TEST_F(StokListeModalTest, TheSearchFollowsTheTurkishAlphabet)
{
    TfrmStokListeModal *p = ac();
    QLineEdit *bul = p->grStokModal->findEdit();
    struct Durum
    {
        const char *yazilan, *gorunen;
        QStringList bulunan;
    };
    const Durum durumlar[] = {
        {"ı", "I", {"KAŞIK/TL", "ISIRGAN ÇAYI/TL", "ISIRGAN ÇAYI/EURO"}},
        {"ıs", "IS", {"ISIRGAN ÇAYI/TL", "ISIRGAN ÇAYI/EURO"}},
        {"i", "İ", {"İNCİ KOLYE/TL"}},
        {"inci", "İNCİ", {"İNCİ KOLYE/TL"}},
        {"ş", "Ş", {"KAŞIK/TL"}},
        {"kaşı", "KAŞI", {"KAŞIK/TL"}},
        {"ksk", "KSK", {"KAŞIK/TL"}}, // the product code is searched too
    };
    for (const Durum &d : durumlar) {
        // Emptied before typing, so that the text of one case cannot run into the next.
        bul->clear();
        test::yaz(bul, QString::fromUtf8(d.yazilan));
        EXPECT_EQ(bul->text(), QString::fromUtf8(d.gorunen));
        p->grStokModal->applyFindNow();
        EXPECT_EQ(adlar(p), d.bulunan) << d.yazilan;
    }
}

TEST_F(StokListeModalTest, AnInvoiceGetsOneLinePerPickPricedByItsKind)
{
    struct Durum
    {
        const char *tur;
        bool sonFiyat;
        QVariant fiyat;
    };
    // Newest lines of the item: a sale at 16, a purchase at 9, and the opening slip (a purchase kind) at 11.
    const qint64 sf = belge("CF", "SF");
    satir(sf, kasik, "C", 1, 16);
    satir(belge("CF", "AF"), kasik, "G", 1, 9);
    satir(belge("SF", "SAF"), kasik, "G", 1, 11);
    // Sale kinds take 15 and purchase kinds 10 from the price row. With the last used price
    // ticked, SF takes its own 16, and AF takes 11 from the opening slip because that line is
    // newer than the purchase at 9. No SIF document exists, so its price stays empty instead of
    // falling back to 15.
    const Durum durumlar[] = {{"SF", false, 15.0}, {"SIF", false, 15.0}, {"AF", false, 10.0}, {"AIF", false, 10.0},
                              {"SF", true, 16.0},  {"AF", true, 11.0},   {"SIF", true, QVariant()}};
    for (const Durum &d : durumlar) {
        Hedef fatura(d.tur);
        fatura.chkSonKullFiyat->setChecked(d.sonFiyat);
        QPointer<TfrmStokListeModal> p = ac();
        p->VeriAlFatura = &fatura;
        sec(p, kasik);
        p->barKaydiAlClick();
        ASSERT_EQ(fatura.tablo.rowCount(), 1) << d.tur;
        EXPECT_EQ(fatura.deger("FIYAT"), d.fiyat) << d.tur << d.sonFiyat;
        EXPECT_EQ(fatura.deger("MIKTAR").toDouble(), 12);
        EXPECT_EQ(fatura.deger("STOKID").toLongLong(), kasik);
        EXPECT_EQ(fatura.deger("FIRMAKOD").toString(), "KSK-1");
        EXPECT_EQ(fatura.deger("DEPOADI").toString(), "ŞUBE");
        // "C" is expected for the purchase kinds too: the direction is copied from the header box,
        // not worked out from the kind of invoice.
        EXPECT_EQ(fatura.deger("GCKOD").toString(), "C");
        EXPECT_EQ(fatura.deger("KDVGRUP").toString(), "1.GRUP");
        EXPECT_EQ(fatura.deger("KDV").toDouble(), 20);
        EXPECT_EQ(fatura.deger("DNMID").toInt(), core::session().DonemID);
        // A deferred delete waits for an event loop, and none is running here. Delivering it by
        // hand lets the guarded pointer turn null, and it happens while the target is still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull()) << "closes after one pick";
    }

    // A pick of the EURO row takes that row's price; an expired price warns and still adds the line.
    exec("update TBLSTOKFIYAT set GECERLILIKSURESI=CURRENT_DATE - 3 where STOKID=:S", {{"S", isirgan}});
    Hedef fatura("SF");
    TfrmStokListeModal *p = ac();
    p->VeriAlFatura = &fatura;
    p->chkFazlaUrun->setChecked(true);
    // The EURO row is the fourth in the list. It is focused by position because a search by ID
    // would stop at the TL row of the same item.
    p->grStokModal->setFocusedRow(3);
    p->barKaydiAlClick();
    EXPECT_DOUBLE_EQ(fatura.deger("FIYAT").toDouble(), 0.75);
    EXPECT_EQ(messages->lastText(),
              "Eklenen Stok Kaydı İçin Kullanılan Fiyatın Geçerlilik süresi Bitmiştir. !!! DİKKAT !!!");
    EXPECT_DOUBLE_EQ(fatura.deger("MIKTAR").toDouble(), 1);
    // Ticked "several items": the same row twice is two lines, and the picker stays.
    p->barKaydiAlClick();
    EXPECT_EQ(fatura.tablo.rowCount(), 2);
    EXPECT_TRUE(p->isVisible());
}

TEST_F(StokListeModalTest, StockSlipRetailAndQuotationTargetsGetTheirLines)
{
    for (const char *tur : {"SAF", "SGF", "SCF"}) {
        // The invoice direction box is left empty, so the "G" expected below can come only from
        // the slip's own box, for SCF as well.
        Hedef fis(tur, "");
        TfrmStokListeModal *p = ac();
        p->VeriAlStokFisi = &fis;
        p->barFiyatGrup->setCurrentIndex(1); // the price group plays no part
        sec(p, kasik);
        p->barKaydiAlClick();
        ASSERT_EQ(fis.tablo.rowCount(), 1);
        // SCF is the case that proves the price group is ignored: it gets the wholesale 15
        // although the retail row at 18 is focused. The purchase price is 10 in both rows and
        // would not show the difference.
        EXPECT_DOUBLE_EQ(fis.deger("FIYAT").toDouble(), QString(tur) == "SCF" ? 15 : 10) << tur;
        EXPECT_DOUBLE_EQ(fis.deger("MIKTAR").toDouble(), 12);
        EXPECT_EQ(fis.deger("GCKOD").toString(), "G");
        EXPECT_EQ(fis.deger("DEPOADI").toString(), "ŞUBE");
    }

    struct Perakende
    {
        const char *gc, *tur;
        QVariant fiyat;
    };
    // The direction decides the price: "C" and "SI" take the retail 18, while "G" leaves the price
    // empty.
    for (const Perakende &d : {Perakende{"C", "PS", 18.0}, Perakende{"SI", "PI", 18.0}, Perakende{"G", "PS", QVariant()}}) {
        Hedef per(d.tur, d.gc);
        TfrmStokListeModal *p = ac();
        p->VeriAlPerakende = &per;
        sec(p, kasik);
        p->barKaydiAlClick();
        ASSERT_EQ(per.tablo.rowCount(), 1);
        EXPECT_EQ(per.deger("FIYAT"), d.fiyat) << d.gc << d.tur;
        // One piece, although the same item goes onto invoices and slips as 12.
        EXPECT_DOUBLE_EQ(per.deger("MIKTAR").toDouble(), 1);
        EXPECT_EQ(per.deger("EMANETDRM").toString(), "Teslim");
        EXPECT_EQ(per.deger("STOKCINSI").toString(), "KAŞIK");
        // The header box says ŞUBE, so the expected MERKEZ shows that a retail line does not take
        // its warehouse from there.
        EXPECT_EQ(per.deger("DEPOADI").toString(), "MERKEZ");
    }
    // A zero retail price needs a yes; no adds nothing.
    Hedef per("PS", "C");
    TfrmStokListeModal *p = ac();
    p->VeriAlPerakende = &per;
    sec(p, inci);
    // The answer is queued before the click because the question is asked and answered inside it.
    // After the "No" the picker is still open, which is why the second try can use the same one.
    messages->queueAnswer(QMessageBox::No);
    p->barKaydiAlClick();
    EXPECT_EQ(messages->lastText(), "İNCİ KOLYE - Ürün İçin Belirlenen Satış Fiyatı 0 TL dir. ONAYLIYORMUSUNUZ.");
    EXPECT_EQ(per.tablo.rowCount(), 0);
    messages->queueAnswer(QMessageBox::Yes);
    p->barKaydiAlClick();
    EXPECT_EQ(per.tablo.rowCount(), 1);

    Hedef teklif("");
    p = ac();
    p->VeriAlTekSipFisi = &teklif;
    sec(p, kasik);
    p->barKaydiAlClick();
    ASSERT_EQ(teklif.tablo.rowCount(), 1);
    // A quotation line carries the item's ID as text in `STOKCINSI`, where the other targets get
    // the name.
    EXPECT_EQ(teklif.deger("STOKCINSI").toString(), QString::number(kasik));
    EXPECT_DOUBLE_EQ(teklif.deger("FIYAT").toDouble(), 15);
    EXPECT_DOUBLE_EQ(teklif.deger("MIKTAR").toDouble(), 12);
    EXPECT_EQ(teklif.deger("DOVIZ").toString(), "TL");
    EXPECT_FALSE(teklif.deger("DNMID").isValid());
}

TEST_F(StokListeModalTest, TheStatementTakesTheItemAndWithoutATargetNothingHappens)
{
    Ekstre ekstre;
    QPointer<TfrmStokListeModal> p = ac();
    p->VeriAlStokHrkt = &ekstre;
    sec(p, inci);
    p->barKaydiAlClick();
    EXPECT_EQ(ekstre.findChild<QLineEdit *>("barStokSec")->text(), QString::number(inci));
    EXPECT_EQ(ekstre.yenilendi, 1);

    TfrmStokListeModal *bos = ac();
    sec(bos, inci);
    bos->barKaydiAlClick();
    // With no back-pointer set the pick is dropped and the picker stays open, unlike after a
    // successful one.
    EXPECT_TRUE(bos->isVisible());
}

TEST_F(StokListeModalTest, EditOpensTheCardInTheCurrencyOfItsValidRowAndNeedsAnAdministrator)
{
    // All price rows go, so that the item is left with EURO rows alone and the card cannot take
    // its currency from a TL row.
    exec("delete from TBLSTOKFIYAT where STOKID=:S", {{"S", isirgan}});
    fiyat(isirgan, "Toptan", "V", 2, 3, "EURO");
    fiyat(isirgan, "Perakende", "D", 2, 4, "EURO");
    TfrmStokListeModal *p = ac();
    sec(p, isirgan);
    int para = -1;
    double perakende = 0;
    // The card holds up the click until it is closed, so the reading and closing are scheduled
    // beforehand and run inside the card's own event loop. If no card opens, `para` stays -1 and
    // the check below fails.
    QTimer::singleShot(0, [&] {
        if (frmStokKayit) {
            para = frmStokKayit->txtParaAdi->currentIndex();
            perakende = frmStokKayit->txtPerakendeFiyat->value();
            frmStokKayit->close();
        }
    });
    p->barDuzenleClick();
    EXPECT_EQ(para, 2);
    EXPECT_DOUBLE_EQ(perakende, 4);

    core::session().KullaniciTuru = "Kullanıcı";
    // No timer is set this time: the refusal has to come before the card opens, or the test would
    // wait on a card that nobody closes.
    p->barDuzenleClick();
    EXPECT_EQ(messages->lastText(), "Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");
}

TEST_F(StokListeModalTest, ACardAddedFromThePickerIsListedAtOnce)
{
    TfrmStokListeModal *p = ac();
    const int once = p->grStokModal->view()->rowCount();
    // Scheduled before the click for the same reason as in the edit test: the card is filled in,
    // saved and closed while the click is still waiting. Only the name is entered, and that must
    // be enough for the card to get a row in the list.
    QTimer::singleShot(0, [&] {
        if (frmStokKayit) {
            frmStokKayit->txtStokCinsi->setText("YENİ ÜRÜN");
            frmStokKayit->barKaydet->trigger();
            frmStokKayit->close();
        }
    });
    p->barStokEkleClick();
    EXPECT_EQ(p->grStokModal->view()->rowCount(), once + 1);
}

} // namespace

#include "test_stoklistemodal.moc"
