// The account card editor driven as a user would: codes, title rules, limits, IBANs, delete refusals.

#include "accounts/carikart.h"
#include "accounts/ledger.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariTipi.h"
#include "core/kayitcubugu.h"
#include "core/saveprotocol.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace accounts;

namespace {

// Drives the account card editor through its boxes, actions and handlers, then checks the result
// in the form, in the recorded messages and in TBLCARIKAYIT by SQL. Tests take an empty editor
// from yeniForm() or one filled from a stored row by kartForm(). Questions are answered from a
// queue, so the answer must be queued before the step that asks. Codes and row counts are checked
// as absolute values, which relies on each test starting with no cards. The last test leaves the
// window out and passes the write and delete functions to the save protocol directly.
class CariKayitTest : public test::AccountsTest
{
protected:
    TfrmCariKayit *yeniForm()
    {
        auto *f = new TfrmCariKayit;
        f->show();
        return f;
    }
    // The editor filled with a stored card, as the list's "Düzenle" opens it.
    TfrmCariKayit *kartForm(qint64 id)
    {
        // The rows are read into a RowSet and the query is closed before the form is filled, so
        // the editor works from that copy and not from an open query. Row 0 is used without a
        // check, so the id must belong to a stored card.
        sorgulariKaydet();
        db::Query &q = dm->query(Sorgu::QryCariKayitBul);
        q.close();
        q.setParam("CID", id);
        const db::RowSet rows = q.openAll();
        q.close();
        auto *f = new TfrmCariKayit;
        f->kartiDoldur(rows, 0);
        f->show();
        return f;
    }
    // Counts the whole table, so the expected number is whatever the test itself has stored so
    // far.
    qint64 kartSayisi() { return count("select count(*) from TBLCARIKAYIT"); }
};

// The code box stays empty until a save hands out a code. Saving again keeps both ID and code,
// while Yeni detaches the form from the card, so the next save inserts a second row with the next
// number: ...01, then ...02.
TEST_F(CariKayitTest, FirstAndNextCardCodesAndSecondSaveUpdates)
{
    TfrmCariKayit *f = yeniForm();
    test::yaz(f->txtUnvanSirket, "ilk şirket ıslak");
    EXPECT_EQ(f->txtUnvanSirket->text(), "İLK ŞİRKET ISLAK");
    f->barKaydet->trigger();
    EXPECT_EQ(f->txtCariKod->text(), "CR0000000000001");
    // Kept for the second save, which must leave the same ID in the box.
    const QString id = f->EditCariKayitID->text();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(scalar("select UNVANSIRKET from TBLCARIKAYIT where ID=:I", {{"I", id.toLongLong()}}).toString(),
              "İLK ŞİRKET ISLAK");
    // A good save answers with a note that closes itself, which is why no answer is queued for it.
    EXPECT_EQ(messages->messages().last().kind, ui::MessageKind::SelfClosingNote);

    // A second press updates the same card.
    test::yaz(f->txtFaturaAdres, "Kordon 1");
    QTest::keyClick(f->txtFaturaAdres, Qt::Key_F2); // the save key
    EXPECT_EQ(kartSayisi(), 1);
    EXPECT_EQ(f->EditCariKayitID->text(), id);
    // No ID is needed in these two queries, as the count above has shown that there is a single
    // row.
    EXPECT_EQ(scalar("select FATURAADRESI from TBLCARIKAYIT").toString(), "Kordon 1");
    EXPECT_EQ(scalar("select CARIKOD from TBLCARIKAYIT").toString(), "CR0000000000001");

    f->barYeni->trigger();
    EXPECT_TRUE(f->txtCariKod->text().isEmpty());
    test::yaz(f->txtUnvanSirket, "ikinci");
    f->barKaydet->trigger();
    EXPECT_EQ(f->txtCariKod->text(), "CR0000000000002");
    EXPECT_EQ(kartSayisi(), 2);
}

// Yeni's key on a card: typed, unsaved input is only thrown away after a Yes; a card as it was made new,
// loaded or saved, the focus merely passed through its boxes, clears at once.
TEST_F(CariKayitTest, YeniAsksBeforeThrowingAwayTypedInput)
{
    const QString soru = QStringLiteral("Kaydedilmemiş değişiklikler silinsin mi?");
    // Yeni's key in the box being typed in (which would keep Ctrl+Y for its own redo).
    auto yeniTusu = [](QWidget *w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    };
    TfrmCariKayit *f = yeniForm();
    // An amount box shows its plain number while focused and its mask after: no change of its own.
    QApplication::setActiveWindow(f);
    f->txtBakiyeLimitTL->setFocus();
    QTest::keyClick(f->txtBakiyeLimitTL, Qt::Key_Tab);
    // Starts the count at zero, so that only a question raised by the key below can show up in it.
    messages->clear();
    yeniTusu(f->txtUnvanSirket);
    EXPECT_EQ(messages->count(), 0);

    test::yaz(f->txtUnvanSirket, "kalan borc");
    test::yaz(f->txtFaturaAdres, "Kordon 1");
    EXPECT_TRUE(core::kaydedilmemisDegisiklik(f));
    // With No the boxes must keep their text. The messages are not cleared between the steps here,
    // so the count runs on: 1 after this question, 2 after the next.
    messages->queueAnswer(QMessageBox::No);
    yeniTusu(f->txtFaturaAdres);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->lastText(), soru);
    EXPECT_EQ(messages->messages().last().buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(f->txtUnvanSirket->text(), "KALAN BORC");
    EXPECT_EQ(f->txtFaturaAdres->text(), "Kordon 1");

    messages->queueAnswer(QMessageBox::Yes);
    yeniTusu(f->txtFaturaAdres);
    ASSERT_EQ(messages->count(), 2);
    EXPECT_TRUE(f->txtUnvanSirket->text().isEmpty());
    EXPECT_TRUE(f->txtFaturaAdres->text().isEmpty());
    // Yes discards the input and does not save it, so the table is still empty.
    EXPECT_EQ(kartSayisi(), 0);
    yeniTusu(f->txtUnvanSirket); // cleared: nothing left to lose
    EXPECT_EQ(messages->count(), 2);

    // Saved, the card clears without a question; typed into again, it asks.
    test::yaz(f->txtUnvanSirket, "kayda");
    f->barKaydet->trigger();
    ASSERT_EQ(kartSayisi(), 1);
    // Read before Yeni is pressed, since the card is loaded again by this ID further down.
    const qint64 id = f->EditCariKayitID->text().toLongLong();
    // The save has left its own note in the list; without this the count below would include it.
    messages->clear();
    yeniTusu(f->txtUnvanSirket);
    EXPECT_EQ(messages->count(), 0);
    EXPECT_TRUE(f->txtUnvanSirket->text().isEmpty());

    // A loaded card: looked at, it clears; changed, it asks.
    TfrmCariKayit *k = kartForm(id);
    QApplication::setActiveWindow(k);
    k->txtFaturaAdres->setFocus();
    QTest::keyClick(k->txtFaturaAdres, Qt::Key_Tab);
    yeniTusu(k->txtUnvanSirket);
    EXPECT_EQ(messages->count(), 0);
    EXPECT_TRUE(k->txtUnvanSirket->text().isEmpty());
    // A second editor is needed because Yeni has already emptied the first one.
    TfrmCariKayit *d = kartForm(id);
    // Typing adds to the text already in the box: KAYDA and x give KAYDAX. Tests that want to
    // replace a value therefore clear the box first.
    test::yaz(d->txtUnvanSirket, "x");
    ASSERT_EQ(d->txtUnvanSirket->text(), "KAYDAX");
    messages->queueAnswer(QMessageBox::No);
    yeniTusu(d->txtUnvanSirket);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->lastText(), soru);
    EXPECT_EQ(d->txtUnvanSirket->text(), "KAYDAX");
}

