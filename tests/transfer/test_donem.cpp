/*
 * Checks how a period is lengthened, first in the date arithmetic of donemArtir and then through
 * the main window against real databases. The window tests follow one path: a pick in
 * txtSeciliDonem loads the active period into the date boxes, btnDonemAraligi moves the end date
 * in the box, and btnKaydet writes it to the picked database. SetUp puts a period with the same ID
 * into two databases, so a write that lands in the wrong one shows up. Changes to the rows have to
 * be made before the pick, because the boxes show what the pick read.
 */
#include <QDir>
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "tests/transfer/transfer_fixture.h"
#include "transfer/donem.h"

#include <QLineEdit>
#include <QPushButton>

using namespace transfer;

namespace {

class Donem : public transfertest::TransferTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the lines below use its folder and helpers, and
        // CARI2025.FDB is expected to exist already, since it is not created here.
        TransferTest::SetUp();
        a = data() + QStringLiteral("/CARI2025.FDB");
        b = makeDatabase(QStringLiteral("DIGER2025.FDB"));
        // A passive period beside the active one. Saving must leave it alone, which is checked
        // later with row(a, 1).
        exec(a, QStringLiteral("insert into TBLCKZPVSFDNM (ID, BASLAMA, BITIS, ACIKLAMA, DURUM) values "
                               "(1, '2024-01-01', '2024-12-31', 'Eski', 'Pasif')"));
        exec(a, QStringLiteral("insert into TBLCKZPVSFDNM (ID, BASLAMA, BITIS, ACIKLAMA, DURUM) values "
                               "(7, '2025-01-01', '2025-12-31', 'Bu Yıl', 'Aktif')"));
        // Same ID and dates as in the first database, with another description. An update by ID 7
        // sent over the wrong connection would find a row here too, and row(b, 7) reveals it.
        exec(b, QStringLiteral("insert into TBLCKZPVSFDNM (ID, BASLAMA, BITIS, ACIKLAMA, DURUM) values "
                               "(7, '2025-01-01', '2025-12-31', 'Başka', 'Aktif')"));
    }
    // Gives one period as a single string such as "2025-01-01|2025-12-31|Bu Yıl|Aktif", so one
    // comparison covers four columns. It opens its own connection and transaction, so it sees what
    // the window has committed and not what is still pending there.
    QString row(const QString &path, int id)
    {
        db::Connection c(paramsOf(path));
        db::Transaction tr(c);
        tr.start(true);
        db::Query q(tr, QStringLiteral("select BASLAMA, BITIS, ACIKLAMA, DURUM from TBLCKZPVSFDNM where ID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        const db::RowSet rs = q.openAll();
        // A missing row gives an empty string, which fails the comparison instead of reading past
        // the end of the result.
        if (rs.rowCount() == 0)
            return {};
        return rs.value(0, 0).toDate().toString(Qt::ISODate) + QLatin1Char('|') +
               rs.value(0, 1).toDate().toString(Qt::ISODate) + QLatin1Char('|') + rs.value(0, 2).toString() +
               QLatin1Char('|') + rs.value(0, 3).toString();
    }
    QString a, b;
};

// donemArtir moves the end date on by a year while start and end lie less than 1831 days apart. At
// that limit, or without an end date, it returns an empty optional.
TEST(DonemArtir, TwelveMonthsWhileTheSpanIsUnderTheLimit)
{
    struct Case {
        QDate start, end;
        QDate expected; // null: refused
    } cases[] = {
        {{2025, 1, 1}, {2025, 12, 31}, {2026, 12, 31}},
        {{2024, 3, 1}, {2028, 2, 29}, {2029, 2, 28}},   // 29 February becomes 28 February
        {{2025, 1, 1}, {2030, 1, 5}, {2031, 1, 5}},     // 1830 days: one more year
        {{2025, 1, 1}, {2030, 1, 6}, {}},               // 1831 days: the limit
        {{2025, 1, 1}, {}, {}},
    };
    for (const Case &c : cases) {
        const std::optional<QDate> r = donemArtir(c.start, c.end);
        EXPECT_EQ(r.has_value(), c.expected.isValid()) << c.end.toString(Qt::ISODate).toStdString();
        // A mismatch between refused and accepted is already reported above; this guard keeps an
        // empty optional from being dereferenced.
        if (r && c.expected.isValid()) {
            EXPECT_EQ(*r, c.expected);
        }
    }
    // From 1 January to 31 December it can be extended five times.
    QDate end(2025, 12, 31);
    int times = 0;
    // Runs until donemArtir refuses. The end goes from 2025-12-31 to 2030-12-31 in five steps: at
    // 2029-12-31 the span is 1825 days and still passes, at 2030-12-31 it is 2190 and is refused.
    while (const std::optional<QDate> r = donemArtir(QDate(2025, 1, 1), end)) {
        end = *r;
        ++times;
    }
    EXPECT_EQ(times, 5);
}

TEST_F(Donem, ExtendsTheChosenDatabaseOnlyEvenAfterAPickOnTheIndexTab)
{
    TfrmMain *m = openMain();
    // btnKaydet acts for the tab that is open, and index 2 is the period tab.
    m->cxPageControl1->setCurrentIndex(2);
    pick(m->txtSeciliDonem, QStringLiteral("CARI2025.FDB"));
    EXPECT_EQ(m->txtBasTarihDnm->date(), QDate(2025, 1, 1));
    EXPECT_EQ(m->txtBitisTarihDnm->date(), QDate(2025, 12, 31));
    EXPECT_EQ(m->EditDnmID->text(), QStringLiteral("7"));
    EXPECT_FALSE(m->txtBasTarihDnm->isEnabled());

    // The index tab opens another database on the shared connection meanwhile.
    pick(m->txtIndexDatabase, QStringLiteral("DIGER2025.FDB"));
    // Two presses add two years in the box, 2025 to 2027, while the row on disk keeps its old end
    // until btnKaydet is pressed.
    QTest::mouseClick(m->btnDonemAraligi, Qt::LeftButton);
    QTest::mouseClick(m->btnDonemAraligi, Qt::LeftButton);
    EXPECT_EQ(m->txtBitisTarihDnm->date(), QDate(2027, 12, 31));
    EXPECT_EQ(row(a, 7), QStringLiteral("2025-01-01|2025-12-31|Bu Yıl|Aktif")) << "only the box changes";
    EXPECT_EQ(messages->count(), 0);

    QTest::mouseClick(m->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Dönem Aralığı Genişletilmiştir.")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Dönem Aralığı"));
    // Saving also replaces the description with "1.Dönem". The tests below use this as a trace
    // that a write took place.
    EXPECT_EQ(row(a, 7), QStringLiteral("2025-01-01|2027-12-31|1.Dönem|Aktif"));
    EXPECT_EQ(row(a, 1), QStringLiteral("2024-01-01|2024-12-31|Eski|Pasif"));
    EXPECT_EQ(row(b, 7), QStringLiteral("2025-01-01|2025-12-31|Başka|Aktif")) << "the index tab's database";
}

