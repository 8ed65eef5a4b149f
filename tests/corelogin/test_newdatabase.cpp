/*
 * Drives the creation of a new database from the template, mostly through the real dialog with
 * typed text and mouse clicks, and once through the copy function directly. The fixture puts a
 * template into the program folder and clears the data folder, so a test can tell from the folder
 * listing whether anything was written. A successful run goes from the cleaned name to a copied
 * file, then to indexes and seeded rows, and leaves the shared connection open on the new file.
 * The failing runs check the message, that the dialog stays open and that no partial file remains.
 */
#include "core/commandcatalog.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "core/uGirisAyar.h"
#include "database/src/programfolder.h"
#include "database/src/schema.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"
#include "tests/corelogin/corelogin_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

using namespace core;
using corelogin::count;
using corelogin::scalar;

namespace {

// Starts each test with a template and no database of its own in the data folder. The dialog is
// held here rather than in the tests, because it has to be destroyed before the forms it has as
// parent.
class NewDatabase : public corelogin::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The program folder holds the template as the installation does.
        ASSERT_TRUE(QFile::copy(test::TempDatabase::templatePath(), prog() + QStringLiteral("/TV_CR_Sablon.FDB")));
        // Several tests expect the data folder to be completely empty after a refusal, so the
        // database that the base fixture puts there must go.
        QFile::remove(data() + QStringLiteral("/CARI2026.FDB"));
        session().AktifSunucuTipi = QStringLiteral("fbembed");
    }
    // Without a login window the main form becomes the parent. The returned pointer stays owned by
    // the fixture and is valid until the next call or the teardown.
    TfrmGirisAyar *showDialog(TfrmGiris *login = nullptr)
    {
        dialog = std::make_unique<TfrmGirisAyar>(login, login ? static_cast<QWidget *>(login) : static_cast<QWidget *>(anaForm.get()));
        dialog->show();
        return dialog.get();
    }
    // Returns the names in sorted order, so a caller must sort its own list before comparing. The
    // trim is needed because Firebird pads system names with blanks, and the prefix leaves out the
    // indexes that the engine makes for keys.
    QStringList indexNames(db::Connection &c)
    {
        db::Transaction tr(c);
        tr.start(true);
        db::Query q(tr, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where RDB$INDEX_NAME starting with 'IND_' order by 1"));
        QStringList names;
        q.open();
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    void TearDown() override
    {
        // A Qt parent deletes its children. If the base teardown destroyed the main form first,
        // the dialog would be deleted there and then a second time by its unique_ptr.
        dialog.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<TfrmGirisAyar> dialog;
};

// Follows one creation from start to end: the defaults of the dialog, the cleaning of the name,
// the period dates, the file, the open connection, the indexes and the seeded rows.
TEST_F(NewDatabase, TurkishNameBecomesAPlainFileWithIndexesAndSeededRows)
{
    TfrmGirisAyar *d = showDialog();
    const int year = QDate::currentDate().year();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("BAŞLANGIÇ AYARLARI"));
    EXPECT_EQ(d->txtDatabaseAdi->text(), QStringLiteral("CARIDATA%1").arg(year));
    EXPECT_EQ(d->txtDatabaseYol->text(), data() + QLatin1Char('/'));
    EXPECT_EQ(d->txtBasTarih->date(), QDate(year, 1, 1));
    EXPECT_EQ(d->txtBitTarih->date(), QDate(year, 12, 31));

    d->txtDatabaseAdi->clear();
    // The text is typed key by key so that the edit's own conversion runs on it. Ş, Ğ, ü and ç
    // become S, G, U and C, both i and ı become I, and the blanks are dropped, which gives
    // SIRKETGUCII2026.
    corelogin::typeText(d->txtDatabaseAdi, QStringLiteral("Şirket Ğüç iı 2026"));
    EXPECT_EQ(d->txtDatabaseAdi->text(), QStringLiteral("SIRKETGUCII2026"));
    d->txtBasTarih->setDate(QDate(2026, 4, 1));
    // Setting the start moves the end to one year later less a day: 1 April 2026 gives 31 March
    // 2027.
    EXPECT_EQ(d->txtBitTarih->date(), QDate(2027, 3, 31));

    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    EXPECT_EQ(messages->count(), 0) << messages->texts().join(u'|').toStdString();
    const QString file = data() + QStringLiteral("/SIRKETGUCII2026.FDB");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(d->olusturulanDosya(), file);
    EXPECT_EQ(session().AktifVeriTabani, QStringLiteral("SIRKETGUCII2026.FDB"));
    EXPECT_FALSE(d->isVisible());
    // A name ending in .part would be an unfinished copy. Hidden files are listed too, since a
    // plain listing would pass over a name that starts with a dot.
    EXPECT_TRUE(QDir(data()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".part")).isEmpty());

    // The connection stays open on the new file for the login that follows.
    ASSERT_TRUE(frmDmDac && frmDmDac->isConnected());
    db::Connection &c = frmDmDac->FDConnection1;
    EXPECT_EQ(c.params().database, file);
    QStringList expected;
    for (const auto &i : database::indexes())
        expected << i.name;
    // The query returns the names ordered, so the definitions are brought into the same order and
    // the two lists can be compared as a whole.
    expected.sort();
    EXPECT_EQ(indexNames(c), expected);
    EXPECT_EQ(expected.size(), 22); // the twelve, the posting links, the receipt number's, the price rows', the
                                    // totals' and the statements' indexes
    EXPECT_EQ(count(c, QStringLiteral("TBLMENUKULLANICI")), 57);
    EXPECT_EQ(count(c, QStringLiteral("TBLKULLKAYIT")), 1);
    // The dialog's dates give the first period.
    EXPECT_EQ(scalar(c, QStringLiteral("select BASLAMA from TBLCKZPVSFDNM where DURUM='Aktif'")).toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(scalar(c, QStringLiteral("select BITIS from TBLCKZPVSFDNM where DURUM='Aktif'")).toDate(), QDate(2027, 3, 31));
    // The template itself was only copied.
    EXPECT_TRUE(indexNames(*open(QStringLiteral("../TV_CR_Sablon.FDB"))).isEmpty());
}

// Each refusal is provoked on the same open dialog, one after the other, so the test also shows
// that a refusal leaves the dialog usable.
TEST_F(NewDatabase, MissingNameOrDateRefusesAndNothingIsWritten)
{
    TfrmGirisAyar *d = showDialog();
    d->txtDatabaseAdi->clear();
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("YENİ VERİTABANI İÇİN ÖRNEĞE UYGUN DOSYA ADI BELİRTİNİZ."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("VERİTABANI DOSYASI"));

    corelogin::typeText(d->txtDatabaseAdi, QStringLiteral("YENI"));
    // Only the start date is emptied; one missing date is enough for the refusal.
    d->txtBasTarih->clear();
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("Dönem İçin Başlama ve Bitiş Tarihleri Belirtilmelidir."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Dönem Ekleme"));

    // A pasted path is held to the same rules when the name is used.
    QTest::mouseClick(d->btnAyarKaydet, Qt::LeftButton);
    // The qualified call goes straight to the QLineEdit version, past any setText of the edit's
    // own class, so the dots and slashes are still in the box when the button reads it.
    d->txtDatabaseAdi->QLineEdit::setText(QStringLiteral("../../ETC"));
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    EXPECT_TRUE(messages->lastText().startsWith(QStringLiteral("GEÇERSİZ VERİ TABANI ADI")));
    EXPECT_TRUE(d->isVisible());
    // Both the missing entries and the bad name must be caught before the copy starts, so not even
    // a temporary file may be here.
    EXPECT_TRUE(QDir(data()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(prog()).entryList({QStringLiteral("*.FDB")}).contains(QStringLiteral("TV_CR_Sablon.FDB")));
    EXPECT_EQ(QDir(prog()).entryList({QStringLiteral("*.FDB")}).size(), 1);
}

TEST_F(NewDatabase, AnExistingDatabaseIsNeverOverwritten)
{
    {
        // The block closes this connection before the dialog runs, so the refusal comes from the
        // file being there and not from its being in use.
        auto old = seededCopy(QStringLiteral("ESKI.FDB"));
        corelogin::exec(*old, QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('CR1', 'Müşteri')"));
    }
    TfrmGirisAyar *d = showDialog();
    d->txtDatabaseAdi->clear();
    // The lower case name is turned into ESKI by the edit and so meets the existing ESKI.FDB.
    corelogin::typeText(d->txtDatabaseAdi, QStringLiteral("eski"));
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("DATABASE DOSYASI"));
    EXPECT_TRUE(messages->lastText().contains(QStringLiteral("ESKI.FDB")));
    EXPECT_TRUE(d->isVisible());
    // The template has no customer rows of its own to show, so finding the one inserted above
    // proves that the old content is still in the file.
    EXPECT_EQ(count(*open(QStringLiteral("ESKI.FDB")), QStringLiteral("TBLCARIKAYIT")), 1);
}

// An open database file may be changing while it is copied, so the creation must refuse until the
// last attachment is gone and then succeed from the same dialog.
TEST_F(NewDatabase, TemplateInUseIsNotCopied)
{
    db::ConnectionParams p = tdb->params();
    p.database = prog() + QStringLiteral("/TV_CR_Sablon.FDB");
    // Held through a pointer so that the test can end the attachment at a chosen moment and try
    // again.
    auto attached = std::make_unique<db::Connection>(p);
    EXPECT_TRUE(database::databaseFileInUse(p.database));
    TfrmGirisAyar *d = showDialog();
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("DATABASE DOSYASI"));
    EXPECT_TRUE(messages->lastText().contains(QStringLiteral("şu anda açık")));
    EXPECT_TRUE(QDir(data()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    attached.reset();
    EXPECT_FALSE(database::databaseFileInUse(p.database));
    messages->clear();
    // The same click is repeated with nothing else changed, which ties the first refusal to the
    // attachment alone.
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    EXPECT_EQ(messages->count(), 0) << messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(data() + QStringLiteral("/CARIDATA%1.FDB").arg(QDate::currentDate().year())));
}

TEST_F(NewDatabase, AFailedIndexLeavesNoHalfMadeDatabaseAndTheDialogOpen)
{
    // A template without the last index's column: its CREATE INDEX fails on the copy (an index that is
    // there already is skipped, so that cannot make it fail).
    {
        // This connection must be closed at the end of the block. If it stayed open, the dialog
        // would refuse the template as in use and never reach the indexes.
        db::ConnectionParams p = tdb->params();
        p.database = prog() + QStringLiteral("/TV_CR_Sablon.FDB");
        db::Connection t(p);
        // The definition keeps its columns as one comma separated string. Taking part 2 gives the
        // third column; with fewer than three parts, value() falls back to the whole string.
        const database::IndexDef last = database::indexes().last();
        // Its date column: no other index uses it, so only the last index fails.
        corelogin::exec(t, QStringLiteral("ALTER TABLE %1 DROP %2").arg(last.table, last.column.split(u',').value(2, last.column)));
    }
    TfrmGirisAyar *d = showDialog();
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    // The message has a fixed order of lines: the heading, the path of the new file, the statement
    // that failed and then the engine's text.
    const QStringList lines = messages->lastText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."));
    EXPECT_EQ(lines[1], data() + QStringLiteral("/CARIDATA%1.FDB").arg(QDate::currentDate().year()));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("İndeks oluşturulamadı: CREATE INDEX"))) << lines[2].toStdString();
    EXPECT_FALSE(lines[3].isEmpty()); // the engine's text
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("LOKAL BAĞLANTI"));
    EXPECT_TRUE(d->isVisible());
    // By now the copy had been made and opened, so an empty folder means that it was taken away
    // again.
    EXPECT_TRUE(QDir(data()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The shared connection must not stay on a file that no longer exists.
    EXPECT_FALSE(frmDmDac->isConnected());
}

TEST_F(NewDatabase, TerminalOnlyCopiesTheFile)
{
    // With this computer type the creation ends after the copy: the dialog closes without a
    // message, and no connection is opened for indexes or seeding.
    session().AktifPcTipi = QStringLiteral("TerminalPC");
    TfrmGirisAyar *d = showDialog();
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    EXPECT_EQ(messages->count(), 0);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(QFile::exists(data() + QStringLiteral("/CARIDATA%1.FDB").arg(QDate::currentDate().year())));
    EXPECT_FALSE(frmDmDac && frmDmDac->isConnected());
}

// Goes through the login itself instead of building the dialog directly, to check that the new
// file ends up chosen in the database box and can be logged into.
TEST_F(NewDatabase, EmptyDatalarOpensTheDialogFromTheLoginAndTheNewFileIsChosen)
{
    // The dialog is modal: it is filled from a timer, as a user would fill it, once it is up.
    bool handled = false;
    QTimer poll;
    poll.setInterval(20);
    // This runs inside the modal dialog's own event loop, while the code that opened the dialog is
    // still waiting. The captured locals stay alive because the test function has not returned.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<TfrmGirisAyar *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // Stopped before the clicks, because handling them may process events and a further
        // timeout would fill in the dialog a second time.
        poll.stop();
        handled = true;
        d->txtDatabaseAdi->clear();
        corelogin::typeText(d->txtDatabaseAdi, QStringLiteral("DENEME"));
        QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
        // If the creation was refused, the dialog is closed by hand. Otherwise its modal loop
        // would never end and the test would hang instead of failing.
        if (d->isVisible())
            d->reject();
    });
    poll.start();
    // Entering the empty database box (it has the focus when the login appears) opens the dialog.
    TfrmGiris *f = showLogin(false);
    f->activateWindow();
    QApplication::setActiveWindow(f);
    // Waits at most 500 times 20 ms, about ten seconds, not counting the time spent in the dialog,
    // and leaves early once the timer has done its work.
    for (int i = 0; i < 500 && !handled; ++i)
        QTest::qWait(20);
    ASSERT_TRUE(handled);
    activate(f);
    EXPECT_EQ(messages->count(), 0) << messages->texts().join(u'|').toStdString();
    ASSERT_EQ(f->txtDataBaseler->count(), 1);
    EXPECT_EQ(f->txtDataBaseler->currentText(), QStringLiteral("DENEME.FDB"));

    // And the login goes on with it.
    chooseUser(f, QStringLiteral("Admin"));
    pressEnter(f, QString());
    EXPECT_TRUE(f->girisYapildi());
    EXPECT_EQ(session().AktifVeriTabani, QStringLiteral("DENEME.FDB"));
}

