/*
 * Tests the backup window from its button down to the files on disk, against a seeded company
 * database and a temporary folder that stands in for a volume. The Backup fixture logs in, opens
 * the window for a fixed day and predicts the paths of the backup and the zip. The tests then
 * click, read the recorded messages and the count of program ends, and restore the backup to
 * compare its rows. A successful backup ends the program and closes its connection, so a test that
 * makes a second one reconnects and clears the messages first. CloseRouting reaches the same
 * window by closing the main window.
 */
#include "core/backup.h"
#include "core/commandcatalog.h"
#include "core/connectionrule.h"
#include "core/uAnaForm.h"
#include "core/uGiris.h"
#include "core/uDmDac.h"
#include "core/uYedekle.h"
#include "database/src/schema.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "platform/ui/combos.h"
#include "platform/ui/groups.h"
#include "platform/ui/textedits.h"
#include "tests/corelogin/corelogin_app.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QTest>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using namespace core;
using corelogin::count;
using corelogin::exec;
using corelogin::writeFile;

namespace {

// Entry name -> uncompressed size, and whether every entry is deflated.
QMap<QString, qint64> zipEntries(const QString &path, bool *allDeflated = nullptr)
{
    // The map can be compared directly with the one from filesOf(): a folder entry in the archive
    // would show up as an extra key and break the equality. An archive that cannot be opened gives
    // an empty map and leaves *allDeflated as the caller set it.
    QMap<QString, qint64> out;
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za)
        return out;
    // Starts true and is cleared by the first entry with another method, so an archive without
    // entries also reports true. The caller therefore checks the entry list as well.
    bool deflated = true;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0) {
            out.insert(QString::fromUtf8(st.name), qint64(st.size));
            deflated = deflated && st.comp_method == ZIP_CM_DEFLATE;
        }
    }
    zip_close(za);
    if (allDeflated)
        *allDeflated = deflated;
    return out;
}

// Includes hidden files and sub-folders. Keys are paths relative to the folder with '/' between
// the parts, such as ARSIV/ESKI2025.FDB, which is the form the zip entries are compared in. Sizes
// are read during the call, so a test calls it after its last change to the folder.
QMap<QString, qint64> filesOf(const QString &folder)
{
    QMap<QString, qint64> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out.insert(QDir(folder).relativeFilePath(p), QFileInfo(p).size());
    }
    return out;
}

// Asks for one count per table of the schema. The map sorts by name, so two databases compare
// equal whatever order tables() returns.
QMap<QString, qint64> rowCounts(db::Connection &c)
{
    QMap<QString, qint64> out;
    for (const auto &t : database::tables())
        out.insert(t.name, count(c, t.name));
    return out;
}

