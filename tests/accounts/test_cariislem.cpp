// Account movement entry: the three manual kinds, the due date, the limit warning, the print, and the
// due-days dialog.

#include "accounts/cariislem.h"
#include "accounts/uCariIslem.h"
#include "accounts/uVadeGunSay.h"
#include "accounts/formyardim.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "platform/ui/numberedits.h"
#include "platform/ui/textedits.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace accounts;

namespace {

// Each test works the form through its own widgets and actions, then reads TBLCARIHAR back, so
// widget wiring and stored row are checked together. Accounts, earlier movements, the message
// recorder and the database helpers come from the base fixture; the three helpers here only
// shorten opening a form, saving an amount and picking out limit warnings.
class CariIslemTest : public test::AccountsTest
{
protected:
    // Prepares a new movement of the given kind before the form is shown. An account of 0 opens
    // the form with no account chosen, which the refusal tests rely on. The form has no parent and
    // is handed back as a raw pointer; it may be gone once it has closed, as the delete test
    // checks.
    TfrmCariIslem *form(const QString &kod, qint64 cariId)
    {
        auto *f = new TfrmCariIslem;
        f->yeniHareket(kod, cariId);
        f->show();
        return f;
    }
    // Clears the amount first because tests save the same form several times and typed text would
    // otherwise join the old amount. It also moves the focus to the amount box, so a test that
    // needs the save to happen while another box has the focus triggers barKaydet itself. The
    // trigger runs synchronously, so the ID box, messages and table can be read right after the
    // call.
    void kaydet(TfrmCariIslem *f, const QString &tutar)
    {
        f->txtTopTutar->setFocus();
        f->txtTopTutar->clear();
        test::yaz(f->txtTopTutar, tutar);
        f->barKaydet->trigger();
    }
    // Picks messages by title, so refusals and the saved notice are not counted. The list grows
    // over the whole test unless the messages are cleared, which is why later checks look at its
    // size or its last entry.
    QStringList uyarilar() const
    {
        QStringList u;
        for (const auto &m : messages->messages())
            if (m.title == LimitUyariBasligi)
                u << m.text;
        return u;
    }
};

TEST_F(CariIslemTest, EachKindWritesItsSideDirectionNameAndDueState)
{
    // Makes one of the names below a list entry, while "elle yazılan" stays free text; both must
    // be stored as given.
    exec("insert into TBLGELIRADI (GELIRADI) values ('Kira Geliri')");
    const qint64 c = kart("YAZAN");
    const QDate vade = QDate::currentDate().addDays(10);
    struct Durum
    {
        const char *kod;
        int acilisSecimi; // CA: 0 Toplam Borç, 1 Toplam Alacak
        const char *islemAdi;
        bool vadeli;
        const char *kolon, *gc, *beklenenAd, *vadeDrm;
        const char *baslik, *etiket, *fisAdi;
        int yukseklik;
    };
    // For an opening balance the radio choice decides the side: index 0 gives BORC with C, index 1
    // gives ALACAK with G, and the name is derived from that. For BD and AD the kind fixes the
    // side, the name is what was entered, even if empty, and VADEDRM is D only when a due date was
    // set.
    const Durum durumlar[] = {
        {"CA", 0, "", false, "BORC", "C", "Toplam Çıkış", nullptr, "CARİ AÇILIŞ KARTI", "Cari Açılış Tutarı", "Cari Açılış", 350},
        {"CA", 1, "", false, "ALACAK", "G", "Toplam Giriş", nullptr, "CARİ AÇILIŞ KARTI", "Cari Açılış Tutarı", "Cari Açılış", 350},
        {"BD", 0, "Kira Geliri", true, "BORC", "C", "Kira Geliri", "D", "BORÇ DEKONTU", "Borç Tutarı", "Cari Borç", 410},
        {"BD", 0, "elle yazılan", false, "BORC", "C", "elle yazılan", nullptr, "BORÇ DEKONTU", "Borç Tutarı", "Cari Borç", 410},
        {"AD", 0, "", true, "ALACAK", "G", "", "D", "ALACAK DEKONTU", "Alacak Tutarı", "Cari Alacak", 410},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.kod) + " " + d.beklenenAd);
        TfrmCariIslem *f = form(d.kod, c);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(d.baslik));
        EXPECT_EQ(f->lblCariTutar->text(), QString::fromUtf8(d.etiket));
        EXPECT_EQ(f->barFisAdi->text(), QString::fromUtf8(d.fisAdi));
        EXPECT_EQ(f->height(), d.yukseklik);
        const bool acilis = QLatin1String(d.kod) == QLatin1String("CA");
        EXPECT_EQ(f->rbCariAcilis->isVisible(), acilis);
        EXPECT_EQ(f->txtVadeTarihi->isVisible(), !acilis);
        EXPECT_EQ(f->txtIslemAdi->isVisible(), !acilis);
        // The radio group is hidden for the two notes, so its index is set only for an opening
        // balance.
        if (acilis)
            f->rbCariAcilis->setItemIndex(d.acilisSecimi);
        if (*d.islemAdi)
            test::yaz(f->txtIslemAdi, QString::fromUtf8(d.islemAdi));
        if (d.vadeli)
            f->txtVadeTarihi->setDate(vade);
        test::yaz(f->txtEvrakNo, "E-1");
        f->txtSaat->setStoredTime(QTime(0, 0));
        kaydet(f, "125,50");
        // The save puts the new row's ID into this box. Empty text converts to 0, so the assertion
        // stops a refused save here, before the queries below run against no row.
        const qint64 id = f->EditCariHarID->text().toLongLong();
        ASSERT_NE(id, 0);
        const core::Params p = {{"I", id}};
        // The opposite side has to be NULL and not 0, so it is checked with isNull and not by its
        // number.
        const QString diger = QLatin1String(d.kolon) == QLatin1String("BORC") ? "ALACAK" : "BORC";
        EXPECT_EQ(scalar(QStringLiteral("select %1 from TBLCARIHAR where ID=:I").arg(d.kolon), p).toDouble(), 125.5);
        EXPECT_TRUE(scalar(QStringLiteral("select %1 from TBLCARIHAR where ID=:I").arg(diger), p).isNull());
        EXPECT_EQ(scalar("select GCKOD from TBLCARIHAR where ID=:I", p).toString(), d.gc);
        EXPECT_EQ(scalar("select ISLEMADI from TBLCARIHAR where ID=:I", p).toString(), QString::fromUtf8(d.beklenenAd));
        EXPECT_EQ(scalar("select ISLEMTIPI from TBLCARIHAR where ID=:I", p).toString(), d.kod);
        EXPECT_EQ(scalar("select DOVIZ from TBLCARIHAR where ID=:I", p).toString(), "TL");
        EXPECT_EQ(scalar("select CARIID from TBLCARIHAR where ID=:I", p).toInt64(), c);
        EXPECT_EQ(scalar("select DNMID from TBLCARIHAR where ID=:I", p).toInt64(), 1);
        EXPECT_EQ(scalar("select HRKKOD from TBLCARIHAR where ID=:I", p).toString(), f->txtCariHarKod->text());
        EXPECT_TRUE(scalar("select SAAT from TBLCARIHAR where ID=:I", p).isNull()) << "00:00 stores no time";
        EXPECT_TRUE(scalar("select MODULADI from TBLCARIHAR where ID=:I", p).isNull());
        const db::Value drm = scalar("select VADEDRM from TBLCARIHAR where ID=:I", p);
        if (d.vadeDrm)
            EXPECT_EQ(drm.toString(), d.vadeDrm);
        else
            EXPECT_TRUE(drm.isNull());
        f->close();
    }
    // Every row its own code in the series.
    EXPECT_EQ(count("select count(distinct HRKKOD) from TBLCARIHAR"), 5);
    // The codes are zero padded to one length, so the smallest string is also the first number of
    // the series.
    EXPECT_EQ(scalar("select min(HRKKOD) from TBLCARIHAR").toString(), "CH0000000000001");
}

