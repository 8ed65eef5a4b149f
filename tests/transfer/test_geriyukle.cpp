/*
 * Restores backups through the main window's fourth tab and checks the resulting database, the
 * progress display, the refusals and what is left in the data folder. SetUp fills a source
 * database and backs it up; a test then gives the backup path and a new name, presses btnKaydet
 * and compares the new file with the source. The failure tests list the data folder before and
 * after, hidden entries included, so a forgotten working file counts as a failure too. The window
 * has to be open on the restore tab before the restore helper is used. One test calls
 * yedegiGeriYukle directly to get past the form's own checks.
 */
#include "database/src/schema.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"
#include "tests/support/typing.h"
#include "tests/transfer/transfer_fixture.h"
#include "transfer/geriyukle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>

using namespace transfer;

namespace {

class GeriYukle : public transfertest::TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        // Other suites start the real Velmora meanwhile: these cases look for a program name of their own,
        // except the one that starts a "velmora" itself.
        VelmoraProgrami = QStringLiteral("velmora-yok-%1").arg(QCoreApplication::applicationPid());
        // The rows go in before the backup is taken at the end of SetUp, so the backup holds two
        // cards and one period to compare against.
        source = data() + QStringLiteral("/CARI2025.FDB");
        exec(source, QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('CR1', 'Çağrı Ltd')"));
        exec(source, QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('CR2', 'Işık AŞ')"));
        exec(source, QStringLiteral("insert into TBLCKZPVSFDNM (ID, BASLAMA, BITIS, ACIKLAMA, DURUM) values "
                                    "(1, '2025-01-01', '2025-12-31', '1.Dönem', 'Aktif')"));
        backup = prog() + QStringLiteral("/TV_Yedek/CARI2025.2025.12.31.fbk");
        QDir(prog()).mkpath(QStringLiteral("TV_Yedek"));
        db::backupDatabase(paramsOf(source), backup);
    }
    void TearDown() override
    {
        // VelmoraProgrami is a global that outlives the test, so the usual name is put back for
        // whatever runs next in this process.
        VelmoraProgrami = QString::fromLatin1(kVelmoraProgrami);
        TransferTest::TearDown();
    }
    // Fills in the form and presses the action button; openMain and the change to the restore tab
    // must come first. The name is typed key by key so that the field's own folding applies, and
    // cleared before that because some tests restore more than once.
    void restore(const QString &path, const QString &typedName)
    {
        main->txtYedekDosyaYolu->setText(path);
        main->txtYeniDosyaAdi->clear();
        uitest::typeText(main->txtYeniDosyaAdi, typedName);
        QTest::mouseClick(main->btnKaydet, Qt::LeftButton);
    }
    // Row counts of every table of the template.
    QString counts(const QString &path)
    {
        QStringList out;
        // A table name cannot be a bound parameter, so it is put into the statement text. The
        // result reads "NAME=n NAME=n" in template order, which lets one string comparison cover
        // the whole template.
        for (const database::TableDef &t : database::tables())
            out << t.name + QLatin1Char('=')
                       + scalar(path, QStringLiteral("select count(*) from %1").arg(t.name)).toString();
        return out.join(QLatin1Char(' '));
    }
    QString source, backup;
};

TEST_F(GeriYukle, RestoresIntoANewUpperCaseFileWithEqualRowCountsAndShowsTheProgress)
{
    TfrmMain *m = openMain();
    m->cxPageControl1->setCurrentIndex(3);
    bool asked = false;
    // Stands in for the file dialog, which would otherwise wait for a user. The blanks around the
    // path check that the form copes with them, since the restore below uses this very text.
    m->yedekDosyasiSor = [&] {
        asked = true;
        return QStringLiteral("  ") + backup + QStringLiteral("  ");
    };
    QTest::mouseClick(m->btnDosyaBul, Qt::LeftButton);
    EXPECT_TRUE(asked);
    main->txtYeniDosyaAdi->clear();
    uitest::typeText(main->txtYeniDosyaAdi, QStringLiteral("geri yük.le,2026"));
    // Typing "geri yük.le,2026" drops the blank, the dot and the comma, turns ü into U and raises
    // the rest to capitals. The restored file takes its name from this text.
    EXPECT_EQ(main->txtYeniDosyaAdi->text(), QStringLiteral("GERIYUKLE2026"));
    QTest::mouseClick(main->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Yedek Dosya Geri Yüklendi.")});
    EXPECT_EQ(messages->messages().last().icon, QMessageBox::Information);
    const QString restored = data() + QStringLiteral("/GERIYUKLE2026.FDB");
    ASSERT_TRUE(QFile::exists(restored));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(restored).constData(), &st), 0);
    // The mask keeps the nine permission bits and drops the file type, which st_mode holds as
    // well.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "company data for its owner alone";
    EXPECT_EQ(counts(restored), counts(source));
    EXPECT_EQ(scalar(restored, QStringLiteral("select UNVANSIRKET from TBLCARIKAYIT where CARIKOD = 'CR1'")).toString(),
              QStringLiteral("Çağrı Ltd"));
    const QString log = m->MmYedegiYukle->toPlainText();
    EXPECT_GT(log.count(QLatin1Char('\n')), 5);
    EXPECT_TRUE(log.contains(QLatin1String("TBLCARIKAYIT"))) << "the progress names the tables";

