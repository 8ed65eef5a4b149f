// The invoice's small dialogs driven as a user would: the document code, the waybill details of a goods or a
// service invoice, and the firm data of an earlier sales slip.

#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "sales/uFaturaListe2.h"
#include "sales/uIrsaliyeBilgileri.h"
#include "sales/uKodVer.h"
#include "tests/stock/stock_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace sales;

namespace {

// A goods or service invoice as the dialogs see it: its boxes by name.
class Form : public QWidget
{
public:
    // The boxes are plain children found by object name. The order of the firma names matters: the
    // firm-data test reads firma[0] to firma[5] as name, address, province, district, tax office
    // and tax number, so a new box belongs at the end.
    Form()
    {
        kod = kutu<ui::TextEdit>("txtFaturaKodu");
        irsNo = kutu<ui::TextEdit>("txtIrsaliyeNo");
        irsTarih = kutu<ui::DateEdit>("txtIrsaliyeTarihi");
        irsSaat = kutu<ui::TimeEdit>("txtIrsaliyeSaati");
        for (const char *ad : {"txtFirmaAdi", "txtFirmaAdresi", "txtIl", "txtIlce", "txtVergiDairesi", "txtVergiNo"})
            firma.push_back(kutu<ui::TextEdit>(ad));
    }
    // The form owns the box as its Qt parent, so nobody deletes it. It is public because a test
    // can add a box of its own, as the double-click test does with "EditCariID".
    template <class T> T *kutu(const char *ad)
    {
        auto *k = new T(this);
        k->setObjectName(ad);
        return k;
    }
    // Reads the time with storedTime() and not from the text: an empty time shows as "00:00", so
    // the text cannot tell it from midnight.
    IrsaliyeBilgileri irsaliye() const { return {irsNo->text(), irsTarih->date(), irsSaat->storedTime()}; }
    void irsaliyeYaz(const IrsaliyeBilgileri &b)
    {
        irsNo->setText(b.no);
        irsTarih->setDate(b.tarih);
        irsSaat->setStoredTime(b.saat);
    }
    ui::TextEdit *kod, *irsNo;
    ui::DateEdit *irsTarih;
    ui::TimeEdit *irsSaat;
    std::vector<ui::TextEdit *> firma;
};

// Runs `adim` on the modal dialog once it is up.
void modaldaYap(std::function<void(QWidget *)> adim)
{
    // Must be called before the call that opens the dialog, because that call blocks. The timer
    // then fires inside the dialog's own event loop. The step is copied into the timer's lambda
    // since this function has returned by then; whatever the step captures by reference has to
    // live until the modal call returns.
    QTimer::singleShot(0, [adim] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        adim(m);
        // A dialog left open would keep the modal call, and with it the whole test run, waiting.
        // This also catches a failed ASSERT inside the step, which leaves only the step's lambda.
        // The step may have closed the dialog, so the pointer is compared before it is used.
        if (QApplication::activeModalWidget() == m) {
            ADD_FAILURE() << "the dialog stayed open";
            static_cast<QDialog *>(m)->reject();
        }
    });
}

class DiyalogTest : public test::StockTest
{
};

