/*
 * Drives the login form the way a user does, with focus moves, list choices, typed text and Enter,
 * then checks the form, session(), the ini files, the recorded messages and the tables. Entering
 * the user box is what connects: it opens the chosen database through frmDmDac, seeds a new one
 * and fills the user list. Answers to a question must be queued before the action that raises it.
 * The form, the data module and the session outlive a single login, so a test that starts the
 * login again resets giris first, and deletes or disconnects frmDmDac where it needs a fresh
 * connection.
 */
#include "core/connectionrule.h"
#include "platform/passwords/passwords.h"
#include "database/src/indexbuild.h"
#include "database/src/schema.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "platform/os/inifile.h"
#include "platform/ui/combos.h"
#include "platform/ui/shell.h"
#include "platform/ui/textedits.h"
#include "tests/corelogin/corelogin_app.h"
#include "tests/support/db_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

using namespace core;
using corelogin::count;
using corelogin::scalar;
using corelogin::writeFile;

namespace {

class Login : public corelogin::AppTest {};

TEST_F(Login, FirstLoginSeedsTheDatabaseAndFillsSessionAndStatusBar)
{
    TfrmGiris *f = showLogin();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("TEVRAN YAZILIM - Velmora - KULLANICI GİRİŞ EKRANI"));
    ASSERT_EQ(f->txtDataBaseler->count(), 1);
    EXPECT_EQ(f->txtDataBaseler->itemText(0), QStringLiteral("CARI2026.FDB"));
    // Set when the form is shown, before a database has been chosen.
    EXPECT_EQ(session().AktifSunucuTipi, QStringLiteral("fbembed"));
    EXPECT_FALSE(f->gbServerIpAdres->isVisible());

    // Focus goes into the box first, so that the choice on the next line makes a real move out of
    // it; the ini check further down depends on that exit.
    f->txtDataBaseler->setFocus(Qt::TabFocusReason);
    f->txtDataBaseler->setCurrentIndex(0); // the choice moves on to the user box, which connects and seeds
    ASSERT_TRUE(frmDmDac && frmDmDac->isConnected());
    EXPECT_TRUE(f->txtKullaniciAdi->hasFocus());
    ASSERT_EQ(f->txtKullaniciAdi->count(), 1);
    EXPECT_EQ(f->txtKullaniciAdi->itemText(0), QStringLiteral("Admin"));
    // Leaving the database box wrote the choice.
    os::IniFile ini(prog() + QStringLiteral("/DataBaseAyar.ini"));
    EXPECT_EQ(ini.value(QStringLiteral("PcTipi"), QStringLiteral("Tip")), QStringLiteral("ServerPC"));
    EXPECT_EQ(ini.value(QStringLiteral("ServerDataBase"), QStringLiteral("Database")), QStringLiteral("CARI2026.FDB"));

    // Typed in lower case; the session below must hold the stored spelling, Admin.
    chooseUser(f, QStringLiteral("admin"));
    EXPECT_EQ(f->lblSifreKontrol->text(), QStringLiteral("Giriş Şifresi Yoktur."));
    EXPECT_TRUE(f->txtSifre->hasFocus());
    EXPECT_EQ(anaForm->windowTitle(), QStringLiteral("TEVRAN YAZILIM [Velmora]"));
    // Two blanks count as no password, which is what this user has.
    pressEnter(f, QStringLiteral("  "));
    EXPECT_TRUE(f->girisYapildi());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(messages->count(), 0) << messages->texts().join(u'|').toStdString();