    // A second restore of the run adds its own lines after the first one's.
    const int lines = m->MmYedegiYukle->blockCount();
    messages->clear();
    restore(backup, QStringLiteral("IKINCI"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Yedek Dosya Geri Yüklendi.")});
    // The old lines plus more than five new ones: a log that was cleared for the second restore
    // would come out too short here.
    EXPECT_GT(m->MmYedegiYukle->blockCount(), lines + 5);
    EXPECT_EQ(counts(data() + QStringLiteral("/IKINCI.FDB")), counts(source));
}

// The program's line and bar count the backup's tables; the engine's lines stay in the log.
TEST_F(GeriYukle, ProgressCountsTheBackupsTablesAndTheEnginesLinesStayInTheLog)
{
    const int tables = db::dataTableCount(paramsOf(source));
    // Makes sure the count is a real one, so that the comparisons with the bar below mean
    // something.
    ASSERT_GT(tables, 20);
    TfrmMain *m = openMain();
    m->cxPageControl1->setCurrentIndex(3);
    QList<int> values;
    QStringList texts;
    // The signal comes while the bar is being moved, so the label is read at that very moment. Its
    // text therefore has to be set before the bar's value.
    QObject::connect(m->pbGeriYukle, &QProgressBar::valueChanged, m, [&](int v) {
        values << v;
        texts << m->lblGeriYukleDurum->text();
    });
    restore(backup, QStringLiteral("SAYILI"));
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Yedek Dosya Geri Yüklendi.")});
    ASSERT_FALSE(values.isEmpty());
    // The bar may stand still but must not go backwards.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(m->pbGeriYukle->maximum(), tables);
    EXPECT_EQ(m->pbGeriYukle->value(), tables);
    // Only tables with records are named: the two with rows, and the end completes the count.
    EXPECT_TRUE(texts.filter(QStringLiteral("TBLCARIKAYIT")).size() == 1) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(m->lblGeriYukleDurum->text().startsWith(QStringLiteral("Tablo geri yükleniyor: ")));
    // Both places are marked %1 and get the same number: with 30 tables the line ends in " (30 /
    // 30)".
    EXPECT_TRUE(m->lblGeriYukleDurum->text().endsWith(QStringLiteral(" (%1 / %1)").arg(tables)))
        << m->lblGeriYukleDurum->text().toStdString();
    for (const QString &t : texts)
        EXPECT_TRUE(t.startsWith(QStringLiteral("Tablo geri yükleniyor: ")) && !t.contains(QStringLiteral("gbak")))
            << t.toStdString();
    const QString log = m->MmYedegiYukle->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("restoring data for table TBLCARIKAYIT")));
    EXPECT_FALSE(log.contains(QStringLiteral("Tablo geri yükleniyor")));
}

