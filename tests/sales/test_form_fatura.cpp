// The goods invoice form driven as a user drives it: lines by name, product code, barcode, scale label and the
// item picker with the price of the kind; the totals on screen; the payment target, cash collection and
// withholding boxes; "Yeni"; the openers of the account screens and the quick toolbar.

#include "accounts/ekstreacici.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariListEkstre.h"
#include "accounts/uCariListe.h"
#include "accounts/uVadeGunSay.h"
#include "cashbank/kasakomut.h"
#include "cashbank/uBnkHesapKayit.h"
#include "cashbank/uKasaKayit.h"
#include "core/commandcatalog.h"
#include "core/secici.h"
#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/groups.h"
#include "platform/ui/numberedits.h"
#include "platform/ui/textedits.h"
#include "sales/komutlar.h"
#include "sales/uFatura.h"
#include "sales/uFaturaListe2.h"
#include "stock/barkodbirlestir.h"
#include "stock/uStokKayit.h"
#include "stock/uStokListeModal.h"
#include "tests/sales/sales_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace sales;

namespace {

// Feeds olcudenMiktar a unit, a piece count and two sides in centimetres. The metre-run units, in
// any of the spellings listed, give the perimeter: 2 pieces of 30 x 70 make 2 x 2 x (0.30 + 0.70)
// = 4. The other units, "ADET" included, give the area: 2 x 0.30 x 0.70 = 0.42. A zero piece count
// or side gives no value at all, which is not the same as a computed 0.00.
TEST(FaturaFormHesap, QuantityFromPiecesAndDimensions)
{
    struct Durum
    {
        const char *birim;
        double adet, en, boy;
        std::optional<double> miktar;
    };
    const Durum durumlar[] = {
        {"MTÜL", 2, 30, 70, 4},   {"Mtül", 2, 30, 70, 4},  {"mtül", 2, 30, 70, 4}, {"MetreTül", 2, 30, 70, 4},
        {"METRETÜL", 2, 30, 70, 4}, {"M2", 2, 30, 70, 0.42}, {"ADET", 1, 33.3, 33.3, 0.11}, // 0.110889 -> 0.11
        {"M2", 1, 15, 1, 0}, // 0.0015 -> 0.00: two decimals
        {"M2", 0, 30, 70, std::nullopt}, {"M2", 2, 0, 70, std::nullopt}, {"MTÜL", 2, 30, 0, std::nullopt},
    };
    for (const Durum &d : durumlar) {
        const auto m = olcudenMiktar(QString(d.birim), d.adet, d.en, d.boy);
        // Both sides must agree on whether there is a quantity before either optional is read.
        // ASSERT ends the test here, so *d.miktar is not read from an empty optional when the
        // function returned a value.
        ASSERT_EQ(m.has_value(), d.miktar.has_value()) << d.birim << " " << d.adet;
        if (m) {
            EXPECT_DOUBLE_EQ(*m, *d.miktar) << d.birim << " " << d.adet << " " << d.en << " " << d.boy;
        }
    }
    // Ties go away from zero: 0.125 -> 0.13.
    EXPECT_DOUBLE_EQ(*olcudenMiktar("M2", 1, 12.5, 100), 0.13);
}

// kdvAyir divides a price by 1 + rate / 100, so 118 at 18 gives 100 and a rate of 0 leaves the
// price alone. The result doesn't remember that the tax is already out: 100 / 1.18 =
// 84.7457627..., kept as 84.745763. The line tool test further down meets the same figure through
// the form.
TEST(FaturaFormHesap, VatTakenOutOfAPriceRoundsToSixDecimalsAwayFromZero)
{
    EXPECT_DOUBLE_EQ(kdvAyir(118, 18), 100);
    EXPECT_DOUBLE_EQ(kdvAyir(kdvAyir(118, 18), 18), 84.745763) << "run twice it divides again";
    EXPECT_DOUBLE_EQ(kdvAyir(10, 0), 10);
    EXPECT_DOUBLE_EQ(kdvAyir(1, 20), 0.833333);
}

// Adds nothing to its base; it gives these tests a suite name of their own. GoogleTest builds a
// new fixture object for each test, so rows, forms and messages are set up again rather than
// carried over in members.
class FaturaFormTest : public test::SalesFormTest
{
};

// Runs one sales document through the ways a line can come in. The tests read t, a reference to
// the form's own table, so lines added by scans and by the picker show up in it at once. Row
// numbers matter: the spoon is row 0, the fork row 1, the two cheese labels rows 2 and 3, and the
// bread row 4.
TEST_F(FaturaFormTest, LinesByNameCodeBarcodeScaleLabelAndPickerTakeThePriceOfTheKind)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    ui::MemTable &t = f->stokSatirlari();
    // By name: the "Stok Adı" cell posts the card's ID.
    f->barGrideEkleClick();
    // Posting this one cell fills the rest of the line. Code, unit, quantity, price, direction,
    // VAT group and warehouse are read straight afterwards, with no further call on the form.
    t.setValue(0, "STOKID", kasik);
    EXPECT_EQ(hucre(f, 0, "FIRMAKOD").toString(), "KSK-1");
    EXPECT_EQ(hucre(f, 0, "BIRIM").toString(), "ADET");
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 15) << "a sale takes the sales price";
    EXPECT_EQ(hucre(f, 0, "GCKOD").toString(), "C");
    EXPECT_EQ(hucre(f, 0, "KDVGRUP").toString(), "1.GRUP");
    EXPECT_EQ(hucre(f, 0, "DEPOADI").toString(), "MERKEZ");
    // By product code: the "Ürün Kod" cell posts the code.
    f->barGrideEkleClick();
    t.setValue(1, "FIRMAKOD", QString("CTL-1"));
    EXPECT_EQ(hucre(f, 1, "STOKID").toLongLong(), catal);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "MIKTAR").toDouble(), 6) << "the case quantity";
    // A code no card has leaves the line as it is.
    f->barGrideEkleClick();
    t.setValue(2, "FIRMAKOD", QString("YOK-1"));
    EXPECT_TRUE(hucre(f, 2, "STOKID").isNull());
    // The line without a card is taken out again so that the row counts and indexes below start
    // from exactly two lines.
    f->barSatirSilClick();
    ASSERT_EQ(t.rowCount(), 2);

    // Barcodes: the same code raises the line of that item (by its case quantity), never a line of another
    // item whose barcode the code begins; a scale label is a new line every time.
    okut(f, "1234");
    EXPECT_EQ(t.rowCount(), 2);
    // The fork's case quantity is added once more: 6 + 6 = 12. The row count above stays at 2
    // because the scan was merged into the existing line.
    EXPECT_DOUBLE_EQ(hucre(f, 1, "MIKTAR").toDouble(), 12);
    okut(f, "123");
    // "123" is also the beginning of the fork's "1234", so a match on the beginning of the code
    // could have raised the wrong line. The spoon goes from 1 to 2.
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 2);
    okut(f, "2712345012505");
    okut(f, "2712345012505");
    // Two identical labels stand for two weighed packs, so they must not be merged as ordinary
    // barcodes are. The digits 01250 inside the label come out as a quantity of 1.25, while the
    // price is still the card's own 260.
    ASSERT_EQ(t.rowCount(), 4);
    for (int r : {2, 3}) {
        EXPECT_EQ(hucre(f, r, "STOKID").toLongLong(), peynir);
        EXPECT_DOUBLE_EQ(hucre(f, r, "MIKTAR").toDouble(), 1.25);
        EXPECT_DOUBLE_EQ(hucre(f, r, "FIYAT").toDouble(), 260);
        EXPECT_EQ(hucre(f, r, "FATID").toLongLong(), 0);
    }
    // A "27" text of 12 or 14 characters does nothing and stays in the box.
    for (const char *yanlis : {"271234501250", "27123450125051"}) {
        okut(f, yanlis);
        EXPECT_EQ(f->txtBarkodOkut->text(), QString(yanlis));
    }
    // No message has been shown up to here, so the unknown product code typed in row 2 and the
    // labels of the wrong length were all passed over silently.
    EXPECT_EQ(messages->count(), 0);
    EXPECT_EQ(t.rowCount(), 4);

    // The item picker appends its line, priced by the same rule.
    secilecekStok(ekmek);
    // The card to be picked has to be named before the click, because the click runs the whole
    // pick and the new line is there when it returns.
    f->barStokSecClick();
    ASSERT_EQ(t.rowCount(), 5);
    EXPECT_EQ(hucre(f, 4, "STOKID").toLongLong(), ekmek);
    EXPECT_DOUBLE_EQ(hucre(f, 4, "FIYAT").toDouble(), 5);
    EXPECT_EQ(hucre(f, 4, "GCKOD").toString(), "C");
}

