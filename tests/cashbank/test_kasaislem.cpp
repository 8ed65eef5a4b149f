// Cash movement entry: each kind's cash row and account posting, the payment's limit warning, edits, a posting
// removed by hand, the cleared account box, delete and print.

#include "accounts/uCariIslem.h"
#include "cashbank/defterislem.h"
#include "cashbank/uKasaIslem.h"
#include "cashbank/uKasaKayit.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "tests/cashbank/cashbank_fixture.h"
#include "tests/support/typing.h"

#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>

using namespace cashbank;

namespace {

// Checks cash movement entry at two levels: through the TfrmKasaIslem form, and through
// hareketYaz, hareketOku and hareketSil without a window. A form test opens a new movement with
// form, saves it with kaydet, takes the row's ID from EditKasaHarID and then reads TBLKASAHAR and
// TBLCARIHAR directly. The two tables are tied by MODULID, the cash row's ID, together with
// MODULADI 'Kasa'. Saving again on the same form works on the same row, and a stored row is opened
// on a fresh form with mevcutHareket. Messages gather in a shared recorder, so tests that count
// them clear it first.
class KasaIslemTest : public test::CashTest
{
protected:
    // Opens a new movement of the given kind. The kind is set before the form is shown, and
    // showing it matters because the tests check visibility and move the focus. A cariId of 0
    // means no account is passed.
    TfrmKasaIslem *form(const QString &kod, qint64 kasaId, qint64 cariId = 0)
    {
        auto *f = new TfrmKasaIslem;
        f->yeniHareket(kod, kasaId, cariId);
        f->show();
        return f;
    }
    // Replaces the amount by real typing and triggers the save. The box is cleared first, so a
    // second call on the same form does not add digits to the earlier amount. It does not check
    // the outcome, since some callers expect a refusal.
    void kaydet(TfrmKasaIslem *f, const QString &tutar)
    {
        f->txtTopTutar->setFocus();
        f->txtTopTutar->clear();
        test::yaz(f->txtTopTutar, tutar);
        f->barKaydet->trigger();
    }
    // Picks out the limit warnings by their title, so the completion message of the same save is
    // not counted.
    QStringList uyarilar() const
    {
        QStringList u;
        for (const auto &m : messages->messages())
            if (m.title == QStringLiteral("!!! DİKKAT !!!"))
                u << m.text;
        return u;
    }
};

// One pass per kind, with KA run once for each direction. The account is handed to every pass,
// which also proves that the kinds without a posting drop it instead of storing it.
TEST_F(KasaIslemTest, EachKindWritesItsCashRowAndPosting)
{
    const qint64 c = kart("TAHSİLATÇI");
    struct Durum
    {
        const char *kod;
        // Matters for KA alone. The other kinds run with 1, the incoming choice, and KC and KO
        // must still be written as outgoing.
        int radyo; // KA: 0 Toplam Çıkış, 1 Toplam Giriş
        // The column that gets the amount, the column that stays NULL and the direction code.
        // Incoming money is ALACAK with G, outgoing money BORC with C.
        const char *kolon, *bos, *gc;
        bool cari;
        const char *baslik, *etiket, *fisAdi;
        int yukseklik;
    };
    const Durum durumlar[] = {
        {"KA", 0, "BORC", "ALACAK", "C", false, "KASA AÇILIŞ KARTI", "Kasa Açılış Tutarı", "Kasa Açılış", 350},
        {"KA", 1, "ALACAK", "BORC", "G", false, "KASA AÇILIŞ KARTI", "Kasa Açılış Tutarı", "Kasa Açılış", 350},
        {"KG", 1, "ALACAK", "BORC", "G", false, "KASA GİRİŞ FİŞİ", "Kasa Giriş Tutarı", "Giriş", 410},
        {"KC", 1, "BORC", "ALACAK", "C", false, "KASA ÇIKIŞ FİŞİ", "Kasa Çıkış Tutarı", "Çıkış", 410},
        {"KT", 1, "ALACAK", "BORC", "G", true, "KASA TAHSİLAT FİŞİ", "Kasa Tahsilat Tutarı", "Tahsilat", 410},
        {"KO", 1, "BORC", "ALACAK", "C", true, "KASA ÖDEME FİŞİ", "Kasa Ödeme Tutarı", "Ödeme", 410},
    };
    // The six passes insert six cash rows, so the highest code after the loop ends in 6. A pass
    // that saved twice or skipped its row would show there.
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.kod) + " " + std::to_string(d.radyo));
        TfrmKasaIslem *f = form(d.kod, merkez(), c);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(d.baslik));
        EXPECT_EQ(f->lblKasaTutar->text(), QString::fromUtf8(d.etiket));
        EXPECT_EQ(f->barFisAdi->text(), QString::fromUtf8(d.fisAdi));
        EXPECT_EQ(f->height(), d.yukseklik);
        // isVisible is true only while the window itself is shown, so this has to be read before
        // the form is closed.
        EXPECT_EQ(f->gbUnvanSirket->isVisible(), d.cari);
        EXPECT_EQ(f->rbKasaAcilis->isVisible(), QLatin1String(d.kod) == QLatin1String("KA"));
        f->rbKasaAcilis->setItemIndex(d.radyo);
        kaydet(f, "250");
        ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << messages->texts().join("|").toStdString();
        const qint64 id = f->EditKasaHarID->text().toLongLong();
        ASSERT_GT(id, 0);
        EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", d.kolon, id).toDouble(), 250);
        EXPECT_TRUE(deger("TBLKASAHAR", d.bos, id).isNull()) << "the side a row does not use stays NULL";
        EXPECT_EQ(deger("TBLKASAHAR", "GCKOD", id).toString().trimmed(), d.gc);
        EXPECT_EQ(deger("TBLKASAHAR", "ISLEMTIPI", id).toString().trimmed(), d.kod);
        EXPECT_EQ(deger("TBLKASAHAR", "DNMID", id).toInt64(), core::session().DonemID);
        EXPECT_TRUE(deger("TBLKASAHAR", "MODULADI", id).isNull()) << "the entry's own rows carry no link";
        EXPECT_TRUE(deger("TBLKASAHAR", "HRKKOD", id).toString().startsWith("KH"));
        EXPECT_EQ(deger("TBLKASAHAR", "CARIID", id).isNull(), !d.cari);
        // The cash row's ID is the posting's MODULID. For kinds without an account, the count on
        // this link must be 0.
        const core::Params link = {{"M", id}};
        EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=:M and MODULADI='Kasa'", link), d.cari ? 1 : 0);
        if (d.cari) {
            EXPECT_EQ(scalar("select CARIID from TBLCARIHAR where MODULID=:M", link).toInt64(), c);
            // The posting uses the same side as the cash row: a collection is ALACAK in both
            // tables and a payment BORC in both.
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select %1 from TBLCARIHAR where MODULID=:M").arg(d.kolon), link).toDouble(), 250);
            EXPECT_TRUE(scalar(QStringLiteral("select %1 from TBLCARIHAR where MODULID=:M").arg(d.bos), link).isNull());
            EXPECT_EQ(scalar("select trim(GCKOD) from TBLCARIHAR where MODULID=:M", link).toString(), d.gc);
            EXPECT_EQ(scalar("select trim(ISLEMTIPI) from TBLCARIHAR where MODULID=:M", link).toString(), d.kod);
            EXPECT_TRUE(scalar("select HRKKOD from TBLCARIHAR where MODULID=:M", link).toString().startsWith("CH"));
        }
        f->close();
    }
    // Each cash row drew the next code of its series.
    EXPECT_EQ(scalar("select max(HRKKOD) from TBLKASAHAR").toString(), "KH0000000000006");
}

