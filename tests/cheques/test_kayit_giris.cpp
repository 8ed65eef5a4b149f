// Single cheque and note entry: each kind's instrument and posting, the second save, the refusals, carried-over
// instruments, the delete, and an edit that keeps the stored time.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "tests/cheques/test_kayit_fixture.h"
#include "tests/support/typing.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

using namespace cheques;

namespace {

// Reads back what a form has stored, taking the table name from the kind. metin trims, so padding
// does not count in comparisons; checks for NULL go through kolon, which returns the raw value.
class KayitTest : public test::CekKayitTest
{
protected:
    db::Value kolon(KayitTuru t, const QString &k, qint64 id) { return deger(fark(t).tablo, k, id); }
    QString metin(KayitTuru t, const QString &k, qint64 id) { return kolon(t, k, id).toString().trimmed(); }
    db::RowSet posting(KayitTuru t, qint64 id)
    {
        // MODULID holds the instrument's ID but does not say which kind of instrument it belongs
        // to, so MODULADI is needed to pick out the entry posting.
        return rows("select * from TBLCARIHAR where MODULID=:M and MODULADI=:A", {{"M", id}, {"A", fark(t).modulAdi}});
    }
};

QString hucre(const db::RowSet &rs, const char *k)
{
    // A missing posting gives an empty text instead of a read from row 0 of an empty set, so the
    // comparison fails with a readable difference. Only the first row is looked at; tests check
    // the row count separately.
    return rs.rowCount() == 0 ? QString() : rs.value(0, rs.indexOf(QString::fromLatin1(k))).toString().trimmed();
}

// Saves one instrument of each kind through its form, then compares the form, the instrument row
// and the ledger row with the table below. The cases share one database and their order matters,
// because the expected codes count up from case to case.
TEST_F(KayitTest, EachKindWritesItsInstrumentAndPosting)
{
    const qint64 c = kart("ÇEKÇİ AŞ");
    struct Durum
    {
        KayitTuru tur;
        // kolon names the ledger side that must carry the amount and bos the opposite side, which
        // must stay NULL.
        const char *kod, *tipi, *yer, *asilBorclu, *islemTipi, *modul, *islemAdi, *kolon, *bos, *gc, *aciklama;
    };
    // The two cheque kinds share one code series and the two note kinds another, hence 1 and 2 in
    // each. Received instruments start at P and are credited (ALACAK, G); the company's own start
    // at C and are debited (BORC, C). The customer note's ledger text has no comma between number
    // and description, unlike the other three.
    const Durum durumlar[] = {
        {KayitTuru::MusteriCek, "CEK0000000001", "M", "P", "ÇEKÇİ AŞ", "CG", "Cek Giris", "Çek Girişi", "ALACAK",
         "BORC", "G", "15.03.2030, S1, ABC"},
        {KayitTuru::SirketCek, "CEK0000000002", "K", "C", "KENDİ ÇEKİMİZ", "CC", "Sirket Ceki", "Çek Çıkış", "BORC",
         "ALACAK", "C", "15.03.2030, S1, ABC"},
        {KayitTuru::MusteriSenet, "SNT0000000001", "M", "P", "ÇEKÇİ AŞ", "SG", "Senet Giris", "Senet Giriş", "ALACAK",
         "BORC", "G", "15.03.2030, S1 ABC"},
        {KayitTuru::SirketSenet, "SNT0000000002", "K", "C", "KENDİ SENEDİMİZ", "SC", "Sirket Senedi",
         "Şirket Senet Çıkış", "BORC", "ALACAK", "C", "15.03.2030, S1, ABC"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.kod);
        const KayitFarki &f = fark(d.tur);
        CekKayitFormu *form = yeniForm(d.tur, c);
        EXPECT_EQ(form->windowTitle(), f.baslik);
        EXPECT_EQ(form->EditID->objectName(), f.idKutusu);
        // A new form has nothing stored yet, so delete must be off.
        EXPECT_FALSE(form->barSil->isEnabled());
        // The decimal sign is a comma when typed: "1234,5" must come back from the database as
        // 1234.5.
        doldur(form, "S1", QDate(2030, 3, 15), "1234,5");
        // The guarantor boxes exist on the note forms only; a null pointer here means a cheque
        // form, which has the IBAN box instead.
        if (form->txtKefil1) {
            form->txtKefil1->setText("KEFİL BİR");
            form->txtKefil2->setText("KEFİL İKİ");
        } else {
            form->txtIbanNo->setText("TR12");
        }
        form->txtAciklama->setText("ABC");
        form->txtSaat->setStoredTime(QTime(14, 5));
        messages->clear();
        form->barKaydet->trigger();
        // The ID read next exists only after a successful save, so a failure ends the test here
        // and prints the messages shown.
        ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << messages->texts().join("|").toStdString();
        const qint64 id = form->EditID->text().toLongLong();
        ASSERT_GT(id, 0);
        EXPECT_EQ(form->txtKodu->text(), d.kod);
        EXPECT_EQ(metin(d.tur, f.kodKolon, id), d.kod);
        EXPECT_EQ(metin(d.tur, f.noKolon, id), "S1");
        EXPECT_EQ(metin(d.tur, "TIPI", id), d.tipi);
        EXPECT_EQ(metin(d.tur, f.yerKolon, id), d.yer);
        EXPECT_EQ(metin(d.tur, f.durumKolon, id), "B");
        EXPECT_EQ(metin(d.tur, "ASILCIRO", id), "A") << "a customer's entry with no origin chosen is Asıl";
        EXPECT_EQ(metin(d.tur, "ASILBORCLU", id), d.asilBorclu);
        EXPECT_EQ(kolon(d.tur, f.cariKolon(), id).toInt64(), c);
        // A received instrument keeps its account in ALCARIID and an own one in VERCARIID. The
        // other column has to stay NULL, or the instrument would seem to have changed hands
        // already.
        EXPECT_TRUE(kolon(d.tur, f.musteri ? "VERCARIID" : "ALCARIID", id).isNull());
        // The test never sets the operation date, so this also checks that a new form starts on
        // today.
        EXPECT_EQ(kolon(d.tur, f.tarihKolon(), id).toDate(), QDate::currentDate());
        EXPECT_EQ(kolon(d.tur, f.saatKolon(), id).toTime(), QTime(14, 5));
        EXPECT_EQ(kolon(d.tur, "VADETARIHI", id).toDate(), QDate(2030, 3, 15));
        EXPECT_DOUBLE_EQ(kolon(d.tur, "TUTAR", id).toDouble(), 1234.5);
        EXPECT_EQ(metin(d.tur, "DOVIZ", id), "TL");
        EXPECT_EQ(metin(d.tur, "ACIKLAMA", id), "ABC");
        EXPECT_EQ(metin(d.tur, f.senet ? "KEFIL2" : "IBANNO", id), f.senet ? "KEFİL İKİ" : "TR12");
        EXPECT_EQ(metin(d.tur, "BANKAADI", id), f.senet ? "" : "ZİRAAT");
        EXPECT_TRUE(kolon(d.tur, "BORDROID", id).isNull()) << "a single entry belongs to no slip";
        EXPECT_EQ(metin(d.tur, "DNMID", id).toInt(), core::session().DonemID);
        EXPECT_EQ(metin(d.tur, "SAVEUSER", id), "Admin");

        const db::RowSet p = posting(d.tur, id);
        // Exactly one posting is expected; a second one would count the amount twice in the
        // account.
        ASSERT_EQ(p.rowCount(), 1);
        EXPECT_EQ(hucre(p, "CARIID").toLongLong(), c);
        EXPECT_EQ(hucre(p, "ISLEMTIPI"), d.islemTipi);
        EXPECT_EQ(hucre(p, "ISLEMADI"), d.islemAdi);
        EXPECT_EQ(hucre(p, "MODULADI"), d.modul);
        EXPECT_DOUBLE_EQ(p.value(0, p.indexOf(d.kolon)).toDouble(), 1234.5);
        // The unused side is NULL, not 0.
        EXPECT_TRUE(p.value(0, p.indexOf(d.bos)).isNull());
        EXPECT_EQ(hucre(p, "GCKOD"), d.gc);
        EXPECT_EQ(p.value(0, p.indexOf("VADESI")).toDate(), QDate(2030, 3, 15));
        EXPECT_EQ(hucre(p, "VADEDRM"), "D");
        // The text is put together from the due date, the number and the description: 15.03.2030,
        // S1 and ABC.
        EXPECT_EQ(hucre(p, "ACIKLAMA"), d.aciklama);
        EXPECT_EQ(p.value(0, p.indexOf("SAAT")).toTime(), QTime(14, 5));
        // Just the prefix of the ledger code is checked, not its number.
        EXPECT_TRUE(hucre(p, "HRKKOD").startsWith("CH"));
        form->close();
    }
}

// Saves the same open form three times: first as a new cheque, then with another account, currency
// and amount, and last after its posting has been deleted. The ID and the codes from the first
// save must hold throughout.
TEST_F(KayitTest, SecondSaveUpdatesBothAndAnEmptyTimeStaysEmpty)
{
    const qint64 a = kart("BİRİNCİ"), b = kart("İKİNCİ");
    CekKayitFormu *f = yeniForm(KayitTuru::MusteriCek, a);
    doldur(f, "7001", QDate(2030, 1, 2), "0");
    // Midnight stands for an empty time box, so NULL is expected in the instrument as well as in
    // its posting.
    f->txtSaat->setStoredTime(QTime(0, 0));
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << "an amount of 0 is accepted";
    const qint64 id = f->EditID->text().toLongLong();
    EXPECT_TRUE(kolon(KayitTuru::MusteriCek, "ALCARISAAT", id).isNull()) << "00:00 is no time";
    EXPECT_TRUE(posting(KayitTuru::MusteriCek, id).value(0, posting(KayitTuru::MusteriCek, id).indexOf("SAAT")).isNull());
    // The ledger code is remembered here to show after the second save that the posting was
    // updated in place and not replaced by a new row.
    const QString hrk = hucre(posting(KayitTuru::MusteriCek, id), "HRKKOD");

    // The account and currency change: the posting moves with them, codes stay.
    f->txtUnvanSirket->setValue(b);
    // Item 1 of the currency box is DOLAR, which the posting must show after the save.
    f->txtParaAdi->setCurrentIndex(1);
    f->txtTutar->setFocus();
    f->txtTutar->clear();
    test::yaz(f->txtTutar, "50");
    // Both saves end with the same message, so the list is emptied first; otherwise the first
    // save's text could pass for the second's.
    messages->clear();
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << messages->texts().join("|").toStdString();
    EXPECT_EQ(count("select count(*) from TBLCEKKAYIT"), 1) << "the second save is an edit";
    EXPECT_EQ(metin(KayitTuru::MusteriCek, "CEKKOD", id), "CEK0000000001");
    EXPECT_EQ(metin(KayitTuru::MusteriCek, "EDITUSER", id), "Admin");
    EXPECT_FALSE(kolon(KayitTuru::MusteriCek, "EDITDATE", id).isNull());
    EXPECT_EQ(kolon(KayitTuru::MusteriCek, "ALCARIID", id).toInt64(), b);
    EXPECT_EQ(metin(KayitTuru::MusteriCek, "ASILBORCLU", id), "İKİNCİ") << "choosing the account copies its title";
    const db::RowSet p = posting(KayitTuru::MusteriCek, id);
    // Still one posting, now under the new account: the old account must not keep a row of its
    // own.
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(hucre(p, "CARIID").toLongLong(), b);
    EXPECT_EQ(hucre(p, "DOVIZ"), "DOLAR");
    EXPECT_DOUBLE_EQ(p.value(0, p.indexOf("ALACAK")).toDouble(), 50);
    EXPECT_EQ(hucre(p, "HRKKOD"), hrk);

    // A posting removed by hand is not written again by an edit.
    exec("delete from TBLCARIHAR");
    f->txtAciklama->setText("yeni");
    messages->clear();
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
    EXPECT_EQ(metin(KayitTuru::MusteriCek, "ACIKLAMA", id), "yeni");
    // The save succeeds although there is no posting left to update, and the ledger stays empty.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
}

// Each case leaves out one required value, keeps the others valid and expects the kind's own
// message and title. A refused save must leave all three tables empty.
TEST_F(KayitTest, RefusalsWriteNothing)
{
    const qint64 c = kart("CARİ");
    struct Durum
    {
        KayitTuru tur;
        // Names the value to leave out; the loop below compares it as text, so a misspelt name
        // would leave the form complete and the save would go through.
        const char *eksik; // "tarih", "cari", "no", "vade", "tutar", "banka"
        const char *mesaj, *baslik;
    };
    const Durum durumlar[] = {
        {KayitTuru::MusteriCek, "tarih", "Tarih Bilgisi Olmalıdır", "Uyarı"},
        {KayitTuru::SirketSenet, "cari", "CARİ ÜNVAN Bilgileri Yazılmalıdır.", "Eksik Bilgi"},
        {KayitTuru::MusteriCek, "banka", "CEK NO, BANKA ADI, KEŞİDE TARİHİ ve ÇEK TUTAR Bilgileri Yazılmalıdır.",
         "Eksik Bilgi"},
        {KayitTuru::SirketCek, "no", "ÇEK NO, BANKA ADI, VADE TARİHİ ve ÇEK TUTAR Bilgileri Yazılmalıdır.",
         "Eksik Bilgi"},
        {KayitTuru::SirketCek, "banka", "ÇEK NO, BANKA ADI, VADE TARİHİ ve ÇEK TUTAR Bilgileri Yazılmalıdır.",
         "Eksik Bilgi"},
        {KayitTuru::MusteriSenet, "vade", "SENET NO, VADE TARİHİ ve SENET TUTAR Bilgileri Yazılmalıdır.", "Eksik Bilgi"},
        {KayitTuru::SirketSenet, "tutar", "SENET NO, VADE TARİHİ ve SENET TUTAR Bilgileri Yazılmalıdır.", "Eksik Bilgi"},
    };
    for (const Durum &d : durumlar) {
        const QString eksik = QString::fromLatin1(d.eksik);
        SCOPED_TRACE(d.mesaj);
        // Account 0 opens the form without an account.
        CekKayitFormu *f = yeniForm(d.tur, eksik == "cari" ? 0 : c);
        // The number is given as three blanks and the bank as one, so blanks alone must count as
        // missing. An invalid date empties the due date.
        doldur(f, eksik == "no" ? "   " : "N1", eksik == "vade" ? QDate() : QDate(2030, 1, 1), "10",
               eksik == "banka" ? " " : "HALK");
        // The amount is cleared after doldur has typed 10. An empty amount is refused, whereas a
        // typed 0 is accepted, as the second-save test shows.
        if (eksik == "tutar")
            f->txtTutar->clear();
        // doldur does not touch the operation date, which the form fills in by itself, so it has
        // to be cleared here.
        if (eksik == "tarih")
            f->txtIslemTarihi->clear();
        messages->clear();
        f->barKaydet->trigger();
        EXPECT_EQ(messages->lastText(), QString::fromUtf8(d.mesaj));
        EXPECT_EQ(messages->messages().last().title, QString::fromUtf8(d.baslik));
        // No ID may appear in the form, or the next save would be taken for an edit of a row that
        // does not exist.
        EXPECT_TRUE(f->EditID->text().isEmpty());
        f->close();
    }
    // Counts cannot be negative, so a sum of 0 proves that each of the three tables is empty.
    EXPECT_EQ(count("select count(*) from TBLCEKKAYIT") + count("select count(*) from TBLSENETKAYIT") +
                  count("select count(*) from TBLCARIHAR"),
              0);
}

// Opens a carried-over instrument of each kind, changes its account and description, saves, and
// then tries to delete it. Whether the description may change depends on the kind, through
// devirDuzenlenir; the delete is refused for all four.
TEST_F(KayitTest, CarriedOverInstrumentsChangeTheirDescriptionOnlyAndAreNotDeleted)
{
    const qint64 c = kart("DEVİRCİ"), d = kart("BAŞKA");
    for (KayitTuru t : turler) {
        const KayitFarki &f = fark(t);
        SCOPED_TRACE(f.formAdi.toStdString());
        // The DEVIR text is what marks the row as carried over. Place and state are left empty, so
        // belge uses the kind's starting pair.
        const qint64 id = belge(t, c, 300, "TL", QDate(2030, 4, 1), {}, {}, "Devir");
        CekKayitFormu *form = kayitliForm(t, id);
        EXPECT_EQ(form->editDevir->text(), "Devir");
        // belge stores no bank name, and a cheque form does not save without one.
        if (form->txtBankaAdi)
            form->txtBankaAdi->setEditText("AKBANK");
        form->txtAciklama->setText("DEĞİŞTİ");
        // Another account is chosen on purpose, so that the check further down can show this
        // change being dropped.
        form->txtUnvanSirket->setValue(d);
        messages->clear();
        form->barKaydet->trigger();
        if (f.devirDuzenlenir) {
            // The notice comes before the final message, so it is looked for anywhere in the list,
            // while the completion text must be the last one.
            EXPECT_TRUE(messages->texts().contains("Devir yapılan kayıtlar üzerinde sadece AÇIKLAMA bilgisi düzenlenir."));
            EXPECT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
            EXPECT_EQ(metin(t, "ACIKLAMA", id), "DEĞİŞTİ");
        } else {
            EXPECT_EQ(messages->lastText(), "Devir yapılan SENETLER üzerinde düzenleme Yapılamaz.");
            // "ilk" is the description belge wrote, so the refused save has changed nothing.
            EXPECT_EQ(metin(t, "ACIKLAMA", id), "ilk");
        }
        EXPECT_EQ(kolon(t, f.cariKolon(), id).toInt64(), c) << "nothing but the description changes";
        EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0) << "a carried-over instrument has no posting";
        form->close();

        CekKayitFormu *sil = kayitliForm(t, id, true);
        messages->clear();
        // No answer is queued, because the delete must be refused outright and not ask first.
        sil->barSil->trigger();
        EXPECT_EQ(messages->lastText(), f.devirSilmeRet);
        EXPECT_EQ(messages->messages().last().title, "UYARI");
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where ID=%2").arg(f.tablo).arg(id)), 1);
        sil->close();
    }
}