// A title of blanks alone counts as empty and stops the save before a row is written. Limits are
// different: an emptied box and an untouched one are both accepted and read back as 0.
TEST_F(CariKayitTest, EmptyTitleIsRefusedAndEmptyLimitsAreZero)
{
    TfrmCariKayit *f = yeniForm();
    test::yaz(f->txtUnvanSirket, "   ");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "ÜNVAN Bilgisi Yazılmalıdır.");
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi Girişi");
    EXPECT_EQ(kartSayisi(), 0);

    f->txtUnvanSirket->clear();
    test::yaz(f->txtUnvanSirket, "LİMİTLİ");
    f->txtBakiyeLimitDOLAR->clear();
    // The comma is the decimal separator in the box, so 1250,75 must arrive in the database as
    // 1250.75.
    test::yaz(f->txtBakiyeLimitDOLAR, "1250,75");
    f->txtBakiyeLimitTL->clear(); // emptied as on entering a box holding 0
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select BAKIYELIMITTL from TBLCARIKAYIT").toDouble(), 0.0);
    EXPECT_EQ(scalar("select BAKIYELIMITDOLAR from TBLCARIKAYIT").toDouble(), 1250.75);
    EXPECT_EQ(scalar("select BAKIYELIMITEURO from TBLCARIKAYIT").toDouble(), 0.0);
    // The test never sets the status; a new card gets Aktif by itself.
    EXPECT_EQ(scalar("select KAYITDURUMU from TBLCARIKAYIT").toString(), "Aktif");
}

