// The retail keypad, cash-given and extra-note dialogs over the retail screen; the options file; the plain
// user's refusals.

#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/textedits.h"
#include "sales/uEkAciklama.h"
#include "sales/uPerMiktarFiyat.h"
#include "sales/uPerNakitVer.h"
#include "sales/uPerakende.h"
#include "tests/sales/perakende_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

using namespace sales;

namespace {

TEST(PerakendeTusTakimi, TheTextReadsWithADecimalCommaAndTwoDecimalsAwayFromZero)
{
    // Text that cannot be read gives 0, and so does a decimal point: "12.5" becomes neither 12.5
    // nor 125. "1,255" is the delicate row: the nearest double to 1.255 lies just below it, so
    // rounding that double directly could give 1.25.
    const std::pair<const char *, double> durumlar[] = {
        {"1,257", 1.26}, {"2,344", 2.34}, {"1,255", 1.26}, {"0,", 0},  {"12", 12},   {"", 0},
        {",", 0},        {"abc", 0},      {"12.5", 0},     {"0,5", 0.5}, {" 7 ", 7},
    };
    for (const auto &[metin, beklenen] : durumlar)
        EXPECT_DOUBLE_EQ(tusTakimiDegeri(QString::fromUtf8(metin)), beklenen) << metin;
}

// Each test sets up what the next dialog will do through `modalda`, then presses the button that
// opens it. The order matters: the dialog is worked while the opening call is still running, so
// its keys must be known beforehand. Results are read from the screen `f` afterwards.
class PerakendeDiyalogTest : public test::PerakendeFormTest
{
protected:
    // The keypad as the screen opens it, driven by `tuslar` ("1,25" presses 1, comma, 2, 5) and "Tamam".
    static void tusla(const QString &tuslar)
    {
        modalda([tuslar](QWidget *w) {
            auto *d = qobject_cast<TfrmPerMiktarFiyat *>(w);
            ASSERT_NE(d, nullptr);
            for (QChar c : tuslar) {
                if (c == ',')
                    d->btnVirgul->click();
                else
                    d->btnRakam[c.digitValue()]->click();
            }
            d->btnTamam->click();
        });
    }
};

TEST_F(PerakendeDiyalogTest, TheKeypadTypesOneCommaAndStartsFromZero)
{
    TfrmPerMiktarFiyat d;
    EXPECT_EQ(d.windowTitle(), "DÜZENLE");
    EXPECT_EQ(d.txtHesap->text(), "0");
    // A zero on the opening "0" adds nothing, so no leading zeros build up.
    d.btnRakam[0]->click();
    EXPECT_EQ(d.txtHesap->text(), "0");
    // The comma is added to the opening 0 instead of replacing it, and its button then goes off
    // until the box is cleared.
    d.btnVirgul->click();
    EXPECT_EQ(d.txtHesap->text(), "0,");
    EXPECT_FALSE(d.btnVirgul->isEnabled()) << "a second comma cannot be typed";
    // Clearing leaves the box empty, not at the opening "0", and allows a comma again.
    d.btnTemizleClick();
    EXPECT_TRUE(d.txtHesap->text().isEmpty());
    EXPECT_TRUE(d.btnVirgul->isEnabled());
    for (int r : {1, 2})
        d.btnRakam[r]->click();
    d.btnVirgul->click();
    for (int r : {5, 7})
        d.btnRakam[r]->click();
    EXPECT_EQ(d.txtHesap->text(), "12,57");
}

TEST_F(PerakendeDiyalogTest, TheKeypadModesWriteTheFocusedLineOrTheSlipDiscount)
{
    // The rate is set before the item is scanned, as the net amount expected below includes 20 %
    // VAT.
    exec(QStringLiteral("UPDATE TBLSTOKKDV SET KDVORAN=20 WHERE ID=1"));
    const qint64 kalem = kart(QStringLiteral("KALEM"), QStringLiteral("KLM-1"), QStringLiteral("777"));
    fiyat(kalem, QStringLiteral("Perakende"), QStringLiteral("D"), 0, 100);
    TfrmPerakende *f = yeniFis();
    // Nothing opens on an empty slip.
    dugme(f, "btnMiktarAyarla");
    // No keys were set up for these two presses, because no keypad is expected.
    f->btnIndirim->click();
    okut(f, "777");
    okut(f, "123");
    // The grid takes a view row for the focus, so data row 0 is translated first. The keypad then
    // works on this line, the 777 item.
    f->cxGrid1->setFocusedRow(f->cxGrid1->view()->viewRow(0));
    tusla("1,257");
    dugme(f, "btnMiktarAyarla");
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 1.26);
    // The quantity goes back to 1 so that the discount is easy to follow: 100 less 10 % is 90, and
    // 90 plus 20 % VAT is the 108 below.
    tusla("1");
    dugme(f, "btnMiktarAyarla");
    tusla("10");
    dugme(f, "btnIskontoAyarla");
    EXPECT_DOUBLE_EQ(hucre(f, 0, "ISK1").toDouble(), 10);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "ISK1TUTAR").toDouble(), 10);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "NETTUTAR").toDouble(), 108);
    tusla("2,344");
    dugme(f, "btnFiyatAyarla");
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 2.34);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), 20) << "only the focused line";
    // An empty box writes nothing.
    modalda([](QWidget *w) {
        auto *d = qobject_cast<TfrmPerMiktarFiyat *>(w);
        // An empty box differs from a typed 0. `tusTakimiDegeri` reads both as 0, yet here the
        // price has to stay at 2.34.
        d->btnTemizleClick();
        d->btnTamam->click();
    });
    dugme(f, "btnFiyatAyarla");
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 2.34);
    // The slip discount by amount: the rate goes to 0, the keypad sets the amount.
    f->txtIndirimOran->setValue(10);
    EXPECT_NE(f->txtFatIndirim->rawValue(), 0);
    tusla("5,555");
    f->btnIndirim->click();
    EXPECT_EQ(f->txtIndirimOran->rawValue(), 0);
    // Raw values count ten-thousandths: "5,555" rounds to 5.56, which is 55600. The net must
    // follow by the same amount.
    EXPECT_EQ(f->txtFatIndirim->rawValue(), 55600);
    EXPECT_EQ(f->txtNetTutar->rawValue(), f->txtFaturaTutar->rawValue() - 55600);
}