TEST_F(NewDatabase, AFolderThatCannotBeMadeIsNamedWithItsReason)
{
    // A file standing where a folder goes stops even root, who may write anywhere.
    auto reason = [](const QString &file) { return QStringLiteral("Klasör yerine bir dosya var: ") + file; };
    for (const char *folder : {"TV_iniDosyalar", "Pdf_Export"}) {
        SCOPED_TRACE(folder);
        // The main form makes these folders in its constructor, so the old one is removed and a
        // new one is built after the file has been put in the way.
        anaForm.reset();
        const QString path = prog() + QLatin1Char('/') + QLatin1String(folder);
        QDir(path).removeRecursively();
        corelogin::writeFile(path, "x");
        messages->clear();
        anaForm = std::make_unique<TfrmAnaForm>(prog());
        // Comparing the whole list also proves that there was exactly one message: the other
        // folder was made without complaint.
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Klasör oluşturulamadı\r\n") + path + QStringLiteral("\r\n") + reason(path)});
        // Removed so that the next round fails on its own folder only.
        QFile::remove(path);
    }

    // The dialog's DATALAR: its own sentence with the folder, then the creation's.
    QDir(data()).removeRecursively();
    corelogin::writeFile(data(), "x");
    messages->clear();
    TfrmGirisAyar *d = showDialog();
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    // Two messages are expected in this order: first why the folder could not be made, then that
    // the creation failed.
    ASSERT_EQ(messages->count(), 2) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(messages->texts()[0], QStringLiteral("Klasör Oluşturulamadı.\r\n") + data() + QStringLiteral("\r\n") + reason(data()));
    EXPECT_EQ(messages->titles()[0], QStringLiteral("Uyarı"));
    EXPECT_EQ(messages->texts()[1], QStringLiteral("Yeni DataBase Oluşturma İşlemi Başarısız Olmuştur."));
    EXPECT_TRUE(d->isVisible());
    QFile::remove(data());
}

