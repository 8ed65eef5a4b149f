// The retail screen driven as a cashier drives it: plain barcodes merged by item, scale labels, the unknown
// code, the price rows of the wholesale option, the slip type, the totals with the slip discount and the
// cash given, the payment pages and the quick-sale opener.

#include "core/commandcatalog.h"
#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/textedits.h"
#include "sales/komutlar.h"
#include "sales/perakendeislem.h"
#include "sales/uPerMiktarFiyat.h"
#include "sales/uPerakende.h"
#include "stock/barkodbirlestir.h"
#include "stock/uStokKayit.h"
#include "tests/sales/perakende_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace sales;

namespace {

class PerakendeOkutTest : public test::PerakendeFormTest
{
};

// Every cell text of a grid in its order and its footer sums.
struct Gosterilen
{
    std::vector<QStringList> satirlar;
    QStringList toplamlar;
    // Compares rows, cells and footer sums in order, so a line shown in the wrong place counts as
    // a difference too.
    bool operator==(const Gosterilen &) const = default;
};

// Takes a picture of a grid as text. It reads through the view in screen order, so sorting and
// number formatting are compared along with the values. Columns go by index, not by their order on
// screen.
Gosterilen gosterilen(const ui::DataGrid &g)
{
    Gosterilen s;
    const ui::GridView *v = g.view();
    for (int r = 0; r < v->rowCount(); ++r) {
        QStringList satir;
        for (int c = 0; c < v->columnCount(); ++c)
            satir << v->displayText(r, c);
        s.satirlar.push_back(satir);
    }
    for (int i = 0; i < int(v->summaries().size()); ++i)
        s.toplamlar << v->summaryText(i);
    return s;
}

// GoogleTest finds this through the namespace of the type and uses it when a comparison fails, so
// the message shows one line per row with cells parted by "|" instead of raw bytes.
void PrintTo(const Gosterilen &s, std::ostream *os)
{
    for (const QStringList &r : s.satirlar)
        *os << r.join(u'|').toStdString() << "\n";
    *os << s.toplamlar.join(u'|').toStdString();
}

TEST_F(PerakendeOkutTest, APlainBarcodeRaisesTheLineOfItsItemAndTakesTheRetailPrice)
{
    TfrmPerakende *f = yeniFis();
    EXPECT_EQ(f->windowTitle(), "HIZLI SATIŞ");
    okut(f, "123");
    okut(f, "123");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 1);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 2);
    // The spoon has two price rows, Perakende at 20 and Toptan at 15, so the price tells which one
    // was taken.
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 20) << "the row named Perakende, not the valid Toptan row";
    EXPECT_EQ(hucre(f, 0, "EMANETDRM").toString(), "Teslim");
    EXPECT_EQ(hucre(f, 0, "GCKOD").toString(), "C");
    EXPECT_EQ(hucre(f, 0, "DEPOADI").toString(), "MERKEZ");
    EXPECT_EQ(hucre(f, 0, "STOKID").toLongLong(), kasik);
    // The line belongs to no saved receipt yet, so its receipt id is null, not 0.
    EXPECT_TRUE(hucre(f, 0, "FATID").isNull());
    // A card sold by cases raises by its case quantity; another item's line (the fork's "1234" begins with
    // the spoon's "123") is never taken for it.
    okut(f, "1234");
    okut(f, "1234");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 2);
    // One scan of the fork adds its case of 6, so two scans on one line make 12.
    EXPECT_DOUBLE_EQ(hucre(f, 1, "MIKTAR").toDouble(), 12);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 2);
    // An item without a retail price row gets a line at 0.
    okut(f, "555");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 3);
    EXPECT_DOUBLE_EQ(hucre(f, 2, "FIYAT").toDouble(), 0);
    EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());
    // 2 x 20 + 12 x 8
    EXPECT_EQ(f->txtFaturaTutar->rawValue(), 1360000);
    // 40 for the spoons and 96 for the forks make 136, held as 1360000 with four decimals. The
    // bread adds 0, and with no slip discount the net is the same.
    EXPECT_EQ(f->txtNetTutar->rawValue(), 1360000);
}