// The same small amount is saved for five kinds on one account, and a single warning is expected,
// for KO. The warning comes before the completion message, so the last message still reports a
// finished save.
TEST_F(KasaIslemTest, OnlyPaymentsWarnAboveTheLimit)
{
    const qint64 c = kart("LİMİTLİ", 0, 1000, 0);
    for (const char *kod : {"KO", "KT", "KG", "KC", "KA"}) {
        SCOPED_TRACE(kod);
        // Clearing inside the loop makes the count belong to this kind; without it the KO warning
        // would be counted again for the kinds after it.
        messages->clear();
        TfrmKasaIslem *f = form(kod, merkez(), c);
        kaydet(f, "10");
        const bool beklenen = QLatin1String(kod) == QLatin1String("KO");
        EXPECT_EQ(uyarilar().size(), beklenen ? 1 : 0) << messages->texts().join("|").toStdString();
        if (beklenen) {
            EXPECT_EQ(uyarilar().value(0), "!!! DİKKAT !!! Cari İçin Belirlenen TL Bakiye Limiti Aşılmıştır.");
        }
        EXPECT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << "the warning does not stop the save";
        f->close();
    }
    messages->clear();
    TfrmKasaIslem *f = form("KO", merkez(), kart("SINIRSIZ"));
    kaydet(f, "10");
    EXPECT_TRUE(uyarilar().isEmpty()) << "no limit set: no warning";
}