// A title already in use is refused on a new card until chkUnvanAyniAd is ticked; after that the
// same form saves and the count goes from 1 to 2.
TEST_F(CariKayitTest, DuplicateTitleOnlyWithItsBox)
{
    kart("AYNI AD");
    TfrmCariKayit *f = yeniForm();
    test::yaz(f->txtUnvanSirket, "ayni ad");
    EXPECT_EQ(f->txtUnvanSirket->text(), "AYNİ AD"); // typed i is the dotted capital
    // Set directly, because typing a lower-case i gives AYNİ with a dot, which is a different
    // title from the stored AYNI and would not meet the duplicate check.
    f->txtUnvanSirket->setText("AYNI AD");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(),
              "CARİ KAYIT ÜNVANI kullanılmıştır. farklı bir CARİ KAYIT ÜNVANI Yazılmalıdır.");
    EXPECT_EQ(messages->lastTitle(), "Uyarı");
    EXPECT_EQ(kartSayisi(), 1);

    f->chkUnvanAyniAd->setChecked(true);
    f->barKaydet->trigger();
    EXPECT_EQ(kartSayisi(), 2);
}

// The title check also runs on an edit that leaves the title alone. The card opened here is the
// second of the pair, so the check meets the other one, and only the box lets the save through.
TEST_F(CariKayitTest, EditingASharedTitleIsRefusedWhenAnotherCardComesFirst)
{
    kart("ORTAK");
    const qint64 ikinci = kart("ORTAK");
    TfrmCariKayit *f = kartForm(ikinci);
    test::yaz(f->txtIsAdres, "Yeni adres");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastTitle(), "Uyarı !!!");
    // The address was never filled for this card, so a NULL shows that the refused save wrote
    // nothing.
    EXPECT_TRUE(scalar("select ISADRES from TBLCARIKAYIT where ID=:I", {{"I", ikinci}}).isNull());

    f->chkUnvanAyniAd->setChecked(true);
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select ISADRES from TBLCARIKAYIT where ID=:I", {{"I", ikinci}}).toString(), "Yeni adres");
    // The accepted edit also stamps EDITDATE.
    EXPECT_FALSE(scalar("select EDITDATE from TBLCARIKAYIT where ID=:I", {{"I", ikinci}}).isNull());
}