TEST_F(CariIslemTest, DueDateBeforeTodayIsRefusedTodayIsAccepted)
{
    const qint64 c = kart("VADELİ");
    // Both notes go through the same steps: yesterday is refused and leaves the ID box empty, then
    // today is accepted on the same form. The second attempt only triggers the save because the
    // amount is still in its box.
    for (const char *kod : {"BD", "AD"}) {
        TfrmCariIslem *f = form(kod, c);
        f->txtVadeTarihi->setDate(QDate::currentDate().addDays(-1));
        kaydet(f, "10");
        EXPECT_EQ(messages->lastText(), "VADE TARİHİ için ileri bir tarih seçmelisiniz.");
        EXPECT_TRUE(f->EditCariHarID->text().isEmpty());
        f->txtVadeTarihi->setDate(QDate::currentDate());
        f->barKaydet->trigger();
        EXPECT_FALSE(f->EditCariHarID->text().isEmpty()) << kod;
    }
    // One row for each kind; the two refused attempts wrote nothing.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 2);

    // Starting without an account, this form is repaired one field at a time, so that each save is
    // stopped by the next missing value. The row count stays at 2 through all of these refusals.
    TfrmCariIslem *bos = form("BD", 0);
    kaydet(bos, "10");
    EXPECT_EQ(messages->lastText(), "ÜNVAN Bilgisi Yazılmalıdır.");
    bos->txtUnvanSirket->setValue(c);
    bos->txtTarih->clear();
    bos->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Tarih Bilgisi Olmalıdır");
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 2);

    // Text that is no date is no date, in either box: refused, never replaced by the date shown before.
    bos->txtTarih->setFocus();
    // The text is set raw and the focus then moves away, so the date box gets its chance to tidy
    // up what it holds. The save must still see no date, bring the focus back to this box and
    // leave the text as it was typed.
    bos->txtTarih->setText("abc");
    bos->txtUnvanSirket->setFocus();
    bos->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Tarih Bilgisi Olmalıdır");
    EXPECT_TRUE(bos->txtTarih->hasFocus());
    EXPECT_EQ(bos->txtTarih->text(), "abc");
    bos->txtTarih->setDate(QDate::currentDate());
    // February has no 31st day, yet the year is far ahead. Only a box that treats the text as no
    // date leads to the refusal; rolling it over to March would give a future date that passes.
    bos->txtVadeTarihi->setText("31.02.2099");
    bos->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "VADE TARİHİ için ileri bir tarih seçmelisiniz.");
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 2);
}

