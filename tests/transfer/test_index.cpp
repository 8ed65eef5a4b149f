/*
 * Runs index creation and removal against real database files, through the window's two buttons
 * and through createIndexes() directly. A test prepares a file, starts the run and then asks the
 * database itself which indexes it holds. The buttons need a database picked in txtIndexDatabase
 * first and otherwise answer with a message.
 */
#include <QDir>
#include "database/src/indexbuild.h"
#include "database/src/schema.h"
#include "platform/ui/combos.h"
#include "tests/transfer/transfer_fixture.h"

#include <QPushButton>

using namespace transfer;

namespace {

class Indexler : public transfertest::TransferTest {
protected:
    // Opens a connection of its own for each call, so it sees what a run has committed and not
    // what the window still holds in a transaction.
    QStringList present(const QString &path)
    {
        db::Connection c(paramsOf(path));
        return database::presentIndexes(c);
    }
    static QStringList allNames()
    {
        QStringList out;
        for (const database::IndexDef &i : database::indexes())
            out << i.name;
        return out;
    }
    QString cari() const { return data() + QStringLiteral("/CARI2025.FDB"); }
};

TEST_F(Indexler, CreatedSkippedWhenPresentAndRemoved)
{
    // A database made by Velmora has some of them already: those are skipped, the rest made.
    exec(cari(), database::indexStatements().at(0));
    // Not next to the first one, so the run has to skip, make 1 to 4 and skip again instead of
    // only starting later.
    exec(cari(), database::indexStatements().at(5));
    TfrmMain *m = openMain();
    m->cxPageControl1->setCurrentIndex(4);
    EXPECT_FALSE(m->btnKaydet->isEnabled());
    pick(m->txtIndexDatabase, QStringLiteral("CARI2025.FDB"));
    EXPECT_EQ(messages->count(), 0);
    QTest::mouseClick(m->btnIndexleriOlustur, Qt::LeftButton);
    EXPECT_EQ(messages->count(), 0) << messages->lastText().toStdString();
    // The lists are compared in order too, so presentIndexes() has to report in the order of
    // indexes().
    EXPECT_EQ(present(cari()), allNames());
    EXPECT_FALSE(m->btnIndexleriOlustur->isEnabled());
    EXPECT_TRUE(m->btnIndexleriSil->isEnabled());

    QTest::mouseClick(m->btnIndexleriSil, Qt::LeftButton);
    EXPECT_EQ(messages->count(), 0) << messages->lastText().toStdString();
    EXPECT_TRUE(present(cari()).isEmpty());
    EXPECT_TRUE(m->btnIndexleriOlustur->isEnabled());
    EXPECT_FALSE(m->btnIndexleriSil->isEnabled());

    // Dropping where they are gone fails at the first one with the engine's text; the buttons stay.
    m->btnIndexleriSil->setEnabled(true);
    // The drop above switched this button off and a disabled button ignores clicks, hence the
    // setEnabled().
    QTest::mouseClick(m->btnIndexleriSil, Qt::LeftButton);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_TRUE(messages->lastText().contains(database::indexes().first().name)) << messages->lastText().toStdString();
    EXPECT_EQ(messages->messages().last().icon, QMessageBox::Critical);
    EXPECT_TRUE(m->btnIndexleriOlustur->isEnabled());
    EXPECT_TRUE(m->btnIndexleriSil->isEnabled());
}

TEST_F(Indexler, ACreateThatFailsKeepsWhatWasMadeAndTheButtons)
{
    // The column is the third part of the comma-separated list, or the whole text when there are
    // fewer: "A,B,C" gives "C", "A" gives "A".
    const database::IndexDef last = database::indexes().last();
    // Its date column: no other index uses it, so only the last index fails.
    exec(cari(), QStringLiteral("ALTER TABLE %1 DROP %2").arg(last.table, last.column.split(u',').value(2, last.column)));
    db::Connection c(paramsOf(cari()));
    const database::IndexRun run = database::createIndexes(c);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.done.size(), database::indexes().size() - 1);
    EXPECT_EQ(run.failedStatement, database::indexStatements().last());
    EXPECT_FALSE(run.error.isEmpty());
    // Counted in the database and not taken from run.done: the failure must not undo the indexes
    // made before it.
    EXPECT_EQ(database::presentIndexes(c).size(), database::indexes().size() - 1);
    // Run again: the made ones are skipped, the same one fails.
    const database::IndexRun again = database::createIndexes(c);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.skipped.size(), database::indexes().size() - 1);
    EXPECT_TRUE(again.done.isEmpty());
}

TEST_F(Indexler, NothingPickedAndAFileThatCannotBeOpenedAreRefused)
{
    QDir(data()).mkpath(QStringLiteral("ALT"));
    makeDatabase(QStringLiteral("ALT/SADECEALTTA.FDB"));
    TfrmMain *m = openMain();
    for (QPushButton *b : {m->btnIndexleriOlustur, m->btnIndexleriSil}) {
        messages->clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Bir VERİTABANI seçmelisiniz.")});
        EXPECT_EQ(messages->lastTitle(), QStringLiteral("VeriTabanı Seçimi"));
    }
    // Listed from a sub-folder but opened by DATALAR + name: it cannot be opened.
    messages->clear();
    pick(m->txtIndexDatabase, QStringLiteral("SADECEALTTA.FDB"));
    // The sentence, the file it looked for and why.
    ASSERT_EQ(messages->count(), 1);
    // Checked for length before indexing, because reading past the end of the list would stop the
    // whole test program.
    const QStringList lines = messages->lastText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."));
    EXPECT_EQ(lines[1], data() + QStringLiteral("/SADECEALTTA.FDB"));
    EXPECT_EQ(lines[2], QStringLiteral("Veri tabanı dosyası bulunamadı ya da açılamadı."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("LOKAL BAĞLANTI"));
    // Opened by its full path the same file works and has no indexes, so the refusal above came
    // from the folder it was looked for in.
    EXPECT_TRUE(present(data() + QStringLiteral("/ALT/SADECEALTTA.FDB")).isEmpty());
}

} // namespace