TEST_F(CariKayitTest, FullIbanIsStored)
{
    // 34 characters, the longest IBAN there is; the boxes take 40.
    const QString iban = "MT84MALT011000012345MTLCAST001S123";
    ASSERT_EQ(iban.size(), 34);
    // Asks the Firebird system tables for the declared width of both columns, so that a column
    // narrower than the 40 characters of its box is noticed here.
    for (const char *kolon : {"IBANNO1", "IBANNO2"})
        EXPECT_EQ(count("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
                        "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME='TBLCARIKAYIT' and "
                        "rf.RDB$FIELD_NAME=:K",
                        {{"K", QString::fromLatin1(kolon)}}),
                  40)
            << kolon;
    TfrmCariKayit *f = yeniForm();
    test::yaz(f->txtUnvanSirket, "IBANLI");
    test::yaz(f->txtIbanNo1, iban);
    test::yaz(f->txtIbanNo2, iban + "ABCDEFGHIJ"); // 44 typed, the box keeps 40
    EXPECT_EQ(f->txtIbanNo2->text().size(), 40);
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select IBANNO1 from TBLCARIKAYIT").toString(), iban);
    EXPECT_EQ(scalar("select IBANNO2 from TBLCARIKAYIT").toString().size(), 40);
}

// The card holds the type as text and not as a key, so renaming the type leaves the card with a
// name that TBLCARITIPI no longer offers. The editor must still show that name and write it back,
// or a save of something else would lose it.
TEST_F(CariKayitTest, RenamedTypeStaysOnTheCardThroughASave)
{
    exec("insert into TBLCARITIPI (CARITPI) values ('MÜŞTERİ')");
    const qint64 id = kart("ESKİ TİPLİ");
    exec("update TBLCARIKAYIT set CARITIPI='MÜŞTERİ' where ID=:I", {{"I", id}});
    exec("update TBLCARITIPI set CARITPI='ALICI'");
    TfrmCariKayit *f = kartForm(id);
    EXPECT_EQ(f->txtCariTipi->text(), "MÜŞTERİ");
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select CARITIPI from TBLCARIKAYIT where ID=:I", {{"I", id}}).toString(), "MÜŞTERİ");
}

TEST_F(CariKayitTest, NamesAddedThroughThePlusButtonsAreOffered)
{
    TfrmCariKayit *f = yeniForm();
    const int once = f->txtCariGrubu->count();
    // Queued before the click because click() does not return until the group window is closed.
    // The lambda runs while that window is open, and its close() is what lets the test go on.
    QTimer::singleShot(0, [] {
        ASSERT_NE(frmCariGrup, nullptr);
        EXPECT_EQ(frmCariGrup->size(), QSize(457, 500));
        test::yaz(frmCariGrup->txtAd, "toptancı");
        frmCariGrup->barKaydet->trigger();
        frmCariGrup->close();
    });
    f->btnCariGrubuEkle->click();
    EXPECT_EQ(frmCariGrup, nullptr) << "freed when closed";
    // The open editor takes up the new name at once, without being reopened.
    ASSERT_EQ(f->txtCariGrubu->count(), once + 1);
    f->txtCariGrubu->setValue("TOPTANCI");
    EXPECT_EQ(f->txtCariGrubu->text(), "TOPTANCI");
    test::yaz(f->txtUnvanSirket, "GRUPLU");
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select GRUBU from TBLCARIKAYIT").toString(), "TOPTANCI");
}

