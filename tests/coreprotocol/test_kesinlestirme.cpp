/*
 * Checks two guards that the program runs before data work: whether a date may still be changed
 * under the lock held in the session, and whether the database connection is open. The lock test
 * fills the shared session's lock fields, calls Kesinlestirme and compares the answer, the message
 * and the fields it leaves behind. The connection tests take the fixture's data module through an
 * open, a closed, a never opened and an unopenable state, then call Baglanti and look at where the
 * connection ended up.
 */
#include "core/kesinlestirme.h"
#include "tests/coreprotocol/protocol_fixture.h"

#include <QFile>
#include <QFileInfo>

using namespace core;
using test::DataModuleTest;

namespace {

const QString kKilit = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

// The checked date must be left in KontrolTarihi whether the answer is yes or no. With the end at
// 31 March 2026, 31 March is refused and 1 April passes, and a status differing by case or a
// trailing space does not lock.
TEST(Kesinlestirme, LocksEveryDateUpToTheEndWhileExactlyAktif)
{
    struct Case
    {
        const char *durum;
        QDate tarih;
        bool allowed;
    };
    const QDate bitis(2026, 3, 31);
    const Case cases[] = {
        {"Aktif", bitis, false},
        {"Aktif", bitis.addDays(1), true},
        {"Aktif", QDate(2026, 1, 15), false}, // before the start date too: the start plays no part
        {"Aktif", QDate(2020, 1, 1), false},
        {"Pasif", bitis, true},
        {"", bitis, true}, // before login, or no lock row
        {"aktif", bitis, true},
        {"Aktif ", bitis, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.durum) + " " + c.tarih.toString(Qt::ISODate).toStdString());
        // Starting from a fresh session keeps a date or answer left by the previous case from
        // satisfying this one.
        session() = Session{};
        session().KesinBaslama = QDate(2026, 2, 1);
        session().KesinBitis = bitis;
        session().KesinDurum = QString::fromLatin1(c.durum);
        ui::MessageRecorder rec;
        EXPECT_EQ(Kesinlestirme(c.tarih), c.allowed);
        EXPECT_EQ(session().KontrolTarihi, c.tarih);
        if (c.allowed) {
            EXPECT_EQ(rec.count(), 0);
        } else {
            // A fatal check, because the last text and title mean nothing without a message.
            ASSERT_EQ(rec.count(), 1);
            EXPECT_EQ(rec.lastText(), kKilit);
            EXPECT_EQ(rec.lastTitle(), QStringLiteral("Kesinleştirme"));
            EXPECT_EQ(session().MesajCevap, int16_t(QMessageBox::Ok));
        }
    }
    // The session is shared by the tests of the process, so the lock must not stay behind in it.
    session() = Session{};
}

using Baglanti_ = DataModuleTest;

TEST_F(Baglanti_, AnOpenConnectionIsLeftAloneWithItsWorkInProgress)
{
    // The insert is left uncommitted. A reconnect would lose it, so the later count of 1, read
    // through the same module, shows that the transaction survived.
    dm->insertLarge(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD) VALUES ('KS00001') RETURNING ID"));
    EXPECT_TRUE(Baglanti());
    EXPECT_EQ(messages->count(), 0);
    ASSERT_TRUE(dm->FDTransSORGU.isActive());
    EXPECT_EQ(dm->kayitSay(QStringLiteral("select count(*) as KAYSAY from TBLKASAKAYIT")), 1);
}

TEST_F(Baglanti_, ReconnectsToTheDatabaseInUseNotTheOneInTheSettingsFile)
{
    // The program moved to OTHER.FDB (change of database); the settings file and the session still name
    // the file of the login.
    const QString other = tdb->copyTemplate(QStringLiteral("OTHER.FDB"));
    db::ConnectionParams p = tdb->params();
    p.database = other;
    dm->connect(p);
    {
        QFile ini(tdb->programDir() + QStringLiteral("/DataBaseAyar.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The settings name TEST.FDB while the module last used OTHER.FDB, so the path found after
        // reconnecting tells which source was followed.
        ini.write("[PcTipi]\nTip=ServerPC\n[ServerIP]\nIP=\n[ServerDataBase]\nDataBase=TEST.FDB\n");
    }
    dm->disconnect();
    ASSERT_FALSE(dm->isConnected());

    EXPECT_TRUE(Baglanti());
    EXPECT_EQ(messages->count(), 0);
    ASSERT_TRUE(dm->isConnected());
    EXPECT_EQ(dm->connectionParams().database, other);
    EXPECT_TRUE(dm->connectionParams().embedded());
    // The reopened connection works in the shared transaction.
    EXPECT_EQ(dm->kayitSay(QStringLiteral("select count(*) as KAYSAY from TBLCARIHAR")), 0);
    EXPECT_EQ(session().AktifVeriTabani, QStringLiteral("TEST.FDB"));
}

TEST_F(Baglanti_, BeforeAnyConnectItOpensTheSessionDatabase)
{
    // A new module remembers no parameters, which leaves the session's database name as the
    // source.
    delete dm;
    dm = TfrmDmDac::olustur();
    ASSERT_FALSE(dm->hasConnectionParams());
    EXPECT_TRUE(Baglanti());
    ASSERT_TRUE(dm->isConnected());
    EXPECT_EQ(QFileInfo(dm->connectionParams().database).canonicalFilePath(), QFileInfo(tdb->path()).canonicalFilePath());
}

TEST_F(Baglanti_, AFailedReconnectSaysSoAndLeavesTheConnectionClosed)
{
    delete dm;
    dm = TfrmDmDac::olustur();
    session().AktifVeriTabani = QStringLiteral("YOK.FDB");
    EXPECT_FALSE(Baglanti());
    EXPECT_FALSE(dm->isConnected());
    ASSERT_EQ(messages->count(), 1);
    // The sentence, the file and why.
    QStringList lines = messages->lastText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("VERİ TABANINA BAĞLANTI KURULAMADI..."));
    EXPECT_EQ(lines[1], tdb->dataDir() + QStringLiteral("/YOK.FDB"));
    EXPECT_EQ(lines[2], QStringLiteral("Veri tabanı dosyası bulunamadı ya da açılamadı."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("BAĞLANTI"));

    // A file that went away under an open module fails the same way.
    messages->clear();
    delete dm;
    dm = TfrmDmDac::olustur();
    // Connecting and disconnecting leaves the parameters remembered, so this failure comes from
    // the remembered path and not from the session's name.
    dm->connect(tdb->params());
    dm->disconnect();
    QFile::remove(tdb->path());
    EXPECT_FALSE(Baglanti());
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("BAĞLANTI"));
    lines = messages->lastText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], tdb->path());
}

} // namespace
