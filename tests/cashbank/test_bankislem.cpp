// Bank movement entry: each kind's bank row and account posting, edit and delete, the limit warning, the
// account boxes emptied, and the account statement's bank rows.

#include "accounts/ekstreacici.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariListe.h"
#include "cashbank/defterislem.h"
#include "cashbank/uHesapIslem.h"
#include "core/saveprotocol.h"
#include "tests/cashbank/test_bank_fixture.h"

#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace cashbank;

namespace {

// Drives the entry form the way a user does and then checks the stored rows with SQL. Some tests
// below skip the form and call the write functions directly.
class BankIslemTest : public test::BankTest
{
protected:
    // The form is shown before it is returned because tests check the visibility of its parts and
    // set focus in it. A cariId of 0 stands for no account.
    TfrmHesapIslem *form(const QString &kod, qint64 hesapId, qint64 cariId = 0)
    {
        auto *f = new TfrmHesapIslem;
        f->yeniHareket(kod, hesapId, cariId);
        f->show();
        return f;
    }
    // The amount is typed rather than set, so the edit's own key handling takes part. Clearing
    // first matters on a loaded movement: "750" has to replace the 500 already there, not join it.
    void kaydet(TfrmHesapIslem *f, const QString &tutar)
    {
        f->txtTopTutar->setFocus();
        f->txtTopTutar->clear();
        test::yaz(f->txtTopTutar, tutar);
        f->barKaydet->trigger();
    }
    // Filters by title, so refusals and questions shown under another title are not counted as
    // warnings.
    QStringList uyarilar() const
    {
        QStringList u;
        for (const auto &m : messages->messages())
            if (m.title == QStringLiteral("!!! DİKKAT !!!"))
                u << m.text;
        return u;
    }
};

// One pass per kind saves 1000 through the form and compares the caption, layout, bank row and
// posting with the table of expected values. HA appears twice because its direction comes from the
// radio group, not from the kind.
TEST_F(BankIslemTest, EachKindWritesItsBankRowAndPosting)
{
    const qint64 h = hesap("ZİRAAT", 2.5);
    const qint64 c = kart("HAVALECİ");
    // kolon is the ledger side that must hold the amount, gc the direction code, and cari tells
    // whether the kind asks for an account and therefore writes a posting.
    struct Durum
    {
        const char *kod;
        int acilis; // HA: 0 Toplam Çıkış, 1 Toplam Giriş
        const char *kolon, *gc;
        bool cari;
        const char *baslik, *etiket;
        int yukseklik;
    };
    const Durum durumlar[] = {
        {"HA", 0, "BORC", "C", false, "HESAP AÇILIŞ KARTI", "Hesap Açılış Tutarı", 350},
        {"HA", 1, "ALACAK", "G", false, "HESAP AÇILIŞ KARTI", "Hesap Açılış Tutarı", 350},
        {"HG", 1, "ALACAK", "G", false, "HESAP GİRİŞ FİŞİ", "Hesap Giriş Tutarı", 410},
        {"HC", 1, "BORC", "C", false, "HESAP ÇIKIŞ FİŞİ", "Hesap Çıkış Tutarı", 410},
        {"GEH", 1, "ALACAK", "G", true, "GELEN HAVALE", "Gelen Havale Tutarı", 410},
        {"GIH", 1, "BORC", "C", true, "GİDEN HAVALE", "Giden Havale Tutarı", 410},
        {"KKT", 1, "ALACAK", "G", true, "KREDİ KART TAHSİLAT", "KK Tutarı", 410},
        {"KKO", 1, "BORC", "C", true, "KREDİ KART ÖDEME", "KK Tutarı", 410},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.kod);
        TfrmHesapIslem *f = form(d.kod, h, d.cari ? c : 0);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(d.baslik));
        EXPECT_EQ(f->lblHesapTutar->text(), QString::fromUtf8(d.etiket));
        EXPECT_EQ(f->height(), d.yukseklik);
        EXPECT_EQ(f->gbUnvanSirket->isVisible(), d.cari);
        EXPECT_EQ(f->rbHesapAcilis->isVisible(), QLatin1String(d.kod) == QLatin1String("HA"));
        // For kinds other than HA the group is hidden and the choice must not count: HC is given
        // 1, an incoming total, and is still expected in BORC.
        f->rbHesapAcilis->setItemIndex(d.acilis);
        // A time of 00:00 stands for no time, which the SAAT check below expects to find as NULL.
        f->txtSaat->setStoredTime(QTime(0, 0));
        kaydet(f, "1000");
        const qint64 id = f->EditBnkHspHarID->text().toLongLong();
        // The remaining checks look rows up by this ID, so the test stops here if the save gave
        // none.
        ASSERT_NE(id, 0);
        const core::Params p = {{"I", id}};
        // The opposite side has to be NULL, not 0, so it is checked with isNull rather than by its
        // value.
        const QString diger = QLatin1String(d.kolon) == QLatin1String("BORC") ? "ALACAK" : "BORC";
        EXPECT_EQ(scalar(QStringLiteral("select %1 from TBLBNKHESAPHAR where ID=:I").arg(d.kolon), p).toDouble(), 1000);
        EXPECT_TRUE(scalar(QStringLiteral("select %1 from TBLBNKHESAPHAR where ID=:I").arg(diger), p).isNull());
        EXPECT_EQ(scalar("select GCKOD from TBLBNKHESAPHAR where ID=:I", p).toString(), d.gc);
        EXPECT_EQ(scalar("select ISLEMTIPI from TBLBNKHESAPHAR where ID=:I", p).toString(), d.kod);
        EXPECT_EQ(scalar("select HESAPID from TBLBNKHESAPHAR where ID=:I", p).toInt64(), h);
        EXPECT_TRUE(scalar("select SAAT from TBLBNKHESAPHAR where ID=:I", p).isNull());
        // The bank entry never records a deduction, whatever the account's rate.
        EXPECT_TRUE(scalar("select KESORAN from TBLBNKHESAPHAR where ID=:I", p).isNull());
        EXPECT_TRUE(scalar("select KESTUTAR from TBLBNKHESAPHAR where ID=:I", p).isNull());
        EXPECT_TRUE(scalar("select MODULADI from TBLBNKHESAPHAR where ID=:I", p).isNull());
        const db::Value cari = scalar("select CARIID from TBLBNKHESAPHAR where ID=:I", p);
        // A posting is tied to its bank row by MODULID and MODULADI together, since the ID by
        // itself could also belong to a document of another module.
        const qint64 kayit = count("select count(*) from TBLCARIHAR where MODULID=:I and MODULADI='Banka Hesap'", p);
        if (d.cari) {
            EXPECT_EQ(cari.toInt64(), c);
            ASSERT_EQ(kayit, 1);
            EXPECT_EQ(scalar(QStringLiteral("select %1 from TBLCARIHAR where MODULID=:I").arg(d.kolon), p).toDouble(), 1000);
            EXPECT_TRUE(scalar(QStringLiteral("select %1 from TBLCARIHAR where MODULID=:I").arg(diger), p).isNull());
            EXPECT_EQ(scalar("select GCKOD from TBLCARIHAR where MODULID=:I", p).toString(), d.gc);
            EXPECT_EQ(scalar("select ISLEMTIPI from TBLCARIHAR where MODULID=:I", p).toString(), d.kod);
            EXPECT_EQ(scalar("select CARIID from TBLCARIHAR where MODULID=:I", p).toInt64(), c);
        } else {
            EXPECT_TRUE(cari.isNull());
            EXPECT_EQ(kayit, 0);
        }
        f->close();
    }
    // Eight saves must give eight different codes, and the smallest must be the first number of
    // the HH series.
    EXPECT_EQ(count("select count(distinct HRKKOD) from TBLBNKHESAPHAR"), 8);
    EXPECT_EQ(scalar("select min(HRKKOD) from TBLBNKHESAPHAR").toString(), "HH0000000000001");
}

