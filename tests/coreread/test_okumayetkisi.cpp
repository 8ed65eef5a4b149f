// The read right: a user without it is refused every screen that shows stored records, through the menu
// and through the openers of stored records, and can still enter a new record; with it everything opens.

#include "accounts/uCariIslem.h"
#include "accounts/uCariListEkstre.h"
#include "accounts/uCariListe.h"
#include "accounts/uCariTipi.h"
#include "core/uGelirGiderAdi.h"
#include "core/aracyardim.h"
#include "core/commandcatalog.h"
#include "core/okumayetkisi.h"
#include "core/seeding.h"
#include "core/session.h"
#include "core/sessionfill.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uHatirlatma.h"
#include "core/uNotListe.h"
#include "core/uNotTakip.h"
#include "core/uRaporDizayn.h"
#include "core/uRaporlar.h"
#include "platform/db/query.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/message.h"
#include "stock/uKdvOranlari.h"
#include "stock/uStokBirim.h"
#include "stock/uStokDepo.h"
#include "stock/uStokGrup.h"
#include "tests/support/db_fixture.h"
#include "tests/support/typing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

using namespace core;

namespace {

// A temporary seeded database and a real main window stand behind these tests, and a user "Ayse"
// is logged in through the window's login hook with the read right on or off. A test then clicks
// menu entries, runs commands by name or triggers actions of open windows. It judges the outcome
// by the recorded refusals and by which windows exist or show. The rights live in the shared
// session, and several tests switch YetkiOkuma there without a new login, so the code under test
// has to look at the right when the action runs. anaFormAc must run before anything else touches
// the window or the session's user.
const QString kOkumaMetni = QStringLiteral("Kayıt OKUMA Yetkisine Sahip Değilsiniz..");
// Text and title must both match for a message to count as a read refusal, so the same text under
// another title is not counted.
const QString kOkumaBasligi = QStringLiteral("Kayıt Okuma");

// A seeded database, a user "Ayse" with add, edit and delete rights and the read right as the case needs,
// logged in through the login's own session fill, the main window with every screen's opener.
class OkumaYetkisi : public ::testing::Test
{
protected:
    // The order matters: the database is seeded before the data module connects to it, and the
    // message recorder is in place before any program code of the test can speak.
    void SetUp() override
    {
        // The session outlives a test, so rights left by the preceding one would decide this one.
        session() = Session{};
        tdb = std::make_unique<test::TempDatabase>(QStringLiteral("TEST.FDB"), false);
        {
            // The seeding has its own connection in its own block, so both it and its transaction
            // are gone before the data module connects below.
            db::Connection c(tdb->params());
            db::Transaction tr(c);
            // The period is fixed to 2026, which holds the date 2026-03-01 of the movements the
            // tests insert, whatever day they run on.
            seedFirstUse(tr, komutAdlari(), PeriodRange{QDate(2026, 1, 1), QDate(2026, 12, 31)});
            // Nothing here starts the transaction, so the commit depends on whether the seeding
            // left it active.
            if (tr.isActive())
                tr.commit();
        }
        // The report files come from the source tree. With the variable unset the path becomes
        // "/resources/RAPORLAR", and a folder that does not exist lists no files, so nothing is
        // copied.
        const QString kaynak = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/resources/RAPORLAR");
        const QString hedef = prog() + QStringLiteral("RAPORLAR");
        QDir().mkpath(hedef);
        for (const QString &f : QDir(kaynak).entryList(QDir::Files))
            QFile::copy(kaynak + u'/' + f, hedef + u'/' + f);
        messages = std::make_unique<ui::MessageRecorder>();
        dm = TfrmDmDac::olustur();
        dm->connect(tdb->params());
    }