TEST_F(Donem, ExtendingWithoutALongerEndSaysNothingChangedAndWritesNothing)
{
    TfrmMain *m = openMain();
    m->cxPageControl1->setCurrentIndex(2);
    pick(m->txtSeciliDonem, QStringLiteral("CARI2025.FDB"));
    const QString nothing = QStringLiteral("Dönem Aralığında Değişiklik Yapılmadı. Önce \"Dönem Aralığını Artır\" ile "
                                           "Bitiş Tarihini Uzatınız.");
    QTest::mouseClick(m->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{nothing});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Dönem Aralığı"));
    // A write would have put "1.Dönem" into the description.
    EXPECT_EQ(row(a, 7), QStringLiteral("2025-01-01|2025-12-31|Bu Yıl|Aktif"));

    // Lengthened and written once: pressed again, there is nothing more to write.
    messages->clear();
    QTest::mouseClick(m->btnDonemAraligi, Qt::LeftButton);
    QTest::mouseClick(m->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Dönem Aralığı Genişletilmiştir.")});
    // A second write would store the same end date and go unnoticed, so the description is changed
    // by hand first. If "Elle" survives the next press, nothing was written.
    exec(a, QStringLiteral("update TBLCKZPVSFDNM set ACIKLAMA = 'Elle' where ID = 7"));
    messages->clear();
    QTest::mouseClick(m->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{nothing});
    EXPECT_EQ(row(a, 7), QStringLiteral("2025-01-01|2026-12-31|Elle|Aktif"));
}

TEST_F(Donem, TheFiveYearLimitIsRefused)
{
    // 2025-01-01 to 2030-01-06 is 1831 days, the first span that is refused. The row is changed
    // before the pick so that the box loads this date.
    exec(a, QStringLiteral("update TBLCKZPVSFDNM set BITIS = '2030-01-06' where ID = 7"));
    TfrmMain *m = openMain();
    pick(m->txtSeciliDonem, QStringLiteral("CARI2025.FDB"));
    QTest::mouseClick(m->btnDonemAraligi, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Dönem Aralığı 5 Yıldan Fazla Olamaz.")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Dönem Aralığı"));
    EXPECT_EQ(m->txtBitisTarihDnm->date(), QDate(2030, 1, 6));
}