    const Session &s = session();
    // The seeded period is the current calendar year: in 2026 it runs from 01.01.2026 to
    // 31.12.2026, in the session and in the status bar.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(s.KullaniciAdi, QStringLiteral("Admin"));
    EXPECT_EQ(s.KullaniciTuru, QStringLiteral("Yönetici"));
    EXPECT_GT(s.KullaniciID, 0);
    // A sum of four rights flags; with one of them at 0 instead of 1 it would be 3.
    EXPECT_EQ(s.YetkiEkle + s.YetkiDuzenle + s.YetkiSil + s.YetkiOkuma, 4);
    EXPECT_GT(s.DonemID, 0);
    EXPECT_EQ(s.DonemBaslama, QDate(year, 1, 1));
    EXPECT_EQ(s.DonemBitis, QDate(year, 12, 31));
    EXPECT_GT(s.VarsayilanKasaID, 0);
    // Unlike VarsayilanKasaID, this one gets no default from the seeding and stays 0.
    EXPECT_EQ(s.VarsayilanHesapID, 0);
    EXPECT_EQ(s.VarsayilanDepoAdi, QStringLiteral("MERKEZ"));
    EXPECT_TRUE(s.KesinDurum.isEmpty()); // no lock row: nothing is locked
    EXPECT_EQ(s.AktifVeriTabani, QStringLiteral("CARI2026.FDB"));
    EXPECT_EQ(s.CikisIstendi, 0);

    ui::StatusBar *sb = anaForm->sbAnaForm();
    EXPECT_EQ(sb->panelText(0), QStringLiteral("Kullanıcı :Admin"));
    EXPECT_EQ(sb->panelText(1), QStringLiteral("Veri Tabanı :CARI2026.FDB"));
    EXPECT_EQ(sb->panelText(2), QStringLiteral("Dönem :01.01.%1-31.12.%1").arg(year));

    // The next login on the same file adds nothing.
    giris.reset();
    // The data module goes as well, so the second login has to open the file and pass through the
    // seeding step again.
    delete frmDmDac;
    ASSERT_TRUE(login(QStringLiteral("CARI2026.FDB"), QStringLiteral("Admin"), QString()));
    // Seeding twice would double the rows, giving 2, 114 and 2.
    EXPECT_EQ(count(frmDmDac->FDConnection1, QStringLiteral("TBLKULLKAYIT")), 1);
    EXPECT_EQ(count(frmDmDac->FDConnection1, QStringLiteral("TBLMENUKULLANICI")), 57);
    EXPECT_EQ(count(frmDmDac->FDConnection1, QStringLiteral("TBLCKZPVSFDNM")), 1);
}

TEST_F(Login, RefusalsAndRetriesWithTheirTexts)
{
    {
        // The braces end the test's own connection before the form opens the same file.
        auto c = open(QStringLiteral("CARI2026.FDB"));
        addUser(*c, QStringLiteral("Ayşe"), QStringLiteral("Kullanıcı"), QStringLiteral("Gül 42"), 0);
        // The state is stored with a blank at its end and must reach the session trimmed, as
        // Aktif.
        corelogin::exec(*c, QStringLiteral("insert into TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) "
                                           "values ('2026-01-01', '2026-03-31', 'Aktif ')"));
    }
    TfrmGiris *f = showLogin();
    f->txtDataBaseler->setCurrentIndex(0);

    // No user chosen: the close check keeps the form open with the focus in the user box.
    QTest::mouseClick(f->btnGiris, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(messages->lastText(), QStringLiteral("KULLANICI SEÇİMİ, Bir kullanıcı seçiniz."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("VERİTABANI BAĞLANTISI"));
    EXPECT_TRUE(f->txtKullaniciAdi->hasFocus());

    chooseUser(f, QStringLiteral("Ayşe"));
    ASSERT_EQ(f->txtKullaniciAdi->value().toString(), QStringLiteral("Ayşe")) << f->txtKullaniciAdi->count() << " " << f->txtKullaniciAdi->currentText().toStdString();
    EXPECT_TRUE(f->lblSifreKontrol->text().isEmpty());

    // Wrong password, "Evet": the form stays for another try.
    messages->clear();
    // Queued before Enter is pressed, because the question is asked and answered while that key is
    // handled.
    messages->queueAnswer(QMessageBox::Yes);
    // Differs from the stored password in the case of its first letter alone, so the comparison
    // must be case-sensitive.
    pressEnter(f, QStringLiteral("gül 42"));
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->lastText(), QStringLiteral("Kullanıcı Adı veya Şifresi hatalı! Tekrar denemek ister misiniz?"));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("UYARI"));
    EXPECT_EQ(messages->messages().last().buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(messages->messages().last().icon, QMessageBox::Warning);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->txtSifre->hasFocus());
    EXPECT_TRUE(session().KullaniciAdi.isEmpty());
    EXPECT_EQ(programEnds, 0);

    // The right one, blanks around it ignored.
    messages->clear();
    pressEnter(f, QStringLiteral(" Gül 42 "));
    EXPECT_EQ(messages->count(), 0);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(session().KullaniciAdi, QStringLiteral("Ayşe"));
    EXPECT_EQ(session().KullaniciTuru, QStringLiteral("Kullanıcı"));
    // The 0 passed to addUser shows up in YetkiEkle and YetkiSil, while YetkiOkuma stays 1.
    EXPECT_EQ(session().YetkiEkle, 0);
    EXPECT_EQ(session().YetkiSil, 0);
    EXPECT_EQ(session().YetkiOkuma, 1);
    EXPECT_EQ(session().KesinDurum, QStringLiteral("Aktif"));
    EXPECT_EQ(session().KesinBitis, QDate(2026, 3, 31));
}