// The form loads the movement at 500, the row then changes to 600 behind its back, and the form's
// save of 750 must be refused with the stored 600 left in place.
TEST_F(BankIslemTest, AMovementChangedElsewhereAfterItWasOpenedIsNotSavedOver)
{
    const qint64 h = hesap("İŞ BANKASI");
    TfrmHesapIslem *f = form("GEH", h, kart("ALICI"));
    kaydet(f, "500");
    const qint64 id = f->EditBnkHspHarID->text().toLongLong();
    f->close();

    auto *e = new TfrmHesapIslem;
    ASSERT_TRUE(e->mevcutHareket(id, false));
    e->show();
    // Moving the stamp five seconds on makes it differ even when the save and this update fall
    // within the same second. SAVEDATE is the starting point while the row has no EDITDATE yet.
    exec("update TBLBNKHESAPHAR set ALACAK=600, EDITDATE=dateadd(5 second to coalesce(EDITDATE, SAVEDATE)) "
         "where ID=:I",
         {{"I", id}});
    // Drops earlier messages so that the reason read below comes from this save.
    messages->clear();
    kaydet(e, "750");
    EXPECT_DOUBLE_EQ(scalar("select ALACAK from TBLBNKHESAPHAR where ID=:I", {{"I", id}}).toDouble(), 600);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji) << messages->texts().join("|").toStdString();
    e->close();
}