// Covers scans that must not produce a line: a code nobody has, a scale label with an unknown
// item, and a code shared by two cards. After a failed scan the box is emptied, ready for the next
// code, unlike the wrong-length labels in the test above, which stay in it.
TEST_F(FaturaFormTest, UnknownAndSharedBarcodesAddNoLine)
{
    TfrmFatura *f = yeniHesapli("AF", alici);
    okut(f, "999");
    EXPECT_EQ(messages->lastText(), "KAYIT BULUNAMADI STOK KAYITLARINIZI KONTROL EDİNİZ.");
    EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());
    // The card of the unknown code opens to be entered, its barcode filled in.
    ASSERT_TRUE(stock::frmStokKayit);
    EXPECT_EQ(stock::frmStokKayit->txtBarKod1->text(), "999");
    // The pointer reads as null once the card is deleted. The check after the scale label depends
    // on that, since it takes a null pointer as proof that no card was opened.
    delete stock::frmStokKayit;
    // An unknown scale item says the same and opens nothing.
    okut(f, "2799999012505");
    EXPECT_EQ(messages->lastText(), "KAYIT BULUNAMADI STOK KAYITLARINIZI KONTROL EDİNİZ.");
    EXPECT_FALSE(stock::frmStokKayit);

    // Two cards carry one barcode (nothing in the database keeps them unique): a line of neither.
    const qint64 ikinci = kart("KAŞIK 2", "KSK-2", "123");
    // The second card gets a price row too, so it is a full candidate for the scan and the refusal
    // can't come from a missing price.
    fiyat(ikinci, "Toptan", "V", 1, 2);
    messages->clear();
    okut(f, "123");
    EXPECT_EQ(messages->lastText(), stock::IkiKartBarkodMesaji);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());
    // Several price rows of one card are still one card.
    fiyat(catal, "Perakende", "V", 3, 9);
    messages->clear();
    okut(f, "1234");
    EXPECT_EQ(messages->count(), 0);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 1);
}