TEST_F(Login, NoAfterAWrongPasswordEndsTheProgramAndCikisSkipsTheChecks)
{
    {
        auto c = open(QStringLiteral("CARI2026.FDB"));
        addUser(*c, QStringLiteral("Bora"), QStringLiteral("Kullanıcı"), QStringLiteral("x1"));
        addUser(*c, QStringLiteral("Cem"), QStringLiteral("Kullanıcı"), QString());
    }
    TfrmGiris *f = showLogin();
    f->txtDataBaseler->setCurrentIndex(0);
    chooseUser(f, QStringLiteral("Bora"));
    messages->queueAnswer(QMessageBox::No);
    pressEnter(f, QStringLiteral("x2"));
    EXPECT_FALSE(f->isVisible());
    // After No the program is to end, but CikisIstendi stays 0: that flag marks the exit button,
    // as the last part of this test shows.
    EXPECT_TRUE(f->programSonuIstendi());
    EXPECT_FALSE(f->girisYapildi());
    EXPECT_TRUE(session().KullaniciAdi.isEmpty());
    EXPECT_EQ(session().CikisIstendi, 0);

    // A user without a password: a typed one is refused.
    giris.reset();
    // The reset destroyed the form f pointed to, so f must be taken anew before it is used.
    f = showLogin();
    f->txtDataBaseler->setCurrentIndex(0);
    chooseUser(f, QStringLiteral("Cem"));
    EXPECT_EQ(f->lblSifreKontrol->text(), QStringLiteral("Giriş Şifresi Yoktur."));
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    // For a user without a password, blanks are let in, as in the first test, but typed text is a
    // mismatch.
    pressEnter(f, QStringLiteral("cem"));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("UYARI"));
    EXPECT_TRUE(f->isVisible());

    messages->clear();
    // This way out checks neither user nor password. The last password was wrong, yet the form
    // closes without a message.
    QTest::mouseClick(f->btnCikis, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(messages->count(), 0);
    EXPECT_EQ(session().CikisIstendi, 1);
    EXPECT_TRUE(f->programSonuIstendi());
    EXPECT_TRUE(session().KullaniciAdi.isEmpty());
}

TEST_F(Login, ClearTextPasswordOfAnOlderVersionIsHashedAtItsLogin)
{
    {
        auto c = open(QStringLiteral("CARI2026.FDB"));
        addUser(*c, QStringLiteral("Eski"), QStringLiteral("Yönetici"), QStringLiteral("1234"), 1, true);
    }
    ASSERT_TRUE(login(QStringLiteral("CARI2026.FDB"), QStringLiteral("Eski"), QStringLiteral("1234")));
    db::Connection &c = frmDmDac->FDConnection1;
    // Read from the table, since a login that left the clear text in place would succeed just the
    // same.
    const QString stored = scalar(c, QStringLiteral("select SIFRE from TBLKULLKAYIT where KULLANICIADI='Eski'")).toString();
    EXPECT_TRUE(passwords::isPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("1234")));
    // The second password column must be emptied too, or the clear text would remain there.
    EXPECT_TRUE(scalar(c, QStringLiteral("select SIFRETEKRAR from TBLKULLKAYIT where KULLANICIADI='Eski'")).toString().isEmpty());
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("1234"), stored), passwords::PasswordCheck::Match);

    // The hash now decides: the same password still logs in, another one does not.
    giris.reset();
    ASSERT_TRUE(login(QStringLiteral("CARI2026.FDB"), QStringLiteral("Eski"), QStringLiteral("1234")));
    giris.reset();
    messages->queueAnswer(QMessageBox::Yes);
    // Starts with the right password and adds one character, so a comparison of the beginning
    // alone would be noticed here.
    EXPECT_FALSE(login(QStringLiteral("CARI2026.FDB"), QStringLiteral("Eski"), QStringLiteral("12345")));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("UYARI"));
}

