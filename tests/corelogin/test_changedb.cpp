/*
 * Tests changing the open company database while the program runs. The fixture logs in to
 * CARI2026.FDB and prepares DIGER2027.FDB with a different password, user id, rights, period, lock
 * and menu, so that each value in the session shows which file it came from. The tests choose a
 * file in the window and then compare the open file, the session, the status bar and the menu. A
 * switch must carry everything over, and a refused or failed one must leave all of it on the old
 * file.
 */
#include "core/commandcatalog.h"
#include "platform/passwords/passwords.h"
#include "core/uAnaForm.h"
#include "core/uDataBaglanti.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "platform/ui/combos.h"
#include "platform/ui/shell.h"
#include "platform/ui/textedits.h"
#include "tests/corelogin/corelogin_app.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace core;
using corelogin::exec;
using corelogin::writeFile;

namespace {

// Uses the global frmDataBaglanti, so there is one selection window at a time, and it has to be
// gone before the next test.
class ChangeDatabase : public corelogin::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        {
            auto a = seededCopy(QStringLiteral("CARI2026.FDB"));
            // Each file gets its own password for Admin, so a test can tell which file the typed
            // one was checked against.
            exec(*a, QStringLiteral("update TBLKULLKAYIT set SIFRE='" ) + passwords::hashPassword(QStringLiteral("a-şifre"))
                         + QStringLiteral("' where KULLANICIADI='Admin'"));
            exec(*a, QStringLiteral("insert into TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) values ('2026-01-01', '2026-06-30', 'Aktif')"));
        }
        {
            // The other company: the same Admin with its own password, fewer rights, its own period and lock.
            auto b = seededCopy(QStringLiteral("DIGER2027.FDB"));
            exec(*b, QStringLiteral("update TBLKULLKAYIT set SIFRE='") + passwords::hashPassword(QStringLiteral("b-şifre"))
                         + QStringLiteral("', EKLE=0, SIL=0 where KULLANICIADI='Admin'"));
            // With CARI2026.FDB on another period, the dates alone show whether the period was
            // read again after a switch.
            exec(*b, QStringLiteral("update TBLCKZPVSFDNM set BASLAMA='2027-01-01', BITIS='2027-12-31'"));
            exec(*b, QStringLiteral("insert into TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) values ('2027-01-01', '2027-02-28', 'Pasif')"));
            // One menu row less than in the other file: the command must disappear from the menu
            // after a switch.
            exec(*b, QStringLiteral("delete from TBLMENUKULLANICI where KOMUTADI='niKasaListesi'"));
            // A user id the old file does not have, so that the new id must come from the new file.
            exec(*b, QStringLiteral("update TBLKULLKAYIT set ID=40 where KULLANICIADI='Admin'"));
            // Moves the menu rows along with the user. Under the old id they would no longer
            // belong to Admin, and the menu check would fail for the wrong reason.
            exec(*b, QStringLiteral("update TBLMENUKULLANICI set KULLANICIID=40"));
        }
        ASSERT_TRUE(login(QStringLiteral("CARI2026.FDB"), QStringLiteral("Admin"), QStringLiteral("a-şifre")));
        giris.reset();
        // Applies the menu rows of the first file, so the tests start from a menu that matches the
        // login.
        anaForm->MenuGorunurlukGecisi();
        messages->clear();
        // A copy of the values after the login, for the tests that expect nothing to change.
        oldSession = session();
    }
    void TearDown() override
    {
        // Frees a window that a test left open. After a successful switch the pointer is already
        // null, and deleting null does nothing.
        delete frmDataBaglanti;
        AppTest::TearDown();
    }
    TfrmDataBaglanti *showForm()
    {
        DataBaglantiFormunuAc();
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_NE(frmDataBaglanti, nullptr);
        return frmDataBaglanti;
    }
    // Selects from the window's list, so the tests create their file before they open the window.
    // The password box is emptied first, as typing adds to what is there.
    void choose(TfrmDataBaglanti *f, const QString &file, const QString &password)
    {
        f->txtAnaFormDataBaseler->setCurrentIndex(f->txtAnaFormDataBaseler->findText(file));
        f->txtSifre->clear();
        // Goes through typeText() because the passwords contain ş.
        corelogin::typeText(f->txtSifre, password);
        QTest::mouseClick(f->btnPcdeBaglan, Qt::LeftButton);
    }
    // Takes the part after the last slash, so /x/DATALAR/CARI2026.FDB gives CARI2026.FDB.
    QString openFile() const { return frmDmDac->connectionParams().database.section(u'/', -1); }
    Session oldSession;
};