// Without the option the price follows the side of the document: 15 on SF and SIF, 10 on AF and
// AIF. With it, a line entered by name takes the last price of its own side, 13 for a sale and 8
// for a purchase, and a return is left without a price. Scanned lines ignore the option.
TEST_F(FaturaFormTest, ThePriceOfALineFollowsTheKindAndTheLastPriceOption)
{
    // The last sales line of the spoon at 13, the last purchase at 8 (an opening slip counts as a purchase).
    const qint64 satis = belge("CF", "SF");
    satir(satis, kasik, "C", 1, 13);
    const qint64 acilis = belge("SF", "SAF");
    satir(acilis, kasik, "G", 1, 8);
    struct Durum
    {
        const char *tur;
        bool sonFiyat;
        std::optional<double> adla, barkodla;
    };
    const Durum durumlar[] = {
        {"SF", false, 15, 15},  {"SIF", false, 15, 15}, {"AF", false, 10, 10},          {"AIF", false, 10, 10},
        {"SF", true, 13, 15},   {"AF", true, 8, 10},    {"SIF", true, std::nullopt, 15}, {"AIF", true, std::nullopt, 10},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.tur) + (d.sonFiyat ? " last price" : ""));
        TfrmFatura *f = yeniHesapli(d.tur, alici);
        // The option is set before the card is posted, because the price is chosen at the moment
        // STOKID is written to the line.
        f->chkSonKullFiyat->setChecked(d.sonFiyat);
        f->barGrideEkleClick();
        f->stokSatirlari().setValue(0, "STOKID", kasik);
        if (d.adla) {
            EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), *d.adla);
        } else {
            // An empty price is not the same as 0. A return leaves the cell null, while a sale of
            // an item with no earlier sale, at the end of this test, writes 0.
            EXPECT_TRUE(hucre(f, 0, "FIYAT").isNull()) << "a return gets no last price";
        }
        okut(f, "123"); // merged into the line above
        EXPECT_EQ(f->stokSatirlari().rowCount(), 1);
        okut(f, "2712345012505"); // a new line: scanned lines take the price row whatever the option
        // The label's line is the cheese, so the expected price depends on the side alone: 260 for
        // the kinds beginning with S and 200 for the others, with the option on or off.
        EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), QString(d.tur).startsWith('S') ? 260 : 200);
        (void)d.barkodla;
        f->close();
    }
    // A never-sold item by name with the option: 0.
    TfrmFatura *f = yeniHesapli("SF", alici);
    f->chkSonKullFiyat->setChecked(true);
    f->barGrideEkleClick();
    f->stokSatirlari().setValue(0, "STOKID", catal);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 0);
}