    // Windows go first, while the data module and the database they may use still exist; then the
    // data module, the recorder, the hooks and the database.
    void TearDown() override
    {
        // Freeing one window can free another with it: hold them by guarded pointers.
        QList<QPointer<QWidget>> cocuklar;
        // topLevelWidgets() also returns windows that have a parent. This pass takes the ones
        // owned by the main window; if a test has already reset anaForm, get() is null and the
        // same condition picks the windows without a parent.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != anaForm.get() && w->parentWidget() == anaForm.get())
                cocuklar << w;
        // data() is null for a window that went with an earlier one, and deleting null does
        // nothing.
        for (const QPointer<QWidget> &w : cocuklar)
            delete w.data();
        // Objects given to deleteLater() die only when their event is delivered, and no event loop
        // runs here. They have to go before the main window does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        anaForm.reset();
        // A second list is needed because destroying the main window changes which windows are
        // left.
        QList<QPointer<QWidget>> kalan;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                kalan << w;
        for (const QPointer<QWidget> &w : kalan)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete dm;
        dm = nullptr;
        messages.reset();
        // The hook set in anaFormAc captures this fixture, so it must not stay behind once the
        // fixture is gone.
        GirisFormu = GirisFormunuGoster;
        HatirlatmaPenceresi = {};
        // The database goes only after the data module that is connected to it.
        tdb.reset();
        session() = Session{};
    }

    QString prog() const { return tdb->programDir() + QLatin1Char('/'); }

    // Works on a connection of its own and commits, so the change is visible to the program's
    // connection and to a following scalar().
    void exec(const QString &sql, const Params &params = {})
    {
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        tr.start();
        db::Query q(tr, sql);
        TfrmDmDac::setParams(q, params);
        q.execute();
        tr.commit();
    }
    // Reads on a new connection, so it sees only committed rows: a count taken here shows that the
    // program really saved. Without a row the result is a default Value.
    db::Value scalar(const QString &sql, const Params &params = {})
    {
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        tr.start(true);
        db::Query q(tr, sql);
        TfrmDmDac::setParams(q, params);
        q.open();
        db::Value v;
        if (q.next())
            v = q.value(0);
        q.close();
        tr.commit();
        return v;
    }

    // The user as the users form writes one, with its menu rows.
    void kullaniciEkle(const QString &ad, int okuma)
    {
        // The user and the menu rows share one transaction, so a user never stands in the database
        // without the menu rows.
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        tr.start();
        // Add, edit and delete are fixed at 1; only OKUMA differs between cases, so a refusal can
        // be traced to that right.
        db::Query q(tr, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI,SIFRE,SIFRETEKRAR,TURU,EKLE,DUZENLE,SIL,"
                                       "OKUMA) VALUES (:AD,'','',:TURU,1,1,1,:OKUMA) RETURNING ID"));
        q.setParam(QStringLiteral("AD"), ad);
        q.setParam(QStringLiteral("TURU"), QStringLiteral("Kullanıcı"));
        q.setParam(QStringLiteral("OKUMA"), qint16(okuma));
        // The ID returned by the insert is what ties the menu rows to this user.
        const db::RowSet r = q.openAll();
        insertMenuRows(tr, r.value(0, QStringLiteral("ID")).toInt64(), komutAdlari());
        tr.commit();
    }

    // What the login does once the user is chosen: period, user and rights into the session.
    void girisYap(const QString &ad)
    {
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        tr.start(true);
        Session &s = session();
        applyPeriod(s, loadActivePeriod(tr));
        const UserRow u = loadUser(tr, ad);
        // A fatal assertion leaves only this helper, not the test that called it; the session
        // would then hold the period but no user.
        ASSERT_TRUE(u.found);
        applyUser(s, u);
        tr.commit();
        s.AktifSunucuTipi = QStringLiteral("fbembed");
        s.AktifVeriTabani = QStringLiteral("TEST.FDB");
        // The folder lies under the temporary program directory, so what is written there stays
        // within the test's own files.
        s.MasaustuKlasoru = prog() + QStringLiteral("Masaustu");
        QDir().mkpath(s.MasaustuKlasoru);
    }

