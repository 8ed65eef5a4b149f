// The grid over a real query result from a copy of the template database.
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifdef VELMORA_GRID_HAS_DB
#include "platform/db/db.h"
#include "tests/support/db_fixture.h"
#ifdef VELMORA_GRID_HAS_OFFICE
#include "platform/office/xlsx.h"
#endif

using namespace ui;

namespace {

// The literals hold Turkish letters and the lira sign in UTF-8; reading them as Latin-1 would
// split İ or ₺ into several wrong characters and the comparisons would fail.
QString u(const char *s) { return QString::fromUtf8(s); }

// Fetches the whole result before the commit, so the returned set can be used after the
// transaction has ended. The order by ID fixes the row numbers the tests rely on: with IDs 1 to 3,
// row 2 is ID 3.
db::RowSet statementRows(db::Connection &conn)
{
    db::Transaction tr(conn);
    tr.start(true);
    db::Query q(tr, QStringLiteral("SELECT ID, UNVAN, TARIH, TUTAR, ORAN, NOTU FROM GRIDT ORDER BY ID"));
    db::RowSet rs = q.openAll();
    tr.commit();
    return rs;
}

// Commits the new table in a transaction of its own, because the tests insert and select through
// later transactions. NUMERIC(18,2) for TUTAR against a double for ORAN lets a test hold exact
// sums beside floating ones.
void createGridTable(db::Connection &conn)
{
    db::Transaction tr(conn);
    db::Query(tr, QStringLiteral("CREATE TABLE GRIDT (ID BIGINT NOT NULL PRIMARY KEY, UNVAN VARCHAR(60), "
                                 "TARIH DATE, TUTAR NUMERIC(18,2), ORAN DOUBLE PRECISION, NOTU BLOB SUB_TYPE TEXT)"))
        .execute();
    tr.commit();
}

} // namespace