// The grid and the totals follow each change by its own line only: after every step they show what a grid
// laid out afresh over the same lines and the totals added up from every line show, the newest line on top
// and focused, and the barcode box keeps the focus for the next scan.
TEST_F(PerakendeOkutTest, EachScanShowsWhatAFreshGridAndAFullSumShow)
{
    TfrmPerakende *f = yeniFis();
    f->show();
    // QApplication::focusWidget() gives null while no window of the program is active, so the
    // focus checks in the loop need the screen shown and active first.
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // A reference to the screen's own table, so the steps that write a cell go through the same
    // change handling as the screen, and the row count below is current after each step.
    ui::MemTable &t = f->stokSatirlari();
    struct Adim
    {
        const char *ad;
        std::function<void()> yap;
        bool yeniSatir; // a line came in: it is on top and focused
    };
    // Builds a step that scans one code. The inner lambda keeps only the pointer to the text,
    // which is fine for the string literals used here but not for a temporary.
    auto okutAdim = [f](const char *b) { return [f, b] { okut(f, QString::fromLatin1(b)); }; };
    // The steps build on each other and cannot be reordered freely. The table grows to spoon 0,
    // fork 1, cheese 2 and bread 3, so the two cell writes hit the fork and the spoon.
    const Adim adimlar[] = {
        {"spoon", okutAdim("123"), true},
        {"fork by its case", okutAdim("1234"), true},
        {"spoon again: its line raised", okutAdim("123"), false},
        {"cheese by its label", okutAdim("2712345012507"), true},
        {"bread without a price", okutAdim("555"), true},
        {"fork again: its line raised", okutAdim("1234"), false},
        {"a quantity as the keypad writes it", [&t] { t.setValue(1, QStringLiteral("MIKTAR"), 3.5); }, false},
        {"a line discount", [&t] { t.setValue(0, QStringLiteral("ISK1"), 12.345); }, false},
        {"the third line on screen removed",
         [f] {
             // Focus goes by screen row. With four lines and the newest on top, screen row 2 is
             // data row 4 - 1 - 2 = 1, the fork, so a line is taken from the middle and the rows
             // after it move up.
             f->cxGrid1->setFocusedRow(2);
             dugme(f, "btnKayitSil");
         },
         false},
        {"spoon back: its line raised", okutAdim("123"), false},
        {"a second label", okutAdim("2712345002250"), true},
    };
    for (const Adim &a : adimlar) {
        SCOPED_TRACE(a.ad);
        a.yap();
        // Lets queued updates of the grid and the focus run before the two grids are compared.
        QApplication::processEvents();
        // A new grid for each step, given the same columns, lines, order and sums as the screen's.
        // It has no earlier state to carry over, so a difference can only come from how the
        // screen's grid followed the changes.
        ui::DataGrid taze;
        std::vector<ui::GridColumn> kolonlar;
        for (int c = 0; c < f->cxGrid1->view()->columnCount(); ++c)
            kolonlar.push_back(f->cxGrid1->view()->column(c));
        taze.setColumns(kolonlar);
        taze.setData(f->dxMemPerakende());
        taze.view()->setNewestFirst(true);
        taze.setSummaries(f->cxGrid1->view()->summaries());
        EXPECT_EQ(gosterilen(*f->cxGrid1), gosterilen(taze));
        // The amount on screen is kept up line by line; this adds up the whole table again with a
        // slip discount of 0 and expects the same raw value, so a drift shows at the step that
        // caused it.
        EXPECT_EQ(f->txtFaturaTutar->rawValue(), perakendeToplami(t, decimal::Decimal()).fatTutar.raw());
        EXPECT_EQ(f->txtNetTutar->rawValue(), f->txtFaturaTutar->rawValue());
        // Fatal, since the next check takes the last data row as rowCount() - 1 and needs at least
        // one line.
        ASSERT_GT(t.rowCount(), 0);
        EXPECT_EQ(f->cxGrid1->view()->dataRow(0), t.rowCount() - 1) << "the newest line is on top";
        // Steps that raise, edit or remove a line make no promise about the focus, so it is
        // checked only after a line was added.
        if (a.yeniSatir) {
            EXPECT_EQ(f->cxGrid1->focusedRow(), 0);
            EXPECT_EQ(QApplication::focusWidget(), f->txtBarkodOkut);
        }
    }
    // The bread went in at 0 without a question, unlike a card without a price that is clicked on
    // the card wall.
    EXPECT_EQ(messages->count(), 0);
}