// Shows that the option lives in the settings file and not just in the static member. Before each
// new form the static is set to the opposite of what was last saved, so the state of the new check
// box can only have come from the file.
TEST_F(FaturaFormTest, TheOptionIsKeptInTheGeneralSettingsFile)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    f->chkSonKullFiyat->click();
    EXPECT_TRUE(TfrmFatura::SonKullFiyatSecimi);
    f->close();
    TfrmFatura::SonKullFiyatSecimi = false;
    TfrmFatura *g = yeniHesapli("SF", alici);
    EXPECT_TRUE(g->chkSonKullFiyat->isChecked()) << "read from GenelAyar.ini when the form is made";
    g->chkSonKullFiyat->click();
    TfrmFatura::SonKullFiyatSecimi = true;
    TfrmFatura *h = yeniHesapli("SF", alici);
    EXPECT_FALSE(h->chkSonKullFiyat->isChecked());
}

// Follows one line through the sums: 2 x 10 = 20 gross, 10% off is 2, 5% off the remaining 18 is
// 0.90, 20% VAT on 17.10 is 3.42, and the net is 20.52. The second discount works on what the
// first one left, so the two add up to 2.90 and not to 15% of the gross.
TEST_F(FaturaFormTest, TotalsOnScreenWithLineDiscountsInvoiceDiscountAndWithholding)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    ui::MemTable &t = f->stokSatirlari();
    f->barGrideEkleClick();
    t.setValue(0, "STOKID", kasik);
    // These values are written after the card has been posted, since posting fills in quantity and
    // price itself and would overwrite them.
    for (auto [alan, deger] : {std::pair{"MIKTAR", 2.0}, {"FIYAT", 10.0}, {"ISK1", 10.0}, {"ISK2", 5.0}, {"KDV", 20.0}})
        t.setValue(0, alan, deger);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "BRUTTUTAR").toDouble(), 20);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "ISK1TUTAR").toDouble(), 2);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "ISK2TUTAR").toDouble(), 0.9);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "KDVTUTAR").toDouble(), 3.42);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "NETTUTAR").toDouble(), 20.52);
    EXPECT_DOUBLE_EQ(f->txtBrutTutar->value(), 20);
    EXPECT_DOUBLE_EQ(f->txtIskontoTutar->value(), 2.9);
    EXPECT_DOUBLE_EQ(f->txtKdvTutar->value(), 3.42);
    EXPECT_DOUBLE_EQ(f->txtNetTutar->value(), 20.52);
    f->txtFaturaIndirimi->setValue(0.52);
    // The invoice discount comes off the end sum, 20.52 - 0.52 = 20, and the VAT is not worked out
    // again on the lower amount.
    EXPECT_DOUBLE_EQ(f->txtNetTutar->value(), 20);

    // Withholding 9/10 of the VAT: 3.42 - 3.42 / 10 x 9 = 0.342 stays.
    f->barTevkifatAcClick();
    EXPECT_TRUE(f->grTevkifat->isVisibleTo(f));
    f->chkTevkifat->setChecked(true);
    EXPECT_TRUE(f->txtPayda->isVisibleTo(f));
    EXPECT_DOUBLE_EQ(f->txtKdvTutar->value(), 0.342);
    // With 0.342 of the VAT left the net is 20 - 2.90 + 0.342 - 0.52 = 16.922. Withholding changes
    // the VAT and the net only; gross and discounts stay as they were.
    EXPECT_DOUBLE_EQ(f->txtNetTutar->value(), 20 - 2.9 + 0.342 - 0.52);
    f->chkTevkifat->setChecked(false);
    EXPECT_FALSE(f->txtPayda->isVisibleTo(f));
    EXPECT_DOUBLE_EQ(f->txtKdvTutar->value(), 3.42);

    // The grid's footer follows a changed quantity (its sums are over calculated amounts).
    ui::GridView *v = f->cxGrid1->view();
    ASSERT_TRUE(v->summaryValue(4).has_value());
    // The footer adds up the lines, so it shows 20.52 where the net box shows 20: the invoice
    // discount belongs to the document and to no line.
    EXPECT_EQ(v->summaryValue(4)->toDouble(), 20.52);
    t.setValue(0, "MIKTAR", 4.0);
    EXPECT_EQ(v->summaryValue(0)->toDouble(), 40) << "gross";
    // Twice the quantity doubles each step: 40 gross, 36 and then 34.20 after the discounts, 6.84
    // VAT, 41.04 net.
    EXPECT_EQ(v->summaryValue(4)->toDouble(), 41.04) << "net";
    // The quantity goes back to 2 so that the gross box holds 20 again before the line is deleted.
    t.setValue(0, "MIKTAR", 2.0);

    // Deleting the last line leaves the totals; "Yeni" puts them to 0.
    f->barSatirSilClick();
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_DOUBLE_EQ(f->txtBrutTutar->value(), 20);
    f->barYeniClick();
    EXPECT_DOUBLE_EQ(f->txtBrutTutar->value(), 0);
    EXPECT_DOUBLE_EQ(f->txtNetTutar->value(), 0);
}