    // The main window, shown, after a login of "Ayse" with the given read right; its menu as her rows say.
    void anaFormAc(int okuma)
    {
        // The user has to be committed before the login hook looks her up by name.
        kullaniciEkle(QStringLiteral("Ayse"), okuma);
        // Set before the window is built, because session().KullaniciID is read below, ahead of
        // show(), and the login must have filled it by then.
        GirisFormu = [this](TfrmAnaForm &) { girisYap(QStringLiteral("Ayse")); };
        anaForm = std::make_unique<TfrmAnaForm>(tdb->programDir());
        AracEkranlariniKaydet();
        accounts::komutlariKaydet();
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        tr.start(true);
        // Visibility follows the menu rows written by kullaniciEkle. The read right plays no part
        // in it, which lets the tests click entries that are reachable and still refused.
        anaForm->menuGorunurlukUygula(gosterilenKomutlar(tr, session().KullaniciID));
        tr.commit();
        anaForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(anaForm.get()));
    }

    // Gives a running total since SetUp, as no test here clears the recorder. Callers therefore
    // compare before and after: with 2 refusals so far, one more click that is refused gives 3.
    int okumaRetleri() const
    {
        int n = 0;
        for (const auto &m : messages->messages())
            if (m.text == kOkumaMetni && m.title == kOkumaBasligi)
                ++n;
        return n;
    }

    // The windows showing now besides the main window.
    QList<QWidget *> acikPencereler() const
    {
        // Hidden windows are left out, so one that was refused but is not yet deleted does not
        // count as open.
        QList<QWidget *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != anaForm.get() && w->isVisible())
                out << w;
        return out;
    }

    // The highest ID is the new card, because nothing else writes to this temporary database in
    // between.
    qint64 kart(const QString &unvan)
    {
        exec(QStringLiteral("insert into TBLCARIKAYIT (UNVANSIRKET) values (:U)"), {{"U", unvan}});
        return scalar(QStringLiteral("select max(ID) from TBLCARIKAYIT")).toInt64();
    }

    std::unique_ptr<test::TempDatabase> tdb;
    // A plain pointer owned by the fixture: made in SetUp, deleted and set to null in TearDown.
    TfrmDmDac *dm = nullptr;
    std::unique_ptr<TfrmAnaForm> anaForm;
    std::unique_ptr<ui::MessageRecorder> messages;
};

// The screens of stored records on the menu, each with the global that tells whether it opened.
struct Ekran
{
    const char *giris; // what the user clicks
    // A function rather than a stored pointer, because the global changes as windows come and go
    // and has to be read at the moment of the check.
    std::function<QWidget *()> pencere;
};

// Some entries share a window: two lead to frmCariListe and two to frmRaporlar. In the test with
// the right, the second click of such a pair meets a window that is already open.
const Ekran kEkranlar[] = {
    {"niCariKayitListesi", [] { return static_cast<QWidget *>(accounts::frmCariListe); }},
    {"btnCariListe", [] { return static_cast<QWidget *>(accounts::frmCariListe); }},
    {"niGelirGiderDurum", [] { return static_cast<QWidget *>(frmRaporlar); }},
    {"barGunlukHareket", [] { return static_cast<QWidget *>(frmRaporlar); }},
    {"niRaporDizayn", [] { return static_cast<QWidget *>(frmRaporDizayn); }},
    {"niNotTakip", [] { return static_cast<QWidget *>(frmNotListesi); }},
    {"niHatirlatmalar", [] { return static_cast<QWidget *>(frmHatirlatmalar); }},
};