// Keeps one window at a time and one temporary volume for each test. The window's files land in
// that volume, so they vanish with the fixture.
class Backup : public corelogin::AppTest {
protected:
    // Data and settings are in place before the login. A failed ASSERT here makes GoogleTest skip
    // the test body, so the tests can rely on an open session.
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(volume.isValid());
        {
            auto a = seededCopy(QStringLiteral("CARI2026.FDB"));
            exec(*a, QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('CR1', 'Çağlar Ltd.')"));
            // This is the one row of TBLCARIHAR that the tests count: 1 in a backup made from the
            // starting state, 2 after a test adds its own.
            exec(*a, QStringLiteral("insert into TBLCARIHAR (CARIID, BORC, DOVIZ) values (1, 125.5, 'TL')"));
        }
        // A sub-folder with a file in it shows later whether the zip goes below the top level of
        // DATALAR.
        QDir(data()).mkpath(QStringLiteral("ARSIV"));
        writeFile(data() + QStringLiteral("/ARSIV/ESKI2025.FDB"), "eski yil");
        writeFile(prog() + QStringLiteral("/DataBaseAyar.ini"), "[ServerDataBase]\nDataBase=CARI2026.FDB\n");
        ASSERT_TRUE(login(QStringLiteral("CARI2026.FDB"), QStringLiteral("Admin"), QString()));
        giris.reset();
        // Message counts and positions in the tests start from here, without anything the login
        // may have shown.
        messages->clear();
    }
    void TearDown() override
    {
        // The window was built with anaForm, so it goes while the base fixture's objects still
        // exist.
        form.reset();
        AppTest::TearDown();
    }
    // Calling it again replaces the earlier window. The default day yields the 2026.1.5 that fbk()
    // and zip() have in their paths; a test that passes another day cannot use those two.
    TfrmYedekle *showForm(QDate day = QDate(2026, 1, 5))
    {
        form = std::make_unique<TfrmYedekle>(anaForm.get());
        os::Volume v;
        v.path = volume.path();
        v.rootPath = volume.path();
        os::Volume other;
        other.path = volume.path() + QStringLiteral("/ikinci");
        // Two volumes are offered and no test picks one; the files are expected under the first.
        form->suruculeriDoldur({v, other});
        form->setYedekTarihi(day);
        form->show();
        return form.get();
    }
    QString fbk() const { return volume.path() + QStringLiteral("/TV_Yedek/CARI2026_2026.1.5.fbk"); }
    QString zip() const { return volume.path() + QStringLiteral("/TV_Yedek/zipliYedek/2026.1.5.zip"); }
    // Restores the day's backup into a scratch database beside TV_Yedek, not inside it, so the
    // checks for leftover files there do not see it.
    QMap<QString, qint64> restoredCounts()
    {
        const QString scratch = volume.path() + QStringLiteral("/scratch.fdb");
        // A scratch file from an earlier call in the same test is removed, because the restore is
        // asked to create its database.
        QFile::remove(scratch);
        db::ConnectionParams p = tdb->params();
        p.database = scratch;
        db::restoreDatabase(p, fbk(), db::RestoreMode::Create);
        db::Connection c(p);
        return rowCounts(c);
    }

    QTemporaryDir volume;
    std::unique_ptr<TfrmYedekle> form;
};

TEST_F(Backup, BacksUpAndZipsDatalarThenEndsTheProgram)
{
    TfrmYedekle *f = showForm();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("DATALARI YEDEKLEME"));
    EXPECT_EQ(f->txtDataBaseler->currentText(), QStringLiteral("CARI2026.FDB"));
    EXPECT_EQ(f->RadioGroup1->itemIndex(), 0);
    EXPECT_EQ(f->RadioGroup1->count(), 2);

    // The click returns after the whole backup has run, so the results can be checked at once.
    QTest::mouseClick(f->btnYedekle, Qt::LeftButton);
    // The zip is reported before the closing message; the whole list is compared, so an extra
    // message fails the test too.
    EXPECT_EQ(messages->texts(),
              (QStringList{QStringLiteral("Zip Yedekleme Yapıldı...\n") + zip(), QStringLiteral("Yedekleme İşlemi Tamamlandı")}));
    EXPECT_EQ(messages->titles(), (QStringList{QStringLiteral("Uyarı Mesajı"), QStringLiteral("Data Yedekleme")}));
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(f->programSonlandi());
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(frmDmDac->isConnected());
    EXPECT_FALSE(f->MmYedekle->toPlainText().trimmed().isEmpty()); // the service's progress lines

    // The backup restores into a scratch file with the same rows.
    ASSERT_TRUE(QFile::exists(fbk()));
    const QMap<QString, qint64> before = rowCounts(*open(QStringLiteral("CARI2026.FDB")));
    EXPECT_EQ(before.value(QStringLiteral("TBLCARIHAR")), 1);
    // Known counts above zero keep the next comparison from passing on two databases that are both
    // empty.
    EXPECT_EQ(before.value(QStringLiteral("TBLMENUKULLANICI")), 57);
    EXPECT_EQ(restoredCounts(), before);

    // The zip holds every file of DATALAR, sub-folders included, deflated.
    bool deflated = false;
    const QMap<QString, qint64> entries = zipEntries(zip(), &deflated);
    // Names and sizes must match in both directions, so a missing file and a surplus entry both
    // fail. Contents are not compared.
    EXPECT_EQ(entries, filesOf(data()));
    EXPECT_TRUE(entries.contains(QStringLiteral("ARSIV/ESKI2025.FDB")));
    EXPECT_TRUE(deflated);

    // Company data and password hashes: readable and writable by their owner only, and no working file left.
    for (const QString &made : {fbk(), zip()})
        EXPECT_EQ(QFileInfo(made).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << made.toStdString();
    // Hidden files are listed too, so a leftover working file would appear next to the backup
    // under any name.
    EXPECT_EQ(QDir(volume.path() + QStringLiteral("/TV_Yedek")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("CARI2026_2026.1.5.fbk")});
}