TEST(GridQuery, ExactSumsTypesAndTurkishFindOverAFetchedResult)
{
    test::TempDatabase tdb;
    db::Connection &conn = tdb.connection();
    createGridTable(conn);
    {
        db::Transaction tr(conn);
        db::Query ins(tr, QStringLiteral("INSERT INTO GRIDT VALUES (:ID, :UNVAN, :TARIH, :TUTAR, :ORAN, :NOTU)"));
        // Amounts are kept as text so that no double comes between the literal and the Decimal
        // that is stored.
        const struct { qint64 id; const char *name; const char *amount; double rate; const char *note; } rows[] = {
            {1, "İNCE ÇAĞLAR LTD", "45035996273704.97", 18.0, "ırmak kenarı"},
            {2, "IŞIK GIDA", "45035996273704.97", 8.0, ""},
            {3, "ŞAHİN ÖZTÜRK", "45035996273704.97", 1.0, "istanbul"},
        };
        for (const auto &r : rows) {
            ins.setParam("ID", r.id);
            ins.setParam("UNVAN", u(r.name));
            // The ID is also the day, which gives 1, 2 and 3 December; the date filter further
            // down depends on this.
            ins.setParam("TARIH", QDate(2026, 12, int(r.id)));
            ins.setParam("TUTAR", *decimal::Decimal::parseExact(QString::fromLatin1(r.amount)));
            ins.setParam("ORAN", r.rate);
            ins.setParam("NOTU", u(r.note));
            ins.execute();
        }
        // Committed before statementRows reads, since that opens another transaction.
        tr.commit();
    }
    // The test keeps its own pointer to the source the grid shows, so it can later hand over a new
    // result without touching the grid.
    auto data = std::make_shared<RowSetData>(statementRows(conn));
    EXPECT_EQ(data->fieldType(data->fieldIndex("TUTAR")), FieldType::Decimal);
    EXPECT_EQ(data->fieldType(data->fieldIndex("TARIH")), FieldType::Date);
    EXPECT_EQ(data->value(2, "NOTU").toString(), u("istanbul"));

    DataGrid grid;
    // The order here gives the column numbers used below: setSort(3) is TUTAR, displayText(0, 2)
    // is the date. NOTU is in the source but gets no column.
    std::vector<GridColumn> cols(5);
    cols[0].fieldName = "ID"; cols[0].caption = u("Kayıt No");
    cols[1].fieldName = "UNVAN"; cols[1].caption = u("Ünvan");
    cols[2].fieldName = "TARIH"; cols[2].caption = "Tarih"; cols[2].searchable = false;
    // The mask has a positive and a negative section, parted by the semicolon. The blank closing
    // each is text to show, which is why the expected cell text ends in a space.
    cols[3].fieldName = "TUTAR"; cols[3].caption = "Tutar"; cols[3].displayMask = ",0.00 ;-,0.00 "; cols[3].searchable = false;
    cols[4].fieldName = "ORAN"; cols[4].caption = "Oran"; cols[4].displayMask = ",0.0 %;-,0.0 %"; cols[4].searchable = false;
    grid.setColumns(cols);
    grid.setData(data);
    // three times 45,035,996,273,704.97: as doubles the sum ends in ,90; the cents are kept exactly
    grid.setSummaries({{"TUTAR", SummaryKind::Sum, u(",0.00 ₺;-,0.00 ₺")}, {"ORAN", SummaryKind::Average, ",0.0 %;-,0.0 %"}});
    // Summaries are numbered by their place in the list given to setSummaries: 0 is the sum, 1 the
    // average.
    EXPECT_EQ(grid.view()->summaryText(0), u("135.107.988.821.114,91 ₺"));
    // (18 + 8 + 1) / 3 = 9, shown with the one decimal of its mask.
    EXPECT_EQ(grid.view()->summaryText(1), u("9,0 %"));
    EXPECT_EQ(grid.view()->displayText(0, 3), u("45.035.996.273.704,97 "));
    EXPECT_EQ(grid.view()->displayText(0, 2), u("01.12.2026"));

#ifdef VELMORA_GRID_HAS_OFFICE
    // NUMERIC cells leave as numbers, dates as dates, text as it is
    QTemporaryDir dir;
    ASSERT_TRUE(grid.exportToExcel(dir.filePath("ekstre.xlsx")));
    const office::Sheet sheet = office::readFirstSheet(dir.filePath("ekstre.xlsx"));
    // The three records lie in sheet rows 1 to 3, as the cells read below show, so one row stands
    // before them and one after.
    ASSERT_EQ(sheet.rowCount(), 5);
    EXPECT_EQ(sheet.at(1, 1).textValue(), u("İNCE ÇAĞLAR LTD"));
    EXPECT_EQ(sheet.at(1, 2).type(), office::Cell::Type::Date);
    EXPECT_EQ(sheet.at(1, 3).type(), office::Cell::Type::Number);
    // A sheet number is read back as a double, so the comparison allows a few units in the last
    // place where the summary text above had to match to the cent.
    EXPECT_DOUBLE_EQ(sheet.at(1, 3).numberValue(), 45035996273704.97);
    EXPECT_DOUBLE_EQ(sheet.at(3, 4).numberValue(), 1.0);
#endif

    grid.view()->setFindText(u("ışık"));
    ASSERT_EQ(grid.view()->rowCount(), 1);
    EXPECT_EQ(grid.view()->value(0, 0).toLongLong(), 2);
    grid.view()->setFindText(u("ince"));  // "İNCE": the engine's CONTAINING would miss it
    ASSERT_EQ(grid.view()->rowCount(), 1);
    EXPECT_EQ(grid.view()->value(0, 0).toLongLong(), 1);
    // Cleared so that the counts below come from the date filter alone.
    grid.view()->setFindText(QString());

    grid.view()->setSort(3, Qt::DescendingOrder);
    // Two of the three dates are on or after 2 December. The sum then covers the rows shown: 2 ×
    // 45,035,996,273,704.97.
    grid.view()->setFilter({{"TARIH", FilterOp::GreaterEqual, QDate(2026, 12, 2), "02.12.2026"}});
    EXPECT_EQ(grid.view()->rowCount(), 2);
    EXPECT_EQ(grid.view()->summaryText(0), u("90.071.992.547.409,94 ₺"));
    grid.view()->setSort(1, Qt::AscendingOrder);  // IŞIK before ŞAHİN
    // The rows are taken as the view shows them, filtered and in its order, so ID 1 is absent and
    // IŞIK comes first.
    const db::RowSet shown = data->shownRows(*grid.view());
    ASSERT_EQ(shown.rowCount(), 2);
    EXPECT_EQ(shown.value(0, "ID").toInt64(), 2);
    EXPECT_EQ(shown.value(1, "ID").toInt64(), 3);

    // a refresh hands over a new result: the grid follows, filter and sorting stay
    {
        db::Transaction tr(conn);
        db::Query(tr, QStringLiteral("DELETE FROM GRIDT WHERE ID = 3")).execute();
        tr.commit();
    }
    // The new result holds IDs 1 and 2. The filter, which is not set again, still hides ID 1 and
    // leaves one row.
    data->setRowSet(statementRows(conn));
    EXPECT_EQ(grid.view()->rowCount(), 1);
    EXPECT_EQ(grid.navigatorText(), "1 / 1");
    EXPECT_EQ(grid.view()->summaryText(0), u("45.035.996.273.704,97 ₺"));
}