// Answers the delete question first with No and then with Yes on the same form. The instrument is
// saved through its entry form and not by belge, so that it has a posting for the delete to
// remove.
TEST_F(KayitTest, DeleteAsksThenRemovesInstrumentAndPosting)
{
    const qint64 c = kart("SİLİNECEK");
    for (KayitTuru t : turler) {
        const KayitFarki &f = fark(t);
        SCOPED_TRACE(f.formAdi.toStdString());
        CekKayitFormu *yeni = yeniForm(t, c);
        doldur(yeni, "D1", QDate(2030, 2, 2), "40");
        yeni->barKaydet->trigger();
        const qint64 id = yeni->EditID->text().toLongLong();
        ASSERT_GT(id, 0);
        yeni->close();

        CekKayitFormu *sil = kayitliForm(t, id, true);
        // In delete mode the form offers the delete alone; save and new are off.
        EXPECT_TRUE(sil->barSil->isEnabled());
        EXPECT_FALSE(sil->barKaydet->isEnabled());
        EXPECT_FALSE(sil->barYeni->isEnabled());
        messages->clear();
        // The answer is queued before the action is triggered, because the question is answered
        // while trigger() is still running.
        messages->queueAnswer(QMessageBox::No);
        sil->barSil->trigger();
        EXPECT_EQ(messages->messages().first().text, f.silmeSorusu);
        // Counting the whole table works because each pass ends with its instrument deleted, so
        // one row can only be the current one.
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(f.tablo)), 1) << "No leaves it";
        // The form may delete itself once the delete succeeds; the QPointer turns null then, where
        // a plain pointer would dangle.
        QPointer<CekKayitFormu> p(sil);
        messages->queueAnswer(QMessageBox::Yes);
        sil->barSil->trigger();
        // Objects given to deleteLater() go only when their deferred event is delivered. The test
        // does not return to an event loop here, so it delivers those events itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(f.tablo)), 0);
        EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
        EXPECT_TRUE(p.isNull() || !p->isVisible()) << "the form closes";
    }
}