TEST_F(Backup, ASecondBackupOnTheSameDayReplacesBothFiles)
{
    QTest::mouseClick(showForm()->btnYedekle, Qt::LeftButton);
    ASSERT_EQ(programEnds, 1);
    ASSERT_TRUE(QFile::exists(fbk()));

    // More work, a new file in DATALAR, and the same day's backup again.
    exec(*open(QStringLiteral("CARI2026.FDB")),
         QStringLiteral("insert into TBLCARIHAR (CARIID, ALACAK, DOVIZ) values (1, 20, 'TL')"));
    writeFile(data() + QStringLiteral("/YENI.FDB"), "yeni");
    // Files an older version left readable by everyone: the new ones take none of that over.
    for (const QString &old : {fbk(), zip()})
        QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The first backup closed the connection, and the second window needs a running session again.
    frmDmDac->connect(frmDmDac->connectionParams());
    messages->clear();
    QTest::mouseClick(showForm()->btnYedekle, Qt::LeftButton);
    // Counts both backups of this test: one from the first click, one from this one.
    EXPECT_EQ(programEnds, 2);
    EXPECT_EQ(messages->lastText(), QStringLiteral("Yedekleme İşlemi Tamamlandı"));

    // One row from SetUp and one added above: a 1 here would mean that the old backup was still in
    // place.
    EXPECT_EQ(restoredCounts().value(QStringLiteral("TBLCARIHAR")), 2);
    for (const QString &made : {fbk(), zip()})
        EXPECT_EQ(QFileInfo(made).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << made.toStdString();
    EXPECT_EQ(zipEntries(zip()), filesOf(data()));
    // YENI.FDB was written after the first backup, so finding it proves that the archive was made
    // anew.
    EXPECT_TRUE(zipEntries(zip()).contains(QStringLiteral("YENI.FDB")));
    EXPECT_EQ(QDir(volume.path() + QStringLiteral("/TV_Yedek")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("CARI2026_2026.1.5.fbk")});
    EXPECT_EQ(QDir(volume.path() + QStringLiteral("/TV_Yedek/zipliYedek")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("2026.1.5.zip")});
}

TEST_F(Backup, AFailedStepIsNamedNothingIsReportedDoneAndTheUserMayGoBack)
{
    QTest::mouseClick(showForm()->btnYedekle, Qt::LeftButton); // a good backup of the day first
    ASSERT_TRUE(QFile::exists(fbk()));
    // Taken before the failing run, to show afterwards that the good file was not rewritten.
    const qint64 goodSize = QFileInfo(fbk()).size();
    frmDmDac->connect(frmDmDac->connectionParams());
    messages->clear();

    // The chosen file is no database: the backup fails, the archive is still made.
    writeFile(data() + QStringLiteral("/CARI2026.FDB.kopya"), "x");
    TfrmYedekle *f = showForm();
    // 20000 bytes of 'z' have the right extension but no database header, so the file is found and
    // then refused by the engine.
    writeFile(data() + QStringLiteral("/BOZUK.FDB"), QByteArray(20000, 'z'));
    f->txtDataBaseler->setEditText(QStringLiteral("BOZUK.FDB"));
    QTest::mouseClick(f->btnYedekle, Qt::LeftButton);
    // Three messages in order: the engine's error for the backup, the success of the zip, and a
    // closing one that names the step that failed. The two steps are independent, so the zip is
    // still made.
    ASSERT_EQ(messages->count(), 3) << messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(messages->texts().at(0).startsWith(QStringLiteral("Yedekleme İşlemi Sırasında Oluşan Hatalar.\n")));
    EXPECT_FALSE(messages->texts().at(0).contains(QStringLiteral("plumtoast")));
    EXPECT_TRUE(messages->texts().at(1).startsWith(QStringLiteral("Zip Yedekleme Yapıldı...")));
    EXPECT_TRUE(messages->texts().at(2).contains(QStringLiteral("veri tabanı yedeği")));
    EXPECT_FALSE(messages->texts().contains(QStringLiteral("Yedekleme İşlemi Tamamlandı")));
    // Still the 1 of the good backup at the start: a failed run does not end the program.
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(f->isVisible());
    // The buttons must be usable again after the failure, or the user could neither retry nor
    // leave.
    EXPECT_TRUE(f->btnYedekle->isEnabled() && f->BtnKapat->isEnabled() && f->btnProgramaDon->isEnabled());
    // The failed backup leaves no file under its own name that could be taken for a good one.
    EXPECT_FALSE(QFile::exists(volume.path() + QStringLiteral("/TV_Yedek/BOZUK_2026.1.5.fbk")));
    EXPECT_EQ(QFileInfo(fbk()).size(), goodSize); // the day's good backup is untouched

    // Back to the program: the session goes on with its connection.
    QTest::mouseClick(f->btnProgramaDon, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // A failed backup leaves the connection closed, as
    // AFailedReconnectNamesTheDatabaseAndTheReason asserts, so it is the button that opens it
    // again.
    EXPECT_TRUE(frmDmDac->isConnected());
    EXPECT_EQ(programEnds, 1);
}

// The new backup replaces the day's old one only after a test restore of it succeeded: when that restore
// cannot be made, the old backup stays as it was, nothing of the new one is left, and the reason is shown.
TEST_F(Backup, ABackupThatFailsItsTestRestoreLeavesTheOldOne)
{
    QTest::mouseClick(showForm()->btnYedekle, Qt::LeftButton);
    ASSERT_EQ(programEnds, 1);
    QFile good(fbk());
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The whole content is kept, as equal size alone would not show that the file is the same.
    const QByteArray before = good.readAll();
    good.close();

    // The scratch database of the test restore cannot be made (a folder stands in its place).
    exec(*open(QStringLiteral("CARI2026.FDB")),
         QStringLiteral("insert into TBLCARIHAR (CARIID, ALACAK, DOVIZ) values (1, 20, 'TL')"));
    // A folder at the path of the backup plus .part.fdb blocks the scratch database, so the backup
    // itself can succeed and only its test restore fails.
    ASSERT_TRUE(QDir().mkpath(fbk() + QStringLiteral(".part.fdb")));
    frmDmDac->connect(frmDmDac->connectionParams());
    messages->clear();
    TfrmYedekle *f = showForm();
    QTest::mouseClick(f->btnYedekle, Qt::LeftButton);
    ASSERT_GE(messages->count(), 1);
    EXPECT_TRUE(messages->texts().at(0).startsWith(QStringLiteral("Yedekleme İşlemi Sırasında Oluşan Hatalar.\n")))
        << messages->texts().join(u'|').toStdString();
    // The fixed sentence with its line break is 43 characters, so a text longer than 50 has at
    // least 8 more after it.
    EXPECT_GT(messages->texts().at(0).size(), 50) << "the engine's reason follows";
    EXPECT_FALSE(messages->texts().contains(QStringLiteral("Yedekleme İşlemi Tamamlandı")));
    EXPECT_EQ(programEnds, 1);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    EXPECT_EQ(good.readAll(), before);
    good.close();
    // The new backup is written as .part first; after the failure that file must be gone.
    EXPECT_FALSE(QFileInfo::exists(fbk() + QStringLiteral(".part")));
    // One row means that the old backup is still there and can still be restored; the row inserted
    // above is not in it.
    EXPECT_EQ(restoredCounts().value(QStringLiteral("TBLCARIHAR")), 1);
}

// A volume with no room left: the engine's "free disk space exhausted" is told as a full disk, under the
// program's sentence, and the day's old backup on it stays.
TEST_F(Backup, AFullVolumeIsToldAsAFullDiskAndKeepsTheOldBackup)
{
    // Mounting needs root. Where CI is "true" its absence is a failure, so that the case cannot
    // drop out unnoticed; elsewhere the test is skipped.
    if (::geteuid() != 0) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "a small full file system needs root here (mount -t tmpfs)";
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    const QString small = volume.path() + QStringLiteral("/dolu");
    ASSERT_TRUE(QDir().mkpath(small));
    const QByteArray where = QFile::encodeName(small);
    // 48 KB has room for the folders and the short old file below, but not for a backup of the
    // seeded database.
    ASSERT_EQ(::mount("tmpfs", where.constData(), "tmpfs", 0, "size=48k"), 0) << std::strerror(errno);
    // The destructor also runs when an ASSERT leaves the test early. It runs before the fixture
    // removes its temporary folder, and MNT_DETACH lets the unmount succeed even if a file there
    // is still open.
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{where};
    // Made after the mount, so that the folders and the old backup are on the small file system
    // and not hidden beneath it.
    ASSERT_TRUE(QDir().mkpath(small + QStringLiteral("/TV_Yedek/zipliYedek")));
    const QString old = small + QStringLiteral("/TV_Yedek/CARI2026_2026.1.5.fbk");
    writeFile(old, "dünkü yedek");

    // Built by hand because showForm() offers the roomy volume; here the small one is the only
    // choice.
    form = std::make_unique<TfrmYedekle>(anaForm.get());
    os::Volume v;
    v.path = small;
    v.rootPath = small;
    form->suruculeriDoldur({v});
    form->setYedekTarihi(QDate(2026, 1, 5));
    form->show();
    QTest::mouseClick(form->btnYedekle, Qt::LeftButton);
    ASSERT_GE(messages->count(), 1);
    const QString first = messages->texts().at(0);
    // The fixed sentence comes first, then the plain explanation of the full disk; the engine's
    // own text is looked for separately below.
    EXPECT_TRUE(first.startsWith(QStringLiteral("Yedekleme İşlemi Sırasında Oluşan Hatalar.\nDiskte yer kalmadığı "
                                                "için kayıt yazılamadı. Diskte yer açıp tekrar deneyin.\n")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("free disk space exhausted"))) << "the engine's own text";
    EXPECT_FALSE(messages->texts().contains(QStringLiteral("Yedekleme İşlemi Tamamlandı")));
    // No backup succeeded earlier in this test, so the count is still 0.
    EXPECT_EQ(programEnds, 0);
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("dünkü yedek"));
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral(".part")));
}

