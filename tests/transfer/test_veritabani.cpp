/*
 * Checks how a server type and a file name become connection parameters, which databases are
 * offered for picking, and how the two carry-over lists open their connections. baglantiPlani()
 * only works out a plan, so its tests need no running engine and can use dummy library files.
 * veriTabanlari() gives bare names while a plan looks in DATALAR itself, so a name from a
 * sub-folder can be listed and still fail to open.
 */
#include "tests/support/file_util.h"
#include "tests/transfer/transfer_fixture.h"
#include "transfer/veritabani.h"

#include <QDir>

#include "transfer/uDmDac.h"
#include "platform/ui/combos.h"

using namespace transfer;

namespace {

class Veritabani : public transfertest::TransferTest {};

TEST_F(Veritabani, TheEngineLibraryFollowsTheServerType)
{
    // A private library folder counts only when it holds the library.
    QDir(prog()).mkpath(QStringLiteral("FbEmbed259"));
    const QString embedded = prog() + QStringLiteral("/FbEmbed259");
    // The expected folder depends on both the engine and where a library lies: with "FBEMBED" the
    // client engine is chosen, so the library in FbEmbed259 is passed over and the folder stays
    // empty.
    struct Case {
        const char *type;
        bool embeddedLib; // a library in FbEmbed259
        bool clientLib;   // a library in the program folder
        const char *engine;
        QString libraryDir;
    } cases[] = {
        {"fbembed", false, false, "fbembed", QString()},
        {" fbembed ", true, false, "fbembed", embedded},
        {"FBEMBED", true, false, "fbclient", QString()}, // the word is compared with its letter case
        {"", false, true, "fbclient", prog()},
        {"fbclient", true, false, "fbclient", QString()},
    };
    // Both files are removed first, otherwise a library written for one row would still be found
    // by the next.
    for (const Case &c : cases) {
        QFile::remove(embedded + QStringLiteral("/libfbclient.so.2"));
        QFile::remove(prog() + QStringLiteral("/libfbclient.so.2"));
        // One byte is enough: the plan looks for the file and does not load it.
        if (c.embeddedLib)
            test::writeAll(embedded + QStringLiteral("/libfbclient.so.2"), "x");
        if (c.clientLib)
            test::writeAll(prog() + QStringLiteral("/libfbclient.so.2"), "x");
        // The folder's closing slash and the spaces around the name are deliberate; the expected
        // path below has neither a double slash nor spaces.
        const BaglantiPlani plan = baglantiPlani(prog() + QLatin1Char('/'), QString::fromUtf8(c.type),
                                                 QStringLiteral(" CARI2025.FDB "));
        ASSERT_TRUE(plan.ok()) << c.type;
        EXPECT_EQ(plan.params.engine, QString::fromLatin1(c.engine)) << c.type;
        // Cleaned on both sides so that a trailing slash does not count as a difference; an empty
        // folder stays empty.
        EXPECT_EQ(QDir::cleanPath(plan.params.libraryDir), QDir::cleanPath(c.libraryDir)) << c.type;
        EXPECT_EQ(plan.params.database, data() + QStringLiteral("/CARI2025.FDB"));
        EXPECT_TRUE(plan.params.host.isEmpty());
        EXPECT_EQ(plan.params.user, QStringLiteral("SYSDBA"));
        EXPECT_EQ(plan.params.password, QStringLiteral("plumtoast"));
    }
    // The administrator password is the setting both programs read.
    test::writeAll(prog() + QStringLiteral("/SunucuTipi.ini"), "[Sunucu]\nTipi=fbembed\nSysdbaSifre=baska\n");
    // Written after the loop had already asked for plans, so the setting has to be read anew and
    // not remembered.
    EXPECT_EQ(baglantiPlani(prog(), QStringLiteral("fbembed"), QStringLiteral("A.FDB")).params.password,
              QStringLiteral("baska"));
}

TEST_F(Veritabani, OnlyPlainNamesOfDatalarAreOpened)
{
    // Parent folder, absolute path, sub-folder, other suffix, suffix without a name, nothing at
    // all, and a drive letter.
    for (const char *bad : {"../CARI2025.FDB", "/tmp/X.FDB", "ALT/X.FDB", "X.txt", ".FDB", "", "C:X.FDB"}) {
        const BaglantiPlani plan = baglantiPlani(prog(), QStringLiteral("fbembed"), QString::fromUtf8(bad));
        EXPECT_FALSE(plan.ok()) << bad;
        // A refused plan carries no path, so a caller that missed ok() would have no file to open.
        EXPECT_TRUE(plan.params.database.isEmpty()) << bad;
    }
}

TEST_F(Veritabani, TheListWalksSubFoldersAndSkipsHiddenOnes)
{
    QDir(data()).mkpath(QStringLiteral("B/C"));
    QDir(data()).mkpath(QStringLiteral(".gizli"));
    makeDatabase(QStringLiteral("ZZ.fdb"));
    makeDatabase(QStringLiteral("B/ALT.FDB"));
    makeDatabase(QStringLiteral("B/C/DERIN.Fdb"));
    makeDatabase(QStringLiteral(".gizli/GIZLI.FDB"));
    makeDatabase(QStringLiteral("NOT.txt"));
    // The files of a folder come before those of its sub-folders: sorted by name alone, ALT.FDB
    // would be first. The suffix counts in any letter case, and the folder part is dropped.
    EXPECT_EQ(veriTabanlari(prog()), (QStringList{QStringLiteral("CARI2025.FDB"), QStringLiteral("ZZ.fdb"),
                                                  QStringLiteral("ALT.FDB"), QStringLiteral("DERIN.Fdb")}));
    QDir(data()).removeRecursively();
    // A missing DATALAR gives an empty list, not an error.
    EXPECT_TRUE(veriTabanlari(prog()).isEmpty());
}

TEST_F(Veritabani, TheCarryOverListsOpenTheirOwnConnections)
{
    makeDatabase(QStringLiteral("YENI2026.FDB"));
    QDir(data()).mkpath(QStringLiteral("ALT"));
    makeDatabase(QStringLiteral("ALT/ALTTA.FDB"));
    TfrmMain *m = openMain();
    // Nothing picked: each list asks for its database.
    m->cbEskiVeriTabaniPropertiesEditValueChanged();
    // Called by hand, since without a pick no change of the list would run them.
    m->cbYeniVeriTabaniPropertiesEditValueChanged();
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("Önceki VeriTabanını Seçmelisiniz..."),
                                              QStringLiteral("Oluşturduğunuz Yeni VeriTabanını Seçmelisiniz...")}));
    EXPECT_EQ(messages->titles(), (QStringList{QStringLiteral("Önceki VeriTabanı"), QStringLiteral("Yeni VeriTabanı")}));

    messages->clear();
    pick(m->cbEskiVeriTabani, QStringLiteral("CARI2025.FDB"));
    pick(m->cbYeniVeriTabani, QStringLiteral("YENI2026.FDB"));
    EXPECT_EQ(messages->count(), 0);
    EXPECT_EQ(m->dm()->FDConnectionEski.params().database, data() + QStringLiteral("/CARI2025.FDB"));
    EXPECT_EQ(m->dm()->FDConnectionYeni.params().database, data() + QStringLiteral("/YENI2026.FDB"));
    EXPECT_TRUE(m->dm()->FDConnectionEski.isConnected());
    EXPECT_TRUE(m->dm()->FDConnectionYeni.isConnected());

    // A file that cannot be opened: the engine's own text, and the connection stays closed.
    pick(m->cbEskiVeriTabani, QStringLiteral("ALTTA.FDB"));
    ASSERT_EQ(messages->count(), 1);
    EXPECT_TRUE(messages->lastText().contains(QLatin1String("ALTTA.FDB"))) << messages->lastText().toStdString();
    // It was open on CARI2025.FDB until now: a failed pick must not leave the previous database
    // connected under the new name. The other connection is not touched.
    EXPECT_FALSE(m->dm()->FDConnectionEski.isConnected());
    EXPECT_TRUE(m->dm()->FDConnectionYeni.isConnected());
}

} // namespace
