// The bank account card (default account, name rule, code rule, refusals) and the bank branch list.

#include "cashbank/kartlar.h"
#include "cashbank/uBankaKayit.h"
#include "cashbank/uBnkHesapKayit.h"
#include "core/saveprotocol.h"
#include "tests/cashbank/test_bank_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>

using namespace cashbank;

namespace {

// Drives the bank account card and the bank branch form through their own fields and actions, then
// runs the cards' write and delete functions directly through the save protocol. Results are read
// back from the tables, the recorded messages, the form's id field and the session's default
// account id. The tests build on their own earlier rows, so the order of saves decides the codes
// and counts expected later. An answer to a delete question has to be queued before the delete is
// triggered.
class BankKartTest : public test::BankTest
{
protected:
    // Fills and saves a new account card and hands back the open form, also when the save was
    // refused, so callers tell success from the messages or the table. The state is a combo index:
    // 0 stores "Varsayılan", 1 stores "Diğer" and -1 is no choice.
    TfrmBnkHesapKayit *yeniKart(const QString &ad, int durum = -1, const QString &oran = {})
    {
        auto *k = new TfrmBnkHesapKayit;
        k->show();
        test::yaz(k->txtBankaAdi, ad);
        if (!oran.isEmpty()) {
            // The rate is replaced only when the caller gives one; otherwise the card saves
            // whatever it started with.
            k->txtKesintiOran->clear();
            test::yaz(k->txtKesintiOran, oran);
        }
        k->txtKayitDurumu->setCurrentIndex(durum);
        k->barKaydet->trigger();
        return k;
    }
};

TEST_F(BankKartTest, OneDefaultAccountAndTheSessionFollowsIt)
{
    // The inputs exercise conversion as well: "ilk banka" is stored with the Turkish dotted
    // capital as "İLK BANKA", and the decimal comma in "2,5" becomes 2.5.
    TfrmBnkHesapKayit *a = yeniKart("ilk banka", 0, "2,5");
    const qint64 ilk = a->EditBnkHesapKayitID->text().toLongLong();
    // An id field that is empty or not a number converts to 0, so this stops the test before the
    // lookups that depend on the id.
    ASSERT_NE(ilk, 0);
    EXPECT_EQ(scalar("select BANKAADI from TBLBNKHESAPKAYIT where ID=:I", {{"I", ilk}}).toString(), "İLK BANKA");
    EXPECT_EQ(scalar("select KESORAN from TBLBNKHESAPKAYIT where ID=:I", {{"I", ilk}}).toDouble(), 2.5);
    EXPECT_EQ(scalar("select HSPKOD from TBLBNKHESAPKAYIT where ID=:I", {{"I", ilk}}).toString(), "HK000001");
    EXPECT_EQ(core::session().VarsayilanHesapID, ilk);

    // Saving a second default has to demote the first one in the table and move the session to the
    // new id; otherwise two rows would read "Varsayılan".
    TfrmBnkHesapKayit *b = yeniKart("İKİNCİ", 0);
    const qint64 ikinci = b->EditBnkHesapKayitID->text().toLongLong();
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPKAYIT where KAYITDURUM='Varsayılan'"), 1);
    EXPECT_EQ(scalar("select KAYITDURUM from TBLBNKHESAPKAYIT where ID=:I", {{"I", ilk}}).toString(), "Diğer");
    EXPECT_EQ(core::session().VarsayilanHesapID, ikinci);

    // No choice stores an empty state; turning the default to "Diğer" leaves no default.
    TfrmBnkHesapKayit *c = yeniKart("ÜÇÜNCÜ", -1);
    EXPECT_EQ(scalar("select KAYITDURUM from TBLBNKHESAPKAYIT where ID=:I",
                     {{"I", c->EditBnkHesapKayitID->text().toLongLong()}}).toString(), "");
    // Card b is still open and holds the default, so saving it again is an edit. No other account
    // is promoted in its place, and the session id falls back to 0.
    b->txtKayitDurumu->setCurrentIndex(1);
    b->barKaydet->trigger();
    EXPECT_EQ(core::session().VarsayilanHesapID, 0);
}

TEST_F(BankKartTest, NameRuleCodeRuleAndRefusals)
{
    yeniKart("");
    EXPECT_EQ(messages->lastText(), "BANKA ADI Bilgisi boş geçilemez.");
    TfrmBnkHesapKayit *a = yeniKart("AKBANK");
    yeniKart("DENİZ");
    yeniKart("AKBANK");
    EXPECT_EQ(messages->lastText(), "BANKA ADI kullanılmıştır. farklı bir BANKA ADI Yazılmalıdır.");
    // Four saves were tried, but the empty name and the repeated "AKBANK" stored nothing, which
    // leaves AKBANK and DENİZ.
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPKAYIT"), 2);
    yeniKart("QNB");
    // QNB gets the third code, so the refused saves used none up. The codes are padded with zeros
    // to six digits, which lets max on text find the highest number.
    ASSERT_EQ(scalar("select max(HSPKOD) from TBLBNKHESAPKAYIT").toString(), "HK000003");

    // Its own name passes, and every saved edit draws the next code.
    a->barKaydet->trigger();
    EXPECT_EQ(scalar("select HSPKOD from TBLBNKHESAPKAYIT where BANKAADI='AKBANK'").toString(), "HK000004");
    // The new name belongs to another row, so this edit is refused, while the unchanged name above
    // was accepted although the table already held it.
    a->txtBankaAdi->setText("DENİZ");
    // The same refusal text was recorded earlier; clearing makes sure the next check reads the
    // message of this save.
    messages->clear();
    a->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "BANKA ADI kullanılmıştır. farklı bir BANKA ADI Yazılmalıdır.");
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPKAYIT where BANKAADI='AKBANK'"), 1);