TEST_F(Backup, UnwritableVolumeNamesBothStepsAndEmptyNameIsRefused)
{
    // A file where the backup folder should be: neither folder can be made.
    writeFile(volume.path() + QStringLiteral("/TV_Yedek"), "engel");
    TfrmYedekle *f = showForm();
    // An empty name is refused before either step starts, and the window stays ready for the
    // second try below.
    f->txtDataBaseler->setEditText(QString());
    QTest::mouseClick(f->btnYedekle, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("Yedeklemek istediğiniz VERİ TABANINI Seçiniz"));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Eksik Bilgi"));
    EXPECT_TRUE(f->btnYedekle->isEnabled());

    messages->clear();
    f->txtDataBaseler->setEditText(QStringLiteral("CARI2026.FDB"));
    QTest::mouseClick(f->btnYedekle, Qt::LeftButton);
    const QStringList t = messages->texts();
    // Each folder that could not be made is named under the sentence, with the reason.
    const QStringList folders{volume.path() + QStringLiteral("/TV_Yedek"),
                              volume.path() + QStringLiteral("/TV_Yedek/zipliYedek")};
    for (const QString &folder : folders) {
        // The line break after the folder belongs to the searched text: without it, the head for
        // TV_Yedek would also match the message about TV_Yedek/zipliYedek.
        const QString head = QStringLiteral("Oluşturulamadı\r\n") + folder + QStringLiteral("\r\n");
        const auto m = std::find_if(t.begin(), t.end(), [&](const QString &x) { return x.startsWith(head); });
        // Must stop the test here, because the next line reads through m.
        ASSERT_NE(m, t.end()) << folder.toStdString() << "\n" << t.join(u'|').toStdString();
        EXPECT_GT(m->size(), head.size()) << "the reason follows";
    }
    // The last message names both failed steps, where a single failure names just its own.
    EXPECT_TRUE(t.last().contains(QStringLiteral("veri tabanı yedeği")));
    EXPECT_TRUE(t.last().contains(QStringLiteral("zip arşivi")));
    EXPECT_TRUE(t.contains(QStringLiteral("Zip Yedekleme Tamamlanmadı...\n") + data()));
    EXPECT_EQ(programEnds, 0);

    // Esc leaves as "Programı Kapat" does.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(frmDmDac->isConnected());
}