// Follows one movement through its life: saved, reopened and moved to another account, saved again
// after its posting vanished, then deleted through the form. The later steps rely on the rows left
// by the earlier ones.
TEST_F(BankIslemTest, EditUpdatesBothRowsAndBringsBackALostPostingDeleteRemovesBoth)
{
    const qint64 h = hesap("GARANTİ");
    const qint64 c = kart("ALICI"), c2 = kart("BAŞKA");
    TfrmHesapIslem *f = form("GEH", h, c);
    kaydet(f, "500");
    const qint64 id = f->EditBnkHspHarID->text().toLongLong();
    const QString kod = f->txtKayitKodu->text();
    f->close();

    auto *e = new TfrmHesapIslem;
    ASSERT_TRUE(e->mevcutHareket(id, false));
    e->show();
    // rawValue counts ten-thousandths, so 500 is expected as 5000000.
    EXPECT_EQ(e->txtTopTutar->rawValue(), 500 * 10000);
    EXPECT_EQ(e->EditCariID->text().toLongLong(), c);
    e->txtUnvanSirket->setValue(c2);
    kaydet(e, "750");
    // Still one row: saving a loaded movement updates it instead of adding a second.
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR"), 1);
    EXPECT_EQ(scalar("select HRKKOD from TBLBNKHESAPHAR").toString(), kod) << "the code stays";
    EXPECT_EQ(scalar("select ALACAK from TBLCARIHAR where MODULID=:I", {{"I", id}}).toDouble(), 750);
    EXPECT_EQ(scalar("select CARIID from TBLCARIHAR where MODULID=:I", {{"I", id}}).toInt64(), c2);
    EXPECT_EQ(scalar("select CARIID from TBLBNKHESAPHAR").toInt64(), c2);

    // The posting deleted elsewhere comes back, with a code of its series, on the next save.
    exec("delete from TBLCARIHAR");
    // The same form saves again without reloading. Its bank row was not touched from outside, so
    // the save is accepted and must notice by itself that the posting is missing.
    e->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=:I", {{"I", id}}), 1);
    // The account ledger was emptied, so the new posting gets the first number of the CH series.
    EXPECT_EQ(scalar("select HRKKOD from TBLCARIHAR").toString(), "CH0000000000001");
    e->close();

    // A QPointer turns null if the form is destroyed, so s cannot be left dangling after the
    // delete.
    QPointer<TfrmHesapIslem> s = new TfrmHesapIslem;
    ASSERT_TRUE(s->mevcutHareket(id, true));
    EXPECT_FALSE(s->barKaydet->isEnabled());
    EXPECT_TRUE(s->barSil->isEnabled());
    s->show();
    // The answer has to be queued before the trigger, because the confirmation is asked while the
    // trigger runs.
    messages->queueAnswer(QMessageBox::Yes);
    s->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR"), 0);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
}