// Goes through the refusals one by one: no card loaded, a card with movements, no right to delete,
// and the answer No. Only the last call, with the right and a Yes, removes a row.
TEST_F(CariKayitTest, DeleteRefusals)
{
    const qint64 hareketli = kart("HAREKETLİ");
    hareket(hareketli, "BD", 5, 0, "EURO");
    const qint64 bos = kart("HAREKETSİZ");

    TfrmCariKayit *yeni = yeniForm();
    yeni->barSilClick();
    EXPECT_EQ(messages->lastText(), "Öncelikle CARİ KAYDI seçiniz.");

    TfrmCariKayit *f = kartForm(hareketli);
    f->barSilClick();
    EXPECT_EQ(messages->lastText(), "Hareketi olan CARİ KAYIT silinemez");
    EXPECT_EQ(messages->lastTitle(), "CARİ KAYIT SİLME");
    EXPECT_EQ(kartSayisi(), 2);

    // The right lives in the shared session and is read when delete is pressed: the form opened
    // under 0 is the one that deletes once the value is 1.
    core::session().YetkiSil = 0;
    TfrmCariKayit *g = kartForm(bos);
    g->barSilClick();
    EXPECT_EQ(messages->lastText(), "Kayıt SİLME Yetkisine Sahip Değilsiniz..");
    EXPECT_EQ(kartSayisi(), 2);

    core::session().YetkiSil = 1;
    messages->queueAnswer(QMessageBox::No);
    g->barSilClick();
    EXPECT_EQ(messages->lastText(), "KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?");
    EXPECT_EQ(kartSayisi(), 2);
    messages->queueAnswer(QMessageBox::Yes);
    g->barSilClick();
    EXPECT_EQ(kartSayisi(), 1);
    EXPECT_EQ(count("select count(*) from TBLCARIKAYIT where ID=:I", {{"I", bos}}), 0);
}

TEST_F(CariKayitTest, AFailedDeleteSaysNotSavedAndKeepsTheCardOpen)
{
    const qint64 id = kart("KİLİTLİ");
    TfrmCariKayit *f = kartForm(id);
    // Turns null when the form is destroyed, so the end of the test can ask about the form without
    // touching a dead pointer.
    QPointer<TfrmCariKayit> p(f);
    // Another computer holds the card in an open transaction: the delete meets a lock conflict.
    failedDeleteKeepsTheForm(f, f->EditCariKayitID, [f] { f->barSilClick(); }, QStringLiteral("TBLCARIKAYIT"),
                             QStringLiteral("ADISOYADI='başka'"), id);
    // A fatal assertion inside the helper only leaves the helper, so the test has to stop here by
    // itself.
    if (HasFatalFailure())
        return;

    messages->queueAnswer(QMessageBox::Yes);
    f->barSilClick();
    // Deferred deletes wait for the event loop, so they are delivered by hand before the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kartSayisi(), 0);
    EXPECT_TRUE(p.isNull()) << "a done delete closes the card";
}