    // A card with movements stays; one without goes.
    const qint64 id = a->EditBnkHesapKayitID->text().toLongLong();
    // The movement is in EURO, so the refusal does not depend on the account having movements in
    // TL.
    bankaHareket(id, "HG", QDate::currentDate(), 0, 1, "EURO");
    // The delete runs from a second form loaded from the stored row, because the first one still
    // shows the refused name.
    auto *s = new TfrmBnkHesapKayit;
    ASSERT_TRUE(s->kartiAc(id, true));
    s->show();
    // No answer is queued here: the refusal is expected in place of the delete question.
    s->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "Hareketi olan HESAP KAYDI silinemez");
    exec("delete from TBLBNKHESAPHAR");
    messages->queueAnswer(QMessageBox::Yes);
    // The same form is used again, so the movements have to be looked up at each attempt and not
    // remembered from when the card was opened.
    s->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPKAYIT where ID=:I", {{"I", id}}), 0);
}

TEST_F(BankKartTest, BankBranchesCodesUpdatesAndDeletes)
{
    QPointer<TfrmBankaKayit> d = new TfrmBankaKayit;
    d->show();
    d->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "YENİ Butonuna Basarak BANKAADI Bilgisini Yazıniz.");
    // Names are stored in Turkish capitals, and phone numbers lose their spaces: "0232 111 22 33"
    // becomes "02321112233".
    test::yaz(d->txtBankaAdi, "ziraat");
    test::yaz(d->txtSubeAdi, "konak");
    test::yaz(d->txtTelefon, "0232 111 22 33");
    test::yaz(d->txtMusSorumlu, "ayşe");
    test::yaz(d->txtMusSorumluTelefon, "0532 000");
    d->barKaydet->trigger();
    EXPECT_EQ(d->txtBankaKodu->text(), "BNK00001");
    const qint64 id = d->EditBankaKayitID->text().toLongLong();
    EXPECT_EQ(scalar("select BANKAADI from TBLBANKAKAYIT where ID=:I", {{"I", id}}).toString(), "ZİRAAT");
    EXPECT_EQ(scalar("select TELEFON1 from TBLBANKAKAYIT where ID=:I", {{"I", id}}).toString(), "02321112233");
    EXPECT_EQ(scalar("select MUSSORUMLU from TBLBANKAKAYIT where ID=:I", {{"I", id}}).toString(), "AYŞE");
    EXPECT_EQ(scalar("select SORUMLUCEPTEL from TBLBANKAKAYIT where ID=:I", {{"I", id}}).toString(), "0532000");
    // A second save updates the same bank.
    d->txtSubeKodu->setText("123");
    d->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLBANKAKAYIT"), 1);
    EXPECT_EQ(scalar("select SUBEKODU from TBLBANKAKAYIT").toString(), "123");
    // Raising the stored code behind the form shows that the next one follows the table: after
    // BNK00009 comes BNK00010, although this form itself last drew BNK00001.
    exec("update TBLBANKAKAYIT set BNKKOD='BNK00009'");
    // Starting a new card detaches the form from the bank just saved; without it the next save
    // would update that row instead of adding a second.
    d->barYeniClick();
    test::yaz(d->txtBankaAdi, "ZİRAAT");
    d->barKaydet->trigger();
    EXPECT_EQ(d->txtBankaKodu->text(), "BNK00010");
    EXPECT_EQ(count("select count(*) from TBLBANKAKAYIT where BANKAADI='ZİRAAT'"), 2) << "names may repeat";
    ASSERT_EQ(d->cxGrid1DBTableView1->view()->rowCount(), 2);

    // A delete takes the row out of the grid at once.
    d->satiriYukle(0);
    EXPECT_EQ(d->EditBankaKayitID->text().toLongLong(), id);
    EXPECT_EQ(d->txtMusSorumluTelefon->text(), "0532000");
    messages->queueAnswer(QMessageBox::Yes);
    d->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLBANKAKAYIT"), 1);
    EXPECT_EQ(d->cxGrid1DBTableView1->view()->rowCount(), 1);
    // The emptied id keeps the form from pointing at the deleted row.
    EXPECT_TRUE(d->EditBankaKayitID->text().isEmpty());

    // An update of a bank another computer deleted is no success.
    d->satiriYukle(0);
    // The row disappears behind the loaded form, so the update finds nothing to change. The save
    // must report failure, must not insert the bank again, and must leave the grid without the
    // stale row.
    exec("delete from TBLBANKAKAYIT");
    messages->clear();
    d->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "KAYDEDİLMEDİ");
    EXPECT_EQ(count("select count(*) from TBLBANKAKAYIT"), 0);
    EXPECT_EQ(d->cxGrid1DBTableView1->view()->rowCount(), 0);
}