// Uses one account for all four kinds, so their order matters. GIH goes first: its 10 in BORC
// lifts the balance from 0 to 10, over the limit of 0. After a GEH or KKT of 10 the same transfer
// would bring the balance back to 0 and give no warning.
TEST_F(BankIslemTest, LimitWarningOnlyForOutgoingTransfers)
{
    const qint64 h = hesap("İŞ BANKASI");
    const qint64 limitli = kart("LİMİTLİ", 0, 1000, 0), limitsiz = kart("LİMİTSİZ");
    // TL limit 0 beside a DOLAR limit: any positive balance after the transfer warns.
    for (const char *kod : {"GIH", "GEH", "KKT", "KKO"}) {
        // Without this the warning of the GIH pass would be counted again for the kinds after it.
        messages->clear();
        TfrmHesapIslem *f = form(kod, h, limitli);
        kaydet(f, "10");
        const bool uyari = QLatin1String(kod) == QLatin1String("GIH");
        EXPECT_EQ(uyarilar().size(), uyari ? 1 : 0) << kod;
        if (uyari) {
            EXPECT_EQ(uyarilar().value(0), "!!! DİKKAT !!! Cari İçin Belirlenen TL Bakiye Limiti Aşılmıştır.");
        }
        EXPECT_FALSE(f->EditBnkHspHarID->text().isEmpty()) << "a warning does not stop the save";
        f->close();
    }
    messages->clear();
    TfrmHesapIslem *f = form("GIH", h, limitsiz);
    kaydet(f, "100000");
    EXPECT_TRUE(uyarilar().isEmpty()) << "no limit set: no warning";
}

// Clearing the text of a box must also clear the ID behind it, otherwise the save would go to the
// account chosen before. Each refused save has one box empty, so the message shows which box was
// checked.
TEST_F(BankIslemTest, EmptiedBoxesLeaveNothingToWriteTo)
{
    const qint64 h = hesap("VAKIF");
    const qint64 c = kart("SİLİNECEK");
    TfrmHesapIslem *f = form("GIH", h, c);
    ASSERT_EQ(f->EditCariID->text().toLongLong(), c);
    // The user empties the account box and saves at once.
    f->txtUnvanSirket->setFocus();
    f->txtUnvanSirket->setEditText(QString());
    EXPECT_TRUE(f->EditCariID->text().isEmpty());
    kaydet(f, "10");
    EXPECT_EQ(messages->lastText(), "ÜNVAN Bilgisi Yazılmalıdır.");
    f->txtIslemBilgisi->setEditText(QString());
    EXPECT_TRUE(f->EditBnkHesapID->text().isEmpty());
    // The account is put back so that the missing bank account is what stops this save.
    f->txtUnvanSirket->setValue(c);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "BANKA HESAP Bilgisi Yazılmalıdır.");
    // Both ledgers stay empty: a refused save leaves neither a bank row nor a posting.
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR"), 0);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);

    // No default account: the account list's "Gelen Havale" opens with no bank account.
    core::session().VarsayilanHesapID = 0;
    // An ID of 0 must end in the same refusal as a box emptied by hand, not in a row without a
    // bank account.
    TfrmHesapIslem *g = hesapIslemAc("GEH", core::session().VarsayilanHesapID, c);
    kaydet(g, "5");
    EXPECT_EQ(messages->lastText(), "BANKA HESAP Bilgisi Yazılmalıdır.");
}