// The card's save and delete as plain functions, through the protocol as the form runs them, without a window.
TEST_F(CariKayitTest, TheCardFunctionsWriteTheCardNameItAndRefuseADeleteWithMovements)
{
    QStringList duyurulan;
    QObject liste;
    // The list can be told in two ways: a full refresh adds "hepsi", a refresh by card adds table
    // and ID. Comparing with exactly one table and ID entry thus also proves that no full refresh
    // took place.
    core::ListRefresh::instance().registerList(
        &liste, {QStringLiteral("TBLCARIKAYIT")}, [&] { duyurulan << "hepsi"; }, {},
        [&](const QList<core::CardRef> &kartlar) {
            for (const core::CardRef &c : kartlar)
                duyurulan << QStringLiteral("%1 %2").arg(c.table).arg(c.id);
            return true;
        });
    // An id of 0 leaves recordId empty, which is how a new record is asked for; otherwise the ID
    // is passed as text.
    auto istek = [](qint64 id, std::function<void(core::SaveWriter &)> yaz) {
        core::SaveRequest r;
        r.hasDate = false;
        r.table = QStringLiteral("TBLCARIKAYIT");
        r.recordId = id ? QString::number(id) : QString();
        r.write = std::move(yaz);
        return r;
    };
    CariKarti k;
    k.unvan = QStringLiteral("ÇAĞLAR LTD");
    k.limitDolar = decimal::Decimal::fromDouble(1234.5);
    k.ibanNo2 = QStringLiteral("TR12 0006");
    k.kartNo = QStringLiteral("K-7");
    k.kayitDurumu = QStringLiteral("Aktif");
    // The lambda captures k by reference because cariKartiYaz() fills in k.id and k.cariKod; the
    // edit and the deletes below depend on that ID.
    ASSERT_EQ(core::saveRecord(istek(0, [&](core::SaveWriter &w) { cariKartiYaz(w, k); })), core::SaveOutcome::Done);
    ASSERT_NE(k.id, 0);
    EXPECT_EQ(k.cariKod, "CR0000000000001");
    const core::Params id = {{"I", k.id}};
    EXPECT_EQ(scalar("select CARIKOD from TBLCARIKAYIT where ID=:I", id).toString(), "CR0000000000001");
    EXPECT_EQ(scalar("select UNVANSIRKET from TBLCARIKAYIT where ID=:I", id).toString(), "ÇAĞLAR LTD");
    EXPECT_DOUBLE_EQ(scalar("select BAKIYELIMITDOLAR from TBLCARIKAYIT where ID=:I", id).toDouble(), 1234.5);
    EXPECT_EQ(scalar("select IBANNO2 from TBLCARIKAYIT where ID=:I", id).toString(), "TR12 0006");
    EXPECT_EQ(scalar("select KARTNO from TBLCARIKAYIT where ID=:I", id).toString(), "K-7");
    EXPECT_EQ(duyurulan, QStringList{"TBLCARIKAYIT " + QString::number(k.id)});

    // An edit keeps the code and names the card, so the lists re-read only its rows.
    duyurulan.clear();
    k.unvan = QStringLiteral("ÇAĞLAR AŞ");
    k.limitTL = decimal::Decimal::fromDouble(50);
    ASSERT_EQ(core::saveRecord(istek(k.id, [&](core::SaveWriter &w) { cariKartiYaz(w, k); })), core::SaveOutcome::Done);
    EXPECT_EQ(scalar("select UNVANSIRKET from TBLCARIKAYIT where ID=:I", id).toString(), "ÇAĞLAR AŞ");
    EXPECT_DOUBLE_EQ(scalar("select BAKIYELIMITTL from TBLCARIKAYIT where ID=:I", id).toDouble(), 50);
    EXPECT_EQ(scalar("select CARIKOD from TBLCARIKAYIT where ID=:I", id).toString(), "CR0000000000001");
    EXPECT_EQ(duyurulan, QStringList{"TBLCARIKAYIT " + QString::number(k.id)});

    // A movement refuses the delete with its sentence; without one the card goes.
    const qint64 har = hareket(k.id, "BD", 5, 0);
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    // The Yes gets past the question, yet the function still refuses inside the protocol. The
    // message then has the general text as its heading and the reason in its detail.
    EXPECT_EQ(core::deleteRecord(istek(k.id, [&](core::SaveWriter &w) { cariKartiSil(w, k.id); })),
              core::SaveOutcome::Failed);
    EXPECT_EQ(messages->lastText(), "KAYDEDİLMEDİ");
    EXPECT_EQ(messages->messages().constLast().detail, "Hareketi olan CARİ KAYIT silinemez");
    EXPECT_EQ(kartSayisi(), 1);
    exec("delete from TBLCARIHAR where ID=:I", {{"I", har}});
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(core::deleteRecord(istek(k.id, [&](core::SaveWriter &w) { cariKartiSil(w, k.id); })),
              core::SaveOutcome::Done);
    EXPECT_EQ(kartSayisi(), 0);
    // The callbacks refer to local variables, so they must be taken out before those go out of
    // scope.
    core::ListRefresh::instance().unregisterList(&liste);
}

} // namespace