// Covers two ways of saving a row again: a second save on the form that created it, and a later
// edit on a new form. Both must keep the row, its code and the code of its posting.
TEST_F(KasaIslemTest, SecondSaveUpdatesAndAnEditKeepsItsCodeAndMovesToTheActivePeriod)
{
    const qint64 c = kart("DÜZELTİLEN");
    TfrmKasaIslem *f = form("KT", merkez(), c);
    kaydet(f, "100");
    const qint64 id = f->EditKasaHarID->text().toLongLong();
    const QString kod = f->txtKayitKodu->text();
    const QString cariKod = scalar("select HRKKOD from TBLCARIHAR where MODULID=:M", {{"M", id}}).toString();
    // The form remembers the ID from the first save, so this one updates. Both counts stay at 1
    // and both amounts go from 100 to 120.
    kaydet(f, "120");
    EXPECT_EQ(count("select count(*) from TBLKASAHAR"), 1) << "one insert and one update";
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 1);
    EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", "ALACAK", id).toDouble(), 120);
    EXPECT_DOUBLE_EQ(scalar("select ALACAK from TBLCARIHAR where MODULID=:M", {{"M", id}}).toDouble(), 120);
    f->close();

    // A row of an earlier period, opened again: same codes, the active period.
    exec("update TBLKASAHAR set DNMID=99 where ID=:I", {{"I", id}});
    auto *g = new TfrmKasaIslem;
    // The second argument chooses the mode: false opens the row for editing, with delete disabled,
    // and true opens it for deletion, with save disabled.
    ASSERT_TRUE(g->mevcutHareket(id, false));
    g->show();
    EXPECT_EQ(g->windowTitle(), "TAHSİLAT FİŞİ");
    EXPECT_EQ(g->EditCariID->text().toLongLong(), c);
    EXPECT_FALSE(g->barYeni->isEnabled());
    EXPECT_FALSE(g->barSil->isEnabled());
    kaydet(g, "130");
    EXPECT_EQ(deger("TBLKASAHAR", "HRKKOD", id).toString(), kod);
    // Saving an edit writes the session's period over the 99 planted above, so an edited row does
    // not stay in its old period.
    EXPECT_EQ(deger("TBLKASAHAR", "DNMID", id).toInt64(), core::session().DonemID);
    EXPECT_EQ(scalar("select HRKKOD from TBLCARIHAR where MODULID=:M", {{"M", id}}).toString(), cariKod);
}