TEST(BackupNames, DatesWithoutLeadingZerosAndNamesUpToTheFirstDot)
{
    // The volume path is given once with a trailing slash and once without, and neither result has
    // a doubled or missing one. CARI.2026.FDB is cut to CARI, and 9 March 2026 becomes 2026.3.9.
    // The zip's name has the date alone, as it covers the whole folder.
    const BackupFiles f = backupFiles(QStringLiteral("/media/usb/"), QStringLiteral("CARI.2026.FDB"), QDate(2026, 3, 9));
    EXPECT_EQ(f.backupFile, QStringLiteral("/media/usb/TV_Yedek/CARI_2026.3.9.fbk"));
    EXPECT_EQ(f.zipFile, QStringLiteral("/media/usb/TV_Yedek/zipliYedek/2026.3.9.zip"));
    EXPECT_EQ(backupFiles(QStringLiteral("/v"), QStringLiteral("CARI"), QDate(2026, 12, 22)).backupFile,
              QStringLiteral("/v/TV_Yedek/CARI_2026.12.22.fbk"));
}

} // namespace

namespace {

// A fixture of its own without the window of Backup, since here the main window has to open it.
class CloseRouting : public corelogin::AppTest {};

TEST_F(CloseRouting, ClosingTheMainWindowOfASingleComputerOffersTheBackupAndGoesBack)
{
    seededCopy(QStringLiteral("CARI2026.FDB"));
    ASSERT_TRUE(login(QStringLiteral("CARI2026.FDB"), QStringLiteral("Admin"), QString()));
    GirisFormlariniBagla();
    // The login has already been made, so this hook is replaced by one that does nothing before
    // the main window is shown.
    GirisFormu = [](TfrmAnaForm &) {};
    anaForm->show();

    bool offered = false;
    // close() does not return while the modal backup window is open, so a timer has to find that
    // window and operate it from inside its event loop.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *f = qobject_cast<TfrmYedekle *>(QApplication::activeModalWidget());
        // Not there yet or not visible yet: the next tick, 20 ms later, looks again.
        if (!f || !f->isVisible())
            return;
        // Stopped before the click, so that no further tick acts on a window that is closing.
        poll.stop();
        offered = true;
        EXPECT_EQ(f->size(), QSize(600, 500));
        QTest::mouseClick(f->btnProgramaDon, Qt::LeftButton);
    });
    poll.start();
    // Returns once the timer's click has closed the backup window.
    anaForm->close();
    // Without this the test would also pass if the window never came up, as the checks inside the
    // timer would not have run.
    EXPECT_TRUE(offered);
    EXPECT_TRUE(anaForm->isVisible()); // "Programa Dön": the session goes on
    EXPECT_TRUE(frmDmDac->isConnected());
    EXPECT_EQ(programEnds, 0);
    // The hooks set by GirisFormlariniBagla() are global and would reach into later tests.
    KapanisYedekFormu = {};
    komutAciciKaldir(QStringLiteral("niDatabaseDegistir"));
}

} // namespace