TEST_F(PerakendeDiyalogTest, TheCashGivenDialogAddsBanknotesAndWritesOnlyWhatWasGiven)
{
    const qint64 kalem = kart(QStringLiteral("KALEM"), QStringLiteral("KLM-1"), QStringLiteral("777"));
    // The price makes the net 187.50, 1875000 as a raw value, which the notes pressed below first
    // miss and then exceed.
    fiyat(kalem, QStringLiteral("Perakende"), QStringLiteral("D"), 0, 187.5);
    TfrmPerakende *f = yeniFis();
    f->barVerilenPara->trigger(); // an empty slip: nothing opens
    okut(f, "777");
    modalda([](QWidget *w) {
        auto *d = qobject_cast<TfrmPerNakitVer *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "NAKİT VERİLEN PARA");
        EXPECT_EQ(d->txtNetTutar->rawValue(), 1875000);
        for (QPushButton *b : {d->btnYuz, d->btnElli, d->btnYirmi})
            b->click();
        // 100 + 50 + 20 is 170.00, and 170.00 less 187.50 leaves -17.50 as the change.
        EXPECT_EQ(d->txtVerilenPara->rawValue(), 1700000);
        EXPECT_EQ(d->txtParaUstu->rawValue(), -175000) << "negative while too little was given";
        d->btnTamam->click();
    });
    f->barVerilenPara->trigger();
    EXPECT_EQ(f->txtVerilenPara->rawValue(), 1700000);
    // The screen does not take over the dialog's negative change: with too little given it shows
    // 0.
    EXPECT_EQ(f->txtParaUstu->rawValue(), 0);
    modalda([](QWidget *w) {
        auto *d = qobject_cast<TfrmPerNakitVer *>(w);
        EXPECT_EQ(d->txtVerilenPara->rawValue(), 0) << "starts at 0 each time";
        // 200 + 5 is 205.00, so the change is 17.50, the 175000 checked on the screen.
        d->btnIkiyuz->click();
        d->btnBes->click();
        d->btnTamam->click();
    });
    f->barVerilenPara->trigger();
    EXPECT_EQ(f->txtParaUstu->rawValue(), 175000);
    // Confirming without pressing a note gives 0, which replaces the earlier 205.00 and clears the
    // change too.
    modalda([](QWidget *w) { qobject_cast<TfrmPerNakitVer *>(w)->btnTamam->click(); });
    f->barVerilenPara->trigger();
    EXPECT_EQ(f->txtVerilenPara->rawValue(), 0);
    EXPECT_EQ(f->txtParaUstu->rawValue(), 0);
}