// A form keeps the change stamp of the row it loaded, and a save is refused once the stored stamp
// differs. The order is therefore fixed: open the form, change the row behind its back, then save.
TEST_F(KasaIslemTest, AMovementOrACardChangedElsewhereAfterItWasOpenedIsNotSavedOver)
{
    const qint64 c = kart("İKİ İSTASYON");
    TfrmKasaIslem *f = form("KT", merkez(), c);
    kaydet(f, "100");
    const qint64 id = f->EditKasaHarID->text().toLongLong();
    f->close();

    auto *g = new TfrmKasaIslem;
    ASSERT_TRUE(g->mevcutHareket(id, false));
    g->show();
    // Another station edits the same movement meanwhile.
    exec("update TBLKASAHAR set ALACAK=150, EDITDATE=dateadd(5 second to coalesce(EDITDATE, SAVEDATE)) where ID=:I",
         {{"I", id}});
    // Drops the messages of the first save, so the reason checked below can come only from the
    // refused one.
    messages->clear();
    kaydet(g, "120");
    EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", "ALACAK", id).toDouble(), 150);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji) << messages->texts().join("|").toStdString();
    g->close();

    // The cash box card likewise.
    auto *k = new TfrmKasaKayit;
    ASSERT_TRUE(k->kartiDoldur(merkez(), false));
    k->show();
    // The same clash on the card. Here current_timestamp is the last fallback, because adding
    // seconds to NULL gives NULL and a card with neither date would get no new stamp.
    exec("update TBLKASAKAYIT set ACIKLAMA='BAŞKA', EDITDATE=dateadd(5 second to coalesce(EDITDATE, SAVEDATE, "
         "current_timestamp)) where ID=:I",
         {{"I", merkez()}});
    messages->clear();
    k->txtAciklama->setText("BENİM");
    k->barKaydet->trigger();
    EXPECT_EQ(scalar("select ACIKLAMA from TBLKASAKAYIT where ID=:I", {{"I", merkez()}}).toString(), "BAŞKA");
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji) << messages->texts().join("|").toStdString();
    k->close();
}

// A posting's code follows the highest one stored, so the expected code can be worked out. With 7
// planted, the payment's posting takes 8; once that posting is deleted the highest is 7 again, and
// the rebuilt one takes 8 as well.
TEST_F(KasaIslemTest, APostingRemovedByHandComesBackWithAFreshCode)
{
    const qint64 c = kart("SİLİNEN KAYIT");
    // An unrelated account movement that stays in the table for the whole test and so holds the
    // series at a known number.
    hareket(c, "BD", 5, 0);
    exec("update TBLCARIHAR set HRKKOD='CH0000000000007'");
    TfrmKasaIslem *f = form("KO", merkez(), c);
    kaydet(f, "40");
    const qint64 id = f->EditKasaHarID->text().toLongLong();
    const QString kasaKod = f->txtKayitKodu->text();
    EXPECT_EQ(scalar("select HRKKOD from TBLCARIHAR where MODULID=:M", {{"M", id}}).toString(), "CH0000000000008");
    exec("delete from TBLCARIHAR where MODULID=:M and MODULADI='Kasa'", {{"M", id}});
    // The form still has the cash row's ID, so this save updates that row but has to insert the
    // posting anew, with the new amount of 45.
    kaydet(f, "45");
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=:M", {{"M", id}}), 1);
    EXPECT_EQ(scalar("select HRKKOD from TBLCARIHAR where MODULID=:M", {{"M", id}}).toString(), "CH0000000000008")
        << "the next code after the last stored one";
    EXPECT_DOUBLE_EQ(scalar("select BORC from TBLCARIHAR where MODULID=:M", {{"M", id}}).toDouble(), 45);
    EXPECT_EQ(deger("TBLKASAHAR", "HRKKOD", id).toString(), kasaKod) << "the cash row keeps its code";
}