TEST_F(CariIslemTest, LimitWarningOnDebitNotesOnly)
{
    // The second argument of kart is the TL limit. The account starts with a debit of 80 against a
    // limit of 100.
    const qint64 limitli = kart("LİMİTLİ", 100);
    hareket(limitli, "BD", 80, 0);
    // With no limit given, even a balance of a million must not warn.
    const qint64 limitsiz = kart("LİMİTSİZ");
    hareket(limitsiz, "BD", 1e6, 0);

    kaydet(form("AD", limitli), "30");
    kaydet(form("BD", limitsiz), "30");
    EXPECT_TRUE(uyarilar().isEmpty());

    kaydet(form("BD", limitli), "20"); // exactly at the limit
    EXPECT_TRUE(uyarilar().isEmpty());
    // The balance is now 80 - 30 + 20 = 70, and 40,01 more brings it to 110,01, above the limit of
    // 100.
    TfrmCariIslem *f = form("BD", limitli);
    kaydet(f, "40,01");
    EXPECT_EQ(uyarilar(), QStringList{"!!! DİKKAT !!! Cari İçin Belirlenen TL Bakiye Limiti Aşılmıştır."});
    // The warning informs; the row is saved.
    EXPECT_FALSE(f->EditCariHarID->text().isEmpty());
    // The four rows are the prepared debit, the credit note and both debit notes, the warned one
    // included.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C", {{"C", limitli}}), 4);

    // Another currency's limit is taken for a row in that currency.
    const qint64 euro = kart("AVRO", 0, 0, 50);
    TfrmCariIslem *e = form("BD", euro);
    // Index 2 is the euro, so the 60 is measured against the limit of 50 in that currency.
    e->txtParaAdi->setCurrentIndex(2);
    kaydet(e, "60");
    // The TL warning from above is still in the list, hence the last entry is taken.
    EXPECT_EQ(uyarilar().last(), "!!! DİKKAT !!! Cari İçin Belirlenen EURO Bakiye Limiti Aşılmıştır.");
}

TEST_F(CariIslemTest, EditedDebitNoteLeavesItsOldAmountOutOfTheLimit)
{
    const qint64 c = kart("DÜZELTİLEN", 100);
    // This 60 is a separate row that stays in the balance throughout; only the row written by the
    // form is edited.
    hareket(c, "BD", 60, 0);
    TfrmCariIslem *f = form("BD", c);
    kaydet(f, "30"); // 90
    ASSERT_TRUE(uyarilar().isEmpty());
    // Now the row is part of the balance: 60 + 35, not 90 + 35.
    kaydet(f, "35");
    EXPECT_TRUE(uyarilar().isEmpty());
    // The second save updated the form's own row. Had it inserted one, there would be three rows
    // here.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C", {{"C", c}}), 2);
    // The prepared debit of 60 would win the max, so the condition on HRKKOD narrows the query to
    // the row the form wrote.
    EXPECT_EQ(scalar("select max(BORC) from TBLCARIHAR where ISLEMTIPI='BD' and HRKKOD is not null").toDouble(), 35.0);
    // 60 + 45 = 105 passes the limit of 100. One warning in total shows that the two earlier
    // saves, at 90 and 95, gave none.
    kaydet(f, "45"); // 105
    EXPECT_EQ(uyarilar().size(), 1);
    EXPECT_EQ(f->txtSonBakiye->value(), 105.0);
}

TEST_F(CariIslemTest, BalanceBoxFollowsAccountAndCurrency)
{
    const qint64 c = kart("TL'Cİ");
    hareket(c, "BD", 70, 0);
    hareket(c, "AD", 0, 20);
    TfrmCariIslem *f = form("AD", c);
    // Debits count up and credits down: 70 - 20 = 50.
    EXPECT_EQ(f->txtSonBakiye->value(), 50.0);
    // The account has no movement in this currency, so the box shows 0 and not the TL balance.
    f->txtParaAdi->setCurrentIndex(1);
    EXPECT_EQ(f->txtSonBakiye->value(), 0.0);
    f->txtParaAdi->setCurrentIndex(0);
    kaydet(f, "15");
    // The saved credit note of 15 takes the balance from 50 to 35, and the box is refreshed by the
    // save itself.
    EXPECT_EQ(f->txtSonBakiye->value(), 35.0);
}

TEST_F(CariIslemTest, DefaultCurrencyPresetsTheBox)
{
    // The session value has to be set before the form is opened, since it is applied as the preset
    // for a new movement. It is the stored name DOLAR; the box shows it as $, and the row must get
    // the stored name again.
    core::session().VarsayilanParaAdi = "DOLAR";
    TfrmCariIslem *f = form("BD", kart("DOLAR'LI"));
    EXPECT_EQ(f->txtParaAdi->currentText(), "$");
    kaydet(f, "5");
    EXPECT_EQ(scalar("select DOVIZ from TBLCARIHAR").toString(), "DOLAR");
}

TEST_F(CariIslemTest, DeleteAsksAndRemovesTheRow)
{
    const qint64 c = kart("SİLİNEN");
    TfrmCariIslem *f = form("BD", c);
    kaydet(f, "12");
    ASSERT_EQ(count("select count(*) from TBLCARIHAR"), 1);
    // QPointer turns null when the form is destroyed, so the end of the form can be checked
    // without touching a dangling pointer.
    QPointer<TfrmCariIslem> p(f);
    // The answer must be queued before the click, because the question is asked and answered
    // inside barSilClick. With No the row stays and the form remains usable for the second
    // attempt.
    messages->queueAnswer(QMessageBox::No);
    f->barSilClick();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 1);
    messages->queueAnswer(QMessageBox::Yes);
    f->barSilClick();
    QApplication::processEvents();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
    // processEvents does not carry out deleteLater at this level, so the deferred deletions are
    // sent explicitly; without this the pointer could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull()) << "the form closes after a delete";
}