// The two cards' saves and deletes as plain functions, through the protocol as the forms run them.
TEST_F(BankKartTest, TheCardFunctionsDrawTheCodesKeepOneDefaultAndRefuseADeleteWithMovements)
{
    // Builds the request used for both saves and deletes; the callback holds the actual work. An
    // id of 0 becomes an empty record id, which stands for a new record. The callbacks below
    // capture the cards by reference, so a card has to outlive the call that runs its request.
    auto istek = [](const QString &tablo, qint64 id, std::function<void(core::SaveWriter &)> yaz) {
        core::SaveRequest r;
        r.hasDate = false;
        r.table = tablo;
        r.recordId = id ? QString::number(id) : QString();
        r.write = std::move(yaz);
        return r;
    };
    const QString hesapT = QStringLiteral("TBLBNKHESAPKAYIT");
    // The card is input and output: the save fills in its id and code, which the later requests
    // and checks use.
    BnkHesapKarti a;
    a.bankaAdi = QStringLiteral("ZİRAAT");
    a.kesOran = decimal::Decimal::fromDouble(1.75);
    a.kayitDurum = QStringLiteral("Varsayılan");
    ASSERT_EQ(core::saveRecord(istek(hesapT, 0, [&](core::SaveWriter &w) { bnkHesapKartiYaz(w, a); })),
              core::SaveOutcome::Done);
    BnkHesapKarti b;
    b.bankaAdi = QStringLiteral("VAKIF");
    b.kayitDurum = QStringLiteral("Varsayılan");
    ASSERT_EQ(core::saveRecord(istek(hesapT, 0, [&](core::SaveWriter &w) { bnkHesapKartiYaz(w, b); })),
              core::SaveOutcome::Done);
    EXPECT_EQ(a.hesapKodu, "HK000001");
    EXPECT_EQ(b.hesapKodu, "HK000002");
    EXPECT_DOUBLE_EQ(scalar("select KESORAN from TBLBNKHESAPKAYIT where ID=:I", {{"I", a.id}}).toDouble(), 1.75);
    // Saving b demotes a's row in the table but does not touch the struct a, so the edit below
    // writes whatever state the struct still holds.
    EXPECT_EQ(scalar("select KAYITDURUM from TBLBNKHESAPKAYIT where ID=:I", {{"I", a.id}}).toString(), "Diğer");
    // Every save draws the next code, an edit as well.
    a.ibanNo = QStringLiteral("TR33");
    ASSERT_EQ(core::saveRecord(istek(hesapT, a.id, [&](core::SaveWriter &w) { bnkHesapKartiYaz(w, a); })),
              core::SaveOutcome::Done);
    EXPECT_EQ(scalar("select HSPKOD from TBLBNKHESAPKAYIT where ID=:I", {{"I", a.id}}).toString(), "HK000003");
    EXPECT_EQ(scalar("select IBANNO from TBLBNKHESAPKAYIT where ID=:I", {{"I", a.id}}).toString(), "TR33");

    bankaHareket(a.id, "HG", QDate::currentDate(), 0, 1);
    messages->clear();
    // The protocol asks before it runs the callback, so a Yes is needed even for a delete that is
    // then refused.
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(core::deleteRecord(istek(hesapT, a.id, [&](core::SaveWriter &w) { bnkHesapKartiSil(w, a.id); })),
              core::SaveOutcome::Failed);
    // A refusal raised inside the callback arrives as the detail of the failure message, whereas
    // the form's own check shows it as the message text.
    EXPECT_EQ(messages->messages().constLast().detail, "Hareketi olan HESAP KAYDI silinemez");
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPKAYIT where ID=:I", {{"I", a.id}}), 1);
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(core::deleteRecord(istek(hesapT, b.id, [&](core::SaveWriter &w) { bnkHesapKartiSil(w, b.id); })),
              core::SaveOutcome::Done);
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPKAYIT where ID=:I", {{"I", b.id}}), 0);

    // The bank card: a code for a new card only.
    const QString bankaT = QStringLiteral("TBLBANKAKAYIT");
    BankaKarti k;
    k.bankaAdi = QStringLiteral("İŞ BANKASI");
    k.subeAdi = QStringLiteral("KADIKÖY");
    ASSERT_EQ(core::saveRecord(istek(bankaT, 0, [&](core::SaveWriter &w) { bankaKartiYaz(w, k); })),
              core::SaveOutcome::Done);
    // Kept aside to compare with the row after the second save, since that save could also
    // overwrite the code in the struct.
    const QString kod = k.bankaKodu;
    EXPECT_FALSE(kod.isEmpty());
    k.subeKodu = QStringLiteral("0042");
    ASSERT_EQ(core::saveRecord(istek(bankaT, k.id, [&](core::SaveWriter &w) { bankaKartiYaz(w, k); })),
              core::SaveOutcome::Done);
    EXPECT_EQ(scalar("select BNKKOD from TBLBANKAKAYIT where ID=:I", {{"I", k.id}}).toString(), kod);
    EXPECT_EQ(scalar("select SUBEKODU from TBLBANKAKAYIT where ID=:I", {{"I", k.id}}).toString(), "0042");
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(core::deleteRecord(istek(bankaT, k.id, [&](core::SaveWriter &w) { bankaKartiSil(w, k.id); })),
              core::SaveOutcome::Done);
    EXPECT_EQ(count("select count(*) from TBLBANKAKAYIT where ID=:I", {{"I", k.id}}), 0);
}