// The line buttons are columns of the grid beside what they change, each working on the line of its own row.
TEST_F(PerakendeOkutTest, TheLineButtonsAreGridColumnsWorkingOnTheLineOfTheirRow)
{
    TfrmPerakende *f = yeniFis();
    const ui::GridView *v = f->cxGrid1->view();
    QStringList gorunen, ipuclari;
    // Goes through the columns in their order on screen and leaves out the hidden ones, so a moved
    // column fails as well as a missing one.
    for (int c : v->columnOrder())
        if (v->column(c).visible)
            gorunen << v->column(c).caption;
    EXPECT_EQ(gorunen, (QStringList{"Stok Adı", "Miktar", "Miktar Ayarla", "Fiyat", "Fiyat Ayarla", "Net Tutar",
                                    "Kayıt Sil"}));
    const int iskonto = v->columnIndex(QStringLiteral("btnIskontoAyarla"));
    ASSERT_GE(iskonto, 0);
    EXPECT_FALSE(v->column(iskonto).visible) << "shown only through the column menu";
    // The hints are gathered in the order of this list, which has to match the expected one below.
    // The discount button is included although its column is hidden.
    for (const char *ad : {"btnMiktarAyarla", "btnFiyatAyarla", "btnIskontoAyarla", "btnKayitSil"})
        ipuclari << v->column(v->columnIndex(QString::fromLatin1(ad))).hint;
    EXPECT_EQ(ipuclari, (QStringList{"Miktarı Düzenle", "Fiyatı Düzenle", "İndirim Uygula", "Kaydı Sil"}));

    okut(f, "123");
    okut(f, "1234");
    okut(f, "2712345012507");
    // The fork's row (the middle one, newest on top) while the cheese's is focused: the fork goes.
    ASSERT_EQ(f->cxGrid1->focusedRow(), 0);
    // The third argument is the screen row. From the top the rows are cheese, fork and spoon, so
    // row 1 is the fork while the focus is on row 0.
    dugme(f, "btnKayitSil", 1);
    ASSERT_EQ(f->stokSatirlari().rowCount(), 2);
    EXPECT_EQ(hucre(f, 0, "STOKID").toLongLong(), kasik);
    EXPECT_EQ(hucre(f, 1, "STOKID").toLongLong(), peynir);
    EXPECT_EQ(QApplication::focusWidget(), f->txtBarkodOkut);
    // The keypad of a row's quantity button writes that row's line.
    modalda([](QWidget *w) {
        // Runs while the keypad is open inside the button click below, so it is set up beforehand.
        // Pressing 4 and then OK closes the keypad and lets the click return.
        auto *d = qobject_cast<TfrmPerMiktarFiyat *>(w);
        ASSERT_NE(d, nullptr);
        d->btnRakam[4]->click();
        d->btnTamam->click();
    });
    // Two lines are left with the cheese on top, so screen row 1 is the spoon, which is data row
    // 0.
    dugme(f, "btnMiktarAyarla", 1);
    EXPECT_EQ(f->cxGrid1->focusedDataRow(), 0) << "the button's row is focused";
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 4);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "MIKTAR").toDouble(), 1.25) << "the cheese's line as it was";
}