// An emptied account box leaves no hidden account behind, in the cash entry and in the account entry alike.
TEST_F(KasaIslemTest, ClearingTheAccountBoxForgetsTheAccount)
{
    // Starts with the account filled in, so that an ID is there to be forgotten. If emptying the
    // visible box left EditCariID set, the save would post to an account the user can no longer
    // see.
    const qint64 c = kart("KALDIRILAN");
    TfrmKasaIslem *f = form("KT", merkez(), c);
    ASSERT_EQ(f->EditCariID->text().toLongLong(), c);
    f->txtUnvanSirket->setFocus();
    f->txtUnvanSirket->setEditText(QString());
    // setEditText changes the text alone; post commits it as leaving the box would, and the hidden
    // ID follows from that.
    f->txtUnvanSirket->post();
    EXPECT_TRUE(f->EditCariID->text().isEmpty());
    kaydet(f, "75");
    EXPECT_EQ(messages->lastText(), "ÜNVAN Bilgisi Yazılmalıdır.");
    // The refusal comes before anything is written, so neither the cash row nor the posting
    // exists.
    EXPECT_EQ(count("select count(*) from TBLKASAHAR"), 0);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);

    f->txtKasaAdi->setEditText(QString());
    f->txtKasaAdi->post();
    // The account is put back so that the cash box is the one thing missing and the message must
    // name it.
    f->txtUnvanSirket->setValue(c);
    kaydet(f, "75");
    EXPECT_EQ(messages->lastText(), "KASA Bilgisi Yazılmalıdır.");
    EXPECT_EQ(count("select count(*) from TBLKASAHAR"), 0);

    auto *a = new accounts::TfrmCariIslem;
    a->yeniHareket("BD", c);
    // The account entry form keeps its own hidden ID, so the same steps are repeated there.
    a->show();
    a->txtUnvanSirket->setEditText(QString());
    a->txtUnvanSirket->post();
    EXPECT_TRUE(a->EditCariID->text().isEmpty());
    a->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "ÜNVAN Bilgisi Yazılmalıdır.");
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
}

// Uses a collection, because it has a row in both ledgers and the delete must empty both.
TEST_F(KasaIslemTest, DeleteRemovesTheCashRowAndItsPosting)
{
    const qint64 c = kart("SİLİNECEK");
    TfrmKasaIslem *f = form("KT", merkez(), c);
    // Index 1 is DOLAR, so the delete is also tried on a row that is not in TL.
    f->txtParaAdi->setCurrentIndex(1);
    kaydet(f, "500");
    const qint64 id = f->EditKasaHarID->text().toLongLong();
    EXPECT_EQ(deger("TBLKASAHAR", "DOVIZ", id).toString().trimmed(), "DOLAR");
    f->close();
    auto *g = new TfrmKasaIslem;
    ASSERT_TRUE(g->mevcutHareket(id, true));
    g->show();
    EXPECT_FALSE(g->barKaydet->isEnabled());
    EXPECT_TRUE(g->barSil->isEnabled());
    QPointer<TfrmKasaIslem> p(g);
    // The answer must be waiting before the delete is triggered, because the confirmation is asked
    // and answered within that call.
    messages->queueAnswer(QMessageBox::Yes);
    g->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLKASAHAR"), 0);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
}

// An amount left empty does not block the save; the row is written and its amount reads as 0.
// Midnight is stored as NULL in SAAT, so a movement at exactly 00:00 cannot be told from one
// without a time.
TEST_F(KasaIslemTest, EmptyAmountAndMidnightStoreZeroAndNoTime)
{
    TfrmKasaIslem *f = form("KG", merkez());
    f->txtSaat->setTime(QTime(0, 0));
    f->txtTopTutar->clear();
    // Triggers the save directly, since kaydet would type an amount into the box.
    f->barKaydet->trigger();
    const qint64 id = f->EditKasaHarID->text().toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", "ALACAK", id).toDouble(), 0);
    EXPECT_TRUE(deger("TBLKASAHAR", "SAAT", id).isNull());
}

// Printing works from the stored movement, so the first attempt, made before any save, is refused
// with a message.
TEST_F(KasaIslemTest, PrintShowsTheMovementAndTheAccountBalance)
{
    exec("insert into TBLSIRADRESBIL (SIRKETADI) values ('BASKI ALAN ŞİRKET')");
    const qint64 c = kart("YAZDIRILAN");
    TfrmKasaIslem *f = form("KT", merkez(), c);
    f->barYazdirClick();
    EXPECT_EQ(messages->lastText(), "Yazdırma işlemi için Hareket Kayıtlı Olmalıdır.");
    test::yaz(f->txtAciklama, "Şubat tahsilatı");
    // Typed with a decimal comma and no thousands separator; the report shows it as 1.234,50.
    kaydet(f, "1234,5");
    const QString pdf = tdb->programDir() + "/kasa.pdf";
    bool gosterildi = false;
    // The lambda refers to locals of this test, so the static hook is set back to the preview
    // right after the click, before the ASSERT can return.
    TfrmKasaIslem::raporGoster = [&](report::Report &r, QWidget *) { gosterildi = r.exportPdf(pdf); };
    f->barYazdirClick();
    TfrmKasaIslem::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    ASSERT_TRUE(gosterildi);
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("MERKEZ")) << metin.toStdString();
    EXPECT_TRUE(metin.contains(f->txtKayitKodu->text()));
    EXPECT_TRUE(metin.contains("1.234,50"));
    EXPECT_TRUE(metin.contains("Şubat tahsilatı"));
    EXPECT_TRUE(metin.contains("YAZDIRILAN"));
    // A collection is an ALACAK posting, which lowers the account's balance: 0 - 1234.50 =
    // -1234.50.
    EXPECT_TRUE(metin.contains("-1.234,50")) << "the account's balance after the collection";
}