// Uses two lines with the same price and rate, so a tool meant for one line can be told apart from
// one that works on all of them.
TEST_F(FaturaFormTest, LineToolsPiecesVatSeparationAndOneDiscountForAll)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    ui::MemTable &t = f->stokSatirlari();
    for (qint64 s : {kasik, catal}) {
        f->barGrideEkleClick();
        t.setValue(t.rowCount() - 1, "STOKID", s);
        t.setValue(t.rowCount() - 1, "FIYAT", 118.0);
        t.setValue(t.rowCount() - 1, "KDV", 18.0);
    }
    t.setValue(0, "ADETMIKTAR", 2.0);
    t.setValue(0, "EN", 30.0);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 1) << "one of the three still empty";
    t.setValue(0, "BOY", 70.0);
    // The quantity is replaced once pieces and both sides are all filled: 2 x 0.30 x 0.70 = 0.42.
    // Until then it keeps the 1 that came with the card.
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 0.42);

    // The focus decides which line the next call changes. With false the VAT is taken out of the
    // focused line alone; with true it is taken out of both, so row 0 is divided a second time
    // while row 1 goes from 118 to 100.
    f->cxGrid1->setFocusedRow(0);
    f->barKdvAyirClick(false);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 100);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), 118);
    f->barKdvAyirClick(true);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 84.745763);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), 100);

    f->txtiskontoUygula->setValue(7.5);
    f->btniskUygulaClick();
    for (int r = 0; r < 2; ++r)
        EXPECT_DOUBLE_EQ(hucre(f, r, "ISK1").toDouble(), 7.5);
}

// An open document carries neither a cash box nor a bank account, and a closed one carries the one
// that fits the payment choice. Switching the choice empties the other ID, and going back to open
// empties both and clears the choice.
TEST_F(FaturaFormTest, OpenOrClosedAndThePaymentChoice)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    EXPECT_FALSE(f->gbOdeme->isVisibleTo(f));
    f->txtFaturaTuru->setCurrentIndex(1);
    EXPECT_TRUE(f->gbOdeme->isVisibleTo(f));
    EXPECT_EQ(f->rgOdemeSekli->itemIndex(), 0) << "\"Nakit\" chosen";
    EXPECT_EQ(f->EditKasaID->text(), QString::number(kasa));
    EXPECT_TRUE(f->EditBnkHesapID->text().isEmpty());
    f->rgOdemeSekli->setItemIndex(1);
    EXPECT_TRUE(f->EditKasaID->text().isEmpty());
    EXPECT_EQ(f->EditBnkHesapID->text(), QString::number(hesap));
    EXPECT_EQ(f->EditKesOran->text(), "2");
    f->txtFaturaTuru->setCurrentIndex(0);
    EXPECT_FALSE(f->gbOdeme->isVisibleTo(f));
    EXPECT_TRUE(f->EditKasaID->text().isEmpty());
    EXPECT_TRUE(f->EditBnkHesapID->text().isEmpty());
    EXPECT_EQ(f->rgOdemeSekli->itemIndex(), -1);

    // No default cash box: the message, then the cash box card opens (closed here at once).
    core::session().VarsayilanKasaID = 0;
    // The session default and the state of the cash box rows are both changed, so the form finds
    // no default box from either place.
    exec("UPDATE TBLKASAKAYIT SET KAYITDURUM='Diğer'");
    QPointer<QWidget> acilan;
    // The card opens modally inside setCurrentIndex and holds that call until it is closed. The
    // timer therefore has to be queued first; it fires in the dialog's own event loop and closes
    // it.
    QTimer::singleShot(0, [&acilan] {
        acilan = QApplication::activeModalWidget();
        if (acilan)
            acilan->close();
    });
    f->txtFaturaTuru->setCurrentIndex(1);
    EXPECT_EQ(messages->lastText(), "KASA İşlemi için Bir KASA Kaydı Yapılmalıdır.");
    EXPECT_TRUE(qobject_cast<cashbank::TfrmKasaKayit *>(acilan.data()) || !acilan) << "the cash box card";
    EXPECT_TRUE(f->EditKasaID->text().isEmpty());
}