// Deletes one instrument of each kind as a user of type "Kullanıcı". Only the company's own note
// is refused; the other three kinds go after a Yes.
TEST_F(KayitTest, AUserOfTypeKullaniciDeletesNoOwnNote)
{
    const qint64 c = kart("KULLANICI");
    // The login comes before the forms are opened, so each form works under this user throughout.
    loginAs("Ali", "Kullanıcı");
    for (KayitTuru t : turler) {
        const qint64 id = belge(t, c, 20);
        CekKayitFormu *f = kayitliForm(t, id, true);
        const bool ret = t == KayitTuru::SirketSenet;
        messages->clear();
        // The refused kind asks no question, so no answer is queued for it.
        if (!ret)
            messages->queueAnswer(QMessageBox::Yes);
        f->barSil->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where ID=%2").arg(fark(t).tablo).arg(id)), ret ? 1 : 0);
        // The form is used again only after a refusal, when it is still open and must be closed
        // here. After a successful delete it may already be gone.
        if (ret) {
            EXPECT_EQ(messages->lastText(), "Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");
            EXPECT_EQ(messages->messages().last().title, "Uyarı");
            f->close();
        }
    }
}

// The edit of a stored instrument writes back the time it was stored with, in every kind.
TEST_F(KayitTest, AnEditKeepsTheStoredTimeInEveryKind)
{
    const qint64 c = kart("SAATLİ");
    for (KayitTuru t : turler) {
        const KayitFarki &f = fark(t);
        SCOPED_TRACE(f.formAdi.toStdString());
        // The time is stored as 14:05 and the test never touches the time box, so the save has to
        // carry over the value the form loaded.
        const qint64 id = belge(t, c, 70, "TL", QDate(2030, 6, 1), {}, {}, {}, QTime(14, 5));
        CekKayitFormu *form = kayitliForm(t, id);
        if (form->txtBankaAdi)
            form->txtBankaAdi->setEditText("AKBANK");
        messages->clear();
        form->barKaydet->trigger();
        ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << messages->texts().join("|").toStdString();
        EXPECT_EQ(kolon(t, f.saatKolon(), id).toTime(), QTime(14, 5));
        // belge wrote no posting, and the edit must not create one.
        EXPECT_EQ(posting(t, id).rowCount(), 0) << "an instrument without its posting gets none from an edit";
        form->close();
    }
}

} // namespace