// The program's own line and bar say which table of how many is being backed up, then checked; the engine's
// lines go to the log alone.
TEST_F(Backup, ProgressNamesTheTableOfHowManyAndTheEnginesLinesStayInTheLog)
{
    const int tables = db::dataTableCount(frmDmDac->connectionParams());
    // Guards the test itself: with few tables the progress checks below would prove little.
    ASSERT_GT(tables, 20);
    TfrmYedekle *f = showForm();
    QStringList lines;
    QList<int> values;
    // Reads the label at the moment the bar changes, so the text has to be set before the value.
    // Both lists grow together: lines[i] is the text shown with values[i].
    QObject::connect(f->pbYedekle, &QProgressBar::valueChanged, f, [&](int v) {
        values << v;
        lines << f->lblYedekDurum->text();
    });
    QTest::mouseClick(f->btnYedekle, Qt::LeftButton);
    ASSERT_EQ(programEnds, 1) << messages->texts().join(u'|').toStdString();

    // Up to every table for the backup, then the check restore from the start.
    const qsizetype top = values.indexOf(tables);
    ASSERT_GE(top, 0) << lines.join(u'\n').toStdString();
    // No step may be skipped: with 40 tables, each value from 1 to 40 must have been seen.
    for (int i = 1; i <= tables; ++i)
        EXPECT_TRUE(values.contains(i)) << i;
    EXPECT_EQ(f->pbYedekle->maximum(), tables);
    EXPECT_EQ(f->pbYedekle->value(), tables);
    // The total is put into the pattern, so with 40 tables a line like "Tablo yedekleniyor:
    // TBLCARIHAR (7 / 40)" matches. The position is left open because it depends on the order of
    // the tables.
    EXPECT_GE(lines.indexOf(QRegularExpression(QStringLiteral("^Tablo yedekleniyor: TBLCARIHAR \\(\\d+ / %1\\)$").arg(tables))), 0)
        << lines.join(u'\n').toStdString();
    // top + 1 entries, so the line shown with the full bar is still checked as part of the backup.
    for (const QString &l : lines.mid(0, top + 1))
        EXPECT_TRUE(l.startsWith(QStringLiteral("Tablo yedekleniyor: "))) << l.toStdString();
    EXPECT_TRUE(f->lblYedekDurum->text().startsWith(QStringLiteral("Yedek denetleniyor: ")))
        << f->lblYedekDurum->text().toStdString();
    // arg() fills both places of %1, giving for example " (40 / 40)": the test restore also ran to
    // its end.
    EXPECT_TRUE(f->lblYedekDurum->text().endsWith(QStringLiteral(" (%1 / %1)").arg(tables)));
    for (const QString &l : lines)
        EXPECT_FALSE(l.contains(QStringLiteral("gbak")) || l.contains(QStringLiteral("writing"))) << l.toStdString();

    const QString log = f->MmYedekle->toPlainText();
    // The log holds the engine's lines of both phases, writing for the backup and restoring for
    // the check.
    EXPECT_TRUE(log.contains(QStringLiteral("writing data for table TBLCARIHAR")));
    EXPECT_TRUE(log.contains(QStringLiteral("restoring data for table TBLCARIHAR")));
    EXPECT_FALSE(log.contains(QStringLiteral("Tablo yedekleniyor")));
}