// Reaches the entry form from two other screens: the account list, which starts a new movement,
// and the account statement, which reopens the movement behind a posting or deletes a posting that
// lost its movement.
TEST_F(BankIslemTest, AccountScreensOpenTheBankEntry)
{
    const qint64 h = hesap("HALK", 0, "Varsayılan");
    // The card with the "Varsayılan" status must be stored before the defaults are read, since the
    // list item below is expected to open with this account.
    dm->varsayilanlariOku();
    const qint64 c = kart("EKSTRELİ");
    // The account list's bank item opens the entry for its account and the default bank account.
    auto *liste = new accounts::TfrmCariListe;
    liste->show();
    ASSERT_TRUE(liste->yeniIslem("barGelenHavale")->isEnabled());
    ASSERT_TRUE(liste->komutCalistir("barGelenHavale"));
    // The command returns no form, so the one it opened is picked up from the global pointer.
    TfrmHesapIslem *f = frmHesapIslem;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EditBnkHesapID->text().toLongLong(), h);
    EXPECT_EQ(f->EditIslemAdi->text(), "GEH");
    kaydet(f, "40");
    const qint64 id = f->EditBnkHspHarID->text().toLongLong();
    f->close();
    delete liste;

    // The account statement's dispatcher opens the bank movement behind the posting.
    auto *ekstre = accounts::cariHarListAc(c);
    // The transfer of 40 made one posting, so the statement has a single row, and row 0 is the one
    // to open.
    ASSERT_EQ(ekstre->grCariEkstre->view()->rowCount(), 1);
    ekstre->grCariEkstre->setFocusedRow(0);
    QWidget *acilan = nullptr;
    ASSERT_EQ(accounts::belgeAc(ekstre, ekstre->odakliSatir(), false, &acilan), accounts::DagitimSonucu::Acildi);
    auto *e = qobject_cast<TfrmHesapIslem *>(acilan);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EditBnkHspHarID->text().toLongLong(), id);
    EXPECT_EQ(e->txtTopTutar->rawValue(), 40 * 10000);
    e->close();

    // A posting whose bank movement is gone opens only to be deleted, and "Sil" removes the posting.
    exec("delete from TBLBNKHESAPHAR");
    // The statement is reloaded after the bank row is gone, and the row is focused again because
    // odakliSatir supplies what belgeAc opens.
    ekstre->barYenileClick();
    ekstre->grCariEkstre->setFocusedRow(0);
    // The third argument asks for opening to delete. With false there is no movement to edit and
    // nothing opens; with true the form opens with saving disabled.
    EXPECT_EQ(accounts::belgeAc(ekstre, ekstre->odakliSatir(), false, &acilan), accounts::DagitimSonucu::Acilmadi);
    ASSERT_EQ(accounts::belgeAc(ekstre, ekstre->odakliSatir(), true, &acilan), accounts::DagitimSonucu::Acildi);
    auto *s = qobject_cast<TfrmHesapIslem *>(acilan);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->barKaydet->isEnabled());
    messages->queueAnswer(QMessageBox::Yes);
    s->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
    // The test does not refresh the statement here: the delete itself must make the open list drop
    // the row.
    EXPECT_EQ(ekstre->grCariEkstre->view()->rowCount(), 0) << "the statement follows";
    ekstre->close();
}

// Printing is refused until the movement has been saved. After that the report is exported to PDF
// and its text read back, so the checks cover what reaches the page and not just the values handed
// to the report.
TEST_F(BankIslemTest, PrintCarriesTheMovementTheBankAccountAndTheBalance)
{
    const qint64 h = hesap("YAZICI BANKA");
    const qint64 c = kart("YAZDIRILAN");
    TfrmHesapIslem *f = form("KKT", h, c);
    f->barYazdir->trigger();
    EXPECT_EQ(messages->lastText(), "Yazdırma işlemi için Hareket Kayıtlı Olmalıdır.");
    kaydet(f, "80");
    report::Report *rep = f->yazdirmaHazirla();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->text("HesapKodAd"), "YAZICI BANKA");
    const QString pdf = tdb->programDir() + "/hareket.pdf";
    ASSERT_TRUE(rep->exportPdf(pdf));
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("KK Tahsilat")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("YAZDIRILAN"));
    // The balance is BORC less ALACAK: a collection of 80 on a new account gives 0 - 80 = -80.
    EXPECT_TRUE(metin.contains("-80,00")) << "the account's balance after the collection";
}

