// The cash box card: codes, the single default box and VarsayilanKasaID, and its refusals.

#include "cashbank/kartlar.h"
#include "cashbank/kasa.h"
#include "cashbank/uKasaKayit.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "tests/cashbank/cashbank_fixture.h"

#include "platform/ui/combos.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QLineEdit>

using namespace cashbank;

namespace {

// Drives the cash box card form and its save and delete functions against a test database, then
// reads both the recorded messages and the stored rows. A test fills a card, queues an answer
// where a question will come, triggers the action and checks TBLKASAKAYIT. The rule checked
// throughout is that at most one box is "Varsayılan" and that the session's VarsayilanKasaID
// follows it. Queries expect the fixture's own box, merkez(), to exist already, so a first new
// card is the second row.
class KasaKayitTest : public test::CashTest
{
protected:
    // An empty ad leaves the name box untouched, which is how the missing-name refusal is reached.
    // durum is a list index: 0 gives "Varsayılan", 1 gives "Diğer" and -1 chooses nothing.
    TfrmKasaKayit *kart(const QString &ad, int durum)
    {
        auto *f = new TfrmKasaKayit;
        f->show();
        if (!ad.isEmpty())
            test::yaz(f->txtKasaAdi, ad);
        f->txtKayitDurumu->setItemIndex(durum);
        return f;
    }
};

TEST_F(KasaKayitTest, OneDefaultBoxAndTheSessionFollowsIt)
{
    TfrmKasaKayit *f = kart("şube i", 0);
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
    // The save writes the new row's ID back into the form, so the row can be looked up without
    // searching by name.
    const qint64 id = f->EditKasaID->text().toLongLong();
    // The fixture's box holds KS00001, so the next code is KS00002.
    EXPECT_EQ(f->txtKasaKodu->text(), "KS00002");
    // The name is stored in Turkish capitals: the dotted "i" becomes "İ", not "I".
    EXPECT_EQ(deger("TBLKASAKAYIT", "KASAADI", id).toString().trimmed(), "ŞUBE İ");
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where KAYITDURUM='Varsayılan'"), 1);
    // Saving a new default demotes the old one in the same save; without that, two boxes would
    // claim to be the default.
    EXPECT_EQ(deger("TBLKASAKAYIT", "KAYITDURUM", merkez()).toString().trimmed(), "Diğer");
    EXPECT_EQ(core::session().VarsayilanKasaID, id);

    // The same card saved again under its own name updates it, code kept; as "Diğer" it leaves no default.
    f->txtKayitDurumu->setItemIndex(1);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT"), 2);
    EXPECT_EQ(deger("TBLKASAKAYIT", "KASAKOD", id).toString().trimmed(), "KS00002");
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where KAYITDURUM='Varsayılan'"), 0);
    // With no default box left the session goes back to 0 instead of keeping the ID of a box that
    // lost the role.
    EXPECT_EQ(core::session().VarsayilanKasaID, 0);

    // Nothing chosen: an empty state, not the default.
    TfrmKasaKayit *g = kart("BOŞ DURUM", -1);
    g->barKaydet->trigger();
    EXPECT_EQ(deger("TBLKASAKAYIT", "KAYITDURUM", g->EditKasaID->text().toLongLong()).toString().trimmed(), "");
}

TEST_F(KasaKayitTest, Refusals)
{
    TfrmKasaKayit *f = kart("", 1);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "KASA ADI Bilgisini Yazıniz.");
    // Typed in small letters, "merkez" still collides with the stored "MERKEZ", so a change of
    // case does not get round the unique name.
    test::yaz(f->txtKasaAdi, "merkez");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "KASA ADI kullanılmıştır. farklı bir KASA ADI Yazılmalıdır.");
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT"), 1);

    // Renaming a card to another's name is refused too.
    const qint64 ikinci = kasa("İKİNCİ");
    auto *e = new TfrmKasaKayit;
    // The second argument is false for a card opened to edit and true for one opened to delete, as
    // further down.
    ASSERT_TRUE(e->kartiDoldur(ikinci, false));
    e->show();
    e->txtKasaAdi->setText("MERKEZ");
    e->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "KASA ADI kullanılmıştır. farklı bir KASA ADI Yazılmalıdır.");

    // A card with movements stays; one without goes after the question.
    kasaHar(merkez(), QDate::currentDate(), 0, 1, "KC", "EURO");
    auto *d = new TfrmKasaKayit;
    ASSERT_TRUE(d->kartiDoldur(merkez(), true));
    d->show();
    // No answer is queued here: the refusal is the last message, and the row is still counted
    // afterwards.
    d->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "Hareketi olan KASA KAYDI silinemez");
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where ID=:I", {{"I", merkez()}}), 1);
    auto *s = new TfrmKasaKayit;
    ASSERT_TRUE(s->kartiDoldur(ikinci, true));
    s->show();
    // The answer has to be queued before the trigger, because the question is asked and answered
    // inside that call.
    messages->queueAnswer(QMessageBox::Yes);
    s->barSil->trigger();
    // One more message follows the question, so the question is the second from the end.
    EXPECT_EQ(messages->messages().value(messages->count() - 2).text, "KASA KAYDI Silinecektir.?, Silinsinmi.");
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where ID=:I", {{"I", ikinci}}), 0);
    auto *bos = new TfrmKasaKayit;
    bos->show();
    bos->barSilClick();
    EXPECT_EQ(messages->lastText(), "Öncelikle KASA KAYDINI seçiniz.");
}