TEST_F(CariIslemTest, AFailedDeleteSaysNotSavedAndKeepsTheFormOpen)
{
    TfrmCariIslem *f = form("BD", kart("KİLİTLİ"));
    kaydet(f, "12");
    // A real stored row is needed here, since only an existing row can be held by the other
    // transaction.
    const qint64 id = f->EditCariHarID->text().toLongLong();
    ASSERT_NE(id, 0);
    // Another computer holds the row in an open transaction: the delete meets a lock conflict.
    failedDeleteKeepsTheForm(f, f->EditCariHarID, [f] { f->barSilClick(); }, QStringLiteral("TBLCARIHAR"),
                             QStringLiteral("ACIKLAMA='başka'"), id);
}

TEST_F(CariIslemTest, AnEmptiedAccountBoxForgetsItsAccount)
{
    const qint64 alfa = kart("ALFA");
    const qint64 beta = kart("BETA");
    hareket(alfa, "BD", 40, 0);
    TfrmCariIslem *f = form("BD", alfa);
    EXPECT_EQ(f->EditCariID->text(), QString::number(alfa));
    // Empties the box with real key presses on its line edit, so the clearing takes the same path
    // as a user's edit and not that of setValue. The focus stays in the box afterwards.
    auto bosalt = [f] {
        f->txtUnvanSirket->setFocus();
        f->txtUnvanSirket->lineEdit()->selectAll();
        QTest::keyClick(f->txtUnvanSirket->lineEdit(), Qt::Key_Delete);
    };
    // Emptied and left: nothing is chosen, the save is refused and nothing is written to the old account.
    bosalt();
    // The account ID is already gone while the focus is still in the box; kaydet then moves the
    // focus away before it saves.
    EXPECT_TRUE(f->EditCariID->text().isEmpty());
    kaydet(f, "12");
    EXPECT_EQ(messages->lastText(), "ÜNVAN Bilgisi Yazılmalıdır.");
    // The one row is the prepared debit of the first account.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 1);
    EXPECT_TRUE(f->txtSonBakiye->text().trimmed().isEmpty()) << "no balance without an account";

    // Emptied and saved with F2 while still in the box.
    f->txtUnvanSirket->setValue(beta);
    EXPECT_EQ(f->EditCariID->text(), QString::number(beta));
    bosalt();
    // The same refusal text is expected again, so the earlier message is dropped; otherwise the
    // next check could pass on the old one.
    messages->clear();
    // Triggered directly, because kaydet would first move the focus to the amount box and so leave
    // the account box.
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "ÜNVAN Bilgisi Yazılmalıdır.");
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 1);

    // The shared account rows read again (a card saved elsewhere) keep the chosen account.
    f->txtUnvanSirket->setValue(beta);
    // Reloads the account rows behind the box while one of them is selected; both the box value
    // and the ID box must survive the reload.
    cariLookupYenile();
    EXPECT_EQ(f->txtUnvanSirket->value().toLongLong(), beta);
    EXPECT_EQ(f->EditCariID->text(), QString::number(beta));
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C", {{"C", beta}}), 1);
}

TEST_F(CariIslemTest, PrintShowsTheMovementInThePdf)
{
    exec("insert into TBLSIRADRESBIL (SIRKETADI) values ('ÖRNEK TİCARET')");
    const qint64 c = kart("BASKI ALAN ŞİRKET");
    hareket(c, "BD", 1000, 0);
    TfrmCariIslem *f = form("AD", c);

    // Nothing has been saved yet, so there is no row to print and the call ends with the message.
    f->barYazdirClick();
    EXPECT_EQ(messages->lastText(), "Yazdırma işlemi için Hareket Kayıtlı Olmalıdır.");

    test::yaz(f->txtAciklama, "Ağustos iadesi");
    kaydet(f, "1234,5");
    const QString pdf = tdb->programDir() + "/hareket.pdf";
    bool gosterildi = false;
    // raporGoster is a static hook that receives the finished report. Here it writes a PDF in
    // place of the preview window. It is shared by all forms and this version captures local
    // variables by reference, so the preview is put back right after the print.
    TfrmCariIslem::raporGoster = [&](report::Report &r, QWidget *) { gosterildi = r.exportPdf(pdf); };
    f->barYazdirClick();
    TfrmCariIslem::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    // Stays false if the hook was not reached or the export failed, so the text checks below run
    // only on a written PDF.
    ASSERT_TRUE(gosterildi);
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("BASKI ALAN ŞİRKET")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("ÖRNEK TİCARET"));
    // The printed amounts use Turkish separators, and the closing balance is 1000 - 1234,50 =
    // -234,50.
    EXPECT_TRUE(metin.contains(f->txtCariHarKod->text()));
    EXPECT_TRUE(metin.contains("Alacak"));
    EXPECT_TRUE(metin.contains("1.234,50"));
    EXPECT_TRUE(metin.contains("Ağustos iadesi"));
    EXPECT_TRUE(metin.contains("-234,50")) << "balance after the note";
}