TEST_F(Login, ConnectionFailuresAndUnsafeNamesAreRefusedAndAnotherChoiceWorks)
{
    // Two kinds of damage: one byte repeated over 16384 bytes, and random bytes of half that
    // length, which may lead the engine to different errors.
    writeFile(data() + QStringLiteral("/BOZUK.FDB"), QByteArray(16384, 'x'));
    QByteArray random(8192, Qt::Uninitialized);
    // The fixed seed makes the same bytes on each run, so a failure can be repeated.
    QRandomGenerator gen(15);
    for (char &c : random)
        c = char(gen.bounded(256));
    writeFile(data() + QStringLiteral("/RASTGELE.FDB"), random);
    TfrmGiris *f = showLogin();
    // The listing goes by file name, so both damaged files stand beside the good one.
    ASSERT_EQ(f->txtDataBaseler->count(), 3);
    // A damaged file says so, whatever the engine calls it.
    for (const QString &name : {QStringLiteral("BOZUK.FDB"), QStringLiteral("RASTGELE.FDB")}) {
        SCOPED_TRACE(name.toStdString());
        messages->clear();
        f->txtDataBaseler->setFocus(Qt::TabFocusReason);
        f->txtDataBaseler->setCurrentIndex(f->txtDataBaseler->findText(name));
        // The sentence, the file and the reason, the engine's own text last.
        const QStringList lines = messages->lastText().split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 4) << messages->lastText().toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."));
        EXPECT_EQ(lines[1], data() + QLatin1Char('/') + name);
        EXPECT_EQ(lines[2], QStringLiteral("Veri tabanı dosyası bozuk ya da geçerli bir veri tabanı değil."));
        EXPECT_FALSE(lines[3].isEmpty());
        EXPECT_EQ(messages->lastTitle(), QStringLiteral("LOKAL BAĞLANTI"));
        EXPECT_EQ(f->txtKullaniciAdi->count(), 0);
        EXPECT_FALSE(frmDmDac && frmDmDac->isConnected());
    }

    // A typed name that leads out of DATALAR is refused before anything is opened.
    messages->clear();
    f->txtDataBaseler->setFocus(Qt::TabFocusReason);
    f->txtDataBaseler->lineEdit()->clear();
    // This path leads back to a good database, so the refusal must come from the form of the name
    // and not from a failure to open.
    corelogin::typeText(f->txtDataBaseler->lineEdit(), QStringLiteral("../DATALAR/CARI2026.FDB"));
    f->txtKullaniciAdi->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("VERİTABANI DOSYASI"));
    EXPECT_TRUE(messages->lastText().startsWith(QStringLiteral("GEÇERSİZ VERİ TABANI ADI")));
    EXPECT_FALSE(frmDmDac && frmDmDac->isConnected());

    // The good file then connects.
    messages->clear();
    f->txtDataBaseler->setFocus(Qt::TabFocusReason);
    f->txtDataBaseler->setCurrentIndex(f->txtDataBaseler->findText(QStringLiteral("CARI2026.FDB")));
    ASSERT_TRUE(frmDmDac && frmDmDac->isConnected());
    EXPECT_EQ(f->txtKullaniciAdi->count(), 1);
    EXPECT_EQ(messages->count(), 0);
}