// The card's save and delete as plain functions, through the protocol as the form runs them, without a window.
TEST_F(KasaKayitTest, TheCardFunctionsKeepOneDefaultBoxAndRefuseADeleteWithMovements)
{
    // Builds the request shared by save and delete. An id of 0 becomes an empty recordId, which
    // stands for a new card, and the row work itself is handed over as the write function.
    auto istek = [](qint64 id, std::function<void(core::SaveWriter &)> yaz) {
        core::SaveRequest r;
        r.hasDate = false;
        r.table = QStringLiteral("TBLKASAKAYIT");
        r.recordId = id ? QString::number(id) : QString();
        r.write = std::move(yaz);
        return r;
    };
    KasaKarti k;
    k.kasaAdi = QStringLiteral("ŞUBE");
    k.aciklama = QStringLiteral("ikinci kasa");
    k.kayitDurum = KasaTur::Varsayilan;
    // The lambda holds k by reference, so the ID and code that kasaKartiYaz assigns are there to
    // check after the call.
    ASSERT_EQ(core::saveRecord(istek(0, [&](core::SaveWriter &w) { kasaKartiYaz(w, k); })), core::SaveOutcome::Done);
    ASSERT_NE(k.id, 0);
    EXPECT_EQ(k.kasaKodu, "KS00002");
    EXPECT_EQ(deger("TBLKASAKAYIT", "KASAKOD", k.id).toString(), "KS00002");
    EXPECT_EQ(deger("TBLKASAKAYIT", "ACIKLAMA", k.id).toString(), "ikinci kasa");
    EXPECT_EQ(deger("TBLKASAKAYIT", "KAYITDURUM", merkez()).toString().trimmed(), "Diğer");

    // An edit keeps the code; making the old box the default again leaves one default.
    KasaKarti m{merkez(), QStringLiteral("KS00001"), QStringLiteral("MERKEZ"), {}, KasaTur::Varsayilan};
    ASSERT_EQ(core::saveRecord(istek(m.id, [&](core::SaveWriter &w) { kasaKartiYaz(w, m); })), core::SaveOutcome::Done);
    EXPECT_EQ(m.kasaKodu, "KS00001");
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where KAYITDURUM='Varsayılan'"), 1);
    EXPECT_EQ(deger("TBLKASAKAYIT", "KAYITDURUM", k.id).toString().trimmed(), "Diğer");

    // The movement's ID is kept so that it can be removed later and the same delete tried again.
    const qint64 har = kasaHar(k.id, QDate::currentDate(), 5, 0);
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    // The Yes is given, yet kasaKartiSil still refuses inside the protocol. The outcome is Failed,
    // and the reason is found in the message's detail, not in its text.
    EXPECT_EQ(core::deleteRecord(istek(k.id, [&](core::SaveWriter &w) { kasaKartiSil(w, k.id); })),
              core::SaveOutcome::Failed);
    EXPECT_EQ(messages->messages().constLast().detail, "Hareketi olan KASA KAYDI silinemez");
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where ID=:I", {{"I", k.id}}), 1);
    exec("delete from TBLKASAHAR where ID=:I", {{"I", har}});
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(core::deleteRecord(istek(k.id, [&](core::SaveWriter &w) { kasaKartiSil(w, k.id); })),
              core::SaveOutcome::Done);
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where ID=:I", {{"I", k.id}}), 0);
}

// A movement saved by another computer while the form asks its question keeps the card, and the not-saved form
// says why.
TEST_F(KasaKayitTest, AMovementSavedWhileTheDeleteAsksKeepsTheCardAndSaysWhy)
{
    const qint64 id = kasa("GİDECEK");
    auto *f = new TfrmKasaKayit;
    ASSERT_TRUE(f->kartiDoldur(id, true));
    f->show();
    // Setting an empty responder is a way to get hold of the current one, which the replacement
    // below needs for passing on the other messages.
    const ui::MessageResponder kayitci = ui::setMessageResponder({});
    ui::setMessageResponder([&](const ui::MessageRequest &m) {
        if (m.text == QStringLiteral("KASA KAYDI Silinecektir.?, Silinsinmi.")) {
            // The movement appears after the delete was started and before Yes is returned, so a
            // check made ahead of the question cannot see it; the refusal has to come from a check
            // made after the answer.
            kasaHar(id, QDate::currentDate(), 5, 0);
            return QMessageBox::Yes;
        }
        return kayitci(m);
    });
    messages->clear();
    f->barSil->trigger();
    // The lambda refers to locals of this test, so the former responder goes back before they end.
    ui::setMessageResponder(kayitci);
    EXPECT_EQ(messages->lastText(), "KAYDEDİLMEDİ");
    EXPECT_EQ(messages->messages().constLast().detail, "Hareketi olan KASA KAYDI silinemez");
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where ID=:I", {{"I", id}}), 1);
}

} // namespace