// Enter moves on like Tab from the free-text operation name too (what is typed next lands in the next box),
// and in the due-days dialog Enter is "Tamam".
TEST_F(CariIslemTest, EnterLeavesTheOperationNameAndConfirmsTheDueDays)
{
    exec("insert into TBLGELIRADI (GELIRADI) values ('KİRA GELİRİ')");
    TfrmCariIslem *f = form("BD", kart("ENTERLİ"));
    // Keys and QApplication::focusWidget depend on an active window; without one, the focus widget
    // can be null and the checks on moving the focus would mean nothing.
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The first name is not in the list and the second is, since Enter has to leave the box in
    // both cases.
    for (const char *yazilan : {"SERBEST", "KİRA GELİRİ"}) {
        SCOPED_TRACE(yazilan);
        f->txtIslemAdi->setEditText(QString());
        test::yaz(f->txtIslemAdi, QString::fromUtf8(yazilan));
        // The key goes to whichever widget has the focus, because in an editable combo that can be
        // its inner line edit. For the same reason the check below also rejects descendants of the
        // box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget *sonraki = QApplication::focusWidget();
        ASSERT_NE(sonraki, nullptr);
        EXPECT_FALSE(sonraki == f->txtIslemAdi || f->txtIslemAdi->isAncestorOf(sonraki)) << "Enter stayed in the box";
        // If Enter had left the focus in the name box, this letter would be added to the name and
        // the next check would fail.
        QTest::keyClick(sonraki, 'X');
        EXPECT_EQ(f->txtIslemAdi->text(), QString::fromUtf8(yazilan));
    }
    // The list opened, an item picked with Enter, and Enter again moves on.
    f->txtIslemAdi->setFocus();
    f->txtIslemAdi->showPopup();
    QApplication::processEvents();
    QAbstractItemView *liste = f->txtIslemAdi->view();
    // These keys go to the open list's view, not to the box, so the first Enter belongs to the
    // list and only picks the item.
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f->txtIslemAdi->text(), "KİRA GELİRİ");
    EXPECT_TRUE(f->txtIslemAdi->hasFocus()) << "Enter in the open list picks the item and stays";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(f->txtIslemAdi->hasFocus()) << "the next Enter moves on";
    // Half typed, completed from the list.
    f->txtIslemAdi->setEditText(QString());
    test::yaz(f->txtIslemAdi, "KİR");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(f->txtIslemAdi->hasFocus());
    EXPECT_EQ(f->txtIslemAdi->text(), "KİRA GELİRİ");

    bool kapandi = false;
    // The click on the due-days button does not return until the dialog has closed, so the answer
    // is scheduled beforehand and runs in the dialog's event loop. frmVadeGunSay points to the
    // dialog while it is open.
    QTimer::singleShot(0, [] {
        ASSERT_NE(frmVadeGunSay, nullptr);
        QApplication::setActiveWindow(frmVadeGunSay);
        test::yaz(frmVadeGunSay->txtGunSayisi, "12");
        QTest::keyClick(frmVadeGunSay->txtGunSayisi, Qt::Key_Return);
    });
    // Should Enter not confirm, the dialog is closed here so that the test ends.
    QTimer::singleShot(3000, [&kapandi] {
        if (frmVadeGunSay) {
            kapandi = true;
            frmVadeGunSay->close();
        }
    });
    f->btnVadeGunSayisi->click();
    EXPECT_FALSE(kapandi) << "Enter did not confirm the dialog";
    EXPECT_EQ(f->txtVadeTarihi->date(), QDate::currentDate().addDays(12));
}

TEST_F(CariIslemTest, DueDaysDialogWritesTodayPlusDays)
{
    TfrmCariIslem *f = form("BD", kart("GÜNLÜ"));
    // Schedules the answer to the next dialog and must therefore be called before the button is
    // clicked. The inner lambda copies the text and the choice, because it runs after this call
    // has returned.
    auto cevapla = [](const QString &gun, bool tamam) {
        QTimer::singleShot(0, [gun, tamam] {
            ASSERT_NE(frmVadeGunSay, nullptr);
            frmVadeGunSay->txtGunSayisi->setText(gun);
            frmVadeGunSay->txtGunSayisi->setValue(gun.toLongLong());
            (tamam ? frmVadeGunSay->btnTamam : frmVadeGunSay->btnIptal)->click();
        });
    };
    cevapla("30", true);
    f->btnVadeGunSayisi->click();
    EXPECT_EQ(f->txtVadeTarihi->date(), QDate::currentDate().addDays(30));
    // Cancelling must leave the 30 days written by the previous answer.
    cevapla("5", false);
    f->btnVadeGunSayisi->click();
    EXPECT_EQ(f->txtVadeTarihi->date(), QDate::currentDate().addDays(30));
    // Zero days is a valid answer and gives today.
    cevapla("0", true);
    f->btnVadeGunSayisi->click();
    EXPECT_EQ(f->txtVadeTarihi->date(), QDate::currentDate());

    // An invoice form's actual-delivery button gets its own box.
    QWidget fatura;
    // The dialog writes into a box of the invoice form, and these object names tell the two date
    // boxes apart. The form is on the stack and, as parent, deletes both boxes and the dialog.
    auto *vadeKutusu = new ui::DateEdit(&fatura);
    vadeKutusu->setObjectName("txtVadeTarihi");
    auto *teslim = new ui::DateEdit(&fatura);
    teslim->setObjectName("txtFiiliTesTarih");
    auto *d = new TfrmVadeGunSay(&fatura);
    d->VeriAlFatura = &fatura;
    // The value 2 selects the delivery box. The due-date box next to it must stay empty, which
    // shows that the result went to one box only.
    d->EditTarihID->setText("2");
    d->txtGunSayisi->setText("7");
    d->txtGunSayisi->setValue(7);
    // Called directly since this dialog is never shown, so no event loop or scheduled answer is
    // needed.
    d->btnTamamClick();
    EXPECT_EQ(teslim->date(), QDate::currentDate().addDays(7));
    EXPECT_TRUE(vadeKutusu->isNull());
}

} // namespace