// The screen reads cards through its own long-lived reader: a card saved after the first scan is found by the
// next one, and its price row as it stands at that scan.
TEST_F(PerakendeOkutTest, ACardSavedAfterTheFirstScanIsFoundByTheNext)
{
    TfrmPerakende *f = yeniFis();
    okut(f, "123");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 1);
    // Written only after the screen has already read a card, so a reader that kept its first view
    // of the database would miss it and report an unknown code.
    const qint64 kalem = kart(QStringLiteral("KALEM"), QStringLiteral("KLM-1"), QStringLiteral("777"));
    fiyat(kalem, QStringLiteral("Perakende"), QStringLiteral("D"), 0, 4.5);
    okut(f, "777");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 2);
    EXPECT_EQ(hucre(f, 1, "STOKID").toLongLong(), kalem);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), 4.5);
    EXPECT_EQ(messages->count(), 0);
}

TEST_F(PerakendeOkutTest, AScaleLabelAddsALineOfItsWeightAndABadLabelAddsNothing)
{
    TfrmPerakende *f = yeniFis();
    okut(f, "2712345012507");
    okut(f, "2712345012507");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 2) << "a label never merges";
    // The weight is the 01250 inside the label, read in thousandths: 1.250.
    EXPECT_DOUBLE_EQ(hucre(f, 1, "MIKTAR").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), 300);
    EXPECT_EQ(hucre(f, 1, "STOKID").toLongLong(), peynir);
    // Two lines of 1.25 at 300 make 750, which is 7500000 as a raw value.
    EXPECT_EQ(f->txtFaturaTutar->rawValue(), 7500000);
    // One digit short, one digit too many, and the right length with a letter O in place of a
    // zero.
    for (const char *kotu : {"271234501250", "27123450125077", "2712345O12507"}) {
        okut(f, kotu);
        EXPECT_EQ(f->stokSatirlari().rowCount(), 2) << kotu;
        // Unlike a well-formed code that no card carries, a malformed label neither shows a
        // message nor opens a new card, and it is not cleared from the box.
        EXPECT_EQ(f->txtBarkodOkut->text(), kotu) << "the text stays in the box";
    }
    EXPECT_EQ(messages->count(), 0);
    // An empty box only keeps the focus.
    okut(f, "   ");
    EXPECT_EQ(f->stokSatirlari().rowCount(), 2);
    EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());
}

TEST_F(PerakendeOkutTest, AnUnknownCodeSaysSoAndOpensAnEmptyNewCard)
{
    TfrmPerakende *f = yeniFis();
    bool acildi = false;
    // Has to be in place before the scan, because the card opens modally inside okut() and the
    // scan returns only once the handler has closed it.
    modalda([&acildi](QWidget *w) {
        auto *k = qobject_cast<stock::TfrmStokKayit *>(w);
        ASSERT_NE(k, nullptr);
        acildi = true;
        EXPECT_EQ(stock::frmStokKayit, k);
        // The scanned code is not carried over into the new card.
        EXPECT_TRUE(k->txtBarKod1->text().isEmpty());
        k->close();
    });
    okut(f, "999");
    EXPECT_TRUE(acildi);
    EXPECT_EQ(messages->lastText(), stock::BarkodBulunamadiMesaji);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());
    // The item code of a scale label that no card carries: the same.
    messages->clear();
    modalda([](QWidget *w) { w->close(); });
    // The label is well formed but its item code 99999 belongs to no card, so it takes the path of
    // an unknown barcode, not that of a bad label.
    okut(f, "2799999012505");
    EXPECT_EQ(messages->lastText(), stock::BarkodBulunamadiMesaji);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
}

TEST_F(PerakendeOkutTest, TheWholesaleOptionTakesTheToptanRowForScans)
{
    TfrmPerakende *f = yeniFis();
    f->chkAyar[2]->setChecked(true);
    // The box writes the session's setting at once, so the scans after it follow the new choice
    // without the screen being reopened.
    EXPECT_TRUE(core::session().PerakendeToptanFiyat);
    okut(f, "123");
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 15);
    f->chkAyar[2]->setChecked(false);
    // A label always adds a line of its own, so row 1 shows the price picked at this scan, after
    // the option went off.
    okut(f, "2712345012507");
    EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), 300);
}