TEST_F(ChangeDatabase, WrongPasswordLeavesEverythingOnTheOldDatabase)
{
    // The QPointer turns null when the child window is destroyed, which shows whether the switch
    // closed it.
    QPointer<QMdiSubWindow> child = anaForm->mdiArea()->addChild(new QWidget);
    TfrmDataBaglanti *f = showForm();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Veri Tabanı Seçimi"));
    // This is the password of the old file; the new file has b-şifre, so a check against the wrong
    // database would let it through.
    choose(f, QStringLiteral("DIGER2027.FDB"), QStringLiteral("a-şifre"));

    EXPECT_EQ(messages->lastTitle(), QStringLiteral("KULLANICI UYARISI"));
    EXPECT_TRUE(messages->lastText().contains(QStringLiteral("Şifresi")));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->degisti());
    EXPECT_TRUE(frmDmDac->isConnected());
    EXPECT_EQ(openFile(), QStringLiteral("CARI2026.FDB"));
    EXPECT_EQ(session().AktifVeriTabani, QStringLiteral("CARI2026.FDB"));
    // The new file has EKLE=0, so a 1 means that the rights were not taken from it.
    EXPECT_EQ(session().YetkiEkle, 1);
    EXPECT_EQ(session().DonemID, oldSession.DonemID);
    EXPECT_FALSE(child.isNull()); // nothing was closed
    EXPECT_EQ(programEnds, 0);
}

TEST_F(ChangeDatabase, SwitchClosesChildrenAndTakesRightsPeriodLockAndMenuFromTheNewFile)
{
    QPointer<QMdiSubWindow> child = anaForm->mdiArea()->addChild(new QWidget);
    // Visible before the switch, so that its absence at the end is a result of the switch.
    EXPECT_TRUE(anaForm->komutGorunur(QStringLiteral("niKasaListesi")));
    TfrmDataBaglanti *f = showForm();
    // The spaces around the password are deliberate: the switch must succeed although the stored
    // one has none.
    choose(f, QStringLiteral("DIGER2027.FDB"), QStringLiteral(" b-şifre "));
    EXPECT_EQ(messages->count(), 0) << messages->texts().join(u'|').toStdString();
    QApplication::processEvents();
    // Windows released with deleteLater() are destroyed by a DeferredDelete event. processEvents()
    // alone does not deliver it here, so it is sent explicitly before the pointers are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(anaForm->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frmDataBaglanti, nullptr); // closed and freed
    EXPECT_EQ(openFile(), QStringLiteral("DIGER2027.FDB"));

    const Session &s = session();
    EXPECT_EQ(s.AktifVeriTabani, QStringLiteral("DIGER2027.FDB"));
    EXPECT_EQ(s.KullaniciAdi, QStringLiteral("Admin"));
    // 40 exists for this user in the new file alone, so the id was read again and not kept from
    // the login.
    EXPECT_EQ(s.KullaniciID, 40);
    EXPECT_EQ(s.YetkiEkle, 0);
    // SetUp changes EKLE and SIL but not this right, so 1, 0 and 0 would be mixed up if the
    // columns were.
    EXPECT_EQ(s.YetkiDuzenle, 1);
    EXPECT_EQ(s.YetkiSil, 0);
    EXPECT_NE(s.DonemID, 0);
    EXPECT_EQ(s.DonemBaslama, QDate(2027, 1, 1));
    EXPECT_EQ(s.DonemBitis, QDate(2027, 12, 31));
    EXPECT_EQ(s.KesinDurum, QStringLiteral("Pasif"));
    EXPECT_EQ(s.KesinBitis, QDate(2027, 2, 28));
    EXPECT_GT(s.VarsayilanKasaID, 0);
    EXPECT_EQ(anaForm->sbAnaForm()->panelText(1), QStringLiteral("Veri Tabanı :DIGER2027.FDB"));
    EXPECT_EQ(anaForm->sbAnaForm()->panelText(2), QStringLiteral("Dönem :01.01.2027-31.12.2027"));
    // The menu follows the new file's rows for the user.
    EXPECT_FALSE(anaForm->komutGorunur(QStringLiteral("niKasaListesi")));
    // A command whose row was not deleted stays visible, so the menu was rebuilt and not just
    // emptied.
    EXPECT_TRUE(anaForm->komutGorunur(QStringLiteral("niKasaEkstre")));
    // The settings file still names the login's database, for the next start and the reconnect.
    EXPECT_EQ(readConnectionSettings(prog()).database, QStringLiteral("CARI2026.FDB"));
}