// The amount box shows its mask before it is typed in, the plain number while typed, and the mask again once
// left and after a save that keeps the focus in it; the next key typed then replaces the saved amount.
TEST_F(KasaIslemTest, TheAmountShowsItsMaskButWhileItIsTyped)
{
    TfrmKasaIslem *f = form("KG", merkez());
    ui::AmountEdit *t = f->txtTopTutar;
    // One step: a name for failure messages, the action, and the text the box must show right
    // after it. The steps share the form and the focus, so they work only in this order.
    struct Adim
    {
        const char *an;
        std::function<void()> yap;
        const char *gorunen;
    };
    const Adim adimlar[] = {
        {"before editing", [&] { test::yaz(f->txtAciklama, "x"); }, "0,00 "},
        {"typed", [&] { test::yaz(t, "1000"); }, "1000"},
        {"left", [&] { QTest::keyClick(t, Qt::Key_Tab); }, "1.000,00 "},
        {"typed again", [&] { test::yaz(t, "2500"); }, "2500"},
        {"saved", [&] { f->barKaydet->trigger(); }, "2.500,00 "},
        {"a key after the save", [&] { uitest::typeText(t, "75"); }, "75"},
        {"saved again", [&] { f->barKaydet->trigger(); }, "75,00 "},
    };
    for (const Adim &a : adimlar) {
        SCOPED_TRACE(a.an);
        a.yap();
        EXPECT_EQ(t->text(), QString::fromUtf8(a.gorunen));
        // Nothing may be selected at any step, so the replacement after a save cannot be put down
        // to a visible selection.
        EXPECT_EQ(t->selectedText(), QString());
    }
    EXPECT_TRUE(t->hasFocus());
    const qint64 id = f->EditKasaHarID->text().toLongLong();
    ASSERT_GT(id, 0);
    // Confirms that the last typed amount reached the row, not just the box.
    EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", "ALACAK", id).toDouble(), 75);
}

