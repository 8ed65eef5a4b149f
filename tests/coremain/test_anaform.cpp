/*
 * Builds the main window over a temporary program folder and checks what its creation, showing,
 * entries and closing do to the session, the menus and the recorded messages. The tests share
 * process-wide state: the session, the login and backup hooks and the table of command openers.
 * The fixture resets the session and those two hooks around a test, and OpenerSwap puts a changed
 * opener back. Menu rights reach the window either from database rows when it is shown or from a
 * set handed to menuGorunurlukUygula. The last test runs the built program as a separate process
 * instead.
 */
#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "core/uRaporDizayn.h"
#include "coremain_util.h"
#include "tests/support/db_fixture.h"

#include "platform/os/singleinstance.h"
#include "platform/ui/combos.h"
#include "platform/ui/message.h"
#include "platform/ui/navbar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace core;

namespace {

// Puts a test's own opener in place of whatever a screen registered, and the screen's back afterwards.
class OpenerSwap
{
public:
    // m_old is read in the initialiser list, before the body overwrites the entry. An operation
    // without an opener yields an empty one here, and putting that back makes its entries disabled
    // again.
    OpenerSwap(const QString &islem, KomutAcici acici) : m_islem(islem), m_old(komutAcicisi(islem))
    {
        komutAciciKaydet(islem, std::move(acici));
    }
    // Runs also when an ASSERT leaves the test early. The openers given here capture locals of the
    // test by reference, so one left in the table would point at dead variables.
    ~OpenerSwap() { komutAciciKaydet(m_islem, m_old); }

private:
    QString m_islem;
    KomutAcici m_old;
};

// The visible sub-menus of the menu bar, by caption.
QStringList visibleMenus(TfrmAnaForm &w)
{
    QStringList out;
    // The result keeps the order of the menu bar, so callers can compare whole lists. An action
    // without a sub-menu is passed over.
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible() && a->menu())
            out << a->text();
    return out;
}

// The members are built before SetUp and destroyed after TearDown, messages first and folder last.
// The destructor of folder empties the session, so a test may change session fields without
// putting them back.
class AnaForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GirisFormu = GirisFormunuGoster;
        KapanisYedekFormu = nullptr;
        // Has to be set here and not earlier, because the constructor of folder has just replaced
        // the whole session.
        session().YetkiOkuma = 1;  // these tests open lists as a user who may read them
    }
    void TearDown() override
    {
        // A test may have hung lambdas on these globals that capture its own locals; they must be
        // gone before another window is made or closed.
        GirisFormu = GirisFormunuGoster;
        KapanisYedekFormu = nullptr;
    }
    coremain::ProgramFolder folder;
    ui::MessageRecorder messages;
};