// Each entry is reachable, is clicked, and must give exactly one refusal and no window of any
// kind.
TEST_F(OkumaYetkisi, WithoutTheRightTheMenuOpensNoScreenOfStoredRecords)
{
    anaFormAc(0);
    // Together these two make sure that the read right alone is missing, not the rights as a
    // whole.
    ASSERT_EQ(session().YetkiOkuma, 0);
    ASSERT_EQ(session().YetkiEkle, 1);
    for (const Ekran &e : kEkranlar) {
        SCOPED_TRACE(e.giris);
        const int once = okumaRetleri();
        // Counts all messages, not just refusals, so an extra error box beside the refusal would
        // show up as +2.
        const qsizetype mesajlar = messages->messages().size();
        // Were the entry hidden or disabled, the click would prove nothing about the right.
        ASSERT_TRUE(anaForm->girisErisilebilir(QString::fromLatin1(e.giris)));
        anaForm->girisTikla(QString::fromLatin1(e.giris));
        // Lets queued work run first, so a window opened with a delay is still caught by the
        // checks below.
        QCoreApplication::processEvents();
        EXPECT_EQ(okumaRetleri(), once + 1);
        EXPECT_EQ(messages->messages().size(), mesajlar + 1) << "the refusal and nothing else";
        EXPECT_EQ(e.pencere(), nullptr);
        EXPECT_TRUE(acikPencereler().isEmpty());
        // A window inside the MDI area is not a top-level widget, so acikPencereler() cannot see
        // it and it is looked for here.
        EXPECT_TRUE(anaForm->mdiArea()->subWindowList().isEmpty());
    }
    // The refusal is a warning with one OK button, as the other rights refuse.
    ASSERT_FALSE(messages->messages().isEmpty());
    EXPECT_EQ(messages->messages().last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The counterpart of the refusal test: without it, entries that open nothing for anyone would go
// unnoticed.
TEST_F(OkumaYetkisi, WithTheRightEveryScreenOpens)
{
    anaFormAc(1);
    for (const Ekran &e : kEkranlar) {
        SCOPED_TRACE(e.giris);
        anaForm->girisTikla(QString::fromLatin1(e.giris));
        QCoreApplication::processEvents();
        ASSERT_NE(e.pencere(), nullptr);
        EXPECT_TRUE(e.pencere()->isVisible());
    }
    EXPECT_EQ(okumaRetleri(), 0);
}

// Each command's opener is replaced by a counter, so the gate in komutCalistir is tested without
// building real screens.
TEST_F(OkumaYetkisi, CommandsThatReadNoRecordsRunWithoutTheRightAndUnknownOnesAreRefused)
{
    anaFormAc(0);
    int calisan = 0;
    struct Durum
    {
        const char *islem;
        bool calisir;
    };
    // A screen a later subsystem registers without catalogue data counts as one of stored records.
    const Durum durumlar[] = {
        {"niProgramHakkinda", true}, {"niGenelAyarlamalar", true}, {"niHizliSatis", true},
        {"btnTahsilat", true},       {"niCariEkstre", false},      {"niStokListesi", false},
        {"barUretimListesi", false}, {"niKesinlestirme", false},   {"btnYeniBirEkran", false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.islem);
        const QString islem = QString::fromLatin1(d.islem);
        // Kept so that the real opener, or an empty one where none was registered, can be put back
        // after the step.
        const KomutAcici eski = komutAcicisi(islem);
        komutAciciKaydet(islem, [&] { ++calisan; });
        const int once = calisan, ret = okumaRetleri();
        // The three checks must agree. For "niProgramHakkinda" the call returns true, the counter
        // rises by 1 and the refusals stay; for "niCariEkstre" it returns false, the counter stays
        // and the refusals rise by 1.
        EXPECT_EQ(komutCalistir(islem), d.calisir);
        EXPECT_EQ(calisan, once + (d.calisir ? 1 : 0));
        EXPECT_EQ(okumaRetleri(), ret + (d.calisir ? 0 : 1));
        // The counter holds a local variable by reference, so it has to leave the registry before
        // the test returns.
        komutAciciKaydet(islem, eski);
    }
}

TEST_F(OkumaYetkisi, StoredRecordsOpenedBesideTheMenuAreRefusedToo)
{
    // The list was opened with the right; then the right is gone (another login on the same window, a change
    // of database): the card, the movement, the picker and the prints are refused one by one.
    anaFormAc(1);
    const qint64 cari = kart(QStringLiteral("OKUNAN"));
    exec(QStringLiteral("insert into TBLCARIHAR (CARIID,HRKKOD,ISLEMTIPI,TARIH,DOVIZ,BORC,GCKOD) values "
                        "(:C,'1','BD','2026-03-01','TL',10,'C')"),
         {{"C", cari}});
    const qint64 har = scalar(QStringLiteral("select max(ID) from TBLCARIHAR")).toInt64();
    anaForm->girisTikla(QStringLiteral("niCariKayitListesi"));
    ASSERT_NE(accounts::frmCariListe, nullptr);
    accounts::frmCariListe->barYenileClick();
    // Zero would mean that no card is focused, and a command could then stay silent for lack of a
    // row instead of for lack of the right.
    ASSERT_NE(accounts::frmCariListe->odakliCariId(), 0);
    // The list's own buttons run openers other screens register: the statement, the totals, cash and bank.
    const char *const listeKomutlari[] = {"barEkstreyiAc", "barBakiyeToplam", "barAylikBakiye", "barCariTahsilat",
                                          "barCariOdeme",  "barGelenHavale",  "barKKTahsilat"};
    int acilan = 0;
    for (const char *k : listeKomutlari)
        accounts::TfrmCariListe::aciciKaydet(QString::fromLatin1(k), [&acilan](accounts::TfrmCariListe &, qint64) { ++acilan; });
    struct Kaldir
    {
        const char *const *ilk;
        size_t n;
        // Runs on an early return from a failed assertion too. As kaldir is declared after acilan,
        // the openers are emptied before the counter they refer to goes away.
        ~Kaldir()
        {
            for (size_t i = 0; i < n; ++i)
                accounts::TfrmCariListe::aciciKaydet(QString::fromLatin1(ilk[i]), {});
        }
    } kaldir{listeKomutlari, std::size(listeKomutlari)};
    // An open debit note: its "..." button lists the stored income names.
    auto *not1 = new accounts::TfrmCariIslem(anaForm.get());
    // Loaded while the right is still there, so that only the button inside the note is put to the
    // test later.
    not1->yeniHareket(QStringLiteral("BD"), cari);
    not1->show();
    // Only the session value changes; the list and the note stay open, and a right remembered at
    // opening time would let the steps below through.
    session().YetkiOkuma = 0;

    // The baseline: after each refused step exactly these windows may be showing.
    const QList<QWidget *> once = acikPencereler();
    struct Durum
    {
        const char *ne;
        std::function<void()> yap;
    };
    const Durum durumlar[] = {
        {"card for editing", [] { accounts::frmCariListe->barDuzenle->trigger(); }},
        {"card for deleting", [] { accounts::frmCariListe->barSil->trigger(); }},
        {"balance list print", [] { accounts::frmCariListe->barCariBakiye->trigger(); }},
        {"account list print", [] { accounts::frmCariListe->barCariListe->trigger(); }},
        {"stored movement",
         [har] {
             // When mevcutHareket returns false the form was not filled and stays with the caller,
             // who has to delete it. That is the expected path here.
             auto *f = new accounts::TfrmCariIslem;
             if (f->mevcutHareket(QStringLiteral("BD"), har, false))
                 f->show();
             else
                 delete f;
         }},
        {"account picker", [] {
             // exec() has to return Rejected by itself; a picker that really opened would wait in
             // its modal loop for a user.
             QPointer<accounts::TfrmCariListEkstre> p = new accounts::TfrmCariListEkstre;
             EXPECT_EQ(p->exec(), QDialog::Rejected);
         }},
        {"account picker, not modal", [] { (new accounts::TfrmCariListEkstre)->show(); }},
        {"a picker asked of core",
         [] {
             int acildi = 0;
             core::seciciKaydet(core::Secici::Stok, [&acildi](QWidget *, const QString &) {
                 ++acildi;
                 return core::SecilenSatir{{QStringLiteral("ID"), 1}};
             });
             EXPECT_TRUE(core::seciciAc(core::Secici::Stok, nullptr, QStringLiteral("VeriAlFatura")).isEmpty());
             EXPECT_EQ(acildi, 0) << "the opener never ran";
             core::seciciKaydet(core::Secici::Stok, {});
         }},
        {"income names of the debit note", [not1] { not1->btnIslemAdi->click(); }},
        {"statement from the list", [] { accounts::frmCariListe->barEkstreyiAc->trigger(); }},
        {"statement by a double click", [] { accounts::frmCariListe->barEkstreyiAcClick(); }},
        {"balance totals", [] { accounts::frmCariListe->barBakiyeToplam->trigger(); }},
        {"period balances", [] { accounts::frmCariListe->barAylikBakiye->trigger(); }},
        {"cash collection", [] { accounts::frmCariListe->yeniIslem(QStringLiteral("barCariTahsilat"))->trigger(); }},
        {"cash payment", [] { accounts::frmCariListe->komutCalistir(QStringLiteral("barCariOdeme")); }},
        {"incoming transfer", [] { accounts::frmCariListe->yeniIslem(QStringLiteral("barGelenHavale"))->trigger(); }},
        {"card collection", [] { accounts::frmCariListe->yeniIslem(QStringLiteral("barKKTahsilat"))->trigger(); }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ne);
        const int ret = okumaRetleri();
        d.yap();
        // A refused window may only be scheduled for deletion; delivering those events makes it
        // disappear before the windows are compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Exactly one: an action and the opener behind it must not both show the refusal.
        EXPECT_EQ(okumaRetleri(), ret + 1);
        EXPECT_EQ(acikPencereler(), once);
    }
    EXPECT_EQ(accounts::frmCariListEkstre, nullptr) << "a refused picker goes away";
    EXPECT_EQ(acilan, 0) << "no opener of the list ran";
    EXPECT_EQ(core::frmGelirIslemAdi, nullptr);

    // With the right they open; a new note of the list's own still opens without it.
    session().YetkiOkuma = 1;
    accounts::frmCariListe->barEkstreyiAc->trigger();
    accounts::frmCariListe->yeniIslem(QStringLiteral("barCariTahsilat"))->trigger();
    EXPECT_EQ(acilan, 2);
    session().YetkiOkuma = 0;
    const int ret = okumaRetleri();
    accounts::frmCariListe->yeniIslem(QStringLiteral("barBorcDekont"))->trigger();
    EXPECT_EQ(okumaRetleri(), ret);
    ASSERT_NE(accounts::frmCariIslem, nullptr);
    // The first note is still open, so the global has to name a second window for the command to
    // have opened anything.
    EXPECT_NE(accounts::frmCariIslem, not1);
    EXPECT_TRUE(accounts::frmCariIslem->isVisible());
    accounts::frmCariIslem->close();

    // Given back, the same movement opens with its stored values.
    session().YetkiOkuma = 1;
    auto *f = new accounts::TfrmCariIslem;
    ASSERT_TRUE(f->mevcutHareket(QStringLiteral("BD"), har, false));
    EXPECT_EQ(f->EditCariHarID->text(), QString::number(har));
    // Made without a parent, so it is deleted by hand; after a failed assertion TearDown picks it
    // up among the windows without a parent.
    delete f;
}

// Every name list shows stored names, whoever opens it: modal or not, without the right it shows the refusal and
// not itself; with the right it opens.
TEST_F(OkumaYetkisi, EveryNameListAsksForTheRightBeforeItShows)
{
    anaFormAc(1);
    QWidget *ana = anaForm.get();
    // Factories instead of dialogs, since each list is built three times: for exec(), for show()
    // without the right, and for show() with it.
    const std::pair<const char *, std::function<QDialog *()>> listeler[] = {
        {"account types", [ana] { return new accounts::TfrmCariTipi(ana); }},
        {"account groups", [ana] { return new accounts::TfrmCariGrup(ana); }},
        {"working states", [ana] { return new accounts::TfrmCariCalDrm(ana); }},
        {"income names", [ana] { return new TfrmGelirIslemAdi(ana); }},
        {"expense names", [ana] { return new TfrmGiderIslemAdi(ana); }},
        {"units", [ana] { return new stock::TfrmStokBirim(ana); }},
        {"stock groups", [ana] { return new stock::TfrmStokGrup(ana); }},
        {"warehouses", [ana] { return new stock::TfrmStokDepo(ana); }},
        {"VAT rates", [ana] { return new stock::TfrmKdvOranlari(ana); }},
        {"note types", [ana] { return new TfrmNotTurTanim(ana); }},
    };
    for (const auto &[ne, ac] : listeler) {
        SCOPED_TRACE(ne);
        session().YetkiOkuma = 0;
        int ret = okumaRetleri();
        // Held by a guarded pointer because a refused dialog may delete itself; the delete below
        // then gets null.
        QPointer<QDialog> modal = ac();
        EXPECT_EQ(modal->exec(), QDialog::Rejected);
        EXPECT_EQ(okumaRetleri(), ret + 1);
        delete modal.data();

        // Read again, as the modal attempt has just added one refusal.
        ret = okumaRetleri();
        QPointer<QDialog> f = ac();
        f->show();
        EXPECT_EQ(okumaRetleri(), ret + 1);
        // Either outcome is accepted: the refused list has deleted itself, or it still exists but
        // is hidden.
        EXPECT_TRUE(!f || !f->isVisible());
        delete f.data();

        session().YetkiOkuma = 1;
        f = ac();
        f->show();
        EXPECT_TRUE(f->isVisible());
        // The total stays where the refused show() left it: from 6 to 7 without the right, and
        // still 7 once the list opens with it.
        EXPECT_EQ(okumaRetleri(), ret + 1);
        delete f.data();
    }

    // The warehouses' opener of the stock list: one refusal, and nothing to bring to the front.
    session().YetkiOkuma = 0;
    const int ret = okumaRetleri();
    EXPECT_EQ(stock::stokDepoAc(), nullptr);
    EXPECT_EQ(okumaRetleri(), ret + 1);
    // The refused warehouse window may still be waiting for its deletion, and the global is
    // compared only after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stock::frmStokDepo, nullptr);
}

TEST_F(OkumaYetkisi, WithoutTheRightADebitNoteIsStillEnteredAndSaved)
{
    anaFormAc(0);
    const qint64 cari = kart(QStringLiteral("BORÇLU"));
    // An earlier movement of 1000 gives the account a balance, so the empty balance field below
    // means that it was withheld and not that there was none.
    exec(QStringLiteral("insert into TBLCARIHAR (CARIID,HRKKOD,ISLEMTIPI,TARIH,DOVIZ,BORC,GCKOD) values "
                        "(:C,'1','BD','2026-03-01','TL',1000,'C')"),
         {{"C", cari}});
    ASSERT_TRUE(anaForm->girisErisilebilir(QStringLiteral("btnBorc")));
    anaForm->girisTikla(QStringLiteral("btnBorc"));
    QCoreApplication::processEvents();
    EXPECT_EQ(okumaRetleri(), 0);
    EXPECT_EQ(accounts::frmCariListe, nullptr) << "no list behind the note";
    accounts::TfrmCariIslem *f = accounts::frmCariIslem;
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->EditIslemAdi->text(), QStringLiteral("BD"));
    // An empty ID marks a note that is not saved yet; saving fills it, as checked further down.
    EXPECT_TRUE(f->EditCariHarID->text().isEmpty());

    // The account is set by its ID directly, because the picker would ask for the read right.
    f->txtUnvanSirket->setValue(cari);
    EXPECT_TRUE(f->txtSonBakiye->text().trimmed().isEmpty()) << "the stored balance is not shown";
    f->txtTopTutar->setFocus();
    // Typed with a decimal comma and looked up in SQL as 250.75. The amount differs from the 1000
    // already stored, so the count finds only the new note.
    uitest::typeText(f->txtTopTutar, QStringLiteral("250,75"));
    f->barKaydet->trigger();
    EXPECT_EQ(okumaRetleri(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TBLCARIHAR where CARIID=:C and ISLEMTIPI='BD' and "
                                    "BORC=250.75"),
                     {{"C", cari}})
                  .toInt64(),
              1);
    const QString id = f->EditCariHarID->text();
    ASSERT_FALSE(id.isEmpty());
    // Shows that the save recorded the logged-in user's name.
    EXPECT_EQ(scalar(QStringLiteral("select SAVEUSER from TBLCARIHAR where ID=:I"), {{"I", id.toLongLong()}})
                  .toString(),
              QStringLiteral("Ayse"));

    // With the read right the same button goes through the list, as before.
    f->close();
    session().YetkiOkuma = 1;
    anaForm->girisTikla(QStringLiteral("btnAlacak"));
    EXPECT_NE(accounts::frmCariListe, nullptr);
    ASSERT_NE(accounts::frmCariIslem, nullptr);
    EXPECT_EQ(accounts::frmCariIslem->EditIslemAdi->text(), QStringLiteral("AD"));
    // The same account as before, now with the right: the balance field that stayed empty above
    // must be filled.
    accounts::frmCariIslem->txtUnvanSirket->setValue(cari);
    EXPECT_FALSE(accounts::frmCariIslem->txtSonBakiye->text().trimmed().isEmpty()) << "a reader sees the balance";
}