namespace {

// The origin of a received instrument: the account chosen makes it "Asıl" with the account's title as drawer;
// "Ciro" frees the drawer's box; on the cheque form a drawer typed other than the title makes it "Ciro"; a stored
// one opens with its origin and drawer.
TEST_F(KayitTest, TheOriginFollowsTheAccountAndTheDrawer)
{
    const qint64 c = kart("ASIL FİRMA");
    // Opened without an account, since choosing one is what sets the origin.
    CekKayitFormu *f = yeniForm(KayitTuru::MusteriCek, 0);
    EXPECT_EQ(f->rbAsilCiro->itemIndex(), -1) << "nothing chosen at first";
    // Setting the account alone must select item 0, copy the title into the drawer's box and lock
    // that box.
    f->txtUnvanSirket->setValue(c);
    EXPECT_EQ(f->rbAsilCiro->itemIndex(), 0);
    EXPECT_EQ(f->txtAsilBorclu->text(), "ASIL FİRMA");
    EXPECT_TRUE(f->txtAsilBorclu->isReadOnly());
    f->rbAsilCiro->setItemIndex(1);
    EXPECT_FALSE(f->txtAsilBorclu->isReadOnly());
    // Choosing item 1 by hand empties the box, so the account's title does not remain as the
    // drawer of an endorsed cheque.
    EXPECT_TRUE(f->txtAsilBorclu->text().isEmpty());
    f->rbAsilCiro->setItemIndex(0);
    // Typed by hand and left: another drawer makes it an endorsed cheque, the name kept.
    f->txtAsilBorclu->setReadOnly(false);
    // Setting the text from code does not raise editingFinished, so the signal is emitted by hand,
    // as leaving the box would do.
    f->txtAsilBorclu->setText("GERÇEK KEŞİDECİ");
    emit f->txtAsilBorclu->editingFinished();
    EXPECT_EQ(f->rbAsilCiro->itemIndex(), 1);
    // Here the origin changes because of the typed name, so the name must survive, unlike above,
    // where choosing item 1 emptied the box.
    EXPECT_EQ(f->txtAsilBorclu->text(), "GERÇEK KEŞİDECİ");
    doldur(f, "C1", QDate(2030, 1, 1), "5");
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
    const qint64 id = f->EditID->text().toLongLong();
    // Item 1 is stored as "C"; the drawer is stored as typed and not as the account's title.
    EXPECT_EQ(metin(KayitTuru::MusteriCek, "ASILCIRO", id), "C");
    EXPECT_EQ(metin(KayitTuru::MusteriCek, "ASILBORCLU", id), "GERÇEK KEŞİDECİ");
    f->close();

    CekKayitFormu *g = kayitliForm(KayitTuru::MusteriCek, id);
    // Loading must not run the same reactions as a user's choice: the stored name has to remain
    // beside item 1.
    EXPECT_EQ(g->rbAsilCiro->itemIndex(), 1);
    EXPECT_EQ(g->txtAsilBorclu->text(), "GERÇEK KEŞİDECİ");
    g->close();
    exec("update TBLCEKKAYIT set ASILCIRO=NULL where ID=:I", {{"I", id}});
    CekKayitFormu *h = kayitliForm(KayitTuru::MusteriCek, id);
    // With NULL stored, showing item 0 would claim an origin that nobody chose, so the group has
    // to stay at -1.
    EXPECT_EQ(h->rbAsilCiro->itemIndex(), -1) << "an empty origin opens with neither item";
    h->close();
}

} // namespace