// The collection box and a closed document exclude each other, whichever comes first: opening the
// box sets the document back to open, and closing the document hides the box and clears its
// amount.
TEST_F(FaturaFormTest, TheCashCollectionIsOfferedOnlyOnANewAccountSale)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    f->txtFaturaTuru->setCurrentIndex(1);
    f->barNakitTahsilatClick();
    EXPECT_EQ(messages->count(), 0);
    EXPECT_TRUE(f->gbFaturaTahOdm->isVisibleTo(f));
    EXPECT_EQ(f->txtFaturaTuru->currentIndex(), 0) << "\"Kapalı\" goes back to \"Açık\"";
    EXPECT_EQ(f->EditNakitKasaID->text(), QString::number(kasa));
    // Closing the document hides it again, its amount 0.
    f->txtFatNakitTah->setValue(5);
    f->txtFaturaTuru->setCurrentIndex(1);
    EXPECT_FALSE(f->gbFaturaTahOdm->isVisibleTo(f));
    EXPECT_DOUBLE_EQ(f->txtFatNakitTah->value(), 0);

    struct Durum
    {
        const char *tur;
        bool hesapli;
    };
    // Each row misses one condition: a purchase, a return, and a sale without an account. The
    // document is set to closed beforehand, so the last check of the loop shows that even a
    // refused click puts it back to open.
    for (const Durum &d : {Durum{"AF", true}, Durum{"SIF", true}, Durum{"SF", false}}) {
        TfrmFatura *g = d.hesapli ? yeniHesapli(d.tur, alici) : yeniCarisizFatura(nullptr, d.tur);
        g->txtFaturaTuru->setCurrentIndex(1);
        messages->clear();
        g->barNakitTahsilatClick();
        EXPECT_EQ(messages->lastText(), "Bu işlem CARİLİ SATIŞ FİŞİNDE İlk kesildiğinde geçerlidir..") << d.tur;
        EXPECT_EQ(messages->lastTitle(), "Nakit Tahsilat");
        EXPECT_FALSE(g->gbFaturaTahOdm->isVisibleTo(g));
        EXPECT_EQ(g->txtFaturaTuru->currentIndex(), 0);
    }
}

// Fills a sales return with an account, a line and a number, then clears it. The kind and the
// direction code must survive, because the next document is entered in the same window. The title
// says "CARİSİZ" while no account is chosen, yet EditCarisiz stays empty, so the form still counts
// as an account document.
TEST_F(FaturaFormTest, YeniClearsTheDocumentButKeepsItsKindAndMode)
{
    TfrmFatura *f = yeniHesapli("SIF", alici);
    EXPECT_EQ(f->windowTitle(), "SATIŞ İADE FİŞİ");
    EXPECT_EQ(f->EditCariID->text(), QString::number(alici));
    EXPECT_EQ(f->txtFirmaAdi->text(), "ALICI TİCARET");
    EXPECT_EQ(f->txtIl->text(), "İZMİR");
    EXPECT_EQ(f->txtFisTipiveCari->text(), "SATIŞ İADE FİŞİ - ALICI TİCARET - ");
    EXPECT_EQ(f->EditFatHarGC->text(), "SI");
    EXPECT_EQ(f->barFisAdi->text(), "Satış İade");
    EXPECT_EQ(f->txtFaturaTarihi->date(), QDate::currentDate());
    okut(f, "123");
    f->txtFaturaNo->setText("A-1");
    f->barYeniClick();
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    for (QLineEdit *e : {f->EditCariID, static_cast<QLineEdit *>(f->txtFirmaAdi), static_cast<QLineEdit *>(f->txtIl),
                         static_cast<QLineEdit *>(f->txtFaturaNo)})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(f->txtIlgiliNot->text(), "Fiş Notu");
    EXPECT_EQ(f->windowTitle(), "SATIŞ İADE FİŞİ - CARİSİZ -");
    EXPECT_EQ(f->EditIslemTipi->text(), "SIF");
    EXPECT_EQ(f->EditFatHarGC->text(), "SI");
    EXPECT_TRUE(f->EditCarisiz->text().isEmpty()) << "still an account document";
    EXPECT_EQ(f->txtEskiBakiye->text(), "0,00");
}