// Walks the ways out of the code dialog on one form: a typed code, an emptied box, then the title
// bar and Esc. The returned alindi flag tells "taken but empty" from "not taken", which the code
// text alone could not.
TEST_F(DiyalogTest, KoduAlWritesTheTrimmedCodeAndAnyOtherWayOutWritesNothing)
{
    Form f;
    f.kod->setText("  FK0000000000007 ");
    // The dialog starts from the invoice's trimmed code; "Kodu Al" writes the trimmed typed code back.
    modaldaYap([](QWidget *m) {
        auto *d = qobject_cast<TfrmKodVer *>(m);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), "Kodver");
        EXPECT_EQ(d->txtKodOlustur->text(), "FK0000000000007");
        d->txtKodOlustur->clear();
        test::yaz(d->txtKodOlustur, "  ELLE-01  ");
        d->btnKoduAl->click();
    });
    // Returns only after the queued step has run and the dialog is closed, so the checks below see
    // the final state.
    VerilenKod v = kodVer(&f);
    EXPECT_TRUE(v.alindi);
    EXPECT_EQ(v.kod, "ELLE-01");
    EXPECT_EQ(f.kod->text(), "ELLE-01");
    // The global pointer has to be null again once the dialog is gone, or the next opener would
    // find a stale one.
    EXPECT_EQ(frmKodVer, nullptr);

    // An empty box empties the invoice's code: the save then numbers it from the series.
    modaldaYap([](QWidget *m) {
        auto *d = qobject_cast<TfrmKodVer *>(m);
        d->txtKodOlustur->clear();
        d->btnKoduAl->click();
    });
    v = kodVer(&f);
    EXPECT_TRUE(v.alindi);
    EXPECT_EQ(f.kod->text(), "");

    // Closed from its title bar or with Esc: the invoice keeps its code.
    f.kod->setText("FK0000000000007");
    for (bool esc : {false, true}) {
        modaldaYap([esc](QWidget *m) {
            auto *d = qobject_cast<TfrmKodVer *>(m);
            // The edited text differs from the invoice's code, so a way out that wrongly wrote it
            // back would show up below.
            d->txtKodOlustur->setText("BASKA");
            if (esc)
                QTest::keyClick(d->txtKodOlustur, Qt::Key_Escape);
            else
                d->close();
        });
        v = kodVer(&f);
        EXPECT_FALSE(v.alindi);
        EXPECT_EQ(f.kod->text(), "FK0000000000007");
    }
}