TEST_F(Login, ChoosingAnotherDatabaseMovesTheConnectionToIt)
{
    {
        // The copy already holds Admin, so with Bora it has two users against one in CARI2026.FDB.
        auto b = seededCopy(QStringLiteral("IKINCI.FDB"));
        addUser(*b, QStringLiteral("Bora"), QStringLiteral("Kullanıcı"), QString());
    }
    TfrmGiris *f = showLogin();
    f->txtDataBaseler->setCurrentIndex(f->txtDataBaseler->findText(QStringLiteral("CARI2026.FDB")));
    ASSERT_EQ(f->txtKullaniciAdi->count(), 1);

    f->txtDataBaseler->setFocus(Qt::TabFocusReason);
    f->txtDataBaseler->setCurrentIndex(f->txtDataBaseler->findText(QStringLiteral("IKINCI.FDB")));
    // The list is filled afresh: adding to the old entries would give 1 + 2 = 3.
    ASSERT_EQ(f->txtKullaniciAdi->count(), 2);
    EXPECT_TRUE(frmDmDac->connectionParams().database.endsWith(QStringLiteral("/DATALAR/IKINCI.FDB")));
    chooseUser(f, QStringLiteral("Bora"));
    pressEnter(f, QString());
    EXPECT_EQ(session().KullaniciAdi, QStringLiteral("Bora"));
    EXPECT_EQ(session().AktifVeriTabani, QStringLiteral("IKINCI.FDB"));
}

TEST_F(Login, TheNextStartListsTheDatabasesWithTheLastChoiceSelected)
{
    writeFile(data() + QStringLiteral("/ARSIV2025.FDB"), QByteArray(16384, 'x'));
    // The first start: a choice, and the program left from the login.
    TfrmGiris *f = showLogin();
    ASSERT_EQ(f->txtDataBaseler->count(), 2);
    f->txtDataBaseler->setFocus(Qt::TabFocusReason);
    f->txtDataBaseler->setCurrentIndex(f->txtDataBaseler->findText(QStringLiteral("CARI2026.FDB")));
    ASSERT_TRUE(f->txtKullaniciAdi->hasFocus());
    giris.reset();
    // The data module object stays and just its connection is closed, unlike in the tests that
    // delete it, so the next start meets a module that already exists.
    frmDmDac->disconnect();
    ASSERT_FALSE(frmDmDac->isConnected());

    // The next start, before anyone has logged in.
    f = showLogin();
    ASSERT_EQ(f->txtDataBaseler->count(), 2);
    EXPECT_EQ(f->txtDataBaseler->currentIndex(), f->txtDataBaseler->findText(QStringLiteral("CARI2026.FDB")));
    EXPECT_EQ(f->txtDataBaseler->currentText(), QStringLiteral("CARI2026.FDB"));
    // The kept choice is the one the login opens.
    f->txtKullaniciAdi->setFocus(Qt::TabFocusReason);
    // Runs work the focus change may have left in the event queue before the connection is
    // checked.
    QApplication::processEvents();
    ASSERT_TRUE(frmDmDac->isConnected());
    EXPECT_TRUE(frmDmDac->connectionParams().database.endsWith(QStringLiteral("/DATALAR/CARI2026.FDB")));
    EXPECT_EQ(f->txtKullaniciAdi->count(), 1);
}