TEST_F(PerakendeDiyalogTest, F6IsTheCashGivenAndNothingElse)
{
    const qint64 kalem = kart(QStringLiteral("KALEM"), QStringLiteral("KLM-1"), QStringLiteral("777"));
    fiyat(kalem, QStringLiteral("Perakende"), QStringLiteral("D"), 0, 10);
    TfrmPerakende *f = yeniFis();
    f->show();
    // The key reaches the screen's shortcut only in an active window, so the form is shown and
    // activated first, and the focus goes to the barcode box where a cashier would press it.
    QApplication::setActiveWindow(f);
    okut(f, "777");
    f->txtBarkodOkut->setFocus();
    QString acilan;
    modalda([&acilan](QWidget *w) {
        // The handler takes whatever dialog comes, notes its class and closes it. A wrong dialog
        // is thus named in the failure, and no dialog at all leaves `acilan` empty.
        acilan = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    QTest::keyClick(f->txtBarkodOkut, Qt::Key_F6);
    EXPECT_EQ(acilan, "sales::TfrmPerNakitVer");
}

TEST_F(PerakendeDiyalogTest, TheExtraNoteReplacesTheEarlierOne)
{
    TfrmPerakende *f = yeniFis();
    modalda([](QWidget *w) {
        auto *d = qobject_cast<TfrmEkAciklama *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->txtEkAciklama->maxLength(), 50);
        d->txtEkAciklama->setText("kapıda ödeme");
        // `btnTarihAraligi` is the button that confirms this dialog and sends the note to the
        // screen.
        d->btnTarihAraligi->click();
    });
    f->dxBarLargeButton1->trigger();
    EXPECT_EQ(f->txtEkAciklama->text(), "kapıda ödeme");
    modalda([](QWidget *w) {
        auto *d = qobject_cast<TfrmEkAciklama *>(w);
        EXPECT_TRUE(d->txtEkAciklama->text().isEmpty()) << "empty each time";
        // Confirming the empty box is a real change: it wipes the earlier note instead of keeping
        // it.
        d->btnTarihAraligi->click();
    });
    f->dxBarLargeButton1->trigger();
    EXPECT_TRUE(f->txtEkAciklama->text().isEmpty());
}

TEST_F(PerakendeDiyalogTest, APlainUserIsRefusedTheItemListAndTheLineButtons)
{
    TfrmPerakende *f = yeniFis();
    okut(f, "123");
    // The user type changes after the slip is open and has a line, so the refusals show that it is
    // looked up at each press and not when the screen opens.
    core::session().KullaniciTuru = QStringLiteral("Kullanıcı");
    for (const char *b : {"btnMiktarAyarla", "btnFiyatAyarla", "btnIskontoAyarla", "btnKayitSil"}) {
        messages->clear();
        dugme(f, b);
        EXPECT_EQ(messages->lastText(), "Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.") << b;
        EXPECT_EQ(messages->lastTitle(), "Uyarı");
    }
    messages->clear();
    f->barStokListesi->trigger();
    EXPECT_EQ(messages->lastText(), "Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");
    // The one line with its quantity of 1 is still there, so neither the delete button nor the
    // item list did anything behind the message.
    EXPECT_EQ(f->stokSatirlari().rowCount(), 1);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 1);
}

TEST_F(PerakendeDiyalogTest, TheItemListAddsAPickedItemAtItsRetailPrice)
{
    TfrmPerakende *f = yeniFis();
    // The pick is prepared before the list is triggered, as with the dialogs above.
    secilecekStok(catal);
    f->barStokListesi->trigger();
    ASSERT_EQ(f->stokSatirlari().rowCount(), 1);
    // One piece at 8 also makes the slip total 8.00, the raw 80000 below.
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 8);
    EXPECT_EQ(hucre(f, 0, "EMANETDRM").toString(), "Teslim");
    EXPECT_EQ(f->txtFaturaTutar->rawValue(), 80000);
}