// Back to the program after a failed backup when the database cannot be opened again: the message names
// the database and the engine's reason under its sentence.
TEST_F(Backup, AFailedReconnectNamesTheDatabaseAndTheReason)
{
    TfrmYedekle *f = showForm();
    // A failing backup is the way into this state: the window stays open while the connection is
    // closed.
    writeFile(data() + QStringLiteral("/BOZUK.FDB"), QByteArray(20000, 'z'));
    f->txtDataBaseler->setEditText(QStringLiteral("BOZUK.FDB"));
    QTest::mouseClick(f->btnYedekle, Qt::LeftButton);
    ASSERT_TRUE(f->isVisible());
    ASSERT_FALSE(frmDmDac->isConnected());
    // For this local database the connect string is also the path of the file, so it serves for
    // the rename and for the expected message.
    const QString db = frmDmDac->connectionParams().connectString();
    ASSERT_TRUE(QFile::rename(db, db + QStringLiteral(".yok")));
    messages->clear();
    QTest::mouseClick(f->btnProgramaDon, Qt::LeftButton);
    // Moved back right after the click and before the checks, so that a failed one does not leave
    // the database missing for the teardown.
    ASSERT_TRUE(QFile::rename(db + QStringLiteral(".yok"), db));
    const CallerMessage m = connectFailureMessage(ConnectCaller::Reconnect);
    ASSERT_EQ(messages->count(), 1);
    // The sentence comes from the same function the program can ask, then the database and a line
    // break; the engine's reason has to follow.
    const QString head = m.text + QStringLiteral("\r\n") + db + QStringLiteral("\r\n");
    EXPECT_TRUE(messages->lastText().startsWith(head)) << messages->lastText().toStdString();
    EXPECT_GT(messages->lastText().size(), head.size() + 5) << "the engine's reason follows";
    EXPECT_EQ(messages->lastTitle(), m.title);
}