TEST_F(AnaForm, OpensWithItsTitleFoldersMenusAndStatusBar)
{
    // The fixture has already made TV_iniDosyalar. Without removing it, the check below would pass
    // even if the window made no folder itself.
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    TfrmAnaForm w(folder.path());
    EXPECT_EQ(frmAnaForm, &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TEVRAN YAZILIM - Velmora"));
    EXPECT_TRUE(QFileInfo(folder.path() + QStringLiteral("TV_iniDosyalar")).isDir());
    EXPECT_TRUE(QFileInfo(folder.path() + QStringLiteral("Pdf_Export")).isDir());
    EXPECT_EQ(session().ProgramKlasoru, folder.path());
    EXPECT_EQ(session().GridAyarKlasoru, folder.path() + QStringLiteral("TV_iniDosyalar/"));
    EXPECT_EQ(session().PdfKlasoru, folder.path() + QStringLiteral("Pdf_Export/"));
    EXPECT_FALSE(session().MasaustuKlasoru.isEmpty());
    EXPECT_EQ(messages.count(), 0);

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QStringList menus = {"Cari", "Kasa", "Banka Hesap", "Çek / Senet", "Stok", "Fiş İşlem", "Hızlı Satış",
                               "Teklif / Sipariş", "Araçlar", "Yardım", "Çıkış"};
    QStringList all;
    // Unlike visibleMenus, this takes hidden sub-menus too: it checks what the bar is built of,
    // not what the user may see.
    for (QAction *a : w.menuBar()->actions())
        if (a->menu())
            all << a->text();
    EXPECT_EQ(all, menus) << "the general reports' sub-menu is not on the menu bar";
    EXPECT_EQ(w.subMenu(QStringLiteral("SubFatura"))->actions().at(1)->text(), QStringLiteral("Fiş Aylık Toplamlar"));
    // One group more than the eleven sub-menus above: the navigation bar also has the general
    // reports, whose sub-menu is not on the menu bar.
    EXPECT_EQ(w.navAnaMenu()->groupNames().size(), 12);
    EXPECT_TRUE(w.navAnaMenu()->isCollapsed());
    EXPECT_EQ(w.commands()->action(QStringLiteral("barCariKayitList"))->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(w.commands()->action(QStringLiteral("btnBorc"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));

    ui::StatusBar *sb = w.sbAnaForm();
    ASSERT_EQ(sb->panelCount(), 4);
    // Before a login the panels carry just their labels; the values are appended directly, without
    // a blank after the colon.
    EXPECT_EQ(sb->panelText(0), QStringLiteral("Kullanıcı :"));
    EXPECT_EQ(sb->panelText(1), QStringLiteral("Veri Tabanı :"));
    EXPECT_EQ(sb->panelText(2), QStringLiteral("Dönem :"));
    EXPECT_EQ(sb->panel(0)->width(), 300);
    EXPECT_EQ(sb->panel(3)->width(), 160);
    EXPECT_EQ(sb->linkUrl(), UrunWebAdresi());

    EXPECT_EQ(w.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_NE(w.rp(QStringLiteral("rpCariEkstre")), nullptr);
    EXPECT_EQ(w.rp(QStringLiteral("rpYok")), nullptr);

    session().KullaniciAdi = QStringLiteral("Admin");
    session().AktifVeriTabani = QStringLiteral("FIRMA2026.FDB");
    session().DonemBaslama = QDate(2026, 1, 1);
    session().DonemBitis = QDate(2026, 12, 31);
    // Writes the session fields set above into the first three panels. The period joins both dates
    // as day.month.year, so 1 January and 31 December 2026 give 01.01.2026-31.12.2026.
    w.durumCubugunuDoldur();
    EXPECT_EQ(sb->panelText(0), QStringLiteral("Kullanıcı :Admin"));
    EXPECT_EQ(sb->panelText(1), QStringLiteral("Veri Tabanı :FIRMA2026.FDB"));
    EXPECT_EQ(sb->panelText(2), QStringLiteral("Dönem :01.01.2026-31.12.2026"));
}

// Three windows are made in turn over the same folder, with no settings file, a filled one and one
// with an empty currency. The session is not reset between them, so a later window must overwrite
// what an earlier one read.
TEST_F(AnaForm, GeneralSettingsAreReadAtCreation)
{
    {
        TfrmAnaForm w(folder.path());
        EXPECT_EQ(session().VarsayilanParaAdi, QStringLiteral("TL")) << "without GenelAyar.ini";
        EXPECT_FALSE(session().EksiStokUyar);
        EXPECT_FALSE(session().SonKulTarihZorunlu);
        EXPECT_FALSE(session().FaturaTuruKapali);
        EXPECT_FALSE(session().HatirlatmaGoster);
    }
    // This file has CRLF line ends and spells one key "checked" in lower case, while the files
    // written below use LF; the values are expected to be read in either form.
    folder.write(QStringLiteral("GenelAyar.ini"), "[StokUyar]\r\nChecked=1\r\n[SonKulUyar]\r\nChecked=0\r\n"
                                                   "[VarSayParaAdi]\r\nDoviz=EURO\r\n[KDVGrup]\r\nGrup=2.GRUP\r\n"
                                                   "[FaturaTuru]\r\nchecked=1\r\n");
    folder.write(QStringLiteral("Hatirlatma.ini"), "[Hatirlatma]\nChecked=1\n");
    {
        TfrmAnaForm w(folder.path());
        EXPECT_TRUE(session().EksiStokUyar);
        EXPECT_FALSE(session().SonKulTarihZorunlu);
        EXPECT_EQ(session().VarsayilanParaAdi, QStringLiteral("EURO"));
        EXPECT_EQ(session().VarsayilanKDVGrup, QStringLiteral("2.GRUP"));
        EXPECT_TRUE(session().FaturaTuruKapali);
        EXPECT_TRUE(session().HatirlatmaGoster);
    }
    // Opening for writing truncates, so the file now holds this one section and nothing of the
    // settings above. The session still says EURO at this point, and the new window has to turn it
    // back to TL.
    folder.write(QStringLiteral("GenelAyar.ini"), "[VarSayParaAdi]\nDoviz=\n");
    TfrmAnaForm w(folder.path());
    EXPECT_EQ(session().VarsayilanParaAdi, QStringLiteral("TL")) << "an empty currency counts as TL";
}

TEST_F(AnaForm, TheRemindersAndLoginStepsRunDuringCreation)
{
    QStringList steps;
    // The hook is called from inside the constructor, so frmAnaForm must already point at the
    // window while the constructor is still running.
    GirisFormu = [&](TfrmAnaForm &w) {
        steps << QStringLiteral("giris");
        EXPECT_EQ(frmAnaForm, &w);
        EXPECT_FALSE(session().ProgramKlasoru.isEmpty()) << "folders and settings come first";
    };
    HatirlatmaPenceresi = [&](TfrmAnaForm &) { steps << QStringLiteral("hatirlatma"); };
    {
        TfrmAnaForm w(folder.path());
        EXPECT_EQ(steps, QStringList{"giris"}) << "reminders off without Hatirlatma.ini";
    }
    steps.clear();
    folder.write(QStringLiteral("Hatirlatma.ini"), "[Hatirlatma]\nChecked=1\n");
    {
        TfrmAnaForm w(folder.path());
        EXPECT_EQ(steps, (QStringList{"hatirlatma", "giris"}));
    }
    // The fixture does not reset this hook, and its lambda holds steps by reference, so the test
    // has to clear it before steps goes out of scope.
    HatirlatmaPenceresi = nullptr;
}

// Menu rows of two users in a real template copy, read by the visibility pass.
class MenuPass : public AnaForm
{
protected:
    void SetUp() override
    {
        // Overriding hides the base version, so it is called by hand. A skip in SetUp keeps the
        // test body from running, which is why the tests may use tdb without a null check.
        AnaForm::SetUp();
        if (qEnvironmentVariableIsEmpty("VELMORA_DIST_DIR"))
            GTEST_SKIP() << "no staged program folder";
        tdb = std::make_unique<test::TempDatabase>();
        db::Transaction tr(tdb->connection());
        tr.start();
        // RETURNING hands back the generated ID, so the menu rows can be tied to their user
        // without assuming a number.
        auto user = [&](const char *name) {
            db::Query q(tr, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES (:A, 'Kullanıcı') RETURNING ID"));
            q.setParam(QStringLiteral("A"), QString::fromUtf8(name));
            q.execute();
            return q.value(0).toInt();
        };
        ayse = user("Ayşe");
        other = user("Mehmet");
        // A null aktive binds an empty value instead of a text. The row of niCariHareket uses this
        // to cover a command whose state was not filled in.
        auto row = [&](int id, const char *komut, const char *aktive) {
            db::Query q(tr, QStringLiteral("INSERT INTO TBLMENUKULLANICI (KULLANICIID, KOMUTADI, AKTIVE) VALUES (:K, :C, :A)"));
            q.setParam(QStringLiteral("K"), id);
            q.setParam(QStringLiteral("C"), QString::fromUtf8(komut));
            q.setParam(QStringLiteral("A"), aktive ? db::Value(QString::fromUtf8(aktive)) : db::Value());
            q.execute();
        };
        for (const char *k : {"nbCari", "niCariEkstre", "nbBankaHesap", "niHesapEkstre", "niipNoGoster",
                              "niNotTakip", "nbYardim", "niinternetSayfasi", "niGridAyarlariniSil"})
            row(ayse, k, "Göster");
        row(ayse, "niCariKayitListesi", "göster"); // lower case hides
        row(ayse, "niHesapHareket", "Gizle");
        // The group is hidden although niipNoGoster and niGridAyarlariniSil inside it are marked
        // as shown above. The tests need this pair to tell an entry's own state from whether it
        // can be reached.
        row(ayse, "nbAraclar", "Gizle");
        row(ayse, "niCariHareket", nullptr);
        row(ayse, "nbCikis", "Göster ");           // not exactly "Göster"
        for (const QString &k : komutAdlari())
            row(other, k.toUtf8().constData(), "Göster"); // another user's rows do not count for Ayşe
        // The main window reads through the data module, which attaches with a connection of its
        // own, so it would not see these rows without the commit.
        tr.commit();
    }
    // Made in SetUp, not with the fixture, so that the skip can come first. A data module declared
    // in a test body is destroyed before it, so the database is not removed under an open
    // connection.
    std::unique_ptr<test::TempDatabase> tdb;
    int ayse = 0, other = 0;
};

// Ayşe has fourteen rows and nine of them count. The five others drop out: one in lower case, two
// with "Gizle", one without a value and one with a trailing blank. The comparison is therefore
// exact, without trimming or ignoring case.
TEST_F(MenuPass, OnlyCommandsMarkedGosterAreShown)
{
    db::Transaction tr(tdb->connection());
    const QSet<QString> shown = gosterilenKomutlar(tr, ayse);
    const QSet<QString> expected = {"nbCari", "niCariEkstre", "nbBankaHesap", "niHesapEkstre", "niipNoGoster",
                                    "niNotTakip", "nbYardim", "niinternetSayfasi", "niGridAyarlariniSil"};
    EXPECT_EQ(shown, expected);
    // This user has a row marked "Göster" for each name in the catalogue, so the sizes must agree.
    // A smaller number would mean that rows of one user leak into or mask those of another.
    EXPECT_EQ(gosterilenKomutlar(tr, other).size(), komutAdlari().size());
    EXPECT_TRUE(gosterilenKomutlar(tr, 999).isEmpty()) << "a user without rows sees nothing";
}

TEST_F(MenuPass, TheMainWindowShowsWhatTheUsersRowsSayWhenItIsShown)
{
    TfrmDmDac dm;
    dm.connect(tdb->params());
    // The rows are read for this ID when the window is shown, so both the connection and the ID
    // have to be in place before show().
    session().KullaniciID = ayse;
    TfrmAnaForm w(folder.path());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ui::NavBar *nav = w.navAnaMenu();

    // Three of the groups are marked "Göster" for this user: nbCari, nbBankaHesap and nbYardim.
    // Each brings its sub-menu, in bar order.
    EXPECT_EQ(visibleMenus(w), (QStringList{"Cari", "Banka Hesap", "Yardım"}));
    EXPECT_TRUE(nav->isItemReachable(QStringLiteral("niCariEkstre")));
    // The item of the navigation bar and the button of the menu bar are two entries of one
    // command, so the single row of niCariEkstre opens both.
    EXPECT_TRUE(w.girisErisilebilir(QStringLiteral("barCariEkstre")));
    EXPECT_FALSE(w.girisErisilebilir(QStringLiteral("niCariKayitListesi")));
    EXPECT_FALSE(w.girisErisilebilir(QStringLiteral("barCariKayitList")));
    for (const char *btn : {"btnCariListe", "btnBorc", "btnAlacak", "btnSatis", "btnSatisIade", "btnAlis",
                            "btnAlisIade", "btnTahsilat", "btnOdeme"})
        EXPECT_FALSE(w.girisErisilebilir(QString::fromLatin1(btn))) << btn << " goes with the account list";
    // The row exists but its state is empty, which hides the command just as a missing row does.
    EXPECT_FALSE(w.girisErisilebilir(QStringLiteral("niCariHareket")));

    // Hiding the bank movements leaves the bank statement.
    EXPECT_TRUE(w.girisErisilebilir(QStringLiteral("niHesapEkstre")));
    EXPECT_FALSE(w.girisErisilebilir(QStringLiteral("niHesapHareket")));
    EXPECT_FALSE(w.girisErisilebilir(QStringLiteral("barHesapHareket")));

    // A hidden group hides its group and sub-menu; its entries keep their own state but are out of reach.
    EXPECT_FALSE(nav->isItemVisible(QStringLiteral("nbAraclar")));
    EXPECT_FALSE(w.isSubMenuVisible(QStringLiteral("SubAraclar")));
    EXPECT_TRUE(w.komutGorunur(QStringLiteral("niipNoGoster")));
    EXPECT_TRUE(nav->isItemVisible(QStringLiteral("niipNoGoster")));
    EXPECT_FALSE(w.girisErisilebilir(QStringLiteral("niipNoGoster")));
    EXPECT_FALSE(w.girisErisilebilir(QStringLiteral("barIpNoGoster")));
    EXPECT_FALSE(w.girisTikla(QStringLiteral("niGridAyarlariniSil"))) << "out of reach inside a hidden group";
    // Deleting the layout files asks a question first, so a message count of zero shows that the
    // refused click did not start it.
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(w.komutGorunur(QStringLiteral("nbCikis"))) << "a trailing blank is not \"Göster\"";
    EXPECT_TRUE(w.girisErisilebilir(QStringLiteral("barWebLink")));
}

TEST_F(MenuPass, AUserWithoutRowsKeepsOnlyTheWebLink)
{
    TfrmDmDac dm;
    dm.connect(tdb->params());
    // No menu row carries this ID. Having no rows means seeing nothing, not falling back to a full
    // menu.
    session().KullaniciID = 999;
    TfrmAnaForm w(folder.path());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(visibleMenus(w).isEmpty());
    for (const QString &g : w.navAnaMenu()->groupNames())
        EXPECT_FALSE(w.navAnaMenu()->isItemVisible(g)) << g.toStdString();
    // The web link sits in the corner of the menu bar and not in a sub-menu, so no menu row
    // governs it.
    EXPECT_TRUE(w.menuBar()->cornerWidget(Qt::TopRightCorner)->isVisible());
    // The toolbar layout lists its separators under the name "-"; they are no entries and have no
    // reach to ask about.
    for (const AracDugmesi &b : aracCubugu()) {
        if (b.ad != QLatin1String("-")) {
            EXPECT_FALSE(w.girisErisilebilir(b.ad)) << b.ad.toStdString();
        }
    }
}

TEST_F(MenuPass, MenuRowsThatCannotBeReadAtStartUpAreShownAsAMessageNotACrash)
{
    TfrmDmDac dm;
    dm.connect(tdb->params());
    {
        // The table is dropped and committed over the fixture's own connection before the window
        // is shown, so the reading on show meets a missing table while the data module itself
        // stays connected.
        db::Transaction tr(tdb->connection());
        tr.start();
        db::Query(tr, QStringLiteral("drop table TBLMENUKULLANICI")).execute();
        tr.commit();
    }
    session().KullaniciID = ayse;
    TfrmAnaForm w(folder.path());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Only the beginning is compared, which leaves the wording after it open.
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Kullanıcının menü bilgileri okunamadı."))) << messages.lastText().toStdString();
    // When the rights cannot be read the menus stay hidden: a failed read must not give the user
    // more than his rows would.
    EXPECT_TRUE(visibleMenus(w).isEmpty());
    // The failed read must also end its transaction, or the next user of FDTransUPDATE would find
    // it already running.
    EXPECT_FALSE(dm.FDTransUPDATE.isActive());
}

TEST_F(AnaForm, ALoginThatAskedToExitSkipsThePass)
{
    session().CikisIstendi = 1;
    TfrmAnaForm w(folder.path());
    // This set serves as a marker. There are no rows to read here, so a pass on show would replace
    // it with an empty menu; finding "Cari" still visible proves that the pass was skipped.
    w.menuGorunurlukUygula({QStringLiteral("nbCari")});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(visibleMenus(w), QStringList{"Cari"}) << "the pass did not run again on show";
}

TEST_F(AnaForm, CommandsWithoutTheirScreenAreDisabledAndOpenNothing)
{
    TfrmAnaForm w(folder.path());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QStringList names = komutAdlari();
    const QSet<QString> all(names.begin(), names.end());
    // With every command shown, visibility can no longer be the reason for a refusal, and what
    // remains is the absence of an opener.
    w.menuGorunurlukUygula(all);
    // Taken before the clicks, so that a window opened by one of them would show up as a
    // difference afterwards.
    const int topLevels = QApplication::topLevelWidgets().size();

    // The entries whose screen is not in the program yet.
    QStringList entries;
    // Menu and toolbar entries are looked up by the operation they stand for. Several entries can
    // share one operation, so the list may hold more names than there are operations without a
    // screen.
    for (const QString &n : w.commands()->names())
        if (!komutAcicisiVar(girisIslemi(n)))
            entries << n;
    for (const NavGrubu &g : navigasyonDuzeni())
        for (const QString &o : g.ogeler)
            if (o != QLatin1String("-") && !komutAcicisiVar(girisIslemi(o)))
                entries << o;
    if (entries.isEmpty())
        GTEST_SKIP() << "every command has its screen";
    for (const QString &name : entries) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(w.girisErisilebilir(name));
        EXPECT_FALSE(w.girisTikla(name));
        // An item that exists only in the navigation bar has no action in commands(), so it has no
        // enabled state or key to check.
        if (w.commands()->contains(name)) {
            EXPECT_FALSE(w.commands()->isEnabled(name));
            // Its key reaches nothing either.
            const QKeySequence key = w.commands()->action(name)->shortcut();
            if (!key.isEmpty())
                QTest::keySequence(&w, key);
        }
    }
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels);
    EXPECT_EQ(messages.count(), 0);

    // Giving a command its opener is one call; the entry is enabled at once, and runs through the one door.
    const QString islem = girisIslemi(entries.first());
    int opened = 0;
    {
        OpenerSwap swap(islem, [&] { ++opened; });
        EXPECT_TRUE(w.girisTikla(entries.first()));
        EXPECT_TRUE(komutCalistir(islem));
        // Once through the click on the entry and once through komutCalistir: both must end in the
        // same registered opener.
        EXPECT_EQ(opened, 2);
        // The opener belongs to the operation, so the other entries that lead to it have to be
        // enabled along with the one clicked.
        for (const QString &n : w.commands()->names())
            if (girisIslemi(n) == islem) {
                EXPECT_TRUE(w.commands()->isEnabled(n)) << n.toStdString();
            }
    }
    // The swap has gone out of scope and put the empty opener back. The window has to follow that
    // as well, without being made anew.
    for (const QString &n : w.commands()->names())
        if (girisIslemi(n) == islem) {
            EXPECT_FALSE(w.commands()->isEnabled(n)) << n.toStdString();
        }
}

TEST_F(AnaForm, ADocumentButtonHasAnOpenerOfItsOwn)
{
    TfrmAnaForm w(folder.path());
    // The row of the account list governs the visibility of both buttons clicked below, but not
    // what they run: btnCariListe runs the list's opener and btnTahsilat its own. One click on
    // each must therefore give 1 and 1, not 2 and 0.
    w.menuGorunurlukUygula({QStringLiteral("nbCari"), QStringLiteral("niCariKayitListesi")});
    int list = 0, doc = 0;
    OpenerSwap a(QStringLiteral("niCariKayitListesi"), [&] { ++list; });
    OpenerSwap b(QStringLiteral("btnTahsilat"), [&] { ++doc; });
    EXPECT_TRUE(w.girisTikla(QStringLiteral("btnCariListe")));
    EXPECT_TRUE(w.girisTikla(QStringLiteral("btnTahsilat")));
    EXPECT_EQ(list, 1);
    EXPECT_EQ(doc, 1);
}

TEST_F(AnaForm, KeysOfHiddenEntriesReachNothing)
{
    TfrmAnaForm w(folder.path());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    int opened = 0;
    OpenerSwap swap(QStringLiteral("niCariKayitListesi"), [&] { ++opened; });

    // Each call replaces the whole set, so what an earlier call showed is hidden again unless it
    // is named once more.
    w.menuGorunurlukUygula({QStringLiteral("nbCari")}); // the list itself hidden
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(opened, 0);

    // The list shown but its group hidden: the menu button is out of reach, the toolbar button is not,
    // and the key goes with the toolbar button.
    w.menuGorunurlukUygula({QStringLiteral("niCariKayitListesi")});
    EXPECT_FALSE(w.girisErisilebilir(QStringLiteral("barCariKayitList")));
    EXPECT_TRUE(w.girisErisilebilir(QStringLiteral("btnCariListe")));
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(opened, 1);

    w.menuGorunurlukUygula({QStringLiteral("nbCari"), QStringLiteral("niCariKayitListesi")});
    // The menu button and the toolbar button both stand for F10. Qt treats a key held by two
    // enabled actions as ambiguous and triggers neither, so the step from 1 to 2 shows that
    // exactly one of them answers.
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(opened, 2) << "one key, one run, with both entries there";
}

TEST_F(AnaForm, TheCatalogueNamesEveryEntryOnce)
{
    const QStringList names = komutAdlari();
    ASSERT_EQ(names.size(), 57);
    EXPECT_EQ(names.first(), QStringLiteral("nbCari"));
    EXPECT_EQ(names.last(), QStringLiteral("niCikis"));
    // A set drops duplicates, so equal sizes mean that no command name occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // Every menu button and toolbar button is governed by exactly one command.
    QHash<QString, int> governed;
    for (const MenuKomutu &k : komutKatalogu()) {
        if (!k.menuDugmesi.isEmpty())
            ++governed[k.menuDugmesi];
        for (const QString &b : k.araDugmeleri)
            ++governed[b];
        // A group stands at the top and has no parent to check. Other commands must name a group
        // that exists and is itself of the group kind; a misspelt name makes komutBul return null
        // and fails here.
        if (k.acilis != AcilisTuru::Grup) {
            EXPECT_TRUE(komutBul(k.grup) && komutBul(k.grup)->acilis == AcilisTuru::Grup) << k.ad.toStdString();
        }
    }
    for (auto it = governed.begin(); it != governed.end(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    // The loop above sees only buttons that some command names. A toolbar button missing from the
    // catalogue shows up here, where value() gives 0 for it.
    for (const AracDugmesi &b : aracCubugu()) {
        if (b.ad != QLatin1String("-")) {
            EXPECT_EQ(governed.value(b.ad), 1) << b.ad.toStdString();
        }
    }
    // The names do not map by a pattern: btnFisListe leads to the invoice list and barFislist to
    // the slip list. An entry's operation has to be looked up, not built from its name.
    EXPECT_EQ(girisIslemi(QStringLiteral("btnFisListe")), QStringLiteral("niFaturaListesi"));
    EXPECT_EQ(girisIslemi(QStringLiteral("barFislist")), QStringLiteral("niFisListesi"));
    EXPECT_EQ(girisIslemi(QStringLiteral("barSolMenuGG")), QStringLiteral("niSolMenuGG"));
}

TEST_F(AnaForm, GridAyarlariniSilFromTheMenuRemovesTheLayoutFiles)
{
    TfrmAnaForm w(folder.path());
    w.menuGorunurlukUygula({QStringLiteral("nbAraclar"), QStringLiteral("niGridAyarlariniSil")});
    folder.write(QStringLiteral("TV_iniDosyalar/StokListe.ini"), "[GridView]\n");
    folder.write(QStringLiteral("TV_iniDosyalar/KasaListe.ini"), "[GridView]\n");
    // The click runs the whole command before it returns, question included, so the answer has to
    // be waiting beforehand.
    messages.queueAnswer(QMessageBox::Yes);
    EXPECT_TRUE(w.girisTikla(QStringLiteral("barGridDosyaSil")));
    // The two files written above are the only ones in the folder, hence the 2.
    EXPECT_EQ(messages.lastText(), QStringLiteral("2 adet grid ayar dosyası silindi."));
    EXPECT_TRUE(QDir(folder.gridFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AnaForm, TheLeftMenuAndToolbarTogglesAreAlwaysThere)
{
    TfrmAnaForm w(folder.path());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Neither toggle is in this set, only their group, and they must stay reachable all the same.
    w.menuGorunurlukUygula({QStringLiteral("nbAraclar")});
    EXPECT_TRUE(w.girisErisilebilir(QStringLiteral("barSolMenuGG")));
    EXPECT_TRUE(w.girisTikla(QStringLiteral("barSolMenuGG")));
    // isHidden() tells whether the widget itself was hidden, independent of its parents, which
    // makes it a direct check of the toggle.
    EXPECT_TRUE(w.navAnaMenu()->isHidden());
    EXPECT_TRUE(w.girisTikla(QStringLiteral("barSolMenuGG")));
    EXPECT_FALSE(w.navAnaMenu()->isHidden());
    EXPECT_TRUE(w.girisTikla(QStringLiteral("niUstAracCubugu")));
    EXPECT_TRUE(w.bmUstToolBar()->isHidden());
}

TEST_F(AnaForm, ClosingByComputerRole)
{
    const struct
    {
        const char *role;
        bool withBackupForm, staysOpen, backupShown;
    } cases[] = {
        {"", false, false, false},          // no backup form yet: the program ends
        {"ServerPC", false, false, false},
        {" ServerPC ", true, true, true},   // the backup form decides; the close is cancelled
        {"", true, true, true},
        {"TerminalPC", true, false, false}, // ends at once
        {"Diger", true, false, false},      // closes normally
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.role);
        session().AktifPcTipi = QString::fromLatin1(c.role);
        int backup = 0;
        // The lambda counts into a variable of this round. The next round replaces it and TearDown
        // clears the last one, so it is not called after its variable is gone.
        KapanisYedekFormu = c.withBackupForm ? std::function<void(TfrmAnaForm &)>([&](TfrmAnaForm &) { ++backup; })
                                             : std::function<void(TfrmAnaForm &)>();
        TfrmAnaForm w(folder.path());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // close() returns false when the window refused the close event, so its negation says that
        // the window stayed open.
        EXPECT_EQ(!w.close(), c.staysOpen);
        EXPECT_EQ(backup, c.backupShown ? 1 : 0);
    }
}

TEST_F(AnaForm, ASecondStartShowsTheMessageAndBringsTheFirstWindowForward)
{
    // The process number keeps test runs going on at the same time from taking each other for the
    // first copy.
    const QString name = QStringLiteral("velmora-test-anaform-%1").arg(QCoreApplication::applicationPid());
    os::SingleInstance first(name);
    ASSERT_TRUE(TekKopyaKontrol(first));
    EXPECT_EQ(messages.count(), 0);
    TfrmAnaForm w(folder.path());
    QObject::connect(&first, &os::SingleInstance::activationRequested, &w, &TfrmAnaForm::oneGetir);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.showMinimized();
    QTest::qWait(50);
    ASSERT_TRUE(w.isMinimized());
    // The spy is created before the second copy asks, so no signal is missed. It is connected
    // after oneGetir, so once it has counted a signal the window has already been brought forward.
    QSignalSpy asked(&first, &os::SingleInstance::activationRequested);
    {
        os::SingleInstance second(name);
        EXPECT_FALSE(TekKopyaKontrol(second));
    }
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Program zaten çalışıyor!\nLütfen görev çubuğundaki simgeye tıklayarak "
                                                  "mevcut uygulamayı açın."));
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("Velmora Uygulaması"));
    EXPECT_EQ(messages.messages()[0].icon, QMessageBox::Warning);
    // The signal may have arrived while the second copy was still running. wait() would then sit
    // out its 5 s for another one, so the count is looked at first.
    ASSERT_TRUE(asked.count() > 0 || asked.wait(5000));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(AnaForm, TheMainWindowsOwnCommands)
{
    // This role closes without the backup form, so the exit command at the end really closes the
    // window.
    session().AktifPcTipi = QStringLiteral("Diger");
    TfrmAnaForm w(folder.path());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.menuGorunurlukUygula({QStringLiteral("nbAraclar"), QStringLiteral("niipNoGoster"), QStringLiteral("niRaporDizayn"),
                            QStringLiteral("nbCikis"), QStringLiteral("niCikis")});

    ASSERT_TRUE(w.girisTikla(QStringLiteral("barIpNoGoster")));
    ASSERT_EQ(messages.count(), 1);
    // The address differs between machines, so only the text before it is compared.
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Bilgisayarın Ip Numarası: ")));
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("IP NUMARA"));

    ASSERT_TRUE(w.girisTikla(QStringLiteral("niRaporDizayn")));
    ASSERT_NE(frmRaporDizayn, nullptr);
    TfrmRaporDizayn *designer = frmRaporDizayn;
    EXPECT_TRUE(designer->isVisible());
    ASSERT_TRUE(w.girisTikla(QStringLiteral("barRaporDizayn")));
    EXPECT_EQ(frmRaporDizayn, designer) << "a single window";
    // The designer is a window of its own behind a global, so the test deletes it rather than
    // leave it to the tests that follow.
    delete designer;

    ASSERT_TRUE(w.girisTikla(QStringLiteral("niCikis")));
    EXPECT_FALSE(w.isVisible()) << "Çıkış closes the main window";
}

// Stand-ins for the screens a subsystem gives the catalogue: a list child and a dialog.
class OrnekListe : public QWidget
{
public:
    explicit OrnekListe(QWidget *owner) : QWidget(owner) {}
    // Starts at a value no opener sets, so that a page switch can be told from the initial state.
    int sayfa = -1;
};
OrnekListe *frmOrnekListe = nullptr;

class OrnekDialog : public QDialog
{
public:
    explicit OrnekDialog(QWidget *owner) : QDialog(owner) {}
    // Returns at once without an event loop. The 7 differs from the 0 and 1 of a rejected or
    // accepted dialog, so the test can see that ModalAc hands the result through unchanged.
    int exec() override { return 7; }
};

TEST_F(AnaForm, ASingleChildIsCreatedOnceAndBroughtToTheFrontAfterwards)
{
    TfrmAnaForm w(folder.path());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    int created = 0;
    OpenerSwap swap(QStringLiteral("niKasaHareket"), [&] {
        // The first lambda runs when the child is created, the second on each opening; created and
        // sayfa tell the two apart.
        TekCocukAc(frmOrnekListe, [&](OrnekListe &) { ++created; }, [](OrnekListe &l) { l.sayfa = 1; });
    });
    w.menuGorunurlukUygula({QStringLiteral("nbKasa"), QStringLiteral("niKasaHareket"), QStringLiteral("nbCari")});

    ASSERT_TRUE(w.girisTikla(QStringLiteral("niKasaHareket")));
    ASSERT_NE(frmOrnekListe, nullptr);
    OrnekListe *first = frmOrnekListe;
    auto *other = new QWidget;
    w.mdiArea()->addChild(other); // another child in front
    ASSERT_EQ(w.mdiArea()->activeSubWindow()->widget(), other);
    // Moved off page 1 on purpose: the next click has to switch back, although it creates nothing.
    frmOrnekListe->sayfa = 0;
    ASSERT_TRUE(w.girisTikla(QStringLiteral("barKasaHareket")));
    EXPECT_EQ(frmOrnekListe, first);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(frmOrnekListe->sayfa, 1) << "switched on every click";
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(w.mdiArea()->activeSubWindow()->widget(), first);

    w.mdiArea()->subWindowOf(first)->close();
    // The child may be deleted only when control returns to the event loop, and the global is
    // cleared by that deletion, so events have to run before it is checked.
    QTest::qWait(20);
    EXPECT_EQ(frmOrnekListe, nullptr) << "the global is cleared when the child goes";
    ASSERT_TRUE(w.girisTikla(QStringLiteral("niKasaHareket")));
    EXPECT_NE(frmOrnekListe, nullptr);
    EXPECT_EQ(created, 2);
    w.mdiArea()->closeAllSubWindows();
}

TEST_F(AnaForm, WindowsOfTheirOwnAndModalDialogs)
{
    TfrmAnaForm w(folder.path());
    OrnekListe *tek = nullptr;
    OrnekListe *a = TekPencereAc(tek);
    EXPECT_TRUE(a->isWindow());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(TekPencereAc(tek), a) << "a single window is not made twice";
    OrnekListe *son = nullptr;
    OrnekListe *y1 = YeniPencereAc(&son);
    OrnekListe *y2 = YeniPencereAc(&son);
    EXPECT_NE(y1, y2);
    EXPECT_EQ(son, y2);
    EXPECT_EQ(ModalAc<OrnekDialog>(), 7);
    delete a;
    EXPECT_EQ(tek, nullptr);
    delete y2;
    // The pointer follows the window made last. Deleting that one clears it, and it does not fall
    // back to y1, which is still open.
    EXPECT_EQ(son, nullptr);
    delete y1;
}

TEST_F(AnaForm, TheDefaultCurrencyAsTheBoxesShowIt)
{
    const struct
    {
        const char *ad, *isaret;
        int indeks;
    } cases[] = {{"", "TL", 0}, {"TL", "TL", 0}, {"DOLAR", "$", 1}, {"EURO", "€", 2}};
    // An unset name counts as TL and gives index 0, so a new session already has a valid currency.
    for (const auto &c : cases) {
        session().VarsayilanParaAdi = QString::fromUtf8(c.ad);
        EXPECT_EQ(varsayilanParaIsareti(), QString::fromUtf8(c.isaret)) << c.ad;
        EXPECT_EQ(varsayilanParaIndeksi(), c.indeks) << c.ad;
    }
}

// The whole start on the embedded engine: the login opens the database of DATALAR, seeds it, takes
// "Admin", and the main window shows what the seeded menu rows allow.
TEST_F(AnaForm, StartsThroughTheLoginOnTheEmbeddedEngine)
{
    if (qEnvironmentVariableIsEmpty("VELMORA_DIST_DIR"))
        GTEST_SKIP() << "no staged program folder";
    test::TempDatabase tdb(QStringLiteral("FIRMA2026.FDB"), false);
    const QString program = tdb.programDir() + u'/';
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELMORA_DIST_DIR") + QStringLiteral("/SunucuTipi.ini"),
                            program + QStringLiteral("SunucuTipi.ini")));
    int programSonu = 0;
    // Both are saved before GirisFormlariniBagla runs and are put back at the end, because openers
    // and hooks outlive this test.
    const KomutAcici oldDegistir = komutAcicisi(QStringLiteral("niDatabaseDegistir"));
    const std::function<void()> oldSonu = ProgramSonu;
    // Counts instead of ending anything, so the test can check at the end that a successful login
    // did not ask the program to stop.
    ProgramSonu = [&] { ++programSonu; };
    GirisFormlariniBagla();
    ASSERT_TRUE(static_cast<bool>(GirisFormu));

    bool loggedIn = false;
    // Has to be armed before the window is made: its constructor opens the login as a modal dialog
    // and does not return until that is closed. The lambda therefore runs inside the constructor.
    coremain::whenModal("core::TfrmGiris", [&](QWidget *w) {
        auto *form = static_cast<TfrmGiris *>(w);
        // Entering the user box connects: the form must be the active window for its focus to move.
        form->activateWindow();
        QApplication::setActiveWindow(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        const int idx = form->txtDataBaseler->findText(QStringLiteral("FIRMA2026.FDB"));
        // EXPECT and not ASSERT in this lambda: an early return would leave the dialog open and
        // the constructor waiting for it.
        EXPECT_GE(idx, 0);
        form->txtDataBaseler->setCurrentIndex(idx);
        form->txtKullaniciAdi->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        form->txtKullaniciAdi->lineEdit()->clear();
        QTest::keyClicks(form->txtKullaniciAdi->lineEdit(), QStringLiteral("Admin"));
        form->txtKullaniciAdi->post();
        QTest::mouseClick(form->btnGiris, Qt::LeftButton);
        loggedIn = form->girisYapildi();
        // After a failed login the form is still up. Leaving it through its exit button lets the
        // constructor return, so the test fails with its messages instead of hanging.
        if (form->isVisible())
            form->btnCikis->click();
    });
    {
        TfrmAnaForm w(program);
        EXPECT_TRUE(loggedIn) << messages.texts().join(u'|').toStdString();
        ASSERT_NE(frmDmDac, nullptr);
        EXPECT_TRUE(frmDmDac->isConnected());
        EXPECT_TRUE(frmDmDac->connectionParams().embedded());
        EXPECT_EQ(session().KullaniciAdi, QStringLiteral("Admin"));
        EXPECT_EQ(w.sbAnaForm()->panelText(0), QStringLiteral("Kullanıcı :Admin"));
        EXPECT_EQ(w.sbAnaForm()->panelText(1), QStringLiteral("Veri Tabanı :FIRMA2026.FDB"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The same eleven sub-menus that the first test counts on the bar.
        EXPECT_EQ(visibleMenus(w).size(), 11) << "Admin's seeded rows show every command";
        EXPECT_TRUE(w.girisErisilebilir(QStringLiteral("niCariKayitListesi")));
        EXPECT_TRUE(w.commands()->isEnabled(QStringLiteral("barDatabaseDegistir")));
        EXPECT_EQ(programSonu, 0);
    }
    // The data module outlives the window. It is deleted here so that its connection is closed
    // before tdb removes the database.
    delete frmDmDac;
    komutAciciKaydet(QStringLiteral("niDatabaseDegistir"), oldDegistir);
    ProgramSonu = oldSonu;
}

#ifdef VELMORA_BINARY
// The real program in a program folder of its own: it starts, lays out its folders beside itself and
// holds the single-instance name "Velmora" until it ends.
TEST(Program, StartsInItsOwnFolderAndHoldsTheNameVelmora)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString runtime = dir.path() + QStringLiteral("/run");
    const QString program = dir.path() + QStringLiteral("/Velmora/");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(program);
    // The program makes its folders beside its own executable, so a copy is started and the build
    // folder stays untouched.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_BINARY), program + QStringLiteral("velmora")));
    QFile::setPermissions(program + QStringLiteral("velmora"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    // The test's own environment has to change as well as the child's, because the second instance
    // below looks for the socket in this process's runtime folder.
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    QProcess velmora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    velmora.setProcessEnvironment(env);
    velmora.start(program + QStringLiteral("velmora"), {});
    ASSERT_TRUE(velmora.waitForStarted(10000));

    bool up = false;
    // Up to 200 rounds of 50 ms, about 10 s. The folders and the socket appear at different
    // moments of the start, so all three are waited for.
    for (int i = 0; i < 200 && !up; ++i) {
        QTest::qWait(50);
        up = QFileInfo(program + QStringLiteral("Pdf_Export")).isDir()
             && QFileInfo(program + QStringLiteral("TV_iniDosyalar")).isDir()
             && QFileInfo::exists(runtime + QStringLiteral("/Velmora.sock"));
    }
    EXPECT_TRUE(up) << velmora.readAllStandardError().toStdString();
    {
        os::SingleInstance second(TekKopyaAdi);
        EXPECT_TRUE(second.isSecondary()) << "the program holds the name Velmora";
        EXPECT_TRUE(second.requestActivation()) << "and listens for a second start";
    }
    // Gives the program time to act on the request, so that an exit caused by it would be noticed
    // by the next check.
    QTest::qWait(200);
    EXPECT_EQ(velmora.state(), QProcess::Running) << "asking it forward does not end it";
    velmora.kill();
    velmora.waitForFinished(5000);
    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed again rather than set to an empty text.
    if (oldRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
}
#endif

} // namespace