namespace {

// A separate suite for movements that already exist in the table, opened through mevcutHareket and
// not yeniHareket.
class CariIslemAcanTest : public test::AccountsTest {};

TEST_F(CariIslemAcanTest, StoredRowOpensForEditOrDeleteWithItsValues)
{
    const qint64 c = kart("AÇILAN", 100);
    hareket(c, "BD", 70, 0);
    const qint64 acilis = hareket(c, "CA", 0, 40.5, "EURO");
    // Gives the prepared row the values the form has to show. GCKOD G is what the radio group is
    // set from, and the code has to survive the edit.
    exec("update TBLCARIHAR set GCKOD='G', ACIKLAMA='Devir', HRKKOD='CH0000000000009' where ID=:I", {{"I", acilis}});
    auto *f = new TfrmCariIslem;
    // The last argument chooses the mode: false opens the row for editing with only the save
    // enabled, true opens it for deletion with only the delete enabled. The call returns false
    // when no such row exists.
    ASSERT_TRUE(f->mevcutHareket("CA", acilis, false));
    f->show();
    EXPECT_EQ(f->txtCariHarKod->text(), "CH0000000000009");
    EXPECT_EQ(f->txtParaAdi->currentText(), "€");
    EXPECT_EQ(f->txtTopTutar->value(), 40.5);
    EXPECT_EQ(f->rbCariAcilis->itemIndex(), 1) << "G is Toplam Alacak";
    EXPECT_TRUE(f->barKaydet->isEnabled());
    EXPECT_FALSE(f->barYeni->isEnabled());
    EXPECT_FALSE(f->barSil->isEnabled());
    f->txtTopTutar->clear();
    test::yaz(f->txtTopTutar, "41");
    f->barKaydet->trigger();
    // Still the two prepared rows, so the save updated the opened one and added none.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 2);
    EXPECT_EQ(scalar("select ALACAK from TBLCARIHAR where ID=:I", {{"I", acilis}}).toDouble(), 41.0);
    EXPECT_EQ(scalar("select HRKKOD from TBLCARIHAR where ID=:I", {{"I", acilis}}).toString(), "CH0000000000009")
        << "an edited row keeps its code";

    // A debit note of 25 edited to 30 on a balance of 70 + 25: 100, not 125, so no warning.
    const qint64 borc = hareket(c, "BD", 25, 0);
    auto *g = new TfrmCariIslem;
    ASSERT_TRUE(g->mevcutHareket("BD", borc, false));
    g->show();
    g->txtTopTutar->clear();
    test::yaz(g->txtTopTutar, "30");
    g->barKaydet->trigger();
    EXPECT_FALSE(messages->titles().contains(LimitUyariBasligi));
    EXPECT_EQ(scalar("select BORC from TBLCARIHAR where ID=:I", {{"I", borc}}).toDouble(), 30.0);

    auto *s = new TfrmCariIslem;
    ASSERT_TRUE(s->mevcutHareket("BD", borc, true));
    EXPECT_TRUE(s->barSil->isEnabled());
    EXPECT_FALSE(s->barKaydet->isEnabled());
    messages->queueAnswer(QMessageBox::Yes);
    s->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where ID=:I", {{"I", borc}}), 0);
    // The row was deleted just above, so opening it by its old ID must fail.
    EXPECT_FALSE(f->mevcutHareket("BD", borc, false));
}

// The writes without a window: each kind's side, direction, name and due state; an edit rewrites the row in
// place with its code kept; a delete removes it.
TEST_F(CariIslemTest, TheRowWritesKeepEachKindsSideAndAnEditKeepsTheCode)
{
    const qint64 c = kart("DEFTER");
    const QDate vade = QDate::currentDate().addDays(10);
    struct Durum
    {
        const char *kod;
        // Only an opening balance looks at this flag. The BD and AD cases set it against their own
        // side on purpose, to show that the kind decides there.
        bool toplamBorc;
        const char *kolon, *bos, *gc, *islemAdi, *vadeDurumu;
        bool vadeli;
    };
    const Durum durumlar[] = {
        {"CA", true, "BORC", "ALACAK", "C", "Toplam Çıkış", "", false},
        {"CA", false, "ALACAK", "BORC", "G", "Toplam Giriş", "", true},
        {"BD", false, "BORC", "ALACAK", "C", "KİRA", "D", true},
        {"AD", true, "ALACAK", "BORC", "G", "KİRA", "D", true},
        {"AD", true, "ALACAK", "BORC", "G", "KİRA", "", false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.kod) + (d.toplamBorc ? " borç" : " alacak") + (d.vadeli ? " vadeli" : ""));
        CariHareketi h;
        h.kod = d.kod;
        h.cariId = c;
        h.tarih = QDate::currentDate();
        // The raw value counts ten-thousandths.
        h.tutar = decimal::Decimal::fromRaw(1234567); // 123,4567
        h.doviz = "EURO";
        h.toplamBorc = d.toplamBorc;
        // An opening balance ignores this name and stores Toplam Çıkış or Toplam Giriş according
        // to its side.
        h.islemAdi = " KİRA ";
        h.vade = d.vadeli ? vade : QDate();
        // cariHareketiYaz runs inside a save and writes the new ID and code back into h. The first
        // argument of yazimda is false for a new row and true where an existing row is edited or
        // deleted. The returned writer lists the tables that were touched.
        const core::SaveWriter w = yazimda(false, [&](core::SaveWriter &sw) { cariHareketiYaz(sw, h); });
        ASSERT_GT(h.id, 0);
        EXPECT_TRUE(h.hrkKod.startsWith("CH"));
        EXPECT_EQ(w.tablesWritten(), QStringList{"TBLCARIHAR"});
        const db::RowSet r = rows("select * from TBLCARIHAR where ID=:I", {{"I", h.id}});
        // 123,4567 has no exact binary form, so the doubles are compared with a tolerance.
        EXPECT_DOUBLE_EQ(r.value(0, d.kolon).toDouble(), 123.4567);
        EXPECT_TRUE(r.value(0, d.bos).isNull());
        EXPECT_EQ(r.value(0, "GCKOD").toString().trimmed(), d.gc);
        EXPECT_EQ(r.value(0, "ISLEMADI").toString().trimmed(), QString::fromUtf8(d.islemAdi));
        // A NULL reads as empty text, so the cases without a due state also pass when the column
        // holds nothing.
        EXPECT_EQ(r.value(0, "VADEDRM").toString().trimmed(), d.vadeDurumu);
        // An opening balance never carries a due date, whatever the struct holds.
        EXPECT_EQ(r.value(0, "VADESI").toDate(), d.vadeli && QLatin1String(d.kod) != "CA" ? vade : QDate());
        EXPECT_EQ(r.value(0, "ISLEMTIPI").toString().trimmed(), d.kod);
        EXPECT_EQ(r.value(0, "DOVIZ").toString().trimmed(), "EURO");
        EXPECT_TRUE(r.value(0, "MODULADI").isNull()) << "a manual row carries no link";

        // Reading back takes the side from the stored direction, not from what was passed in: the
        // BD case goes in with toplamBorc false and comes back true, because its GCKOD is C.
        const std::optional<CariHareketi> okunan = cariHareketiOku(*dm, h.id);
        ASSERT_TRUE(okunan);
        EXPECT_EQ(okunan->kod, d.kod);
        EXPECT_EQ(okunan->tutar, h.tutar);
        EXPECT_EQ(okunan->toplamBorc, QString(d.gc) == "C");
        EXPECT_TRUE(okunan->damga.known);
    }

