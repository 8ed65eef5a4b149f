// The account statement: running balances, currencies and totals, the date filter, the refresh after a
// save, the totals and statistics tabs, the new-movement menu and the document dispatcher.

#include "accounts/ekstre.h"
#include "accounts/ekstreacici.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariIslem.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariVirman.h"
#include "tests/accounts/accounts_fixture.h"

#include "accounts/uCariListe.h"
#include "platform/office/xlsx.h"
#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace accounts;

namespace {

// Fixture for the statement window. Its helpers write movements straight into the database and
// read the grids back by column name, so a test checks what the user would see against known rows.
// The tests follow one path: create an account, store movements, open the window with
// cariHarListAc, act on it, then compare grid rows with expected values or with a whole read of
// the same query. Rows must be stored before the window opens, or be followed by a refresh,
// because a direct database write does not reach an open statement.
class CariEkstreTest : public test::AccountsTest
{
protected:
    // The base fixture is set up first, then the statement's commands are registered on top of it.
    void SetUp() override
    {
        AccountsTest::SetUp();
        ekstreKomutlariniKaydet();
    }
    // Stores a movement through hareket and then updates the columns that helper takes no argument
    // for. The date must be in yyyy-MM-dd form, since it is parsed with exactly that pattern.
    // Returns the movement's ID, which the tests use to find the row again wherever sorting puts
    // it.
    qint64 satir(qint64 cari, const QString &tarih, const QString &tur, double borc, double alacak,
                 const QString &doviz = "TL", const QString &modulAdi = {}, qint64 modulId = 0,
                 const QString &islemAdi = {})
    {
        const qint64 id = hareket(cari, tur, borc, alacak, doviz);
        // An empty module name, a module id of 0 and an empty movement name are bound as an empty
        // db::Value, not as '' or 0, so the row looks like one that belongs to no other section.
        exec("update TBLCARIHAR set TARIH=:T, MODULADI=:M, MODULID=:I, ISLEMADI=:A where ID=:ID",
             {{"T", QDate::fromString(tarih, "yyyy-MM-dd")},
              {"M", modulAdi.isEmpty() ? db::Value() : db::Value(modulAdi)},
              {"I", modulId == 0 ? db::Value() : db::Value(modulId)},
              {"A", islemAdi.isEmpty() ? db::Value() : db::Value(islemAdi)},
              {"ID", id}});
        return id;
    }
    // Gives the cell as the grid formats it, for example "116.476,77 " with its trailing space.
    // The row is a position in the view, so it changes with sorting, filtering and rows that
    // arrive later.
    static QString metin(ui::DataGrid *g, int row, const char *kolon)
    {
        return g->view()->displayText(row, g->view()->columnIndex(QString::fromLatin1(kolon)));
    }
    // Gives the stored value behind the cell, for comparisons that must not depend on formatting,
    // such as IDs, dates and exact decimals.
    static QVariant deger(ui::DataGrid *g, int row, const char *kolon)
    {
        return g->view()->value(row, g->view()->columnIndex(QString::fromLatin1(kolon)));
    }
    // Focuses the statement row of that movement.
    static void odakla(TfrmCariHarList *l, qint64 id)
    {
        // If the movement is not among the rows the view holds now, the focus stays where it was
        // and nothing fails here. The caller must first have the right currency chosen and the row
        // already read.
        for (int r = 0; r < l->grCariEkstre->view()->rowCount(); ++r)
            if (deger(l->grCariEkstre, r, "ID").toLongLong() == id)
                l->grCariEkstre->setFocusedRow(r);
    }
};

TEST_F(CariEkstreTest, RunningBalanceIsTheBalanceBeforeEachRowInDateOrder)
{
    const qint64 c = kart("EKSTRE");
    const int y = QDate::currentDate().year();
    const QString d1 = QString("%1-03-10").arg(y), d2 = QString("%1-01-05").arg(y), d3 = QString("%1-02-01").arg(y);
    // Inserted out of date order, two on one date; amounts whose doubles do not add up exactly.
    const qint64 a = satir(c, d1, "BD", 0.1, 0);
    // This is the oldest date although it is stored second, so an order by ID alone would put the
    // wrong row first.
    const qint64 b = satir(c, d2, "BD", 116476.77, 0);
    const qint64 e = satir(c, d3, "AD", 0, 0.2);
    const qint64 f = satir(c, d3, "BD", 0.3, 0);
    const qint64 g = satir(c, d1, "AD", 0, 232953.74);

    TfrmCariHarList *l = cariHarListAc(c);
    ui::DataGrid *gr = l->grCariEkstre;
    ASSERT_EQ(gr->view()->rowCount(), 5);
    // By date, then by insertion: b on 5 January, e and f on 1 February, a and g on 10 March.
    const qint64 sira[] = {b, e, f, a, g};
    // A row's balance leaves out its own amount: 0.00 before b, then +116476.77, -0.20 gives
    // 116476.57, +0.30 gives 116476.87, +0.10 gives 116476.97. The 232953.74 of g shows up only in
    // the totals grid below.
    const char *bakiye[] = {"0,00 ", "116.476,77 ", "116.476,57 ", "116.476,87 ", "116.476,97 "};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(deger(gr, r, "ID").toLongLong(), sira[r]) << r;
        EXPECT_EQ(metin(gr, r, "BAKIYE"), QString::fromLatin1(bakiye[r])) << r;
    }
    EXPECT_EQ(gr->focusedRow(), 4) << "the last movement is focused";
    // The totals: truncated, exact (116476.97 - 232953.74 = -116476.77).
    ASSERT_EQ(l->cxGrid2->view()->rowCount(), 1);
    EXPECT_EQ(metin(l->cxGrid2, 0, "BAKIYE"), "-116.476,77 ");
    EXPECT_EQ(metin(l->cxGrid2, 0, "DURUM"), "Alacak");
    EXPECT_EQ(metin(gr, 0, "ISLEMTIPI"), "Borç");
    EXPECT_EQ(metin(gr, 1, "ISLEMTIPI"), "Alacak");
}

