// The invoice's small dialogs driven as a user would: the document code, the waybill details of a goods or a
// service invoice, and the firm data of an earlier sales slip.

#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"
#include "sales/uIrsaliyeBilgileri.h"
#include "sales/uKodVer.h"
#include "tests/stock/stock_fixture.h"

#include <QApplication>
#include <QKeyEvent>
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
    Form()
    {
        kod = kutu<ui::TextEdit>("txtFaturaKodu");
        irsNo = kutu<ui::TextEdit>("txtIrsaliyeNo");
        irsTarih = kutu<ui::DateEdit>("txtIrsaliyeTarihi");
        irsSaat = kutu<ui::TimeEdit>("txtIrsaliyeSaati");
        for (const char *ad : {"txtFirmaAdi", "txtFirmaAdresi", "txtIl", "txtIlce", "txtVergiDairesi", "txtVergiNo"})
            firma.push_back(kutu<ui::TextEdit>(ad));
    }
    template <class T> T *kutu(const char *ad)
    {
        auto *k = new T(this);
        k->setObjectName(ad);
        return k;
    }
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
    QTimer::singleShot(0, [adim] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        adim(m);
    });
}

class DiyalogTest : public test::StockTest
{
};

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
    VerilenKod v = kodVer(&f);
    EXPECT_TRUE(v.alindi);
    EXPECT_EQ(v.kod, "ELLE-01");
    EXPECT_EQ(f.kod->text(), "ELLE-01");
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
    d->VeriAlFatura = &f;
    d->show();
    test::yaz(d->txtKodOlustur, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(d->txtKodOlustur->text(), "ABCDEFGHIJKLMNOPQRST");
    d->btnKoduAl->click();
    EXPECT_EQ(f.kod->text(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(DiyalogTest, TheWaybillGoesBackOnlyToTheFormThatOpenedIt)
{
    const IrsaliyeBilgileri ilk{"IRS-1", QDate(2026, 3, 4), QTime(9, 30)};
    const IrsaliyeBilgileri yeni{"IRS-2", QDate(2026, 5, 6), QTime(14, 5)};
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
            EXPECT_EQ(hizmet ? d->VeriAlFatura.data() : d->VeriAlHizFatura.data(), nullptr);
            d->bilgileriGoster(yeni);
            d->btnTamam->click();
        });
        const auto sonuc = irsaliyeBilgileriGir(&acan, hizmet);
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
    f.irsaliyeYaz({"IRS-1", QDate(2026, 3, 4), QTime(9, 30)});
    modaldaYap([](QWidget *m) {
        auto *d = qobject_cast<TfrmIrsaliyeBilgileri *>(m);
        d->txtIrsaliyeNo->clear();
        d->txtIrsaliyeTarihi->clear();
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
            QApplication::setActiveWindow(dlg);
            dlg->txtIrsaliyeNo->setFocus();
            dlg->txtIrsaliyeNo->selectAll();
            test::yaz(dlg->txtIrsaliyeNo, "IRS-9");
            QObject::connect(dlg, &QDialog::finished, [&kapandi] { ++kapandi; });
            if (d.tus == Qt::Key_unknown) {
                dlg->btnIptal->click();
            } else if (d.tus == Qt::Key_Cancel) { // QTest has no text for it
                QKeyEvent bas(QEvent::KeyPress, d.tus, Qt::NoModifier), birak(QEvent::KeyRelease, d.tus, Qt::NoModifier);
                QApplication::sendEvent(dlg->txtIrsaliyeNo, &bas);
                QApplication::sendEvent(dlg->txtIrsaliyeNo, &birak);
            } else {
                QTest::keyClick(dlg->txtIrsaliyeNo, d.tus);
            }
            if (QApplication::activeModalWidget() == dlg) {
                ADD_FAILURE() << "still open";
                dlg->reject();
            }
        });
        const auto sonuc = irsaliyeBilgileriGir(&f, false);
        EXPECT_EQ(kapandi, 1);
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
    test::yaz(d->txtIrsaliyeNo, "123456789012345678901234");
    d->btnTamam->click();
    EXPECT_EQ(f.irsNo->text(), "12345678901234567890");
}

} // namespace