TEST_F(PerakendeOkutTest, AReturnSlipKeepsPositiveLinesAndNoSlipDiscountBox)
{
    TfrmPerakende *f = yeniFis();
    // Scanned while the slip is still a sale, to have a line that was there before the type
    // changes.
    okut(f, "123");
    f->rbFisTipiiade->setChecked(true);
    EXPECT_EQ(f->windowTitle(), "PERAKENDE İADE FİŞİ");
    EXPECT_EQ(f->EditFatHarGC->text(), "SI");
    EXPECT_EQ(f->EditIslemTipi->text(), "PI");
    EXPECT_FALSE(f->txtFatIndirim->isEnabled());
    okut(f, "555");
    okut(f, "1234");
    EXPECT_EQ(hucre(f, 0, "GCKOD").toString(), "C") << "a line keeps the direction it was added with";
    EXPECT_EQ(hucre(f, 2, "GCKOD").toString(), "SI");
    EXPECT_DOUBLE_EQ(hucre(f, 2, "FIYAT").toDouble(), 8) << "a return takes the retail price too";
    // One case of 6, kept positive: the return is told by the direction code of the line, not by a
    // minus sign.
    EXPECT_DOUBLE_EQ(hucre(f, 2, "MIKTAR").toDouble(), 6);
    f->rbFisTipiSatis->setChecked(true);
    // Switching back gives the title of a sale slip, not the "HIZLI SATIŞ" a newly opened screen
    // shows.
    EXPECT_EQ(f->windowTitle(), "PERAKENDE SATIŞ FİŞİ");
    EXPECT_EQ(f->EditFatHarGC->text(), "C");
    EXPECT_EQ(f->EditIslemTipi->text(), "PS");
    EXPECT_TRUE(f->txtFatIndirim->isEnabled());
}

TEST_F(PerakendeOkutTest, TheSlipAmountRoundsTheNetSumToTwoDecimalsTiesToEven)
{
    const qint64 kalem = kart(QStringLiteral("KALEM"), QStringLiteral("KLM-1"), QStringLiteral("777"));
    fiyat(kalem, QStringLiteral("Perakende"), QStringLiteral("D"), 0, 0.125);
    TfrmPerakende *f = yeniFis();
    EXPECT_EQ(f->txtFaturaTutar->rawValue(), 0);
    okut(f, "777");
    // 0.125 lies halfway between 0.12 and 0.13 and goes to the even last digit. Rounding halves up
    // would give 0.13, so this is the case that tells the two rules apart.
    EXPECT_EQ(f->txtFaturaTutar->rawValue(), 1200) << "0.125 -> 0.12";
    okut(f, "777");
    okut(f, "777");
    // The three scans are one line of quantity 3. The sum 0.375 is rounded once and goes up to the
    // even 0.38; rounding each piece first would give 3 x 0.12 = 0.36.
    EXPECT_EQ(f->txtFaturaTutar->rawValue(), 3800) << "0.375 -> 0.38";
    // No lines: 0 again.
    f->cxGrid1->setFocusedRow(0);
    // The scans were merged, so removing this single line empties the slip.
    dugme(f, "btnKayitSil");
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    EXPECT_EQ(f->txtFaturaTutar->rawValue(), 0);
}