TEST_F(GeriYukle, RefusedWhileAProgramNamedLikeVelmoraRuns)
{
    // Undoes the private name from SetUp, since this test needs the real one to be looked for.
    VelmoraProgrami = QString::fromLatin1(kVelmoraProgrami);
    QTemporaryDir tmp;
    const QString fake = tmp.filePath(QStringLiteral("VELMORA"));
    // A copy of sleep under the wanted name is enough, because the check goes by the name of the
    // running program. The capitals show that upper and lower case are treated alike.
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), fake));
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner);
    QProcess p;
    p.start(fake, {QStringLiteral("30")});
    // The process must be running before the restore is tried, and its 30 seconds are meant to
    // outlast the attempt.
    ASSERT_TRUE(p.waitForStarted());
    openMain();
    main->cxPageControl1->setCurrentIndex(3);
    restore(backup, QStringLiteral("ACIKKEN"));
    // Ended before the checks, so that the process is gone by the time the temporary folder
    // holding its program file is removed.
    p.kill();
    p.waitForFinished();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Velmora programı çalışıyorken Geri Yükleneme Yapılamaz. "
                                                            "Önce Programı Kaptınız.")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("PROGRAM AÇIK"));
    EXPECT_FALSE(QFile::exists(data() + QStringLiteral("/ACIKKEN.FDB")));
}