// The writes without a window: each kind's bank row and, for the kinds that name an account, its posting on the
// account ledger's side of the kind, linked by the row's ID and "Banka Hesap". The opening balance writes no name.
TEST_F(BankIslemTest, TheMovementWritesPostEachKindToItsLedgers)
{
    const qint64 h1 = hesap("HESAP"), c = kart("DEFTER");
    // kolon must hold the amount and bos must be NULL, in the bank row and in the posting alike.
    // kayit tells whether the kind writes a posting.
    struct Durum
    {
        const char *kod;
        bool toplamGiris; // HA only
        const char *kolon, *bos, *gc, *islemAdi;
        bool kayit;
    };
    // toplamGiris is set against the direction of some kinds on purpose: HG gets false and HC
    // true, yet HG must land in ALACAK and HC in BORC. HA alone follows it.
    const Durum durumlar[] = {
        {"HA", true, "ALACAK", "BORC", "G", "", false},     {"HA", false, "BORC", "ALACAK", "C", "", false},
        {"HG", false, "ALACAK", "BORC", "G", "KİRA", false}, {"HC", true, "BORC", "ALACAK", "C", "KİRA", false},
        {"GEH", true, "ALACAK", "BORC", "G", "KİRA", true},  {"GIH", true, "BORC", "ALACAK", "C", "KİRA", true},
        {"KKT", true, "ALACAK", "BORC", "G", "KİRA", true},  {"KKO", true, "BORC", "ALACAK", "C", "KİRA", true},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.kod) + (d.toplamGiris ? " giriş" : " çıkış"));
        DefterHareketi h;
        h.kod = d.kod;
        h.kartId = h1;
        // The account is filled in for each kind, also for those without a posting, whose bank row
        // must then leave CARIID NULL.
        h.cariId = c;
        h.tarih = QDate::currentDate();
        h.tutar = decimal::Decimal::fromRaw(805000); // 80,50
        h.doviz = "EURO";
        h.cikis = !d.toplamGiris;
        h.islemAdi = "KİRA";
        // h is captured by reference, so the ID and code given during the write are there to read
        // afterwards. The returned writer remembers which tables it wrote, which shows that a kind
        // without a posting leaves the account ledger untouched.
        const core::SaveWriter w = yazimda(false, [&](core::SaveWriter &sw) { hareketYaz(sw, hesapDefteri(), h); });
        ASSERT_GT(h.id, 0);
        EXPECT_TRUE(h.hrkKod.startsWith("HH"));
        EXPECT_EQ(w.tablesWritten().contains("TBLCARIHAR"), d.kayit);
        const db::RowSet r = rows("select * from TBLBNKHESAPHAR where ID=:I", {{"I", h.id}});
        EXPECT_DOUBLE_EQ(r.value(0, d.kolon).toDouble(), 80.5);
        EXPECT_TRUE(r.value(0, d.bos).isNull());
        EXPECT_EQ(r.value(0, "GCKOD").toString().trimmed(), d.gc);
        EXPECT_EQ(r.value(0, "ISLEMADI").toString().trimmed(), QString::fromUtf8(d.islemAdi));
        EXPECT_EQ(r.value(0, "CARIID").isNull(), !d.kayit) << "only a kind with a posting names the account";
        EXPECT_TRUE(r.value(0, "KESTUTAR").isNull()) << "the entry records no card commission";

        const db::RowSet p =
            rows("select * from TBLCARIHAR where MODULID=:M and MODULADI='Banka Hesap'", {{"M", h.id}});
        ASSERT_EQ(p.rowCount(), d.kayit ? 1 : 0);
        if (!d.kayit)
            continue;
        EXPECT_EQ(p.value(0, "CARIID").toInt64(), c);
        EXPECT_DOUBLE_EQ(p.value(0, d.kolon).toDouble(), 80.5);
        EXPECT_TRUE(p.value(0, d.bos).isNull());
        EXPECT_EQ(p.value(0, "GCKOD").toString().trimmed(), d.gc);
        EXPECT_EQ(p.value(0, "ISLEMTIPI").toString().trimmed(), d.kod);
        EXPECT_EQ(p.value(0, "DOVIZ").toString().trimmed(), "EURO");
        EXPECT_EQ(p.value(0, "ISLEMADI").toString().trimmed(), "KİRA");
        EXPECT_TRUE(p.value(0, "HRKKOD").toString().startsWith("CH"));

        // Reading the movement back must also find its posting: cariHarId is compared with the ID
        // of the ledger row, and the amount must return as the same decimal.
        const std::optional<DefterHareketi> o = hareketOku(*dm, hesapDefteri(), h.id);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->cariHarId, p.value(0, "ID").toInt64());
        EXPECT_EQ(o->tutar, h.tutar);
    }
}