TEST_F(PerakendeDiyalogTest, TheOptionsFileIsKeptOnlyWhenItExists)
{
    const QString yol = perakendeAyarYolu();
    ASSERT_FALSE(QFile::exists(yol));
    {
        TfrmPerakende *f = yeniFis();
        // With no file there, ticking the box changes the flag in memory and nothing else.
        f->chkAyar[0]->setChecked(true);
        EXPECT_TRUE(PerakendeAyar::OtomatikYazdir);
        EXPECT_FALSE(QFile::exists(yol)) << "the program never creates it";
        f->close();
    }
    // The flags are the program's: a screen opened later shows them.
    TfrmPerakende *ikinci = yeniFis();
    EXPECT_TRUE(ikinci->chkAyar[0]->isChecked());
    ikinci->close();

    // With the file, a change rewrites all six sections and a new screen reads them.
    {
        // The inner scope closes the file, so its content is on disk before the next screen reads
        // it. It holds one section on purpose, to show what happens to the other five.
        QFile d(yol);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("[TekTik]\r\nChecked=1\r\n");
    }
    PerakendeAyar::OtomatikYazdir = false;
    TfrmPerakende *f = yeniFis();
    EXPECT_TRUE(PerakendeAyar::TekTik);
    EXPECT_TRUE(f->chkAyar[1]->isChecked());
    EXPECT_FALSE(f->chkAyar[0]->isChecked()) << "a missing key reads as 0";
    // Ticking the box writes the file at once, so it can be read back on the next lines without
    // closing the screen.
    f->chkAyar[4]->setChecked(true);
    QFile d(yol);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(d.readAll());
    d.close();
    for (const char *b : {"[OtomatikYazdir]", "[TekTik]", "[ToptanFiyat]", "[ButunKayitlar]", "[IkiKereYaz]",
                          "[YeniFisAc]"})
        EXPECT_TRUE(metin.contains(QString::fromLatin1(b))) << b;
    // Both flags are cleared in memory first, so the true values after the read can come only from
    // the file.
    PerakendeAyar::TekTik = PerakendeAyar::IkiKereYaz = false;
    EXPECT_TRUE(perakendeAyarOku());
    EXPECT_TRUE(PerakendeAyar::TekTik);
    EXPECT_TRUE(PerakendeAyar::IkiKereYaz);
    EXPECT_FALSE(PerakendeAyar::YeniFisAc);

    // A file that cannot be written (immutable for root, who writes anywhere): the session keeps the options.
    const bool kok = ::geteuid() == 0;
    const QString klasor = QFileInfo(yol).absolutePath();
    // Permissions do not hold root back, so root needs the immutable flag, and `chattr` must
    // succeed for the test to go on. For other users the folder is locked along with the file, so
    // it can be neither rewritten nor replaced; the folder keeps its execute right so that the
    // path still opens.
    const bool kilitli = kok ? QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), yol}) == 0
                             : QFile::setPermissions(klasor, QFile::ReadOwner | QFile::ExeOwner) &&
                                   QFile::setPermissions(yol, QFile::ReadOwner);
    ASSERT_TRUE(kilitli) << "the options file could not be locked";
    // The tick tries to write and cannot, yet the flag stays set; the direct call below returns
    // false for the same reason.
    f->chkAyar[5]->setChecked(true);
    EXPECT_TRUE(PerakendeAyar::YeniFisAc);
    EXPECT_FALSE(perakendeAyarYaz());
    EXPECT_TRUE(PerakendeAyar::TekTik);
    EXPECT_TRUE(PerakendeAyar::YeniFisAc);
    // The lock comes off before the file's permissions are reset, because an immutable file
    // refuses that change, and before the fixture has to clear the folder.
    if (kok)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), yol});
    else
        QFile::setPermissions(klasor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
    // Reading replaces the session's flags with the file's, and the file still has the content
    // from before the lock, so the option ticked in between falls back to false.
    EXPECT_TRUE(perakendeAyarOku());
    EXPECT_FALSE(PerakendeAyar::YeniFisAc) << "nothing was written";
}

} // namespace