TEST_F(GeriYukle, EveryRefusalStopsBeforeAnythingIsWritten)
{
    openMain();
    main->cxPageControl1->setCurrentIndex(3);
    // Hidden files are listed too, so a working file left by a refused restore would show in the
    // comparison at the end.
    const QStringList before = QDir(data()).entryList(QDir::Files | QDir::Hidden);
    struct Case {
        QString path;
        QString name;
        const char *text;
        const char *title;
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("YENI"), "Yedek Dosyanın Yolu Belirtilmelidir...", "Yedek Dosya"},
        {backup, QString(), "Yeni Dosya Adını Yazmalısınız...", "Yeni Dosya"},
        {backup, QStringLiteral("cari2025"),
         "Belirtilen Konumda Ayın İsimli Dosya Mevcuttur. Farklı Bir Dosya Adı Yazınız...", "Ayın Dosya"},
    };
    for (const Case &c : cases) {
        messages->clear();
        restore(c.path, c.name);
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.text)}) << c.text;
        EXPECT_EQ(messages->lastTitle(), QString::fromUtf8(c.title));
    }
    // A pasted path instead of a name never leaves DATALAR.
    for (const QString &pasted : {QStringLiteral("../../KACAK"), QStringLiteral("/tmp/KACAK")}) {
        messages->clear();
        main->txtYedekDosyaYolu->setText(backup);
        // setText skips the key-by-key folding that typing goes through, as a paste could. The
        // name therefore has to be checked again when the button is pressed.
        main->txtYeniDosyaAdi->setText(pasted);
        QTest::mouseClick(main->btnKaydet, Qt::LeftButton);
        EXPECT_EQ(messages->texts(),
                  QStringList{QStringLiteral("Veri tabanı adında yalnızca büyük harf, rakam, \"_\" ve \"-\" bulunabilir.")});
        EXPECT_EQ(messages->lastTitle(), QStringLiteral("Yeni Dosya"));
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/KACAK.FDB")));
    EXPECT_FALSE(QFile::exists(prog() + QStringLiteral("/../KACAK.FDB")));
    EXPECT_EQ(QDir(data()).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_F(GeriYukle, ABrokenBackupIsReportedAndLeavesNoFile)
{
    openMain();
    main->cxPageControl1->setCurrentIndex(3);
    const QString junk = prog() + QStringLiteral("/TV_Yedek/BOZUK.fbk");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists and can be read but is no backup, so the error has to come from the restore
    // itself and not from opening the file.
    f.write(QByteArray("bu bir yedek değil").repeated(200));
    f.close();
    restore(junk, QStringLiteral("BOZUK"));
    ASSERT_EQ(messages->count(), 1);
    // The sentence, the backup, the database it was to become, then the reason with the engine's own text.
    QStringList lines = messages->lastText().split(QStringLiteral("\r\n"));
    // Guards the indexing below; the engine's text may run over several lines, so a minimum is
    // asked for and not an exact count.
    ASSERT_GE(lines.size(), 5) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Dosya Geri Yükleme Sırasında Oluşan Hatalar."));
    EXPECT_EQ(lines[1], junk);
    EXPECT_EQ(lines[2], data() + QStringLiteral("/BOZUK.FDB"));
    // The wording belongs to the engine and may differ, so its length is checked and not its
    // content.
    EXPECT_GT(lines.mid(3).join(u' ').size(), 30) << "the engine's own text follows";
    EXPECT_EQ(messages->messages().last().icon, QMessageBox::Critical);
    EXPECT_FALSE(QFile::exists(data() + QStringLiteral("/BOZUK.FDB")));

    messages->clear();
    restore(prog() + QStringLiteral("/TV_Yedek/YOK.fbk"), QStringLiteral("YOK"));
    lines = messages->lastText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Dosya Geri Yükleme Sırasında Oluşan Hatalar."));
    EXPECT_EQ(lines[1], prog() + QStringLiteral("/TV_Yedek/YOK.fbk"));
    EXPECT_FALSE(QFile::exists(data() + QStringLiteral("/YOK.FDB")));
}

// A backup cut short or with a damaged header: the restore says why under the program's sentence and leaves
// nothing in DATALAR (the restore's own working file included); the lists offer nothing new.
TEST_F(GeriYukle, ATruncatedOrGarbledBackupFailsWithTheEnginesReasonAndLeavesNothing)
{
    // A few thousand cards, so that the cut falls inside the rows.
    {
        // The block closes the connection before the new backup is taken. The loop adds 3998
        // cards, K3 to K4000, to the two from SetUp, which makes the 4000 counted at the end of
        // the test.
        db::Connection c(paramsOf(source));
        db::Transaction tr(c);
        // One statement is used for the whole loop, with new parameter values for each card.
        db::Query ins(tr, QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values (:K, :U)"));
        for (int i = 3; i <= 4000; ++i) {
            ins.setParam(QStringLiteral("K"), QStringLiteral("K%1").arg(i));
            ins.setParam(QStringLiteral("U"), QStringLiteral("Müşteri %1 Ticaret Limited Şirketi").arg(i));
            ins.execute();
        }
        // The backup works on its own connection and would not see rows that are still
        // uncommitted.
        tr.commit();
    }
    // Replaces the small backup made in SetUp under the same path.
    db::backupDatabase(paramsOf(source), backup);
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    QByteArray flipped = whole;
    // Flips the eight bits of the first byte, so it is certain to differ from the original
    // whatever its value was.
    flipped[0] = char(flipped[0] ^ 0xff);

    TfrmMain *m = openMain();
    m->cxPageControl1->setCurrentIndex(3);
    const QStringList before = QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList listed = [&] {
        QStringList l;
        for (int i = 0; i < m->txtSeciliDonem->count(); ++i)
            l << m->txtSeciliDonem->itemText(i);
        return l;
    }();
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"30%", whole.left(whole.size() * 30 / 100)}, {"60%", whole.left(whole.size() * 60 / 100)},
        {"90%", whole.left(whole.size() * 90 / 100)}, {"99%", whole.left(whole.size() * 99 / 100)},
        {"100 bytes", whole.left(100)},               {"first byte flipped", flipped},
    };
    const QString bad = prog() + QStringLiteral("/TV_Yedek/KESIK.fbk");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile out(bad);
        // The same file is rewritten for each case, and the target name stays KESIK as well. A
        // file left by one case would make the next fail with the message about an existing name.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        // Closed before the restore so that the bytes are on disk and not still in the buffer.
        out.close();
        messages->clear();
        restore(bad, QStringLiteral("KESIK"));
        ASSERT_EQ(messages->count(), 1);
        const QString text = messages->lastText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Dosya Geri Yükleme Sırasında Oluşan Hatalar.\r\n"))) << text.toStdString();
        EXPECT_GT(text.size(), QStringLiteral("Dosya Geri Yükleme Sırasında Oluşan Hatalar.\r\n").size() + 10)
            << "the engine's reason follows";
        EXPECT_EQ(messages->messages().last().icon, QMessageBox::Critical);
        EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
    EXPECT_EQ(m->txtSeciliDonem->count(), listed.size());

    // The whole backup restores with every card.
    messages->clear();
    restore(backup, QStringLiteral("TAM"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Yedek Dosya Geri Yüklendi.")});
    EXPECT_EQ(scalar(data() + QStringLiteral("/TAM.FDB"), QStringLiteral("select count(*) from TBLCARIKAYIT")).toInt(),
              4000);
    // The listing comes sorted by name, so the new TAM.FDB belongs after CARI2025.FDB and can
    // simply be appended to the earlier list.
    EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList(before) << QStringLiteral("TAM.FDB"));
}

// A restored database is offered at once on every tab, and what each tab had picked stays picked.
TEST_F(GeriYukle, EveryTabListsTheRestoredDatabaseAndKeepsItsPick)
{
    TfrmMain *m = openMain();
    // Picked before the restore, so that the refill of the lists has a choice to preserve.
    pick(m->txtSeciliDonem, QStringLiteral("CARI2025.FDB"));
    ASSERT_EQ(m->txtBitisTarihDnm->date(), QDate(2025, 12, 31));
    m->cxPageControl1->setCurrentIndex(3);
    restore(backup, QStringLiteral("GERIGELEN"));
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Yedek Dosya Geri Yüklendi.")});
    for (ui::ComboBox *c : {m->cbEskiVeriTabani, m->cbYeniVeriTabani, m->txtSeciliDonem, m->txtIndexDatabase})
        EXPECT_GE(c->findText(QStringLiteral("GERIGELEN.FDB")), 0) << c->objectName().toStdString();
    EXPECT_EQ(m->txtSeciliDonem->currentText(), QStringLiteral("CARI2025.FDB"));
    // Refilling must not count as a new pick that empties the boxes of the period tab.
    EXPECT_EQ(m->txtBitisTarihDnm->date(), QDate(2025, 12, 31));
    // A combo box selects its first entry by itself when an empty one is filled, so a list without
    // a pick has to be set back to none.
    EXPECT_EQ(m->cbEskiVeriTabani->currentIndex(), -1);
}

// A file of the target's name that appeared while the restore ran is never overwritten, and the restore's
// working file goes.
TEST_F(GeriYukle, AFileMadeMeanwhileUnderTheTargetNameIsKept)
{
    // The file is there before the call. The form would refuse such a name at once, so
    // yedegiGeriYukle is called directly to reach its final step with the name already taken.
    const QString target = data() + QStringLiteral("/ARADA.FDB");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("arada yazıldı");
    f.close();
    // Takes over the connection settings of the source and changes just the database they point
    // to.
    db::ConnectionParams p = paramsOf(source);
    p.database = target;
    QStringList lines;
    // The restore runs to its end in a working file and fails when that is to take the target's
    // name. The collected lines tell this apart from a refusal at the start.
    EXPECT_THROW(yedegiGeriYukle(p, backup, [&](const QString &l) { lines << l; }), db::Error);
    EXPECT_GT(lines.size(), 5) << "the restore itself ran";
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("arada yazıldı"));
    EXPECT_EQ(QDir(data()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("ARADA.FDB"), QStringLiteral("CARI2025.FDB")}));
}

} // namespace