TEST_F(CariEkstreTest, ALongStatementShowsItsNewestRowsFirstAndTheRestArrivesAsAWholeReadGivesIt)
{
    const qint64 c = kart("UZUN");
    const int y = QDate::currentDate().year();
    // More rows than the first glimpse holds, dates going backwards and pairs on one date.
    QList<QPair<QDate, double>> hareketler;
    // Integer division puts two movements on one date: i = 0 and 1 fall 200 days after 1 January,
    // i = 2 and 3 one day earlier. Where i divides by 3 the amount is negative and is stored as a
    // credit: i = 0 gives -0.35, i = 1 gives 1.35, i = 3 gives -3.35.
    for (int i = 0; i < EkstreSonSatir + 75; ++i)
        hareketler << qMakePair(QDate(y, 1, 1).addDays(200 - i / 2), (i % 3 ? 1 : -1) * (i + 0.35));
    for (const auto &h : hareketler)
        satir(c, h.first.toString("yyyy-MM-dd"), h.second > 0 ? "BD" : "AD", h.second > 0 ? h.second : 0,
              h.second < 0 ? -h.second : 0);
    TfrmCariHarList *l = cariHarListAc(c);
    ui::DataGrid *gr = l->grCariEkstre;
    // Set after opening, which has already read the newest rows. With 16 rows a part, the 75 rows
    // left need several turns of the event loop, so the state in between can be observed.
    l->okuma().parcaSatiri = 16;
    // Before the event loop ran: the newest rows, the newest focused, the rest still to come.
    ASSERT_EQ(gr->view()->rowCount(), EkstreSonSatir);
    EXPECT_TRUE(l->okuma().suruyor());
    EXPECT_EQ(gr->focusedRow(), EkstreSonSatir - 1);
    // Remembered by ID because the row's index moves once older rows come in ahead of it.
    const qint64 enYeni = deger(gr, EkstreSonSatir - 1, "ID").toLongLong();
    const int borcToplami = gr->view()->summaryIndex("BORC");
    EXPECT_EQ(gr->view()->summaryText(borcToplami), QString()) << "no sum shown over part of the rows";
    QApplication::processEvents();
    const int birParca = gr->view()->rowCount();
    EXPECT_GT(birParca, EkstreSonSatir);
    EXPECT_LT(birParca, hareketler.size()) << "one part per turn of the event loop";
    EXPECT_EQ(deger(gr, gr->focusedRow(), "ID").toLongLong(), enYeni) << "rows arriving leave the focus on its row";
    // The number of turns is bounded, so a read that does not end fails the assertion below
    // instead of hanging the test run.
    for (int i = 0; i < 100 && l->okuma().suruyor(); ++i)
        QApplication::processEvents();
    ASSERT_FALSE(l->okuma().suruyor());
    EXPECT_EQ(deger(gr, gr->focusedRow(), "ID").toLongLong(), enYeni);
    // Same movement, new position: its index went from EkstreSonSatir - 1 to the last index of the
    // full statement.
    EXPECT_EQ(gr->focusedRow(), hareketler.size() - 1);

    // Identical to a whole read of the statement, column types included.
    const db::RowSet tam = dm->okuHepsi(Sorgu::QryCariEkstre, {{"CID", c}, {"DV", QStringLiteral("TL")}});
    // The columns are compared one by one before the row sets, so that a differing type or scale
    // is reported with the column's name rather than as a bare inequality.
    const db::RowSet &ekran = l->ekstre()->rowSet();
    ASSERT_EQ(ekran.columnCount(), tam.columnCount());
    for (int k = 0; k < tam.columnCount(); ++k) {
        EXPECT_EQ(ekran.columns().at(k).name, tam.columns().at(k).name);
        EXPECT_EQ(ekran.columns().at(k).valueType, tam.columns().at(k).valueType) << tam.columns().at(k).name.toStdString();
        EXPECT_EQ(ekran.columns().at(k).scale, tam.columns().at(k).scale) << tam.columns().at(k).name.toStdString();
    }
    EXPECT_TRUE(ekran == tam);
    // The balance of the rows before, in date then insertion order, in whole cents.
    std::stable_sort(hareketler.begin(), hareketler.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Counted in whole cents so that the expected balance gathers no rounding error from adding
    // doubles.
    qint64 once = 0;
    for (int r = 0; r < hareketler.size(); ++r) {
        EXPECT_EQ(deger(gr, r, "TARIH").toDate(), hareketler[r].first) << r;
        const decimal::Decimal b = deger(gr, r, "BAKIYE").value<decimal::Decimal>();
        // With a scale of 2 the decimal's integer value is the amount in cents, which makes it
        // directly comparable with the running sum.
        ASSERT_EQ(b.scale, 2);
        EXPECT_EQ(b.value, once) << r;
        // Added after the comparison, because BAKIYE is the balance before the row. An amount of
        // 1.35 adds 135 and -3.35 takes away 335.
        once += qRound64(hareketler[r].second * 100);
    }
    EXPECT_FALSE(gr->view()->summaryText(borcToplami).isEmpty());
}

TEST_F(CariEkstreTest, WhatNeedsEveryRowDuringTheReadGetsTheWholeStatement)
{
    const qint64 c = kart("PARCALI");
    const int y = QDate::currentDate().year();
    // Three movements share a day. Those where i divides by 4 are credits and the others debits: i
    // = 1 is a debit of 1.01, i = 4 a credit of 4.02. The fractions keep the debit sum from being
    // a whole number.
    for (int i = 0; i < EkstreSonSatir * 3; ++i)
        satir(c, QDate(y, 1, 1).addDays(i / 3).toString("yyyy-MM-dd"), i % 4 ? "BD" : "AD", i % 4 ? i + 0.01 : 0,
              i % 4 ? 0 : i + 0.02);
    // The row just older than the newest ones, the last to arrive, is the one the find and the file look for.
    exec("update TBLCARIHAR set ACIKLAMA='ARANAN' where ID=(select ID from TBLCARIHAR where CARIID=:C "
         "order by TARIH desc, ID desc rows " + QString::number(EkstreSonSatir + 1) + " to " +
             QString::number(EkstreSonSatir + 1) + ")",
         {{"C", c}});
    const db::RowSet tam = dm->okuHepsi(Sorgu::QryCariEkstre, {{"CID", c}, {"DV", QStringLiteral("TL")}});
    // The update above counted from the newest row down, while the statement runs from oldest to
    // newest. Position EkstreSonSatir + 1 from the end is therefore index rowCount -
    // EkstreSonSatir - 1, just before the block of newest rows.
    const qint64 aranan = tam.value(tam.rowCount() - EkstreSonSatir - 1, "ID").toInt64();
    ASSERT_EQ(tam.value(tam.rowCount() - EkstreSonSatir - 1, "ACIKLAMA").toString(), "ARANAN");
    const QDate ocak10(y, 1, 10);
    int ocak10Sonrasi = 0;
    // Each comparison adds 0 or 1, so this counts the rows dated 10 January or later. With three
    // rows a day from 1 January, the first 27 fall outside.
    for (int r = 0; r < tam.rowCount(); ++r)
        ocak10Sonrasi += tam.value(r, "TARIH").toDate() >= ocak10;
    TfrmCariHarList *l = cariHarListAc(c);
    ui::DataGrid *gr = l->grCariEkstre;
    ui::GridView *v = gr->view();
    // The same sums over a whole read.
    ui::GridView butun;
    // A second view gets the same columns and summaries but the complete row set. Both sums then
    // come from the same grid code, so a difference can only come from the rows that were added
    // up.
    std::vector<ui::GridColumn> kolonlar;
    for (int k = 0; k < v->columnCount(); ++k)
        kolonlar.push_back(v->column(k));
    butun.setColumns(kolonlar);
    butun.setSummaries(v->summaries());
    butun.setData(std::make_shared<ui::RowSetData>(tam));
    const auto borc = butun.summaryValue(butun.summaryIndex("BORC"));
    ASSERT_TRUE(borc.has_value());
    // One thing a user or the program may do while rows are still arriving: ad names the case in a
    // failure, yap does it, bak checks the result.
    struct Durum
    {
        const char *ad;
        std::function<void()> yap;
        std::function<void()> bak;
    };
    QTemporaryDir klasor;
    // The lambdas hold references to this test's locals and run in the loop below, not while the
    // table is being built. A new case needs a yap or a bak that asks for the complete statement,
    // because the loop then expects the read to have ended.
    const std::vector<Durum> durumlar = {
        {"sorting", [&] { v->setSort(v->columnIndex("TARIH"), Qt::DescendingOrder); },
         [&] {
             // An ASSERT inside a lambda leaves just that lambda. The loop goes on to its own
             // checks and to the clean-up of the view.
             ASSERT_EQ(v->rowCount(), tam.rowCount());
             EXPECT_EQ(deger(gr, tam.rowCount() - 1, "TARIH").toDate(), tam.value(0, "TARIH").toDate());
         }},
        {"a filter",
         [&] { v->setFilter({{QStringLiteral("TARIH"), ui::FilterOp::GreaterEqual, ocak10, {}}}); },
         [&] { EXPECT_EQ(v->rowCount(), ocak10Sonrasi); }},
        {"the date range", [&] {
             l->txtBasTarih->setDate(ocak10);
             // The expected count is the one with no upper limit, so it holds as long as the
             // movements stay within the year. They cover EkstreSonSatir days from 1 January,
             // which allows that constant up to 365 in a common year.
             l->txtBitTarih->setDate(QDate(y, 12, 31));
             l->tarihFiltresiUygula();
         },
         [&] { EXPECT_EQ(v->rowCount(), ocak10Sonrasi); }},
        {"find", [&] { v->setFindText(QStringLiteral("ARANAN")); },
         [&] {
             ASSERT_EQ(v->rowCount(), 1);
             EXPECT_EQ(deger(gr, 0, "ID").toLongLong(), aranan);
         }},
        {"the footer sum", [] {},
         [&] {
             // Here the question is itself the act: asking for the value of the sum has to bring
             // in the missing rows first, whereas the footer's text stays empty during a read.
             const auto t = v->summaryValue(v->summaryIndex("BORC"));
             ASSERT_TRUE(t.has_value());
             EXPECT_TRUE(*t == *borc) << t->toString().toStdString() << " against " << borc->toString().toStdString();
         }},
        {"the rows a print binds", [] {}, [&] { EXPECT_TRUE(l->gosterilenSatirlar() == tam); }},
        {"the grid's Excel export", [&] { EXPECT_TRUE(gr->exportToExcel(klasor.filePath("ekstre.xlsx"))); },
         [&] {
             // The last row to arrive is in the file.
             const office::Sheet sayfa = office::readFirstSheet(klasor.filePath("ekstre.xlsx"));
             // The whole sheet is searched, so the test does not depend on which column the
             // description is exported to.
             bool var = false;
             for (int r = 0; r < sayfa.rowCount(); ++r)
                 for (int k = 0; k < int(sayfa.rows[r].size()); ++k)
                     var = var || sayfa.at(r, k).textValue() == QStringLiteral("ARANAN");
             EXPECT_TRUE(var);
         }},
        {"the grid's print", [&] { EXPECT_TRUE(gr->printToPdf(klasor.filePath("ekstre.pdf"), QStringLiteral("Ekstre"))); },
         [] {}},
        {"a second refresh", [&] { l->barYenileClick(); },
         [&] {
             // A refresh starts a new read in parts rather than finishing one, so this case has to
             // run the event loop until that read is done.
             for (int i = 0; i < 100 && l->okuma().suruyor(); ++i)
                 QApplication::processEvents();
         }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The dates are emptied before the refresh so that the range of an earlier case cannot
        // limit this one. The refresh starts a new read, the small part size slows it down, and
        // one turn of the event loop leaves it half done.
        l->txtBasTarih->clear();
        l->txtBitTarih->clear();
        l->barYenileClick();
        l->okuma().parcaSatiri = 8;
        QApplication::processEvents();
        ASSERT_TRUE(l->okuma().suruyor()) << "still reading when the user acts";
        d.yap();
        d.bak();
        EXPECT_FALSE(l->okuma().suruyor());
        // Comparing the row set itself, not the view, shows that completing the read early neither
        // lost rows nor read some twice, even while a filter or a search hides part of them.
        EXPECT_TRUE(l->ekstre()->rowSet() == tam) << "every row, each once";
        // Sorting, filter and search text belong to the view and would otherwise carry over into
        // the next case's row counts.
        v->clearFilter();
        v->clearSorting();
        v->setFindText({});
    }
}

TEST_F(CariEkstreTest, RowsArrivingLeaveTheFocusAndTheRowsOnScreenWhereTheyAre)
{
    const qint64 c = kart("KAYDIRMA");
    const int y = QDate::currentDate().year();
    for (int i = 0; i < EkstreSonSatir * 2; ++i)
        satir(c, QDate(y, 1, 1).addDays(i).toString("yyyy-MM-dd"), "BD", i + 1, 0);
    // Opened without an account and shown at a fixed size first, so the table has its layout
    // before any rows come. Choosing the account afterwards starts the read.
    TfrmCariHarList *l = cariHarListAc(0);
    l->resize(1200, 800);
    l->show();
    QApplication::processEvents();
    l->barKayitSec->setValue(c);
    // Must come before the next turn of the event loop, otherwise the first part would be read at
    // the normal size and the read might already be over at the check below.
    l->okuma().parcaSatiri = 8;
    ui::DataGrid *gr = l->grCariEkstre;
    QTableView *t = gr->table();
    // The user scrolled up among the newest rows and focused one of those on screen.
    gr->setFocusedRow(2);
    t->scrollTo(t->model()->index(1, 0), QAbstractItemView::PositionAtTop);
    const int ustSatir = t->rowAt(0);
    // At least 1 proves that the view is really scrolled, and at most 2 keeps the focused row 2 on
    // screen.
    ASSERT_GE(ustSatir, 1);
    ASSERT_LE(ustSatir, 2);
    ASSERT_EQ(gr->focusedRow(), 2);
    // Row numbers shift when older rows are put in above, so both the top row and the focused row
    // are tracked by movement ID.
    const qint64 ust = deger(gr, ustSatir, "ID").toLongLong(), odak = deger(gr, 2, "ID").toLongLong();
    QApplication::processEvents();
    ASSERT_TRUE(l->okuma().suruyor());
    ASSERT_GT(gr->view()->rowCount(), EkstreSonSatir);
    EXPECT_EQ(deger(gr, t->rowAt(0), "ID").toLongLong(), ust) << "the same rows on screen";
    EXPECT_EQ(deger(gr, gr->focusedRow(), "ID").toLongLong(), odak);
    for (int i = 0; i < 100 && l->okuma().suruyor(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(deger(gr, t->rowAt(0), "ID").toLongLong(), ust);
    EXPECT_EQ(deger(gr, gr->focusedRow(), "ID").toLongLong(), odak);
}

TEST_F(CariEkstreTest, ASaveDuringTheReadGivesWhatAFreshWholeReadGives)
{
    const qint64 c = kart("KAYIT ARASI");
    const int y = QDate::currentDate().year();
    for (int i = 0; i < EkstreSonSatir * 2; ++i)
        satir(c, QDate(y, 1, 1).addDays(i).toString("yyyy-MM-dd"), "BD", i + 0.37, 0);
    TfrmCariHarList *l = cariHarListAc(c);
    // Dated after the last row (appended) and dated among the rows not read yet (read again from its date).
    for (const QDate &tarih : {QDate::currentDate(), QDate(y, 1, 3)}) {
        // The two passes share one account, so the second statement also holds the movement saved
        // in the first. The expected rows are therefore read anew in each pass.
        SCOPED_TRACE(tarih.toString(Qt::ISODate).toStdString());
        l->barYenileClick();
        l->okuma().parcaSatiri = 8;
        QApplication::processEvents();
        ASSERT_TRUE(l->okuma().suruyor());
        auto *f = new TfrmCariIslem;
        f->yeniHareket("BD", c);
        f->txtTarih->setDate(tarih);
        // The raw value counts ten-thousandths, so this is an amount of 70.
        f->txtTopTutar->setRawValue(70 * 10000);
        f->barKaydet->trigger();
        f->close();
        for (int i = 0; i < 100 && l->okuma().suruyor(); ++i)
            QApplication::processEvents();
        // Read after the save and straight from the database, so it holds the new movement in its
        // proper place with the balances of the later rows moved by it.
        const db::RowSet tam = dm->okuHepsi(Sorgu::QryCariEkstre, {{"CID", c}, {"DV", QStringLiteral("TL")}});
        EXPECT_TRUE(l->ekstre()->rowSet() == tam);
        EXPECT_EQ(l->ekstre()->rowCount(), tam.rowCount());
    }
}

TEST_F(CariEkstreTest, ClosingDuringTheReadEndsItsTransaction)
{
    const qint64 c = kart("KAPAT");
    for (int i = 0; i < EkstreSonSatir * 2; ++i)
        satir(c, QDate::currentDate().addDays(-i).toString("yyyy-MM-dd"), "BD", 1, 0);
    // Firebird's monitoring table lists the open transactions. The condition keeps to this
    // connection, so other connections do not disturb the count.
    const QString islemler =
        QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    auto say = [&] {
        // Firebird keeps the monitoring data fixed for the length of a transaction. Without ending
        // the query transaction first, a later call would give the earlier count again. The
        // query's own transaction is counted too, but equally in each call, so the differences
        // hold.
        if (dm->FDTransSORGU.isActive())
            dm->FDTransSORGU.commit();
        return dm->okuHepsi(QStringLiteral("ParcaliIslemSay")).value(0, 0).toInt64();
    };
    // The lambda looks the query up by this name, so the registration has to come before the first
    // call.
    core::registerNamedQuery(QStringLiteral("ParcaliIslemSay"), islemler);
    const qint64 once = say();
    // A guarded pointer, because the window is destroyed during the test and the last check asks
    // whether it is gone.
    QPointer<TfrmCariHarList> l = cariHarListAc(c);
    l->okuma().parcaSatiri = 8;
    QApplication::processEvents();
    ASSERT_TRUE(l->okuma().suruyor());
    EXPECT_EQ(say(), once + 1) << "the read's own snapshot";
    l->close();
    // Checked before the window is deleted: the transaction has to end on closing, not later in
    // the destructor.
    EXPECT_EQ(say(), once) << "ended with the window";
    // Deferred deletions are not carried out by processEvents, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(l.isNull());
}

TEST_F(CariEkstreTest, CurrencyChoiceShowsItsRowsWhileTheTotalsListEveryCurrency)
{
    const qint64 c = kart("DÖVİZLİ");
    hareket(c, "BD", 100, 0, "TL");
    hareket(c, "BD", 40, 0, "DOLAR");
    hareket(c, "AD", 0, 40, "DOLAR");
    // The statement has no name for this code, but its 5 still counts in the balance and in the
    // debit sum.
    hareket(c, "XX", 5, 0, "DOLAR"); // a code the statement does not know
    TfrmCariHarList *l = cariHarListAc(c);
    EXPECT_EQ(l->grCariEkstre->view()->rowCount(), 1);
    l->barParaAdi->setCurrentIndex(1); // "$"
    ui::DataGrid *gr = l->grCariEkstre;
    ASSERT_EQ(gr->view()->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(metin(gr, r, "DOVIZ"), "DOLAR");
    EXPECT_EQ(metin(gr, 2, "ISLEMTIPI"), "") << "an unknown code shows no kind";
    ASSERT_EQ(l->cxGrid2->view()->rowCount(), 2);
    // The test does not rely on the order of the currencies, so it recognises a row by its
    // currency name.
    for (int r = 0; r < 2; ++r) {
        const QString d = metin(l->cxGrid2, r, "DOVIZ");
        if (d == "TL") {
            EXPECT_EQ(metin(l->cxGrid2, r, "DURUM"), "Borç");
        } else {
            EXPECT_EQ(d, "DOLAR");
            // 40 - 40 + 5 = 5. The TL debit of 100 stays in its own row.
            EXPECT_EQ(metin(l->cxGrid2, r, "BAKIYE"), "5,00 ");
        }
    }
    // The footer adds the debits of the chosen currency, 40 + 5, and carries that currency's sign.
    EXPECT_EQ(l->grCariEkstre->view()->summaryText(l->grCariEkstre->view()->summaryIndex("BORC")), "45,00 $");
}

TEST_F(CariEkstreTest, DateFilterShowsTheRangeWithBalancesOfEarlierRowsAndASaveRefreshes)
{
    const qint64 c = kart("FİLTRE");
    const int y = QDate::currentDate().year();
    satir(c, QString("%1-01-10").arg(y), "BD", 300, 0);
    satir(c, QString("%1-02-10").arg(y), "BD", 50, 0);
    satir(c, QString("%1-03-10").arg(y), "AD", 0, 20);
    TfrmCariHarList *l = cariHarListAc(c);
    l->txtBasTarih->setDate(QDate(y, 2, 1));
    l->txtBitTarih->setDate(QDate(y, 12, 31));
    // Entering the dates does not filter by itself in this test; the range takes effect with this
    // call.
    l->tarihFiltresiUygula();
    ui::DataGrid *gr = l->grCariEkstre;
    ASSERT_EQ(gr->view()->rowCount(), 2);
    EXPECT_EQ(metin(gr, 0, "BAKIYE"), "300,00 ") << "the row before the range still counts";
    // 300 + 50, the balance before the credit of 20. The filter hides rows but does not restart
    // the balance.
    EXPECT_EQ(metin(gr, 1, "BAKIYE"), "350,00 ");

    // A debit note saved elsewhere re-reads the statement (the filter goes, the dates stay).
    auto *f = new TfrmCariIslem;
    f->yeniHareket("BD", c);
    f->txtTopTutar->setRawValue(70 * 10000);
    f->barKaydet->trigger();
    // The three stored movements and the new one. The January row is back in view although the
    // start date still reads 1 February, since the re-read dropped the filter and left the date
    // fields alone.
    EXPECT_EQ(gr->view()->rowCount(), 4);
    EXPECT_EQ(l->txtBasTarih->date(), QDate(y, 2, 1));
    l->txtBasTarih->clear();
    l->txtBitTarih->clear();
    // With both dates empty the range limits nothing, so the four rows stay.
    l->tarihFiltresiUygula();
    EXPECT_EQ(gr->view()->rowCount(), 4);
}

TEST_F(CariEkstreTest, TotalsTabSumsPerKindAndPerNameOfTheChosenCurrency)
{
    const qint64 c = kart("TOPLAM");
    const int y = QDate::currentDate().year();
    satir(c, QString("%1-01-10").arg(y), "BD", 10, 0, "TL", {}, 0, "Kira");
    satir(c, QString("%1-01-11").arg(y), "BD", 5, 0);
    satir(c, QString("%1-01-12").arg(y), "AD", 0, 7);
    satir(c, QString("%1-01-12").arg(y), "BD", 99, 0, "EURO");
    TfrmCariHarList *l = cariHarListAc(c);
    l->pcCariEkstre->setCurrentIndex(1);
    ui::DataGrid *tip = l->grislemTipi, *ad = l->grislemAdi;
    ASSERT_EQ(tip->view()->rowCount(), 2);
    EXPECT_EQ(metin(tip, 0, "ISLEMTIPI"), "Alacak") << "ordered by the stored code: AD before BD";
    EXPECT_EQ(metin(tip, 0, "BORC"), "") << "a zero shows empty";
    // 10 + 5 in TL. The 99 in EURO belongs to another currency and is left out.
    EXPECT_EQ(metin(tip, 1, "BORC"), "15,00 ");
    // The debit of 5 and the credit of 7 have no name and share one row; the debit of 10 is
    // "Kira".
    ASSERT_EQ(ad->view()->rowCount(), 2);
    EXPECT_EQ(metin(ad, 0, "ISLEMADI"), "") << "movements without a name first";
    EXPECT_EQ(metin(ad, 1, "ISLEMADI"), "Kira");
}

TEST_F(CariEkstreTest, StatisticListsEveryDayOfTheMonthWithTheAccountsSalesOfTheItem)
{
    const qint64 c = kart("İSTATİSTİK");
    exec("insert into TBLSTOKKAYIT (ID, STOKCINSI) values (500, 'ELMA')");
    qint64 f = 0;
    // Writes a document head and one line of item 500. The counter is raised in the first
    // statement and used again in the second, which ties the line to its head.
    auto fis = [&](const char *tur, const QString &tarih, double miktar, double fiyat) {
        exec("insert into TBLFATURABAS (ID, CARIID, TARIH, ISLEMTIPI) values (:F, :C, :T, :I)",
             {{"F", ++f}, {"C", c}, {"T", QDate::fromString(tarih, "yyyy-MM-dd")}, {"I", QString(tur)}});
        exec("insert into TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT) values (:F, 500, :M, :P)",
             {{"F", f}, {"M", miktar}, {"P", fiyat}});
    };
    fis("SF", "2024-02-29", 2, 10);
    fis("SF", "2024-02-29", 3, 20);
    fis("SF", "2024-03-01", 7, 1);  // next month
    fis("SIF", "2024-02-10", 1, 5); // a return
    fis("PS", "2024-02-11", 1, 5);  // a retail sale
    TfrmCariHarList *l = cariHarListAc(c);
    l->pcCariEkstre->setCurrentIndex(2);
    EXPECT_EQ(l->txtTarih->date(), QDate::currentDate());
    // Any day stands for its month, so the list runs from 1 to 29 February. The date is set before
    // the item because choosing the item starts the analysis.
    l->txtTarih->setDate(QDate(2024, 2, 14));
    l->txtStokAdi->setValue(500); // a change of the item runs the analysis
    ui::DataGrid *g = l->grSatisistatistik;
    ASSERT_EQ(g->view()->rowCount(), 29) << "February of a leap year";
    EXPECT_EQ(metin(g, 0, "AY_ADI"), "Şubat");
    EXPECT_EQ(metin(g, 0, "GUN_ADI"), "Perşembe");
    // Row 9 is 10 February, since row 0 is the first of the month.
    EXPECT_EQ(metin(g, 9, "MIKTAR"), "") << "the return does not count";
    // Row 28 is 29 February: 2 + 3 = 5 pieces, 2 x 10 + 3 x 20 = 80 in value, and 80 / 5 = 16 as
    // the average price.
    EXPECT_EQ(metin(g, 28, "MIKTAR"), "5,00");
    EXPECT_EQ(metin(g, 28, "TUTAR"), "80,00");
    EXPECT_EQ(metin(g, 28, "FIYAT"), "16,00");
    EXPECT_TRUE(l->btnYazdir->isEnabled());

    // The print: the template shipped in RAPORLAR, with the account and the day table.
    const QString pdf = tdb->programDir() + "/istatistik.pdf";
    bool yazildi = false;
    // The static hook normally shows a preview; here it writes a PDF whose text can be examined.
    TfrmCariHarList::raporGoster = [&](report::Report &r, QWidget *) { yazildi = r.exportPdf(pdf); };
    l->btnYazdirClick();
    // The preview is put back before the assertion. The replaced hook refers to locals of this
    // test, so it must not outlive it, even when the assertion ends the test early.
    TfrmCariHarList::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    ASSERT_TRUE(yazildi);
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("SATIŞ İSTATİSTİĞİ")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("İSTATİSTİK"));
    EXPECT_TRUE(metin.contains("Perşembe"));
    EXPECT_TRUE(metin.contains("80,00"));

    // With the date missing, listing answers with a message naming the fields it needs.
    l->txtTarih->clear();
    l->btnListeleClick();
    EXPECT_EQ(messages->lastText(), "Cari, Tarih, Stok Adı alanları dolu olmalıdır.");
}

TEST_F(CariEkstreTest, DispatcherOpensEachOwnKindWithTheButtonsOfTheMode)
{
    const qint64 c = kart("DAĞITIM"), d = kart("KARŞI");
    const qint64 borc = hareket(c, "BD", 25, 0);
    // The two sides of the transfer are tied together by the same module name and the module id 7,
    // one row in each account.
    const qint64 cikis = satir(c, QDate::currentDate().toString("yyyy-MM-dd"), "CVC", 40, 0, "TL", "VİRMAN", 7);
    const qint64 giris = satir(d, QDate::currentDate().toString("yyyy-MM-dd"), "CVG", 0, 40, "TL", "VİRMAN", 7);
    TfrmCariHarList *l = cariHarListAc(c);

    odakla(l, borc);
    QWidget *acilan = nullptr;
    // The third argument chooses the mode: false opens the document for editing, with saving
    // enabled, and true opens it for deletion, with just the delete and close buttons usable.
    ASSERT_EQ(belgeAc(l, l->odakliSatir(), false, &acilan), DagitimSonucu::Acildi);
    auto *f = qobject_cast<TfrmCariIslem *>(acilan);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "BORÇ DEKONTU");
    EXPECT_EQ(f->EditCariHarID->text().toLongLong(), borc);
    EXPECT_FALSE(f->barYeni->isEnabled());
    EXPECT_TRUE(f->barKaydet->isEnabled());
    EXPECT_FALSE(f->barSil->isEnabled());
    ASSERT_EQ(belgeAc(l, l->odakliSatir(), true, &acilan), DagitimSonucu::Acildi);
    // The second call may hand back another window, so the pointer is taken again before its
    // buttons are checked.
    f = qobject_cast<TfrmCariIslem *>(acilan);
    EXPECT_FALSE(f->barKaydet->isEnabled());
    EXPECT_TRUE(f->barSil->isEnabled());
    EXPECT_TRUE(f->barKapat->isEnabled());

    // Either row of a transfer opens the whole transfer.
    odakla(l, cikis);
    ASSERT_EQ(belgeAc(l, l->odakliSatir(), false, &acilan), DagitimSonucu::Acildi);
    auto *v = qobject_cast<TfrmCariVirman *>(acilan);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->EditVirModulID->text(), "7");
    EXPECT_EQ(v->EditCariIDCikis->text().toLongLong(), c);
    EXPECT_EQ(v->EditCariIDGiris->text().toLongLong(), d);
    EXPECT_EQ(v->EditCariHarIDGiris->text().toLongLong(), giris);
    EXPECT_EQ(v->txtTutar->rawValue(), 40 * 10000);
    EXPECT_TRUE(v->barKaydet->isEnabled());
    EXPECT_FALSE(v->barSil->isEnabled());

    // "Sil" through the statement's own button: the delete mode.
    l->barSil->trigger();
    EXPECT_TRUE(l->EditSil->text().isEmpty());
    // The old pointer is compared but not followed, since the form it named may have been
    // replaced.
    EXPECT_NE(frmCariVirman, v);
    ASSERT_NE(frmCariVirman, nullptr);
    EXPECT_TRUE(frmCariVirman->barSil->isEnabled());
    EXPECT_FALSE(frmCariVirman->barKaydet->isEnabled());

    EXPECT_EQ(belgeAc(l, EkstreSatiri{}, false), DagitimSonucu::Acilmadi) << "an empty statement opens nothing";

    // An opening balance on the credit side opens as such.
    const qint64 acilis = hareket(c, "CA", 0, 12);
    // GCKOD is set by hand because the direction of an opening balance is what this case is about;
    // 'G' has to select the credit entry, index 1, in the form.
    exec("update TBLCARIHAR set GCKOD='G' where ID=:ID", {{"ID", acilis}});
    // The movement was stored behind the open window, so without a refresh there would be no row
    // to focus.
    l->barYenileClick();
    odakla(l, acilis);
    ASSERT_EQ(belgeAc(l, l->odakliSatir(), false, &acilan), DagitimSonucu::Acildi);
    f = qobject_cast<TfrmCariIslem *>(acilan);
    EXPECT_EQ(f->windowTitle(), "CARİ AÇILIŞ KARTI");
    EXPECT_EQ(f->rbCariAcilis->itemIndex(), 1);
    EXPECT_EQ(f->txtTopTutar->rawValue(), 12 * 10000);
}

TEST_F(CariEkstreTest, ShowOpensTheCardOfTheStatementsAccountForEditing)
{
    const qint64 c = kart("KARTI AÇILAN");
    TfrmCariHarList *l = cariHarListAc();
    l->barCariGosterClick();
    // The global pointer is the evidence: it stays null when no card form was made.
    EXPECT_EQ(frmCariKayit, nullptr) << "no account chosen: nothing";
    l->barKayitSec->setValue(c);
    l->barCariGosterClick();
    ASSERT_NE(frmCariKayit, nullptr);
    EXPECT_EQ(frmCariKayit->EditCariKayitID->text().toLongLong(), c);
    EXPECT_EQ(frmCariKayit->txtUnvanSirket->text(), "KARTI AÇILAN");
    EXPECT_FALSE(frmCariKayit->barYeni->isEnabled());
    EXPECT_TRUE(frmCariKayit->barKaydet->isEnabled());
    EXPECT_FALSE(frmCariKayit->barSil->isEnabled());
}

TEST_F(CariEkstreTest, RowsOfOtherSectionsAreRefusedOrOpenNothing)
{
    const qint64 c = kart("RET");
    const QString bugun = QDate::currentDate().toString("yyyy-MM-dd");
    // One refused kind of movement: its code, the module name stored with it, and the text and
    // title of the message the user has to get.
    struct Durum
    {
        const char *tur, *modul, *metin, *baslik;
    } durumlar[] = {
        {"FT", "FaturaTh", "Fis Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi ilgili Fis "
                           "üzerinden Yapınız.", "UYARI"},
        {"HFT", "HizFaturaTh", "Hizmet Fis Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi "
                               "ilgili Fis üzerinden Yapınız.", "UYARI"},
        {"SG", "Senet Giris", "SENET, düzenleme işlemini SENET bölümünden Yapmalısınız", "Kayıt Düzenleme"},
        {"SC", "Senet Cikis", "SENET, düzenleme işlemini SENET bölümünden Yapmalısınız", "Kayıt Düzenleme"},
        {"CG", "Cek Giris", "ÇEK, düzenleme işlemini ÇEK bölümünden Yapmalısınız", "Kayıt Düzenleme"},
        {"CC", "Sirket Ceki", "ÇEK, düzenleme işlemini ÇEK bölümünden Yapmalısınız", "Kayıt Düzenleme"},
    };
    // The movements share one date, so insertion order decides and row r of the statement is entry
    // r of the table. The loop below relies on this when it focuses by row number.
    for (const Durum &d : durumlar)
        satir(c, bugun, d.tur, 1, 0, "TL", d.modul, 1);
    const qint64 vf = satir(c, bugun, "VF", 1, 0);
    const qint64 kasa = satir(c, bugun, "KT", 0, 1, "TL", "Kasa", 3);
    TfrmCariHarList *l = cariHarListAc(c);
    for (int r = 0; r < int(std::size(durumlar)); ++r) {
        l->grCariEkstre->setFocusedRow(r);
        // Emptied for each case, so an expected message cannot be one left over from the previous
        // row.
        messages->clear();
        EXPECT_EQ(belgeAc(l, l->odakliSatir(), false), DagitimSonucu::Reddedildi) << durumlar[r].tur;
        EXPECT_EQ(messages->lastText(), QString::fromUtf8(durumlar[r].metin)) << durumlar[r].tur;
        EXPECT_EQ(messages->lastTitle(), QString::fromUtf8(durumlar[r].baslik)) << durumlar[r].tur;
    }
    // These two give Acilmadi without a message, unlike the refused kinds above, which explain
    // themselves to the user.
    for (qint64 id : {vf, kasa}) {
        odakla(l, id);
        messages->clear();
        EXPECT_EQ(belgeAc(l, l->odakliSatir(), false), DagitimSonucu::Acilmadi);
        EXPECT_EQ(messages->count(), 0);
    }
}

TEST_F(CariEkstreTest, CopyOpensANewMovementAndLeavesTheOriginal)
{
    const qint64 c = kart("ÇOĞALT");
    const qint64 id = hareket(c, "BD", 80, 0, "EURO");
    // The original gets an old date, a document number and a description, so the checks can tell
    // what a copy takes over (the description and the currency) from what it starts afresh (the
    // date and the document number).
    exec("update TBLCARIHAR set ACIKLAMA='Aidat', EVRAKNO='E-1', TARIH='2020-01-01' where ID=:ID", {{"ID", id}});
    const qint64 cvc = satir(c, QDate::currentDate().toString("yyyy-MM-dd"), "CVC", 5, 0, "EURO", "VİRMAN", 1);
    TfrmCariHarList *l = cariHarListAc(c);
    // The original is in EURO, so that currency must be chosen before its row can be focused.
    l->barParaAdi->setCurrentIndex(2);
    odakla(l, id);
    QWidget *acilan = nullptr;
    ASSERT_EQ(kaydiCogalt(l, l->odakliSatir(), &acilan), DagitimSonucu::Acildi);
    auto *f = qobject_cast<TfrmCariIslem *>(acilan);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->EditCariHarID->text().isEmpty());
    EXPECT_EQ(f->txtTarih->date(), QDate::currentDate());
    EXPECT_EQ(f->txtAciklama->text(), "Aidat");
    EXPECT_EQ(f->txtParaAdi->currentIndex(), 2);
    EXPECT_TRUE(f->txtEvrakNo->text().isEmpty());
    f->txtTopTutar->setRawValue(12 * 10000);
    f->barKaydet->trigger();
    // Two debit movements prove that saving added a row, and the unchanged 80 below proves that
    // the original was not overwritten.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C and ISLEMTIPI='BD'", {{"C", c}}), 2);
    EXPECT_EQ(scalar("select BORC from TBLCARIHAR where ID=:ID", {{"ID", id}}).toDouble(), 80.0) << "the original";

    odakla(l, cvc);
    // One side of a transfer cannot be copied alone, so the request is refused with a message.
    EXPECT_EQ(kaydiCogalt(l, l->odakliSatir()), DagitimSonucu::Reddedildi);
    EXPECT_EQ(messages->lastText(), Ret::Cogalt);
    EXPECT_EQ(kaydiCogalt(l, EkstreSatiri{}), DagitimSonucu::Reddedildi) << "an empty statement";
}

TEST_F(CariEkstreTest, NewMovementMenuOpensFormsForTheStatementsAccount)
{
    const qint64 c = kart("MENÜ"), x = kart("BAŞKA");
    // Set before the window opens, which is when the currency choice takes its default.
    core::session().VarsayilanParaAdi = "EURO";
    TfrmCariHarList *l = cariHarListAc(c);
    EXPECT_EQ(l->barParaAdi->currentIndex(), 2) << "the default currency";
    // The separators are actions too: 7 groups have 6 separators between them.
    ASSERT_EQ(l->popupCariYeni->actions().size(), 17 + 6) << "17 commands in 7 groups";
    l->yeniIslem("barBorcDekontu")->trigger();
    // The second trigger has to open a further form rather than reuse the first, and the list in
    // the window keeps both.
    l->yeniIslem("barBorcDekontu")->trigger();
    ASSERT_EQ(l->FormCariIslem.size(), 2);
    EXPECT_EQ(l->FormCariIslem[1]->EditCariID->text().toLongLong(), c);
    EXPECT_EQ(l->FormCariIslem[1]->txtParaAdi->currentIndex(), 2);
    EXPECT_EQ(l->FormCariIslem[1]->windowTitle(), "BORÇ DEKONTU");
    for (const char *k : {"barTaksitliBorc", "barTopluBorc", "barCariVirman", "barTopluAlacak"})
        EXPECT_TRUE(l->yeniIslem(k)->isEnabled()) << k;
    for (const char *k : {"barTahsilat", "barGelenHavale", "barSatisFatura", "barAlisIadeFaturasi"})
        EXPECT_FALSE(l->yeniIslem(k)->isEnabled()) << k << ": its form is not there yet";

    // The goods documents: returns keep their direction, and without an account no card's fields.
    EXPECT_EQ(faturaTuru("SIF")->hareketGC, "SI");
    EXPECT_EQ(faturaTuru("Alış İade Fişi")->hareketGC, "AI");
    EXPECT_EQ(faturaTuru("SF")->hareketGC, "C");
    EXPECT_EQ(faturaTuru("AF")->hareketGC, "G");
    QVariantMap alinan;
    // This opener records the fields it is handed and returns an empty widget, so the test can
    // check what a goods document would be filled with.
    faturaAciciKaydet([&](QWidget *, const QVariantMap &a) -> QWidget * {
        alinan = a;
        return new QWidget;
    });
    // The opener was registered after the window had opened, so the commands have to be updated
    // before the item becomes enabled.
    l->komutlariGuncelle();
    ASSERT_TRUE(l->yeniIslem("barSatisIadeFaturasi")->isEnabled());
    l->yeniIslem("barSatisIadeFaturasi")->trigger();
    EXPECT_EQ(alinan.value("EditCariID").toString().toLongLong(), c);
    EXPECT_EQ(alinan.value("txtFirmaAdi").toString(), "MENÜ");
    EXPECT_EQ(alinan.value("EditFatHarGC").toString(), "SI");
    EXPECT_EQ(alinan.value("txtFisTipiveCari").toString(), "SATIŞ İADE FİŞİ - MENÜ - ");
    // The card query last held another account; a statement without one fills nothing from it.
    yeniFaturaAlanlari(*faturaTuru("SF"), x);
    l->barKayitSec->setValue(QVariant());
    l->yeniIslem("barSatisFatura")->trigger();
    EXPECT_TRUE(alinan.value("EditCariID").toString().isEmpty());
    EXPECT_TRUE(alinan.value("txtFirmaAdi").toString().isEmpty());
    EXPECT_TRUE(alinan.value("txtVergiNo").toString().isEmpty());
    EXPECT_EQ(l->FormFatura.size(), 2);
    // The opener refers to a local of this test and is registered outside the window, so it is
    // taken out again before the test ends.
    faturaAciciKaydet({});
    // The opener made these widgets without a parent, so the test deletes them itself.
    for (const auto &w : l->FormFatura)
        delete w.data();

    // The account list's items of the same forms are there too.
    TfrmCariListe *liste = cariListeAc();
    for (const char *k : {"barTopluBorc", "barTaksitliBorc", "barTopluAlacak", "barCariVirman"})
        EXPECT_TRUE(liste->yeniIslem(k)->isEnabled()) << k;
    EXPECT_TRUE(liste->barEkstreyiAc->isEnabled());
}

} // namespace