// The writes without a window: each kind's cash row and, for a collection or a payment, its account posting on
// the account ledger's side of the kind, linked by the row's ID and "Kasa".
TEST_F(KasaIslemTest, TheMovementWritesPostEachKindToItsLedgers)
{
    // The account is set for every kind, as a caller might do, and the write itself has to ignore
    // it where the kind has no posting.
    const qint64 c = kart("DEFTER");
    struct Durum
    {
        const char *kod;
        // The kinds other than KA get the value opposite to their own direction: KG and KT are
        // marked outgoing, KC and KO incoming. Their rows must still follow the kind.
        bool toplamCikis; // KA only
        const char *kolon, *bos, *gc;
        bool kayit;
    };
    const Durum durumlar[] = {
        {"KA", false, "ALACAK", "BORC", "G", false}, {"KA", true, "BORC", "ALACAK", "C", false},
        {"KG", true, "ALACAK", "BORC", "G", false},  {"KC", false, "BORC", "ALACAK", "C", false},
        {"KT", true, "ALACAK", "BORC", "G", true},   {"KO", false, "BORC", "ALACAK", "C", true},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.kod) + (d.toplamCikis ? " çıkış" : " giriş"));
        DefterHareketi h;
        h.kod = d.kod;
        h.kartId = merkez();
        h.cariId = c;
        h.tarih = QDate::currentDate();
        h.saat = QTime(10, 15);
        h.tutar = decimal::Decimal::fromRaw(805000); // 80,50
        h.doviz = "DOLAR";
        h.cikis = d.toplamCikis;
        h.evrakNo = "E-1";
        h.islemAdi = "KİRA";
        // hareketYaz fills h with the new row's ID and code, which the checks below use. The false
        // goes with a new row; the edit and delete in the next test pass true.
        const core::SaveWriter w = yazimda(false, [&](core::SaveWriter &sw) { hareketYaz(sw, kasaDefteri(), h); });
        ASSERT_GT(h.id, 0);
        EXPECT_TRUE(h.hrkKod.startsWith("KH"));
        // The writer reports the account ledger as written only when a posting was made.
        EXPECT_EQ(w.tablesWritten().contains("TBLCARIHAR"), d.kayit);
        EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", d.kolon, h.id).toDouble(), 80.5);
        EXPECT_TRUE(deger("TBLKASAHAR", d.bos, h.id).isNull());
        EXPECT_EQ(deger("TBLKASAHAR", "GCKOD", h.id).toString().trimmed(), d.gc);
        EXPECT_EQ(deger("TBLKASAHAR", "CARIID", h.id).isNull(), !d.kayit) << "only a kind with a posting names the account";

        const db::RowSet p = rows("select * from TBLCARIHAR where MODULID=:M and MODULADI='Kasa'", {{"M", h.id}});
        ASSERT_EQ(p.rowCount(), d.kayit ? 1 : 0);
        // Without a posting there is no row 0 to read.
        if (!d.kayit)
            continue;
        EXPECT_EQ(p.value(0, "CARIID").toInt64(), c);
        EXPECT_DOUBLE_EQ(p.value(0, d.kolon).toDouble(), 80.5);
        EXPECT_TRUE(p.value(0, d.bos).isNull());
        EXPECT_EQ(p.value(0, "GCKOD").toString().trimmed(), d.gc);
        EXPECT_EQ(p.value(0, "ISLEMTIPI").toString().trimmed(), d.kod);
        EXPECT_EQ(p.value(0, "DOVIZ").toString().trimmed(), "DOLAR");
        EXPECT_EQ(p.value(0, "EVRAKNO").toString().trimmed(), "E-1");
        EXPECT_EQ(p.value(0, "ISLEMADI").toString().trimmed(), "KİRA");
        EXPECT_EQ(p.value(0, "SAAT").toTime(), QTime(10, 15));
        EXPECT_TRUE(p.value(0, "HRKKOD").toString().startsWith("CH"));
    }
}