TEST_F(Login, ADatabaseMadeBeforeTheTransferNumbersGetsTheirTableWhenOpened)
{
    TfrmGiris *f = showLogin();
    f->txtDataBaseler->setFocus(Qt::TabFocusReason);
    f->txtDataBaseler->setCurrentIndex(0);
    ASSERT_TRUE(frmDmDac && frmDmDac->isConnected());
    // Each statement gets its own committed transaction, so a dropped or created object is in
    // effect for the next one. When execute throws, commit is not reached.
    auto run = [](const QString &sql) {
        db::Transaction tr(frmDmDac->FDConnection1);
        tr.start();
        db::Query(tr, sql).execute();
        tr.commit();
    };
    // An older file: no transfer-number table, trigger or generator.
    run(QStringLiteral("drop table TBLVIRMANNO"));
    // Dropping the table takes its trigger with it but leaves the generator. The generator must go
    // second, because Firebird refuses to drop one that a trigger still uses.
    run(QStringLiteral("drop sequence GEN_TBLVIRMANNO_ID"));
    // Returns 1 for the missing piece made again; the repeat at the end returns 0, as nothing is
    // left to do.
    EXPECT_EQ(database::bringUpToDate(frmDmDac->FDConnection1), 1);
    // Made as the template makes it: a number is claimed and taken only once.
    run(QStringLiteral("insert into TBLVIRMANNO (ID, TABLO, VIRMANNO) values (70, 'TBLCARIHAR', 7)"));
    EXPECT_THROW(run(QStringLiteral("insert into TBLVIRMANNO (ID, TABLO, VIRMANNO) values (70, 'TBLCARIHAR', 7)")),
                 db::Error);
    // No ID is given, so this insert counts on the trigger and generator being back as well as the
    // table.
    run(QStringLiteral("insert into TBLVIRMANNO (TABLO, VIRMANNO) values ('TBLCARIHAR', 8)"));
    EXPECT_EQ(database::bringUpToDate(frmDmDac->FDConnection1), 0);
}

TEST_F(Login, ADatabaseMadeWithoutThePostingLinkIndexesGetsThemWhenOpened)
{
    TfrmGiris *f = showLogin();
    f->txtDataBaseler->setFocus(Qt::TabFocusReason);
    f->txtDataBaseler->setCurrentIndex(0);
    ASSERT_TRUE(frmDmDac && frmDmDac->isConnected());
    auto names = [] {
        db::Transaction tr(frmDmDac->FDConnection1);
        tr.start(true);
        // System name columns are padded with blanks, so they are trimmed before comparing.
        // STARTING WITH takes the underscore literally, where LIKE would treat it as a wildcard.
        db::Query q(tr, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where RDB$INDEX_NAME starting with 'IND_' "
                                       "order by 1"));
        QStringList out;
        q.open();
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    // The file was copied from the template without any index: it gets the link indexes only, not the twelve.
    QStringList expected;
    // The expected names come from the program's own list, so a new link index needs no change
    // here. Sorting both sides lets the lists be compared directly.
    for (const database::IndexDef &i : database::linkIndexes())
        expected << i.name;
    expected.sort();
    EXPECT_EQ(names(), expected);
    // A second opening finds them and creates nothing.
    EXPECT_EQ(database::createMissingLinkIndexes(frmDmDac->FDConnection1), 0);
    EXPECT_EQ(names(), expected);
}