TEST_F(Donem, NoActivePeriodIsNoSuccess)
{
    // With no active row left, the pick has nothing to load: the start box stays null and the ID
    // shows 0. Both buttons must then report this rather than claim success.
    exec(b, QStringLiteral("update TBLCKZPVSFDNM set DURUM = 'Pasif'"));
    TfrmMain *m = openMain();
    m->cxPageControl1->setCurrentIndex(2);
    pick(m->txtSeciliDonem, QStringLiteral("DIGER2025.FDB"));
    EXPECT_TRUE(m->txtBasTarihDnm->isNull());
    EXPECT_EQ(m->EditDnmID->text(), QStringLiteral("0"));
    QTest::mouseClick(m->btnDonemAraligi, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("Seçili veri tabanında aktif dönem bulunamadı."));
    messages->clear();
    QTest::mouseClick(m->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Dönem Aralığı Genişletilemedi. Seçili veri tabanında "
                                                            "aktif dönem bulunamadı.")});
    EXPECT_EQ(row(b, 7), QStringLiteral("2025-01-01|2025-12-31|Başka|Pasif"));
}

TEST_F(Donem, NothingPickedOrUnopenableIsRefused)
{
    QDir(data()).mkpath(QStringLiteral("ALT"));
    // Made before the window opens, because the lists are filled then. The file exists in the
    // sub-folder alone but is offered by its bare name, so opening it directly under the data
    // folder fails.
    makeDatabase(QStringLiteral("ALT/YALNIZALTTA.FDB"));
    TfrmMain *m = openMain();
    m->cxPageControl1->setCurrentIndex(2);
    QTest::mouseClick(m->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Önce VeriTabanını Seçmelisiniz...")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("VeriTabanı"));

    pick(m->txtSeciliDonem, QStringLiteral("CARI2025.FDB"));
    messages->clear();
    pick(m->txtSeciliDonem, QStringLiteral("YALNIZALTTA.FDB"));
    // The sentence, the file it looked for and why.
    ASSERT_EQ(messages->count(), 1);
    const QStringList lines = messages->lastText().split(QStringLiteral("\r\n"));
    // Stops the test here if the message is shorter, since the lines are indexed up to 2 below.
    ASSERT_GE(lines.size(), 3) << messages->lastText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."));
    EXPECT_EQ(lines[1], data() + QStringLiteral("/YALNIZALTTA.FDB"));
    EXPECT_EQ(lines[2], QStringLiteral("Veri tabanı dosyası bulunamadı ya da açılamadı."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("LOKAL BAĞLANTI"));
    // The fields of the database before are gone, so nothing is written into it by mistake.
    EXPECT_TRUE(m->txtBitisTarihDnm->isNull());
    messages->clear();
    QTest::mouseClick(m->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Önce VeriTabanını Seçmelisiniz...")});
    EXPECT_EQ(row(a, 7), QStringLiteral("2025-01-01|2025-12-31|Bu Yıl|Aktif"));
}

} // namespace