TEST_F(PerakendeOkutTest, TheRateGivesAnUnroundedDiscountAndTheCashGivenItsChange)
{
    const qint64 kalem = kart(QStringLiteral("KALEM"), QStringLiteral("KLM-1"), QStringLiteral("777"));
    fiyat(kalem, QStringLiteral("Perakende"), QStringLiteral("D"), 0, 99.99);
    TfrmPerakende *f = yeniFis();
    okut(f, "777");
    f->txtIndirimOran->setValue(10);
    // 10 percent of 99.99 is kept with all its decimals, not cut to 10.00, and the net is the
    // exact rest: 99.99 - 9.999 = 89.991.
    EXPECT_EQ(f->txtFatIndirim->rawValue(), 99990) << "9.999";
    EXPECT_EQ(f->txtNetTutar->rawValue(), 899910) << "89.991";
    f->txtIndirimOran->setValue(0);
    EXPECT_EQ(f->txtFatIndirim->rawValue(), 99990) << "back to 0: the discount stays";

    // Change: only when more than the net was given.
    f->txtIndirimOran->setValue(0);
    // A rate of 0 does not touch the discount, so it has to be cleared by hand before the next
    // part.
    f->txtFatIndirim->setValue(0);
    okut(f, "777"); // 199.98
    f->txtFatIndirim->setValue(12.48);
    // 199.98 - 12.48 = 187.50, so 200 given leaves 12.50 as change.
    EXPECT_EQ(f->txtNetTutar->rawValue(), 1875000);
    f->txtVerilenPara->setValue(200);
    EXPECT_EQ(f->txtParaUstu->rawValue(), 125000);
    f->txtVerilenPara->setValue(150);
    // 150 is less than the net of 187.50. The change stays at 0 and does not turn into -37.50.
    EXPECT_EQ(f->txtParaUstu->rawValue(), 0);
}

// The rate box typed into as a cashier does: holding 0 it empties itself on entering, an emptied box leaves
// the discount as it was and reads 0 again on leaving.
TEST_F(PerakendeOkutTest, TheRateBoxEmptiesOnEnteringAtZeroAndGoesBackToZeroWhenLeftEmpty)
{
    const qint64 kalem = kart(QStringLiteral("KALEM"), QStringLiteral("KLM-1"), QStringLiteral("777"));
    fiyat(kalem, QStringLiteral("Perakende"), QStringLiteral("D"), 0, 99.99);
    TfrmPerakende *f = yeniFis();
    okut(f, "777");
    ui::AmountEdit *oran = f->txtIndirimOran;
    EXPECT_EQ(oran->text(), "0");
    // Focus is what empties the box, so the events are processed before its text is read.
    oran->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(oran->text().isEmpty()) << "entered at 0";
    // Typed key by key into the emptied box. Had the 0 stayed, the digits would have been added to
    // it instead of standing alone as 10.
    QTest::keyClicks(oran, "10");
    EXPECT_EQ(f->txtFatIndirim->rawValue(), 99990);
    oran->selectAll();
    QTest::keyClick(oran, Qt::Key_Backspace);
    EXPECT_TRUE(oran->text().isEmpty());
    EXPECT_EQ(f->txtFatIndirim->rawValue(), 99990) << "emptied: the discount stays";
    // Moving the focus away is what writes the 0 back. The discount must survive this too, so the
    // 0 that is filled in may not be worked out as a new rate.
    f->txtBarkodOkut->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(oran->text(), "0") << "left empty";
    EXPECT_EQ(oran->rawValue(), 0);
    EXPECT_EQ(f->txtFatIndirim->rawValue(), 99990);
    // Entered again holding a rate: the rate stays to be typed over.
    oran->setFocus();
    QTest::keyClicks(oran, "5");
    // Leaves the box holding 5 and enters it again, which separates the two cases on entering: a 0
    // is emptied, any other rate is kept.
    f->txtBarkodOkut->setFocus();
    oran->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(oran->text(), "5");
}