// Rows put in, taken out and changed in place on a shown result (a statement following a save) leave the grid
// as a grid opened afresh on the same rows shows them: rows in order, the table's rows, the sums, the row count.
TEST(GridQuery, RowsPutInTakenOutAndChangedInPlaceShowAsAFreshGrid)
{
    test::TempDatabase tdb;
    db::Connection &conn = tdb.connection();
    createGridTable(conn);
    {
        db::Transaction tr(conn);
        db::Query ins(tr, QStringLiteral("INSERT INTO GRIDT (ID, UNVAN, TUTAR) VALUES (:ID, :UNVAN, :TUTAR)"));
        // IDs go up in tens to leave room for 25 between 20 and 30. Amounts run from 100.05 to
        // 800.05: 3600 plus 8 × 0.05 gives the 3.600,40 checked below.
        for (int i = 1; i <= 8; ++i) {
            ins.setParam("ID", qint64(i * 10));
            ins.setParam("UNVAN", QStringLiteral("SATIR %1").arg(i));
            ins.setParam("TUTAR", *decimal::Decimal::parseExact(QStringLiteral("%1.05").arg(i * 100)));
            ins.execute();
        }
        tr.commit();
    }
    // Kept unchanged through the test as a stock of rows to insert again, while the source moves
    // on.
    const db::RowSet all = statementRows(conn);
    auto data = std::make_shared<RowSetData>(all);
    DataGrid grid;
    std::vector<GridColumn> cols(3);
    cols[0].fieldName = "ID";
    cols[1].fieldName = "UNVAN";
    cols[2].fieldName = "TUTAR";
    grid.setColumns(cols);
    grid.setData(data);
    grid.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.00;-,0.00"}});
    ASSERT_EQ(grid.view()->summaryText(0), u("3.600,40"));

    // Builds a second grid from the source's present rows and compares the two, so no step needs
    // expected values written out. The ASSERT on the row count leaves just this lambda; the test
    // goes on to its next step.
    auto sameAsFresh = [&](const char *step) {
        SCOPED_TRACE(step);
        DataGrid fresh;
        fresh.setColumns(cols);
        fresh.setData(std::make_shared<RowSetData>(data->rowSet()));
        fresh.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.00;-,0.00"}});
        ASSERT_EQ(grid.view()->rowCount(), fresh.view()->rowCount());
        EXPECT_EQ(grid.model()->rowCount(), fresh.view()->rowCount());
        for (int r = 0; r < fresh.view()->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(grid.model()->index(r, c).data().toString(), fresh.model()->index(r, c).data().toString())
                    << "row " << r << " column " << c;
        EXPECT_EQ(grid.view()->summaryText(0), fresh.view()->summaryText(0));
        // (the focus is on the row put in: only the count is the same)
        EXPECT_EQ(grid.navigatorText().section(QLatin1Char('/'), 1), fresh.navigatorText().section(QLatin1Char('/'), 1));
    };
    // A copy of the first row with another ID and amount; the title stays "SATIR 1".
    QVector<db::Value> put = all.row(0);
    put[0] = db::Value(qint64(25));
    put[2] = db::Value(*decimal::Decimal::parseExact(QStringLiteral("0.10")));
    // The arguments are the first row, how many rows to take out, and the rows to put there.
    // Taking out none at 2 inserts ID 25 between 20 and 30.
    data->replaceRows(2, 0, {put});
    sameAsFresh("a row put in between");
    // With 25 put in, rows 5 and 6 are IDs 50 and 60.
    data->replaceRows(5, 2, {});
    sameAsFresh("two rows taken out");
    // A first row equal to the row count appends. Both new rows repeat ID 80, which the source
    // already holds, so equal IDs must be kept as separate rows.
    data->replaceRows(data->rowCount(), 0, {all.row(7), all.row(7)});
    sameAsFresh("rows appended");
    // Amounts moved in place, as a running balance is carried on.
    const int tutar = data->rowSet().indexOf("TUTAR");
    // The call names the rows and the column about to change; the callback must keep to them, as
    // it does by writing TUTAR from row 3 to the end.
    data->editRange(3, data->rowCount() - 3, {tutar}, [&](db::RowSet &rs) {
        int scale = 0;
        // The amounts are reached as whole numbers, so adding to them does no rounding. The
        // pointer is indexed by the row's number in the whole set, not counted from the 3 passed
        // here.
        std::int64_t *cells = rs.decimalSlots(tutar, 3, &scale);
        ASSERT_NE(cells, nullptr);
        for (int r = 3; r < rs.rowCount(); ++r)
            cells[r] += 7;
    });
    sameAsFresh("amounts moved in place");
    // With an order of its own the grid lays its rows out again.
    grid.view()->setSort(2, Qt::DescendingOrder);
    // The first ID 25 row is still there with 0.10, as the change above began at row 3. Both such
    // rows sort last, so the check holds whichever of them ends up at the bottom.
    data->replaceRows(1, 0, {put});
    ASSERT_EQ(grid.view()->rowCount(), data->rowCount());
    EXPECT_EQ(grid.view()->value(grid.view()->rowCount() - 1, 0).toLongLong(), 25) << "the smallest amount last";
}

// One row put in or taken out at the front, in the middle and at the end of a sorted or filtered grid is put at
// its place without laying the grid out again; what it shows, its sums and its count are a fresh grid's.
TEST(GridQuery, OneRowInOrOutOfASortedOrFilteredGridShowsAsAFreshGrid)
{
    test::TempDatabase tdb;
    db::Connection &conn = tdb.connection();
    createGridTable(conn);
    {
        db::Transaction tr(conn);
        db::Query ins(tr, QStringLiteral("INSERT INTO GRIDT (ID, UNVAN, TUTAR) VALUES (:ID, :UNVAN, :TUTAR)"));
        // Names mix both cases, dotted and dotless i, and "ŞAHİN" with "şahin", so the order
        // depends on Turkish comparison and on how near-equal titles are placed.
        const char *names[] = {"ŞAHİN", "ırmak", "IŞIK", "çınar", "İNCE", "ZEYTİN", "ağaç", "ÖZTÜRK", "şahin", "UĞUR"};
        // (i * 37) % 5 runs 0, 2, 4, 1, 3 and then repeats, so the amounts 0.25, 200.25, 400.25,
        // 100.25 and 300.25 occur twice.
        for (int i = 0; i < 10; ++i) {
            ins.setParam("ID", qint64((i + 1) * 10));
            ins.setParam("UNVAN", u(names[i]));
            // equal amounts on purpose: their rows keep the data's order
            ins.setParam("TUTAR", *decimal::Decimal::parseExact(QStringLiteral("%1.25").arg((i * 37) % 5 * 100)));
            ins.execute();
        }
        tr.commit();
    }
    const db::RowSet all = statementRows(conn);
    std::vector<GridColumn> cols(3);
    cols[0].fieldName = "ID";
    cols[1].fieldName = "UNVAN";
    cols[2].fieldName = "TUTAR";
    // The same function is run on the grid under test and on every fresh one, so both always have
    // equal sorting and filter.
    struct Setting {
        const char *what;
        std::function<void(GridView &)> apply;
    };
    // The bound of 150 lies between the amounts in use, leaving six of the ten starting rows
    // shown.
    const auto filtered = [](GridView &v) {
        v.setFilter({{"TUTAR", FilterOp::GreaterEqual, QVariant(150.0), "150"}});
        v.setFilterActive(true);
    };
    const Setting settings[] = {
        {"amount descending", [](GridView &v) { v.setSort(2, Qt::DescendingOrder); }},
        {"title ascending (Turkish order)", [](GridView &v) { v.setSort(1, Qt::AscendingOrder); }},
        {"filtered on the amount", filtered},
        {"filtered and by title descending",
         [&](GridView &v) {
             filtered(v);
             v.setSort(1, Qt::DescendingOrder);
         }},
    };
    const auto row = [&](qint64 id, const char *name, const char *amount) {
        QVector<db::Value> r = all.row(0);
        r[0] = db::Value(static_cast<long long>(id));
        r[1] = db::Value(u(name));
        r[2] = db::Value(*decimal::Decimal::parseExact(QString::fromLatin1(amount)));
        return r;
    };
    // Source and grid are made anew for each setting, so the rows changed under one do not reach
    // the next.
    for (const Setting &st : settings) {
        SCOPED_TRACE(st.what);
        auto data = std::make_shared<RowSetData>(all);
        DataGrid grid;
        grid.setColumns(cols);
        grid.setData(data);
        grid.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.00;-,0.00"}});
        st.apply(*grid.view());
        ASSERT_GT(grid.view()->rowCount(), 0);
        int resets = 0;
        // Connected after the data and the setting are in place, so resets caused by the setup are
        // not counted.
        QObject::connect(grid.view(), &GridView::rowsReset, [&resets] { ++resets; });

        auto sameAsFresh = [&](const char *step) {
            SCOPED_TRACE(step);
            DataGrid fresh;
            fresh.setColumns(cols);
            fresh.setData(std::make_shared<RowSetData>(data->rowSet()));
            fresh.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.00;-,0.00"}});
            st.apply(*fresh.view());
            ASSERT_EQ(grid.view()->rowCount(), fresh.view()->rowCount());
            EXPECT_EQ(grid.model()->rowCount(), fresh.view()->rowCount());
            for (int r = 0; r < fresh.view()->rowCount(); ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(grid.model()->index(r, c).data().toString(), fresh.model()->index(r, c).data().toString())
                        << "row " << r << " column " << c;
            EXPECT_EQ(grid.view()->summaryText(0), fresh.view()->summaryText(0));
            EXPECT_EQ(grid.navigatorText().section(QLatin1Char('/'), 1), fresh.navigatorText().section(QLatin1Char('/'), 1));
        };
        // 300.25 is already held by two rows. Being first in the data, this one must come before
        // them when sorted by amount.
        data->replaceRows(0, 0, {row(1, "ÇAĞLAR", "300.25")});
        sameAsFresh("a row put at the front");
        // With the filter on, nothing visible changes, yet the data rows behind it move down by
        // one and the view's row numbers must follow.
        data->replaceRows(5, 0, {row(2, "ilik", "0.10")});
        sameAsFresh("a row that the filter leaves out put in the middle");
        // It lands between IDs 20 and 70, which have the same 200.25, and must show between them
        // under the amount sort.
        data->replaceRows(6, 0, {row(3, "IRMAK", "200.25")});
        sameAsFresh("a row of an amount already there put in the middle");
        data->replaceRows(data->rowCount(), 0, {row(4, "ŞAHİN", "400.25")});
        sameAsFresh("a row put at the end");
        data->replaceRows(0, 1, {});
        sameAsFresh("the first row taken out");
        // Row 4 is now the 0.10 row put in earlier, so under the filter this takes out a row that
        // is not shown.
        data->replaceRows(4, 1, {});
        sameAsFresh("a row taken out of the middle");
        data->replaceRows(data->rowCount() - 1, 1, {});
        sameAsFresh("the last row taken out");
        // Checked here because the promise covers single rows put in or taken out; resets in the
        // steps below are not looked at.
        EXPECT_EQ(resets, 0) << "one row in or out lays the grid out again";
        data->replaceRows(2, 1, {row(5, "AAA", "999.25")});
        sameAsFresh("a row changed in place");
        {
            // A run refreshed with the same ids and titles, the amounts moved across the filter's bound.
            QVector<QVector<db::Value>> run;
            // The new amounts are 70.75, 140.75 and 210.75. Against the bound of 150 the first two
            // rows drop out of the filtered view and the third, until now 100.25, comes in.
            for (int r = 1; r <= 3; ++r) {
                QVector<db::Value> v = data->rowSet().row(r);
                v[2] = db::Value(*decimal::Decimal::parseExact(QStringLiteral("%1.75").arg(r * 70)));
                run.append(v);
            }
            data->replaceRows(1, 3, run);
            sameAsFresh("three rows' amounts changed in place, their titles kept");
        }
        // One of the pair passes the filter and the other does not, so the view grows by one row
        // while the data grows by two.
        data->replaceRows(3, 0, {row(6, "BBB", "500.25"), row(7, "CCC", "50.25")});
        sameAsFresh("two rows put in at once");
        const int tutar = data->rowSet().indexOf("TUTAR");
        // The amount added grows with the row number, and row 0 keeps its own, so rows can change
        // places under the amount sort as well as cross the filter's bound.
        data->editRange(0, data->rowCount(), {tutar}, [&](db::RowSet &rs) {
            int scale = 0;
            std::int64_t *cells = rs.decimalSlots(tutar, 0, &scale);
            ASSERT_NE(cells, nullptr);
            for (int r = 0; r < rs.rowCount(); ++r)
                cells[r] += 100 * r;
        });
        sameAsFresh("amounts moved in place after rows moved");
        // Finding the place for 175.00 needs the amounts as just edited; sort or filter values
        // remembered from before would put it wrongly.
        data->replaceRows(1, 0, {row(8, "son", "175.00")});
        sameAsFresh("a row put in after the amounts moved");
    }
}

TEST(GridQuery, AListThatOpenedOnAnEmptyResultShowsTheFieldsOfTheFirstRealOne)
{
    test::TempDatabase tdb;
    db::Connection &conn = tdb.connection();
    createGridTable(conn);
    {
        db::Transaction tr(conn);
        // Stored with the column's two decimals, 12.5 comes back as "12,50".
        db::Query(tr, QStringLiteral("INSERT INTO GRIDT (ID, UNVAN, TUTAR) VALUES (7, 'ÇAĞLAR', 12.5)")).execute();
        tr.commit();
    }
    // a form builds its grid before its query has run: the source has no fields yet
    auto data = std::make_shared<RowSetData>();
    DataGrid grid;
    std::vector<GridColumn> cols(2);
    cols[0].fieldName = "UNVAN"; cols[0].caption = u("Ünvan");
    cols[1].fieldName = "TUTAR"; cols[1].caption = "Tutar"; cols[1].displayMask = ",0.00 ;-,0.00 ";
    // Columns and summary name fields the source does not have yet. They are not set again later,
    // so the grid must find the fields itself when a result arrives.
    grid.setColumns(cols);
    grid.setData(data);
    grid.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.00 ;-,0.00 "}});
    EXPECT_EQ(grid.view()->rowCount(), 0);

    data->setRowSet(statementRows(conn));
    // Stops the test when no row has arrived, since the checks below read row 0.
    ASSERT_EQ(grid.view()->rowCount(), 1);
    EXPECT_EQ(grid.view()->displayText(0, 0), u("ÇAĞLAR"));
    EXPECT_EQ(grid.view()->displayText(0, 1), u("12,50 "));
    EXPECT_EQ(grid.view()->summaryText(0), u("12,50 "));
}
#endif