// An edit moves the posting with its bank row, a posting removed by hand comes back with a new code, and a delete
// removes the row and its posting.
TEST_F(BankIslemTest, AnEditMovesThePostingAndADeleteRemovesIt)
{
    const qint64 h1 = hesap("HESAP"), c1 = kart("BİRİNCİ"), c2 = kart("İKİNCİ");
    DefterHareketi h;
    h.kod = "GEH";
    h.kartId = h1;
    h.cariId = c1;
    h.tarih = QDate::currentDate();
    h.tutar = decimal::Decimal::fromRaw(100 * 10000);
    yazimda(false, [&](core::SaveWriter &w) { hareketYaz(w, hesapDefteri(), h); });
    // Built after the first write, because h.id is set by it.
    const core::Params link = {{"M", h.id}};
    const QString sorgu = "select * from TBLCARIHAR where MODULID=:M and MODULADI='Banka Hesap'";
    const qint64 kayit = rows(sorgu, link).value(0, "ID").toInt64();

    h.cariId = c2;
    h.tutar = decimal::Decimal::fromRaw(40 * 10000);
    yazimda(true, [&](core::SaveWriter &w) { hareketYaz(w, hesapDefteri(), h); });
    db::RowSet p = rows(sorgu, link);
    ASSERT_EQ(p.rowCount(), 1);
    // The same ID shows that the posting was updated in place when its account and amount changed,
    // not deleted and written anew.
    EXPECT_EQ(p.value(0, "ID").toInt64(), kayit);
    EXPECT_EQ(p.value(0, "CARIID").toInt64(), c2);
    EXPECT_DOUBLE_EQ(p.value(0, "ALACAK").toDouble(), 40);

    exec("delete from TBLCARIHAR where ID=:I", {{"I", kayit}});
    yazimda(true, [&](core::SaveWriter &w) { hareketYaz(w, hesapDefteri(), h); });
    p = rows(sorgu, link);
    ASSERT_EQ(p.rowCount(), 1);
    // This time the ID must differ: the old posting is gone, so the write had to insert another.
    EXPECT_NE(p.value(0, "ID").toInt64(), kayit);
    EXPECT_TRUE(p.value(0, "HRKKOD").toString().startsWith("CH"));

    yazimda(true, [&](core::SaveWriter &w) { hareketSil(w, hesapDefteri(), h.id, "GEH"); });
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR where ID=:M", link), 0);
    // Asks by MODULID without the module name, so a posting left under another name would be found
    // too.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=:M", link), 0);
}

} // namespace