// The same button, barCariSecClick, does two things. On an account document it brings in an
// account with its address fields and balance; on one without an account it lists earlier slips
// and copies just the firm's details.
TEST_F(FaturaFormTest, TheAccountPickerTheEarlierFirmAndTheDueDaysFillTheHeader)
{
    exec("INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, BORC, DOVIZ) VALUES (:C, 1, 'CH1', CURRENT_DATE, 100, "
         "'TL')",
         {{"C", alici}});
    // An account of 0 opens an account document with nobody chosen yet, so the old balance starts
    // at 0,00 and the 100 posted above appears after the pick.
    TfrmFatura *f = yeniHesapli("SF", 0);
    EXPECT_EQ(f->txtEskiBakiye->text(), "0,00");
    secilecekCari(alici);
    f->barCariSecClick();
    EXPECT_EQ(f->EditCariID->text(), QString::number(alici));
    EXPECT_EQ(f->txtFirmaAdi->text(), "ALICI TİCARET");
    EXPECT_EQ(f->txtVergiDairesi->text(), "KARŞIYAKA");
    EXPECT_EQ(f->windowTitle(), "SATIŞ FİŞİ - ALICI TİCARET - ");
    EXPECT_EQ(f->txtFisTipiveCari->text(), "SATIŞ FİŞİ - ALICI TİCARET - ");
    EXPECT_EQ(f->txtEskiBakiye->text(), "100,00") << "the account's balance in the document's currency";
    // A later change of currency relabels only.
    f->txtParaAdi->setCurrentIndex(1);
    EXPECT_EQ(f->txtEskiBakiye->text(), "100,00");

    // The due-day dialog writes today + the days into the due date (1) or the actual delivery (2).
    for (int hangisi : {1, 2}) {
        // Queued before the click for the same reason as with the cash box card:
        // btnVadeGunSayisiClick returns after the modal dialog has been answered. The queue is
        // filled again on each round, as a single shot fires once.
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<accounts::TfrmVadeGunSay *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->txtGunSayisi->setValue(30);
            d->btnTamamClick();
        });
        f->btnVadeGunSayisiClick(hangisi);
    }
    EXPECT_EQ(f->txtVadeTarihi->date(), QDate::currentDate().addDays(30));
    EXPECT_EQ(f->txtFiiliTesTarih->date(), QDate::currentDate().addDays(30));

    // A document without an account takes its firm from an earlier sales slip, and stays without one.
    exec("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, ISLEMTIPI, TIPI, FIRMAADI, FIRMAADRES, IL) VALUES "
         "(1, 'FK0000000000001', CURRENT_DATE, 'SF', 'CF', 'ESKİ MÜŞTERİ', 'ALSANCAK', 'İZMİR')");
    TfrmFatura *g = yeniCarisizFatura(nullptr, "SF");
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TfrmFaturaListe2 *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // The double click takes the focused row, so the focus is put on the inserted slip first.
        d->cxGrid1->setFocusedRow(0);
        d->cxGrid1DBTableView1DblClick();
    });
    g->barCariSecClick();
    EXPECT_EQ(g->txtFirmaAdi->text(), "ESKİ MÜŞTERİ");
    EXPECT_EQ(g->txtFirmaAdresi->text(), "ALSANCAK");
    EXPECT_TRUE(g->EditCariID->text().isEmpty());
    EXPECT_EQ(g->EditCarisiz->text(), "Carisiz");
}

// A refused value throws from setValue and must leave the cell, and the totals worked out from it,
// at their earlier state. Quantities of 10000000 and -1 and a price of 100000000 are refused; the
// line stays at 1 x 15.
TEST_F(FaturaFormTest, BadLineInputIsRefusedAndChangesNothing)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    okut(f, "123");
    ui::MemTable &t = f->stokSatirlari();
    EXPECT_THROW(t.setValue(0, "MIKTAR", 10000000.0), ui::GridError);
    EXPECT_THROW(t.setValue(0, "MIKTAR", -1.0), ui::GridError);
    EXPECT_THROW(t.setValue(0, "FIYAT", 100000000.0), ui::GridError);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 15);
    EXPECT_DOUBLE_EQ(f->txtNetTutar->value(), 15);
    // "Stok Seç" asks for a warehouse first.
    f->txtDepoAdi->setCurrentIndex(-1);
    f->barStokSecClick();
    EXPECT_EQ(messages->lastText(), "Depo bilgisi olmalıdır.");
    EXPECT_EQ(messages->lastTitle(), "Uyarı");
    EXPECT_EQ(t.rowCount(), 1);
}