TEST_F(DiyalogTest, ATypedCodeTakesNoMoreThanItsColumn)
{
    Form f;
    auto *d = new TfrmKodVer(&f);
    // The dialog is built without kodVer here, so its target form is set by hand; the code is
    // written to this form.
    d->VeriAlFatura = &f;
    d->show();
    // 26 letters go in and the first 20, A to T, stay. The rest is dropped while typing, so the
    // box already shows what will be written.
    test::yaz(d->txtKodOlustur, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(d->txtKodOlustur->text(), "ABCDEFGHIJKLMNOPQRST");
    d->btnKoduAl->click();
    EXPECT_EQ(f.kod->text(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(DiyalogTest, TheWaybillGoesBackOnlyToTheFormThatOpenedIt)
{
    const IrsaliyeBilgileri ilk{"IRS-1", QDate(2026, 3, 4), QTime(9, 30)};
    const IrsaliyeBilgileri yeni{"IRS-2", QDate(2026, 5, 6), QTime(14, 5)};
    // Both forms start with the same waybill and only one opens the dialog. The other still
    // holding IRS-1 afterwards shows that nothing was written to the wrong kind of invoice.
    for (bool hizmet : {false, true}) {
        SCOPED_TRACE(hizmet ? "service invoice" : "goods invoice");
        Form mal, hiz;
        mal.irsaliyeYaz(ilk);
        hiz.irsaliyeYaz(ilk);
        Form &acan = hizmet ? hiz : mal;
        Form &diger = hizmet ? mal : hiz;
        modaldaYap([&](QWidget *m) {
            auto *d = qobject_cast<TfrmIrsaliyeBilgileri *>(m);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), "İrsaliye Bilgileri Girişi");
            EXPECT_EQ(d->bilgiler(), ilk) << "starts from the opener's boxes";
            // The dialog has one target pointer for each kind of invoice, and the one that does
            // not belong to the opener must stay null: VeriAlFatura for a service invoice,
            // VeriAlHizFatura for a goods invoice.
            EXPECT_EQ(hizmet ? d->VeriAlFatura.data() : d->VeriAlHizFatura.data(), nullptr);
            d->bilgileriGoster(yeni);
            d->btnTamam->click();
        });
        const auto sonuc = irsaliyeBilgileriGir(&acan, hizmet);
        // An ASSERT, because the next line dereferences the optional, which is empty when the
        // dialog was cancelled.
        ASSERT_TRUE(sonuc);
        EXPECT_EQ(*sonuc, yeni);
        EXPECT_EQ(acan.irsaliye(), yeni);
        EXPECT_EQ(diger.irsaliye(), ilk);
        EXPECT_EQ(frmIrsaliyeBilgileri, nullptr);
    }
}

TEST_F(DiyalogTest, EmptyWaybillValuesAreCopiedAsEmpty)
{
    Form f;
    // Starts from filled boxes, so that empty ones afterwards can only come from the dialog's
    // copy.
    f.irsaliyeYaz({"IRS-1", QDate(2026, 3, 4), QTime(9, 30)});
    modaldaYap([](QWidget *m) {
        auto *d = qobject_cast<TfrmIrsaliyeBilgileri *>(m);
        d->txtIrsaliyeNo->clear();
        d->txtIrsaliyeTarihi->clear();
        // A null time is stored while the box shows "00:00". The copy has to carry the null over,
        // or the comparison with a default IrsaliyeBilgileri below would fail.
        d->txtIrsaliyeSaati->setStoredTime(QTime());
        EXPECT_EQ(d->txtIrsaliyeSaati->text(), "00:00");
        d->btnTamam->click();
    });
    ASSERT_TRUE(irsaliyeBilgileriGir(&f, false));
    EXPECT_EQ(f.irsaliye(), IrsaliyeBilgileri());
    EXPECT_TRUE(f.irsTarih->isNull());
}

TEST_F(DiyalogTest, EnterConfirmsAtOnceAndCancelKeepsWhatWasEdited)
{
    const IrsaliyeBilgileri ilk{"IRS-1", QDate(2026, 3, 4), QTime(9, 30)};
    // One way of leaving the dialog. Key_unknown is no key press but marks the row that clicks
    // btnIptal; yazar tells whether the edited number must reach the invoice.
    struct Durum
    {
        const char *ad;
        Qt::Key tus;
        bool yazar;
    };
    const Durum durumlar[] = {{"Enter in the number box", Qt::Key_Return, true},
                              {"keypad Enter", Qt::Key_Enter, true},
                              {"Esc", Qt::Key_Escape, false},
                              {"the Cancel key", Qt::Key_Cancel, false},
                              {"İptal", Qt::Key_unknown, false}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        Form f;
        f.irsaliyeYaz(ilk);
        int kapandi = 0;
        modaldaYap([&](QWidget *m) {
            auto *dlg = qobject_cast<TfrmIrsaliyeBilgileri *>(m);
            // A widget gets the keyboard focus only in an active window, so the dialog is
            // activated before the number box is focused and typed into.
            QApplication::setActiveWindow(dlg);
            dlg->txtIrsaliyeNo->setFocus();
            dlg->txtIrsaliyeNo->selectAll();
            test::yaz(dlg->txtIrsaliyeNo, "IRS-9");
            // Counts how often the dialog finishes. A key handled by both the box and the dialog
            // could close it twice, which a check of the result alone would not notice.
            QObject::connect(dlg, &QDialog::finished, [&kapandi] { ++kapandi; });
            if (d.tus == Qt::Key_unknown) {
                dlg->btnIptal->click();
            } else if (d.tus == Qt::Key_Cancel) { // QTest has no text for it
                // sendEvent delivers at once and does not take ownership, so the two events can
                // live on the stack.
                QKeyEvent bas(QEvent::KeyPress, d.tus, Qt::NoModifier), birak(QEvent::KeyRelease, d.tus, Qt::NoModifier);
                QApplication::sendEvent(dlg->txtIrsaliyeNo, &bas);
                QApplication::sendEvent(dlg->txtIrsaliyeNo, &birak);
            } else {
                QTest::keyClick(dlg->txtIrsaliyeNo, d.tus);
            }
            // Rejecting here keeps the loop going with the next way out, and modaldaYap then finds
            // nothing left to close.
            if (QApplication::activeModalWidget() == dlg) {
                ADD_FAILURE() << "still open";
                dlg->reject();
            }
        });
        const auto sonuc = irsaliyeBilgileriGir(&f, false);
        EXPECT_EQ(kapandi, 1);
        // Result and form must agree: a confirmed dialog returns a value and leaves IRS-9 in the
        // box, a cancelled one returns none and leaves IRS-1. Only the number was edited, so the
        // date is the same either way.
        EXPECT_EQ(sonuc.has_value(), d.yazar);
        EXPECT_EQ(f.irsaliye().no, d.yazar ? "IRS-9" : "IRS-1");
        EXPECT_EQ(f.irsaliye().tarih, ilk.tarih);
    }
}

TEST_F(DiyalogTest, TheWaybillNumberTakesNoMoreThanItsColumn)
{
    Form f;
    auto *d = new TfrmIrsaliyeBilgileri(&f);
    d->VeriAlFatura = &f;
    d->show();
    // 24 digits go in and the first 20 stay, ending in the second 0.
    test::yaz(d->txtIrsaliyeNo, "123456789012345678901234");
    d->btnTamam->click();
    EXPECT_EQ(f.irsNo->text(), "12345678901234567890");
}

} // namespace

namespace {

// Every test starts from five headers: three of kind SF, aged 1, 3 and 5 days, and two of other
// kinds dated today. Those two would head a newest-first list if the kind filter let them through.
class FirmaListesiTest : public test::StockTest
{
protected:
    // A header of that kind dated `gun` days ago, with its firm data, and the account's when given.
    qint64 baslik(const QString &tur, int gun, const QString &firma, const QString &adres, qint64 cariId = 0)
    {
        const qint64 id = belge(tur == "PS" ? "PF" : "CF", tur, QDate::currentDate().addDays(-gun));
        // An empty address stores NULL in the address and in the four fields after it, not an
        // empty string. A cariId of 0 likewise stores NULL, which makes a slip without an account.
        exec("update TBLFATURABAS set FIRMAADI=:F, FIRMAADRES=:A, IL=:IL, ILCE=:ILCE, VERGIDAIRE=:VD, VERGINO=:VN, "
             "CARIID=:C where ID=:I",
             {{"F", firma},
              {"A", adres.isEmpty() ? db::Value() : db::Value(adres)},
              {"IL", adres.isEmpty() ? db::Value() : db::Value("İZMİR")},
              {"ILCE", adres.isEmpty() ? db::Value() : db::Value("BORNOVA")},
              {"VD", adres.isEmpty() ? db::Value() : db::Value("KARŞIYAKA")},
              {"VN", adres.isEmpty() ? db::Value() : db::Value("1234567890")},
              {"C", cariId ? db::Value(cariId) : db::Value()},
              {"I", id}});
        return id;
    }
    // Gives "type/firm" for each row as shown. dataRow() maps a shown row to its data row, so the
    // result follows the grid's sorting and find filter.
    QStringList firmalar(TfrmFaturaListe2 *d)
    {
        QStringList l;
        ui::GridView *v = d->cxGrid1->view();
        for (int r = 0; r < v->rowCount(); ++r)
            l << v->data()->value(v->dataRow(r), QString("ISLEMTIPI")).toString() + "/" +
                     v->data()->value(v->dataRow(r), QString("FIRMAADI")).toString();
        return l;
    }
    void SetUp() override
    {
        StockTest::SetUp();
        const qint64 cari = insertId("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('C1', 'CARİLİ') returning ID");
        baslik("SF", 5, "ESKİ MÜŞTERİ", "ATATÜRK CAD. 1");
        baslik("SF", 1, "CARİLİ", "İNÖNÜ SOK. 2", cari);
        baslik("SF", 3, "ADRESSİZ", "");
        baslik("AF", 0, "TEDARİKÇİ", "SANAYİ");
        baslik("PS", 0, "PERAKENDE", "");
    }
};

TEST_F(FirmaListesiTest, ListsEverySalesSlipNewestFirstWithOrWithoutAnAccount)
{
    auto *d = new TfrmFaturaListe2;
    d->show();
    EXPECT_EQ(d->windowTitle(), "FATURA LİSTESİ");
    EXPECT_EQ(firmalar(d), QStringList({"Satış Fişi/CARİLİ", "Satış Fişi/ADRESSİZ", "Satış Fişi/ESKİ MÜŞTERİ"}));
    EXPECT_TRUE(d->cxGrid1->isFindPanelVisible());
    // The find box takes Turkish upper case and filters.
    QLineEdit *bul = d->cxGrid1->findEdit();
    // Turkish upper case turns i into dotted İ. With the plain rule the text would be ESKI, which
    // does not match the stored "ESKİ MÜŞTERİ".
    test::yaz(bul, "eski");
    EXPECT_EQ(bul->text(), "ESKİ");
    d->cxGrid1->applyFindNow();
    EXPECT_EQ(firmalar(d), QStringList({"Satış Fişi/ESKİ MÜŞTERİ"}));
    // "Kayıt Bul" hides the panel and shows it again.
    d->barKayitBul->trigger();
    EXPECT_FALSE(d->cxGrid1->isFindPanelVisible());
    d->barKayitBul->trigger();
    EXPECT_TRUE(d->cxGrid1->isFindPanelVisible());
    d->close();
}

TEST_F(FirmaListesiTest, ADoubleClickCopiesTheFirmDataOnlyAndAnEmptyAddressCopiesEmptyTexts)
{
    struct Durum
    {
        const char *firma;
        FirmaBilgileri beklenen;
    };
    const Durum durumlar[] = {
        {"CARİLİ", {"CARİLİ", "İNÖNÜ SOK. 2", "İZMİR", "BORNOVA", "KARŞIYAKA", "1234567890"}},
        {"ADRESSİZ", {"ADRESSİZ", "", "", "", "", ""}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.firma);
        Form f;
        // Every box starts with an old value, so for the firm without an address the test can tell
        // an empty text that was copied from a box that was skipped.
        for (ui::TextEdit *t : f.firma)
            t->setText("ESKİ DEĞER");
        // This box is not part of Form; it is added to show that picking a slip leaves the account
        // alone, even for CARİLİ, whose slip has one.
        auto *cari = f.kutu<QLineEdit>("EditCariID");
        modaldaYap([&](QWidget *m) {
            auto *dlg = qobject_cast<TfrmFaturaListe2 *>(m);
            ASSERT_TRUE(dlg);
            ui::GridView *v = dlg->cxGrid1->view();
            for (int r = 0; r < v->rowCount(); ++r)
                if (v->data()->value(v->dataRow(r), QString("FIRMAADI")).toString() == d.firma)
                    dlg->cxGrid1->setFocusedRow(r);
            QTableView *t = dlg->cxGrid1->table();
            // visualRect() gives viewport coordinates, so the clicks go to the viewport and not to
            // the table. The rectangle is invalid when the row is not shown.
            const QRect hucre = t->visualRect(t->model()->index(dlg->cxGrid1->focusedRow(), 0));
            ASSERT_TRUE(hucre.isValid());
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, hucre.center());
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, hucre.center());
        });
        const auto secilen = oncekiFirmaSec(&f);
        ASSERT_TRUE(secilen);
        EXPECT_EQ(*secilen, d.beklenen);
        const QStringList yazilan{f.firma[0]->text(), f.firma[1]->text(), f.firma[2]->text(),
                                  f.firma[3]->text(), f.firma[4]->text(), f.firma[5]->text()};
        EXPECT_EQ(yazilan, QStringList({d.beklenen.firmaAdi, d.beklenen.firmaAdresi, d.beklenen.il, d.beklenen.ilce,
                                        d.beklenen.vergiDairesi, d.beklenen.vergiNo}));
        EXPECT_EQ(cari->text(), "") << "the invoice stays without account";
    }
}

TEST_F(FirmaListesiTest, EscAndKapatCloseWithoutCopying)
{
    // Esc is pressed in the find box, where a user may be typing, and must still close the list.
    // Both ways return no value and leave the firm name as it was.
    for (bool esc : {true, false}) {
        Form f;
        f.firma[0]->setText("KALAN");
        modaldaYap([esc](QWidget *m) {
            auto *dlg = qobject_cast<TfrmFaturaListe2 *>(m);
            if (esc)
                QTest::keyClick(dlg->cxGrid1->findEdit(), Qt::Key_Escape);
            else
                dlg->barKapat->trigger();
        });
        EXPECT_FALSE(oncekiFirmaSec(&f));
        EXPECT_EQ(f.firma[0]->text(), "KALAN");
    }
}

} // namespace