// A movement saved by another computer while the form asks its question keeps the card, and the not-saved form
// says why.
TEST_F(BankKartTest, AMovementSavedWhileTheDeleteAsksKeepsTheCardAndSaysWhy)
{
    const qint64 id = hesap("GİDECEK");
    auto *f = new TfrmBnkHesapKayit;
    ASSERT_TRUE(f->kartiAc(id, true));
    f->show();
    // Installing an empty responder returns the one in place, which is kept to forward to and to
    // restore at the end.
    const ui::MessageResponder kayitci = ui::setMessageResponder({});
    // The lambda refers to local variables of this test, so it must be replaced before they go out
    // of scope.
    ui::setMessageResponder([&](const ui::MessageRequest &m) {
        if (m.text == QStringLiteral("HESAP KAYDI Silinecektir.?, Silinsinmi.")) {
            // At this moment the form's first check has already passed without movements. The new
            // row can therefore be caught only by the check inside the delete itself.
            bankaHareket(id, "HG", QDate::currentDate(), 0, 1);
            return QMessageBox::Yes;
        }
        // Other messages go on to the recording responder; without this the failure text and its
        // detail could not be read below.
        return kayitci(m);
    });
    messages->clear();
    f->barSil->trigger();
    ui::setMessageResponder(kayitci);
    EXPECT_EQ(messages->lastText(), "KAYDEDİLMEDİ");
    EXPECT_EQ(messages->messages().constLast().detail, "Hareketi olan HESAP KAYDI silinemez");
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPKAYIT where ID=:I", {{"I", id}}), 1);
}

} // namespace