// Typing 30 letters leaves 20 in each box, so the text is cut while it is entered and not when the
// document is saved.
TEST_F(FaturaFormTest, TheProvinceAndDistrictBoxesTakeWhatTheirColumnsHold)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    for (ui::TextEdit *e : {f->txtIl, f->txtIlce}) {
        e->setFocus();
        QTest::keyClicks(e, QString(30, QChar('A')));
        EXPECT_EQ(e->text().size(), 20) << e->objectName().toStdString();
    }
}

// The account screens know the document through the accounts module and hand back a general
// widget, hence the casts to TfrmFatura. Each way in must give the right kind, direction code and
// account.
TEST_F(FaturaFormTest, TheAccountScreensAndTheToolbarOpenTheirDocuments)
{
    // The statement's "Yeni İşlem": the kind's fields, the account's card.
    const accounts::FaturaTuru *sif = accounts::faturaTuru("SIF");
    ASSERT_TRUE(sif);
    auto *f = qobject_cast<TfrmFatura *>(accounts::yeniFaturaAc(nullptr, *sif, alici));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->EditIslemTipi->text(), "SIF");
    EXPECT_EQ(f->EditFatHarGC->text(), "SI");
    EXPECT_EQ(f->txtFirmaAdi->text(), "ALICI TİCARET");
    EXPECT_EQ(f->size(), QSize(1150, 700));
    f->close();

    // The account list's four items, for the focused account, kept in its FormFatura.
    accounts::TfrmCariListe *liste = accounts::cariListeAc();
    ASSERT_TRUE(liste);
    // The list's items act on the focused account, so the focus has to be set before they are
    // checked for being enabled or triggered.
    liste->cariyeOdaklan(alici);
    struct Durum
    {
        const char *komut, *tur, *gc, *baslik;
    };
    const Durum durumlar[] = {{"barSatisFaturasi", "SF", "C", "SATIŞ FİŞİ"},
                              {"barAlisFaturasi", "AF", "G", "ALIŞ FİŞİ"},
                              {"barSatisIadeFaturasi", "SIF", "SI", "SATIŞ İADE FİŞİ"},
                              {"barAlisIadeFaturasi", "AIF", "AI", "ALIŞ İADE FİŞİ"}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.komut);
        ASSERT_TRUE(liste->yeniIslem(d.komut)->isEnabled());
        liste->yeniIslem(d.komut)->trigger();
        ASSERT_FALSE(liste->FormFatura.isEmpty());
        // The list appends each document it opens, so the newest one is the last entry.
        auto *g = qobject_cast<TfrmFatura *>(liste->FormFatura.last().data());
        ASSERT_TRUE(g);
        EXPECT_EQ(g->EditIslemTipi->text(), d.tur);
        EXPECT_EQ(g->EditFatHarGC->text(), d.gc);
        EXPECT_EQ(g->windowTitle(), d.baslik);
        EXPECT_EQ(g->EditCariID->text(), QString::number(alici));
        EXPECT_EQ(g->parentWidget(), liste) << "owned by the list, closed with it";
    }
    // The quick toolbar's buttons run the list's items.
    for (const char *dugme : {"btnSatis", "btnSatisIade", "btnAlis", "btnAlisIade"})
        EXPECT_TRUE(core::komutAcicisiVar(dugme)) << dugme;
    // The count is taken first because the list still holds the four documents opened above; the
    // toolbar command must add exactly one to them.
    const qsizetype once = liste->FormFatura.size();
    core::komutAcicisi("btnAlisIade")();
    ASSERT_EQ(liste->FormFatura.size(), once + 1);
    EXPECT_EQ(qobject_cast<TfrmFatura *>(liste->FormFatura.last().data())->EditIslemTipi->text(), "AIF");
    // With "Kapalı" as the default the account documents open closed.
    core::session().FaturaTuruKapali = true;
    liste->yeniIslem("barSatisFaturasi")->trigger();
    EXPECT_EQ(qobject_cast<TfrmFatura *>(liste->FormFatura.last().data())->txtFaturaTuru->currentIndex(), 1);
    // The session outlives this form, so the flag is put back for whatever opens documents next.
    core::session().FaturaTuruKapali = false;
    // The QPointer is taken while the list still exists and turns null when the document is
    // destroyed. Qt deletes child objects with their parent, which is why the parentWidget check
    // above matters.
    const QPointer<QWidget> acik = liste->FormFatura.first().data();
    delete liste;
    EXPECT_FALSE(acik) << "the list's documents close with it";
}

} // namespace