TEST_F(PerakendeOkutTest, ThePaymentPagesKeepOneTarget)
{
    // The name is given in small letters so that the check on the title box below also covers
    // Turkish capitals, where i becomes İ.
    const qint64 cari2 = cari(QStringLiteral("müşteri ali"));
    exec(QStringLiteral("UPDATE TBLCARIKAYIT SET CEPTEL1='05321234567' WHERE ID=:I"), {{QStringLiteral("I"), cari2}});
    TfrmPerakende *f = yeniFis();
    EXPECT_EQ(f->EditKasaID->text(), QString::number(kasa));
    EXPECT_TRUE(f->EditBnkHesapID->text().isEmpty());
    // The cash page is the active one and the account id is empty, so the commission rate is
    // filled in independently of the chosen target.
    EXPECT_EQ(f->EditKesOran->text(), "2") << "the default account's commission is read at the start";
    f->pcOdemeSecenek->setCurrentIndex(1);
    EXPECT_EQ(f->EditBnkHesapID->text(), QString::number(hesap));
    EXPECT_EQ(f->EditKesOran->text(), "2");
    EXPECT_TRUE(f->EditKasaID->text().isEmpty());
    f->pcOdemeSecenek->setCurrentIndex(0);
    EXPECT_EQ(f->EditKasaID->text(), QString::number(kasa)) << "the default cash box again";
    EXPECT_TRUE(f->EditBnkHesapID->text().isEmpty());
    f->pcOdemeSecenek->setCurrentIndex(2);
    // The customer page has no default: both other targets are emptied, and the slip has none
    // until a customer is picked.
    EXPECT_TRUE(f->EditKasaID->text().isEmpty());
    EXPECT_TRUE(f->EditBnkHesapID->text().isEmpty());
    // Sets which customer the selection returns, so it comes before the click.
    secilecekCari(cari2);
    f->btnCariSec->click();
    EXPECT_EQ(f->EditCariID->text(), QString::number(cari2));
    EXPECT_EQ(f->txtUnvanSirket->text(), "MÜŞTERİ ALİ");
    EXPECT_EQ(f->txtTelefonNo->text(), "05321234567");
    EXPECT_TRUE(f->EditKasaID->text().isEmpty());
    f->pcOdemeSecenek->setCurrentIndex(0);
    // Leaving the page drops the customer together with the name shown, so a slip later paid in
    // cash is not posted to that account as well.
    EXPECT_TRUE(f->EditCariID->text().isEmpty());
    EXPECT_TRUE(f->txtUnvanSirket->text().isEmpty());
}

TEST_F(PerakendeOkutTest, ANewSlipEmptiesTheScreenAndGoesBackToASaleInCash)
{
    TfrmPerakende *f = yeniFis();
    okut(f, "123");
    f->rbFisTipiiade->setChecked(true);
    f->pcOdemeSecenek->setCurrentIndex(1);
    f->txtIndirimOran->setValue(5);
    f->txtEkAciklama->setText("not");
    // Typed in by hand to look like a slip that was already saved. If the id outlived the new
    // slip, the next save would go to the old record.
    f->EditPerakendeID->setText("7");
    f->barYeniFis->trigger();
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    EXPECT_TRUE(f->EditPerakendeID->text().isEmpty());
    EXPECT_TRUE(f->txtEkAciklama->text().isEmpty());
    EXPECT_EQ(f->EditIslemTipi->text(), "PS");
    EXPECT_EQ(f->pcOdemeSecenek->currentIndex(), 0);
    EXPECT_EQ(f->EditKasaID->text(), QString::number(kasa));
    // The rate of 5 was set above, so these zeros show that the rate is reset along with the
    // discount worked out from it.
    for (ui::AmountEdit *a : {f->txtFaturaTutar, f->txtFatIndirim, f->txtNetTutar, f->txtIndirimOran})
        EXPECT_EQ(a->rawValue(), 0) << a->objectName().toStdString();
}

TEST_F(PerakendeOkutTest, TheQuickSaleCommandOpensANewScreenEachTime)
{
    // Registers the quick-sale opener in the command catalogue, so it must run before the lookups
    // below.
    sales::komutlariKaydet();
    ASSERT_TRUE(core::komutAcicisiVar("niHizliSatis"));
    EXPECT_FALSE(core::islemKayitGosterir("niHizliSatis"));
    core::komutAcicisi("niHizliSatis")();
    // Kept only to compare addresses: the second call makes frmPerakende point to another screen,
    // and the first is not used again.
    TfrmPerakende *ilk = frmPerakende;
    ASSERT_NE(ilk, nullptr);
    core::komutAcicisi("niHizliSatis")();
    EXPECT_NE(frmPerakende, ilk) << "created anew";
    EXPECT_EQ(frmPerakende->EditFatBasGC->text(), "C");
    EXPECT_EQ(frmPerakende->EditIslemTipi->text(), "PS");
    EXPECT_EQ(frmPerakende->txtIslemTarihi->date(), QDate::currentDate());
}

} // namespace