    // An edit: another account, amount and currency on the same row, the code kept.
    const qint64 baska = kart("BAŞKA DEFTER");
    // One struct serves all the steps below. The first write inserts and fills in the ID; with
    // that ID set, the second write updates the same row.
    CariHareketi h;
    h.kod = "BD";
    h.cariId = c;
    h.tarih = QDate::currentDate();
    h.tutar = decimal::Decimal::fromRaw(100 * 10000);
    yazimda(false, [&](core::SaveWriter &w) { cariHareketiYaz(w, h); });
    const QString kod = h.hrkKod;
    const qint64 id = h.id;
    h.cariId = baska;
    h.tutar = decimal::Decimal::fromRaw(40 * 10000);
    h.doviz = "DOLAR";
    yazimda(true, [&](core::SaveWriter &w) { cariHareketiYaz(w, h); });
    EXPECT_EQ(h.id, id);
    const db::RowSet r = rows("select CARIID, BORC, DOVIZ, HRKKOD from TBLCARIHAR where ID=:I", {{"I", id}});
    EXPECT_EQ(r.value(0, "CARIID").toInt64(), baska);
    EXPECT_DOUBLE_EQ(r.value(0, "BORC").toDouble(), 40);
    EXPECT_EQ(r.value(0, "DOVIZ").toString().trimmed(), "DOLAR");
    EXPECT_EQ(r.value(0, "HRKKOD").toString().trimmed(), kod);

    // The delete needs only the ID; h keeps its own copy, so the write after it is still an edit
    // and is not turned into an insert.
    yazimda(true, [&](core::SaveWriter &w) { cariHareketiSil(w, id); });
    EXPECT_FALSE(cariHareketiOku(*dm, id));
    // An edit of a row that is gone fails; nothing comes back.
    EXPECT_THROW(yazimda(true, [&](core::SaveWriter &w) { cariHareketiYaz(w, h); }), core::RecordNotFound);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where ID=:I", {{"I", id}}), 0);
}