TEST_F(OkumaYetkisi, TheRemindersAfterTheLoginNeedTheRight)
{
    // Written before either window is built, so both passes run with the same setting and differ
    // only in the read right.
    QFile ini(prog() + QStringLiteral("Hatirlatma.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Hatirlatma]\nChecked=true\n");
    ini.close();
    for (const int okuma : {0, 1}) {
        SCOPED_TRACE(okuma);
        // Menu rows go before the user, as they are found through the user's ID; the other way
        // round the subselect would come up empty. On the first pass both deletes match nothing.
        exec(QStringLiteral("delete from TBLMENUKULLANICI where KULLANICIID in (select ID from TBLKULLKAYIT where "
                            "KULLANICIADI='Ayse')"));
        exec(QStringLiteral("delete from TBLKULLKAYIT where KULLANICIADI='Ayse'"));
        AracEkranlariniKaydet();
        HatirlatmaOkumaKontrollu();
        anaFormAc(okuma);
        ASSERT_EQ(session().YetkiOkuma, okuma);
        // The reminders' own step after the login, whoever runs it.
        HatirlatmaGirisSonrasi();
        QCoreApplication::processEvents();
        if (okuma == 1) {
            ASSERT_NE(frmHatirlatmalar, nullptr);
            EXPECT_TRUE(frmHatirlatmalar->isVisible());
        } else {
            EXPECT_EQ(frmHatirlatmalar, nullptr);
            EXPECT_TRUE(acikPencereler().isEmpty());
        }
        EXPECT_EQ(okumaRetleri(), 0) << "after the login nothing is asked for; the window just stays away";
        // The second pass needs a new window with a new login, so the old one goes here, along
        // with what it had scheduled for deletion.
        anaForm.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