TEST_F(ChangeDatabase, UserOfAnotherTypeEndsTheProgram)
{
    {
        // The block ends the connection to the new file before the program opens it.
        auto c = seededCopy(QStringLiteral("UCUNCU.FDB"));
        exec(*c, QStringLiteral("update TBLKULLKAYIT set TURU='Kullanıcı'"));
    }
    TfrmDataBaglanti *f = showForm();
    // The user name matches but the type differs, and this mismatch ends the program where a wrong
    // password just keeps the window open.
    choose(f, QStringLiteral("UCUNCU.FDB"), QString());
    EXPECT_EQ(messages->lastText(),
              QStringLiteral("Kullanılan KULLANICI ADI ve TÜRÜ Uyuşmamaktadır. PROGRAMINIZ KAPANACAKTIR."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("KULLANICI UYARISI"));
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(session().YetkiEkle, 1); // nothing of the other file was taken
}

TEST_F(ChangeDatabase, RefusedNamesAndFailedConnectionsKeepTheOldDatabase)
{
    writeFile(data() + QStringLiteral("/BOZUK.FDB"), QByteArray(20000, 'z'));
    TfrmDataBaglanti *f = showForm();
    choose(f, QStringLiteral("BOZUK.FDB"), QStringLiteral("a-şifre"));
    // The message has three parts on separate lines: the sentence for a local connection, the full
    // path, and the reason in plain words.
    QStringList lines = messages->lastText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."));
    EXPECT_EQ(lines[1], data() + QStringLiteral("/BOZUK.FDB"));
    EXPECT_EQ(lines[2], QStringLiteral("Veri tabanı dosyası bozuk ya da geçerli bir veri tabanı değil."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("LOKAL BAĞLANTI"));
    EXPECT_EQ(openFile(), QStringLiteral("CARI2026.FDB"));
    EXPECT_TRUE(frmDmDac->isConnected());

    // The server side of a terminal: both boxes are needed, and the name must be a plain file of DATALAR.
    delete frmDataBaglanti;
    writeFile(prog() + QStringLiteral("/DataBaseAyar.ini"), "[PcTipi]\nTip=TerminalPC\n[ServerIP]\nIP=\n");
    f = showForm();
    messages->clear();
    // The address alone is filled in; the missing database name has to be noticed before any
    // connection is tried.
    corelogin::typeText(f->txtAnaFormServerIp, QStringLiteral("127.0.0.1"));
    QTest::mouseClick(f->btnServerBaglan, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("Server IP ve Server Veri Tabanı Adını Yazınız..."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Server Bağlantı"));

    // Two names with folders in them, one that starts with two dots, and one without an extension.
    // None may reach the connection, so the open file is checked after each.
    for (const char *bad : {"../../X.FDB", "A/B.FDB", "..FDB", "X"}) {
        SCOPED_TRACE(bad);
        messages->clear();
        // The qualified call runs QLineEdit's own setText, whatever the derived box declares under
        // that name.
        f->txtAnaFormServerData->QLineEdit::setText(QString::fromUtf8(bad));
        QTest::mouseClick(f->btnServerBaglan, Qt::LeftButton);
        EXPECT_EQ(messages->lastTitle(), QStringLiteral("VERİTABANI DOSYASI"));
        EXPECT_EQ(openFile(), QStringLiteral("CARI2026.FDB"));
    }
    // No server answers there: the remote message, and the program stays on its file.
    messages->clear();
    f->txtAnaFormServerIp->clear();
    // Firebird reads the part after the slash as the port. Nothing listens on port 1, so the
    // connection is refused at once; the file name is a valid one, which leaves the server as the
    // cause.
    corelogin::typeText(f->txtAnaFormServerIp, QStringLiteral("127.0.0.1/1"));
    f->txtAnaFormServerData->QLineEdit::setText(QStringLiteral("DIGER2027.FDB"));
    QTest::mouseClick(f->btnServerBaglan, Qt::LeftButton);
    lines = messages->lastText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("IP İLE VERİ TABANA UZAK BAĞLANTI KURULAMADI..."));
    // The path is shown as the connect string, host/port:path, with the plain name placed in
    // DATALAR.
    EXPECT_EQ(lines[1], QStringLiteral("127.0.0.1/1:") + data() + QStringLiteral("/DIGER2027.FDB"));
    EXPECT_EQ(lines[2], QStringLiteral("Veri tabanı sunucusuna bağlantı kurulamadı."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("UZAK BAĞLANTI"));
    EXPECT_EQ(openFile(), QStringLiteral("CARI2026.FDB"));
    // The old connection survives the whole series of refusals and failures in this test.
    EXPECT_TRUE(frmDmDac->isConnected());
    EXPECT_EQ(session().AktifVeriTabani, QStringLiteral("CARI2026.FDB"));
}

TEST_F(ChangeDatabase, RoleDecidesWhichSideCanBeUsed)
{
    const struct {
        const char *ini;
        bool local;
        bool server;
    } cases[] = {
        {"[PcTipi]\nTip=ServerPC\n[ServerIP]\nIP=srv\n", true, false},
        {"[PcTipi]\nTip=TerminalPC\n[ServerIP]\nIP=srv\n", false, true},
        {"[PcTipi]\nTip=Diger\n", true, true},
    };
    // A server PC may use the local side, a terminal the server side, and with an unknown type
    // both are open.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        writeFile(prog() + QStringLiteral("/DataBaseAyar.ini"), c.ini);
        // A window for each round, built after the settings file is written, so it picks up that
        // round's role.
        TfrmDataBaglanti f;
        EXPECT_EQ(f.btnPcdeBaglan->isEnabled(), c.local);
        EXPECT_EQ(f.txtAnaFormDataBaseler->isEnabled(), c.local);
        EXPECT_EQ(f.btnServerBaglan->isEnabled(), c.server);
        EXPECT_EQ(f.txtAnaFormServerIp->isEnabled(), c.server);
        EXPECT_EQ(f.txtAnaFormServerData->isEnabled(), c.server);
        // Both sides are open just in the third case, which has no ServerIP section, so the box is
        // empty there; the first two show srv.
        EXPECT_EQ(f.txtAnaFormServerIp->text(), c.server && c.local ? QString() : QStringLiteral("srv"));
    }
}

TEST_F(ChangeDatabase, TheMenuCommandOpensOneWindow)
{
    GirisFormlariniBagla();
    EXPECT_TRUE(komutCalistir(QStringLiteral("niDatabaseDegistir")));
    TfrmDataBaglanti *first = frmDataBaglanti;
    // Must hold before the comparison below, as two null pointers would also be equal.
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(komutCalistir(QStringLiteral("niDatabaseDegistir")));
    // The second command brings back the same window instead of building another.
    EXPECT_EQ(frmDataBaglanti, first);
    // Takes back the global hooks that GirisFormlariniBagla() set, so later tests start without
    // them.
    komutAciciKaldir(QStringLiteral("niDatabaseDegistir"));
    KapanisYedekFormu = {};
}

} // namespace

namespace {

// A file that opens but whose session data cannot be read: the switch says so and stays on the old file.
TEST_F(ChangeDatabase, ANewFileThatCannotBeReadLeavesTheProgramOnTheOldOne)
{
    for (const char *table : {"TBLKESINLESTIR", "TBLMENUKULLANICI"}) {
        SCOPED_TRACE(table);
        // Four letters after the TBL prefix keep the two files apart: EKSIK_KESI.FDB and
        // EKSIK_MENU.FDB.
        const QString file = QStringLiteral("EKSIK_%1.FDB").arg(QString::fromLatin1(table).mid(3, 4));
        {
            auto c = seededCopy(file);
            // The password is right, so the switch gets past the login check and fails later, on
            // the dropped table.
            exec(*c, QStringLiteral("update TBLKULLKAYIT set SIFRE='") + passwords::hashPassword(QStringLiteral("a-şifre"))
                         + QStringLiteral("' where KULLANICIADI='Admin'"));
            exec(*c, QStringLiteral("drop table %1").arg(QString::fromLatin1(table)));
        }
        // Remembered before the attempt, because a menu that was already changed when the failure
        // came would have to be put back.
        const bool kasaGorunur = anaForm->komutGorunur(QStringLiteral("niKasaListesi"));
        TfrmDataBaglanti *f = showForm();
        messages->clear();
        choose(f, file, QStringLiteral("a-şifre"));
        // One message for the whole failure, ending with the statement that the database was not
        // changed.
        ASSERT_EQ(messages->count(), 1);
        EXPECT_TRUE(messages->lastText().endsWith(QStringLiteral("Veri tabanı değiştirilmedi."))) << messages->lastText().toStdString();
        EXPECT_TRUE(f->isVisible()) << "a failed switch does not read as done";
        EXPECT_TRUE(frmDmDac->isConnected());
        EXPECT_EQ(openFile(), QStringLiteral("CARI2026.FDB"));
        // Database, lock and period are compared with the values from the login: none may be left
        // half switched.
        const Session &s = session();
        EXPECT_EQ(s.AktifVeriTabani, oldSession.AktifVeriTabani);
        EXPECT_EQ(s.KesinBitis, oldSession.KesinBitis);
        EXPECT_EQ(s.KesinDurum, oldSession.KesinDurum);
        EXPECT_EQ(s.DonemBaslama, oldSession.DonemBaslama);
        EXPECT_EQ(anaForm->komutGorunur(QStringLiteral("niKasaListesi")), kasaGorunur);
        EXPECT_EQ(programEnds, 0);
        f->close();
        // Carries out the window's deferred deletion, so the next round opens a new one whose list
        // includes the file made in that round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