// The one limit rule: which kinds warn, the currency's limit, the edited posting left out (by its ID or by the
// link of its cash or bank row) and accounts without a limit.
TEST_F(CariIslemTest, TheLimitRuleDecidesForEveryEntry)
{
    // The arguments after the name are the TL, DOLAR and EURO limits.
    const qint64 c = kart("LİMİT", 1000, 0, 0);
    const qint64 serbest = kart("LİMİTSİZ");
    const qint64 borc = hareket(c, "BD", 900, 0);
    // This amount belongs to another currency and must not enter the TL balance.
    const qint64 dolarRow = hareket(c, "BD", 500, 0, "DOLAR");
    const qint64 kasaKaydi = hareket(c, "KO", 50, 0);
    // Links the posting to a cash row by number and module name. Both parts must match for it to
    // be left out, as the last two link cases below show.
    exec("update TBLCARIHAR set MODULID=77, MODULADI='Kasa' where ID=:I", {{"I", kasaKaydi}});
    hareket(serbest, "BD", 1000000, 0);
    // The TL balance is 950; the TL limit 1000.
    const QString tl = "!!! DİKKAT !!! Cari İçin Belirlenen TL Bakiye Limiti Aşılmıştır.";
    const QString dolar = "!!! DİKKAT !!! Cari İçin Belirlenen DOLAR Bakiye Limiti Aşılmıştır.";
    struct Durum
    {
        const char *ad;
        const char *tur;
        qint64 cari;
        int doviz;
        double tutar;
        // Names the posting whose old amount is taken out of the balance before the new one is
        // added; left empty, nothing is taken out.
        HaricKayit haric;
        QString uyari; // empty: none
    };
    // Reaching the limit is allowed and passing it warns: 950 + 50 = 1000 gives nothing, 950 + 51
    // = 1001 warns. With the debit of 900 left out, 50 + 950 = 1000 is allowed and 951 is not.
    // With the cash posting left out, 900 + 100 = 1000 is allowed, while a link that does not
    // match gives 1050. In DOLAR, a limit of 0 beside a TL limit counts as zero, so 500 + 1 warns;
    // with no limit in any currency nothing is checked.
    const Durum durumlar[] = {
        {"within the limit", "BD", c, 0, 50, {}, {}},
        {"debit note above", "BD", c, 0, 51, {}, tl},
        {"cash payment above", "KO", c, 0, 51, {}, tl},
        {"outgoing transfer above", "GIH", c, 0, 51, {}, tl},
        {"credit note", "AD", c, 0, 5000, {}, {}},
        {"cash collection", "KT", c, 0, 5000, {}, {}},
        {"card payment", "KKO", c, 0, 5000, {}, {}},
        {"opening balance", "CA", c, 0, 5000, {}, {}},
        {"edited row left out", "BD", c, 0, 950, HaricKayit::satir(borc), {}},
        {"edited row counted once", "BD", c, 0, 951, HaricKayit::satir(borc), tl},
        {"a row of another currency left out changes nothing", "BD", c, 0, 51, HaricKayit::satir(dolarRow), tl},
        {"edited cash posting left out by its link", "KO", c, 0, 100, HaricKayit::baglanti(77, "Kasa"), {}},
        {"another link leaves it in", "GIH", c, 0, 100, HaricKayit::baglanti(77, "Banka Hesap"), tl},
        {"no DOLAR limit beside a TL one", "BD", c, 1, 1, {}, dolar},
        {"no limit at all", "BD", serbest, 0, 1e6, {}, {}},
        {"no account", "BD", 0, 0, 1e6, {}, {}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Currency 0 is TL and 1 is DOLAR. The rule returns no value when there is nothing to warn
        // about, which is compared as empty text.
        const std::optional<QString> u = bakiyeLimitiUyarisi(*dm, d.tur, d.cari, d.doviz,
                                                             decimal::Decimal::fromRaw(qint64(d.tutar * 10000)), d.haric);
        EXPECT_EQ(u.value_or(QString()).toStdString(), d.uyari.toStdString());
    }
}

// What the entry form base owns: the name list read on the first showing only, F12 to the account box, and a
// print that fails says so.
TEST_F(CariIslemTest, TheFormBaseShowsOnceTakesF12AndSaysWhenAPrintFails)
{
    const qint64 c = kart("TABAN");
    exec("insert into TBLGELIRADI (GELIRADI) values ('KİRA')");
    TfrmCariIslem *f = form("BD", c);
    // Lets work queued by the first showing run, so the name list is filled before it is counted.
    QApplication::processEvents();
    ASSERT_NE(f->txtIslemAdi->sourceModel(), nullptr);
    EXPECT_EQ(f->txtIslemAdi->sourceModel()->rowCount(), 1) << "the income names of a debit note";
    exec("insert into TBLGELIRADI (GELIRADI) values ('AİDAT')");
    f->hide();
    // A second showing of the same form must not read the table again, so the name added in
    // between stays out of the list.
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->txtIslemAdi->sourceModel()->rowCount(), 1) << "read once, on the first showing";

    f->txtTopTutar->setFocus();
    QTest::keyClick(f, Qt::Key_F12);
    // Asks the form for its own focus widget, which is answered even when the window is not
    // active.
    EXPECT_EQ(f->focusWidget(), f->txtUnvanSirket);

    // Printing is refused for an unsaved movement, so the row is saved first to get as far as the
    // hook.
    kaydet(f, "10");
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
    // The exception must be caught within barYazdirClick and turned into the message. The hook is
    // static, so the preview is restored before the check for the sake of later tests.
    TfrmCariIslem::raporGoster = [](report::Report &, QWidget *) { throw std::runtime_error("no printer"); };
    f->barYazdirClick();
    TfrmCariIslem::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    EXPECT_EQ(messages->lastText(), "Rapor hazırlanamadı.");
}

} // namespace