TEST_F(Login, TerminalShowsOnlyTheServerBoxesAndNeedsAnAddress)
{
    // Written before the form is shown, because the form takes its role and boxes from it. The
    // address is empty, which is the case the first half checks.
    writeFile(prog() + QStringLiteral("/DataBaseAyar.ini"),
              "[PcTipi]\r\nTip=TerminalPC\r\n[ServerIP]\r\nIP=\r\n[ServerDataBase]\r\nDataBase=CARI2026.FDB\r\n");
    TfrmGiris *f = showLogin();
    EXPECT_FALSE(f->gbVeriTabaniSecimi->isVisible());
    EXPECT_TRUE(f->gbServerIpAdres->isVisible());
    EXPECT_EQ(f->lblVeriTabaniSecimi->text(), QStringLiteral("Veri Tabanı Adı"));
    EXPECT_EQ(f->txtServerVeriTabani->text(), QStringLiteral("CARI2026.FDB"));

    f->txtKullaniciAdi->setFocus(Qt::TabFocusReason);
    // Without an address no plan can be formed, so the message is the plain sentence, with no file
    // or reason after it as for a damaged file.
    EXPECT_EQ(messages->lastText(), QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."));
    EXPECT_FALSE(frmDmDac && frmDmDac->isConnected());

    // Leaving the address box writes the terminal's three keys.
    f->txtServerIP->setFocus(Qt::TabFocusReason);
    corelogin::typeText(f->txtServerIP, QStringLiteral("10.0.0.7"));
    f->txtServerVeriTabani->setFocus(Qt::TabFocusReason);
    const auto cs = readConnectionSettings(prog());
    EXPECT_EQ(cs.role, QStringLiteral("TerminalPC"));
    EXPECT_EQ(cs.serverAddress, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(cs.database, QStringLiteral("CARI2026.FDB"));
}

// A shop with a server computer and terminals (README): the program folder's SunucuTipi.ini turns the embedded
// engine off and names the server's SYSDBA password; a terminal's login enters its role and the server's address
// and reaches DATALAR through the server (the test server stands in for the server computer).
TEST_F(Login, TerminalLogsInThroughTheServer)
{
    // Without a test server the test is skipped with the reason, not failed.
    QString reason;
    if (!tdb->useServer(&reason)) // the server opens the shared file; the test holds a second attachment
        GTEST_SKIP() << reason.toStdString();
    const test::TestServer server = test::testServer();
    // Both ini files must be in place before showLogin, which takes the library type and the role
    // from them.
    writeFile(prog() + QStringLiteral("/SunucuTipi.ini"),
              QStringLiteral("[Sunucu]\r\nTipi=fbclient\r\nSysdbaSifre=%1\r\n").arg(server.password).toUtf8());
    writeFile(prog() + QStringLiteral("/DataBaseAyar.ini"), "[PcTipi]\r\nTip=TerminalPC\r\n");
    // Firebird takes the port after a slash: srv and 3050 give srv/3050, and this goes on whole as
    // the host.
    const QString address = QStringLiteral("%1/%2").arg(server.host).arg(server.port);

    TfrmGiris *f = showLogin();
    EXPECT_EQ(session().AktifSunucuTipi, QStringLiteral("fbclient"));
    ASSERT_TRUE(f->gbServerIpAdres->isVisible());
    EXPECT_FALSE(f->gbVeriTabaniSecimi->isVisible());
    f->txtServerIP->setFocus(Qt::TabFocusReason);
    corelogin::typeText(f->txtServerIP, address);
    f->txtServerVeriTabani->setFocus(Qt::TabFocusReason);
    corelogin::typeText(f->txtServerVeriTabani, QStringLiteral("CARI2026.FDB"));

    chooseUser(f, QStringLiteral("Admin")); // entering the user box connects through the server and seeds
    ASSERT_TRUE(frmDmDac && frmDmDac->isConnected()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(frmDmDac->connectionParams().engine, QStringLiteral("fbclient"));
    EXPECT_EQ(frmDmDac->connectionParams().host, address);
    // The terminal names the file by its path on the server; here both sides use the same file, so
    // it equals the test's own path.
    EXPECT_EQ(frmDmDac->connectionParams().database, tdb->path());
    pressEnter(f, QString());
    EXPECT_TRUE(f->girisYapildi());
    EXPECT_EQ(messages->count(), 0) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(session().KullaniciAdi, QStringLiteral("Admin"));
    EXPECT_EQ(session().AktifVeriTabani, QStringLiteral("CARI2026.FDB"));

    // What the terminal wrote is what the next start reads.
    const auto cs = readConnectionSettings(prog());
    EXPECT_EQ(cs.role, QStringLiteral("TerminalPC"));
    EXPECT_EQ(cs.serverAddress, address);
    EXPECT_EQ(cs.database, QStringLiteral("CARI2026.FDB"));
    // The seeding the terminal did is in the server's file, seen by another station at once.
    EXPECT_EQ(count(tdb->connection(), QStringLiteral("TBLKULLKAYIT")), 1);

    // A wrong SYSDBA password in SunucuTipi.ini is refused by the server: no connection, the login's own text.
    giris.reset();
    // A connection still open from the first part would hide the refusal, so the data module is
    // deleted before the second start.
    delete frmDmDac;
    messages->clear();
    writeFile(prog() + QStringLiteral("/SunucuTipi.ini"), "[Sunucu]\r\nTipi=fbclient\r\nSysdbaSifre=yanlis\r\n");
    // Role, address and database name come back from what the first part saved, so the password is
    // the one setting that differs.
    f = showLogin();
    chooseUser(f, QStringLiteral("Admin"));
    EXPECT_FALSE(frmDmDac && frmDmDac->isConnected());
    EXPECT_GE(messages->count(), 1);
}

} // namespace