TEST_F(NewDatabase, ACopyTheEngineRefusesIsNamedWithTheReasonAndTakenAway)
{
    // A template that is no database: the copy is made, the engine refuses to open it.
    corelogin::writeFile(prog() + QStringLiteral("/TV_CR_Sablon.FDB"), QByteArray(16384, 'x'));
    TfrmGirisAyar *d = showDialog();
    QTest::mouseClick(d->btnVeriTabani, Qt::LeftButton);
    // The layout is the same as for a failed index, but the third line gives the reason in plain
    // words instead of a statement.
    const QStringList lines = messages->lastText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."));
    EXPECT_EQ(lines[1], data() + QStringLiteral("/CARIDATA%1.FDB").arg(QDate::currentDate().year()));
    EXPECT_EQ(lines[2], QStringLiteral("Veri tabanı dosyası bozuk ya da geçerli bir veri tabanı değil."));
    EXPECT_FALSE(lines[3].isEmpty()); // the engine's own text
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("LOKAL BAĞLANTI"));
    EXPECT_TRUE(d->isVisible());
    // The unusable copy must not be left behind, or the login would offer it as a database.
    EXPECT_TRUE(QDir(data()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(NewDatabase, TheCopyIsForItsOwnerAndTheGroupOfASharedDatalarOnly)
{
    // Whatever the umask: a plain DATALAR gives the owner alone, a setgid one (the server computer's) also its
    // group, which the file carries; other users never.
    const gid_t group = ::getegid();
    // The strict case is the telling one: a umask of 0077 takes the group bits off 0660 and leaves
    // 0600, so the expected 0660 is reached only if the mode is set explicitly after the file is
    // created.
    struct Case {
        const char *name;
        mode_t umask;
        bool sharedFolder;
        mode_t expected;
    } cases[] = {
        {"PLAINOPEN", 0000, false, 0600},
        {"PLAINUSUAL", 0022, false, 0600},
        {"SHAREDOPEN", 0000, true, 0660},
        {"SHAREDUSUAL", 0022, true, 0660},
        {"SHAREDSTRICT", 0077, true, 0660},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The 02000 bit marks the folder as shared and makes new files take over its group on
        // Linux. Without it the folder counts as private, and the group gets no access to the
        // copy.
        ASSERT_EQ(::chmod(QFile::encodeName(data()).constData(), c.sharedFolder ? 02770 : 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(data()).constData(), uid_t(-1), group), 0);
        // The umask belongs to the whole process, so it is changed for this one call only and put
        // back before any check can leave the test.
        const mode_t before = ::umask(c.umask);
        const database::TemplateCopyResult copy = database::copyTemplate(prog(), QString::fromLatin1(c.name));
        ::umask(before);
        ASSERT_EQ(copy.status, database::TemplateCopy::Copied) << copy.reason.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(copy.path).constData(), &st), 0);
        // The mask drops the file type and keeps the permission bits together with setuid, setgid
        // and sticky, so an extra special bit would fail as well.
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(st.st_gid, group);
    }
}

} // namespace