// An edit moves the posting with its cash row (another account, amount and currency, both codes kept); a delete
// removes the row and its posting.
TEST_F(KasaIslemTest, AnEditMovesThePostingAndADeleteRemovesIt)
{
    // Two accounts, so that a posting left behind on the first one would be noticed.
    const qint64 c1 = kart("BİRİNCİ"), c2 = kart("İKİNCİ");
    DefterHareketi h;
    h.kod = "KO";
    h.kartId = merkez();
    h.cariId = c1;
    h.tarih = QDate::currentDate();
    // Raw amounts have four decimal places, so 100 * 10000 is 100.00.
    h.tutar = decimal::Decimal::fromRaw(100 * 10000);
    yazimda(false, [&](core::SaveWriter &w) { hareketYaz(w, kasaDefteri(), h); });
    const core::Params link = {{"M", h.id}};
    const qint64 kayit = scalar("select ID from TBLCARIHAR where MODULID=:M and MODULADI='Kasa'", link).toInt64();
    const QString kayitKodu = scalar("select HRKKOD from TBLCARIHAR where ID=:I", {{"I", kayit}}).toString();
    const QString kasaKodu = h.hrkKod;

    // Reads the stored movement into a fresh object; the optional is empty when there is no such
    // row, as the last check of this test shows after the delete.
    std::optional<DefterHareketi> e = hareketOku(*dm, kasaDefteri(), h.id);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->cariId, c1);
    e->cariId = c2;
    e->tutar = decimal::Decimal::fromRaw(40 * 10000);
    e->doviz = "EURO";
    yazimda(true, [&](core::SaveWriter &w) { hareketYaz(w, kasaDefteri(), *e); });
    EXPECT_EQ(e->hrkKod, kasaKodu);
    const db::RowSet p = rows("select * from TBLCARIHAR where MODULID=:M and MODULADI='Kasa'", link);
    ASSERT_EQ(p.rowCount(), 1);
    // The same ID shows that the posting was updated in place. Deleting it and inserting another
    // would also leave one row, but under a new ID.
    EXPECT_EQ(p.value(0, "ID").toInt64(), kayit);
    EXPECT_EQ(p.value(0, "CARIID").toInt64(), c2);
    EXPECT_DOUBLE_EQ(p.value(0, "BORC").toDouble(), 40);
    EXPECT_EQ(p.value(0, "DOVIZ").toString().trimmed(), "EURO");
    EXPECT_EQ(p.value(0, "HRKKOD").toString(), kayitKodu);
    // The posting moved to the second account, so nothing may remain on the first.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C", {{"C", c1}}), 0);
    EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", "BORC", h.id).toDouble(), 40);

    // Deleting takes the row's ID and its kind. The posting goes in the same write, and the writer
    // lists its table too.
    const core::SaveWriter w = yazimda(true, [&](core::SaveWriter &sw) { hareketSil(sw, kasaDefteri(), h.id, "KO"); });
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where ID=:M", link), 0);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=:M", link), 0);
    EXPECT_TRUE(w.tablesWritten().contains("TBLCARIHAR"));
    EXPECT_FALSE(hareketOku(*dm, kasaDefteri(), h.id));
}

// The entry form base names the cards a kind refers to: the box always, the account only for a kind that posts
// to it, even when a hidden account id is left in the form; a stored movement's bar is the one of an edit.
TEST_F(KasaIslemTest, TheFormNamesTheCardsOfItsKindOnly)
{
    // A save tells registered lists which cards it touched. The test registers a list of its own
    // on TBLKASAHAR and looks at the cards it is given.
    const qint64 c = kart("KARTLI");
    QObject liste;
    QList<core::CardRef> duyulan;
    // The last callback receives the cards of a save. It overwrites duyulan each time, so the list
    // holds the latest notice rather than a sum of them.
    core::ListRefresh::instance().registerList(&liste, {"TBLKASAHAR"}, [] {}, {},
                                               [&](const QList<core::CardRef> &kartlar) {
                                                   duyulan = kartlar;
                                                   return true;
                                               });
    const core::CardRef kasaKarti{"TBLKASAKAYIT", merkez()}, cariKarti{"TBLCARIKAYIT", c};
    for (const char *kod : {"KG", "KT"}) {
        SCOPED_TRACE(kod);
        TfrmKasaIslem *f = form(kod, merkez(), c);
        // Plants the ID by hand, so that KG too has a hidden account in the form. KG must leave
        // that card out, while KT must name it.
        f->EditCariID->setText(QString::number(c));
        // Emptied before the save, so cards heard in an earlier pass cannot satisfy the checks.
        duyulan.clear();
        kaydet(f, "10");
        ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
        EXPECT_TRUE(duyulan.contains(kasaKarti));
        EXPECT_EQ(duyulan.contains(cariKarti), QLatin1String(kod) == "KT");
        const qint64 id = f->EditKasaHarID->text().toLongLong();
        f->close();

        auto *g = new TfrmKasaIslem;
        ASSERT_TRUE(g->mevcutHareket(id, false));
        EXPECT_FALSE(g->barYeni->isEnabled());
        EXPECT_TRUE(g->barKaydet->isEnabled());
        EXPECT_FALSE(g->barSil->isEnabled());
        // Loading a row for editing records its change stamp on the ID box; without it a later
        // save could not tell whether the row had changed since.
        EXPECT_TRUE(core::loadedStamp(g->EditKasaHarID).known) << "the stamp a later save is checked against";
        g->close();
    }
}

} // namespace
