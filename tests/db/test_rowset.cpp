// Rows held column by column: what a result keeps must read back exactly as the engine gave it, whatever the
// column's type, NULLs and repeats, and stay so through the edits the lists make (a refresh of some rows, a
// reorder, a value of another type).

#include "db_test_util.h"

#include <vector>

using namespace db;
using decimal::Decimal;
using dbtest::EngineTest;

namespace {

// Every row's values, as the forward cursor decodes them one at a time.
QVector<QVector<Value>> cursorRows(Query &q)
{
    QVector<QVector<Value>> out;
    // The query is closed again after the last row, because the caller runs the same Query a
    // second time with openAll and compares the two results.
    q.open();
    while (q.next())
        out.append(q.row());
    q.close();
    return out;
}

// The plain rows are the reference: the loop takes its width from want[r], so a step that adds a
// column has to widen them too. A failed row count returns from this helper before any cell is
// read.
void expectSame(const RowSet &rs, const QVector<QVector<Value>> &want)
{
    ASSERT_EQ(rs.rowCount(), want.size());
    for (int r = 0; r < want.size(); ++r)
        for (int c = 0; c < want[r].size(); ++c) {
            const Value v = rs.value(r, c);
            // The type is checked apart from the value, so that a cell which came back as another
            // kind is reported as that and not just as a different value.
            EXPECT_EQ(v.type(), want[r][c].type()) << "row " << r << " column " << c;
            EXPECT_TRUE(v == want[r][c]) << "row " << r << " column " << c << ": " << v.toString().toStdString()
                                         << " != " << want[r][c].toString().toStdString();
        }
}

} // namespace

class RowSetTest : public EngineTest {};

TEST_P(RowSetTest, EveryColumnTypeReadsBackAsTheCursorGaveIt)
{
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), KOD CHAR(6), "
                        "TUTAR NUMERIC(18,2), FIYAT NUMERIC(18,4), ORAN DOUBLE PRECISION, BUYUK BIGINT, "
                        "KUCUK SMALLINT, TARIH DATE, SAAT TIME, ZAMAN TIMESTAMP, NOTU BLOB SUB_TYPE TEXT, "
                        "RESIM BLOB SUB_TYPE BINARY)"));
    {
        Transaction tr(conn());
        // There is no column list, so the placeholders have to stand in the order of CREATE TABLE.
        Query ins(tr, QStringLiteral("INSERT INTO T VALUES (:ID, :AD, :KOD, :TUTAR, :FIYAT, :ORAN, :BUYUK, :KUCUK, "
                                     ":TARIH, :SAAT, :ZAMAN, :NOTU, :RESIM)"));
        const QString adlar[] = {QStringLiteral("ŞİŞLİ ÇAĞRI ĞÜÖ"), QStringLiteral(""), QStringLiteral("ışık"),
                                 QStringLiteral("ŞİŞLİ ÇAĞRI ĞÜÖ")};
        for (int i = 0; i < 200; ++i) {
            // Values set for the row before would otherwise stay bound. For i = 3 only the key is
            // set after this, and the other twelve columns go in as NULL.
            ins.clearParams();
            ins.setParam(QStringLiteral("ID"), i + 1);
            // Every fourth row NULL in every column but the key; the others cycle through repeats and extremes.
            if (i % 4 != 3) {
                // i % 4 is 0, 1 or 2 here: i = 1 stores the empty string, which must stay apart
                // from the NULL of i = 3.
                ins.setParam(QStringLiteral("AD"), adlar[i % 4]);
                ins.setParam(QStringLiteral("KOD"), QStringLiteral("Ç%1").arg(i % 7));
                // The first figure is the unscaled value, the second the number of decimals. Odd
                // rows are negative: i = 1 gives -100004 at scale 2, or -1000.04, and i = 2 gives
                // 2000.07.
                ins.setParam(QStringLiteral("TUTAR"), Decimal{(i % 2 ? -1 : 1) * (qint64(i) * 100003 + 1), 2});
                ins.setParam(QStringLiteral("FIYAT"), Decimal{qint64(i) * 12345, 4});
                // 1 / 3.0 has no exact binary form, so a detour through fewer digits would show.
                ins.setParam(QStringLiteral("ORAN"), i == 0 ? -0.0 : i / 3.0);
                // Row 1 holds the largest 64-bit integer, and KUCUK in row 2 the smallest 16-bit
                // one.
                ins.setParam(QStringLiteral("BUYUK"), i == 1 ? qint64(9223372036854775807LL) : qint64(-i));
                ins.setParam(QStringLiteral("KUCUK"), qint16(i == 2 ? -32768 : i));
                // The day stays between 1 and 28, so the date is valid in whichever month i % 12
                // picks.
                ins.setParam(QStringLiteral("TARIH"), QDate(1900 + i, 1 + i % 12, 1 + i % 28));
                ins.setParam(QStringLiteral("SAAT"), QTime(i % 24, i % 60, i % 60, (i * 7) % 1000));
                // The last millisecond of a day: rounding it up would change the date as well.
                ins.setParam(QStringLiteral("ZAMAN"), QDateTime(QDate(2026, 1 + i % 12, 1), QTime(23, 59, 59, 999)));
                ins.setParam(QStringLiteral("NOTU"), QStringLiteral("Açıklama ğüşiöç %1").arg(i).repeated(1 + i % 3));
                // The length runs from 0 to 4, so i = 5 stores an empty blob, not a NULL. From i =
                // 128 on the bytes are above 127: i = 129 gives four bytes of 0x81, which are no
                // valid UTF-8 text.
                ins.setParam(QStringLiteral("RESIM"), QByteArray(i % 5, char(i)));
            }
            ins.execute();
        }
        tr.commit();
    }
    Transaction tr(conn());
    // Three computed columns join the table's thirteen, hence the sixteen expected below: a
    // constant, a column with no value at all, and a boolean. The ORDER BY gives both runs of the
    // query the same row order.
    Query q(tr, QStringLiteral("SELECT T.*, 'sabit' AS SABIT, CAST(NULL AS INTEGER) AS BOS, T.ID > 100 AS EVET "
                               "FROM T ORDER BY ID"));
    const QVector<QVector<Value>> want = cursorRows(q);
    const RowSet rs = q.openAll();
    expectSame(rs, want);
    EXPECT_EQ(rs.columnCount(), 16);
    EXPECT_EQ(rs.value(0, QStringLiteral("AD")).toString(), QStringLiteral("ŞİŞLİ ÇAĞRI ĞÜÖ"));
    EXPECT_TRUE(rs.value(3, QStringLiteral("AD")).isNull()) << "a NULL text is not an empty one";
    EXPECT_FALSE(rs.value(1, QStringLiteral("AD")).isNull());

    // A footer sum over the held rows is the engine's own.
    Decimal sum{0, 2};
    // NULL rows are in this loop too and have to add nothing, since the engine's SUM passes over
    // them.
    for (int r = 0; r < rs.rowCount(); ++r)
        sum = sum + rs.value(r, QStringLiteral("TUTAR")).toDecimal();
    // Raw unscaled values can be compared only at one scale, so the engine's sum is brought to 2
    // decimals first.
    EXPECT_EQ(sum.value, scalar(tr, QStringLiteral("SELECT SUM(TUTAR) FROM T")).toDecimal().rescaled(2).value);
}

DB_INSTANTIATE(RowSetTest);

// The list's own edits, against the same edits on plain rows.
TEST(RowSetStorage, EditsMatchTheSameEditsOnPlainRows)
{
    RowSet rs;
    QVector<QVector<Value>> want;
    for (const char *n : {"ID", "AD", "TUTAR", "TARIH", "KARISIK"}) {
        Column c;
        c.name = QString::fromLatin1(n);
        rs.m_columns << c;
    }
    // Texts repeat and every third one is NULL, while the first and last columns hold integers of
    // different widths. row(7) is 7, "Cari 2 ğ", 1.75, 2026-01-08, 7.
    const auto row = [](int i) {
        return QVector<Value>{Value(qint64(i)), i % 3 ? Value(QStringLiteral("Cari %1 ğ").arg(i % 5)) : Value(),
                              Value(Decimal{i * 25, 2}), Value(QDate(2026, 1, 1).addDays(i)), Value(i)};
    };
    for (int i = 0; i < 50; ++i) {
        rs.appendRow(row(i));
        want.append(row(i));
    }
    expectSame(rs, want);

    struct Step {
        const char *what;
        std::function<void(RowSet &, QVector<QVector<Value>> &)> run;
    };
    // The steps build on one another: each edits what the one before left, so the row numbers in
    // them hold only in this order. A new step is best added at the end.
    const Step steps[] = {
        {"a run of rows replaced by more rows",
         [&](RowSet &s, QVector<QVector<Value>> &w) {
             // Three rows take the place of two, so the rows after them move down by one and 50
             // rows become 51.
             QVector<QVector<Value>> yeni{row(100), row(101), row(102)};
             s.removeRows(10, 2);
             w.remove(10, 2);
             s.insertRows(10, yeni);
             for (int i = 0; i < yeni.size(); ++i)
                 w.insert(10 + i, yeni[i]);
         }},
        {"rows put at the front and at the end",
         [&](RowSet &s, QVector<QVector<Value>> &w) {
             s.insertRows(0, {row(200)});
             w.prepend(row(200));
             s.insertRows(s.rowCount(), {row(201)});
             w.append(row(201));
         }},
        {"rows taken out at the front, in the middle and at the end, and one appended after",
         [&](RowSet &s, QVector<QVector<Value>> &w) {
             // The first and the last removal take out rows 200 and 201, which the step before put
             // at the two ends.
             s.removeRows(0, 1);
             w.remove(0, 1);
             s.removeRows(20, 3);
             w.remove(20, 3);
             s.removeRows(s.rowCount() - 1, 1);
             w.removeLast();
             s.appendRow(row(202));
             w.append(row(202));
             s.insertRows(7, {row(203), row(204)});
             // Both go in at index 7, the later one first, so that 203 ends up ahead of 204 as in
             // the single insertRows call.
             w.insert(7, row(204));
             w.insert(7, row(203));
         }},
        {"a column of NULLs given its first value and a text after rows moved",
         [&](RowSet &s, QVector<QVector<Value>> &w) {
             s.insertRows(0, {{Value(qint64(300))}});
             w.prepend({Value(qint64(300)), Value(), Value(), Value(), Value()});
             // Only columns 0 to 4 exist so far. Writing to column 5 has to create it, with NULL
             // in the other rows, which is why the plain rows are widened to six.
             s.setValue(2, 5, Value(QStringLiteral("yeni sütun")));
             for (auto &r : w)
                 r.resize(6);
             w[2][5] = Value(QStringLiteral("yeni sütun"));
             // One text among dates: the other cells of the column must still read back as dates.
             s.setValue(4, 3, Value(QStringLiteral("tarih değil")));
             w[4][3] = Value(QStringLiteral("tarih değil"));
         }},
        {"a text put where there was a NULL, a NULL where there was a text",
         [&](RowSet &s, QVector<QVector<Value>> &w) {
             // Row 1 is row(0) by now, pushed down by the row of ID 300, and its text is NULL
             // because 0 % 3 is 0. Row 2 is row(1) and holds a text.
             s.setValue(1, 1, Value(QStringLiteral("İĞNE")));
             w[1][1] = Value(QStringLiteral("İĞNE"));
             s.setValue(2, 1, Value());
             w[2][1] = Value();
         }},
        {"a decimal of another scale and a text in a number column",
         [&](RowSet &s, QVector<QVector<Value>> &w) {
             // The rest of the column has scale 2, and fitting 1.2345 to that would leave 1.23.
             s.setValue(5, 2, Value(Decimal{12345, 4}));
             w[5][2] = Value(Decimal{12345, 4});
             s.setValue(6, 4, Value(QStringLiteral("yedi")));
             w[6][4] = Value(QStringLiteral("yedi"));
         }},
        {"reversed",
         [&](RowSet &s, QVector<QVector<Value>> &w) {
             std::vector<int> order;
             // For the 52 rows held here the list is 51, 50 and so on down to 0.
             for (int i = s.rowCount() - 1; i >= 0; --i)
                 order.push_back(i);
             s.reorder(order);
             std::reverse(w.begin(), w.end());
         }},
        {"a whole row replaced, shorter than the columns",
         [&](RowSet &s, QVector<QVector<Value>> &w) {
             // The columns past the two given must read NULL, not what row 3 held before.
             s.setRow(3, {Value(qint64(-1)), Value(QStringLiteral("kısa"))});
             w[3] = {Value(qint64(-1)), Value(QStringLiteral("kısa")), Value(), Value(), Value()};
         }},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        // Comparing after each step ties a failure to the edit that caused it, through the trace
        // above.
        st.run(rs, want);
        expectSame(rs, want);
    }
    RowSet copy = rs;
    // Squeezing may not change what the set compares equal to.
    copy.squeeze();
    EXPECT_TRUE(copy == rs);
    copy.setValue(0, 0, Value(qint64(999)));
    EXPECT_FALSE(copy == rs) << "a copy is its own";
    EXPECT_EQ(rs.value(0, 0).toInt64(), want[0][0].toInt64());
}

// A column of texts that never repeat stops sharing them part of the way down; what comes after still reads
// back, and a column that repeats keeps sharing.
TEST(RowSetStorage, ManyRowsOfUniqueAndRepeatedTexts)
{
    RowSet rs;
    for (const char *n : {"KOD", "UNVAN"}) {
        Column c;
        c.name = QString::fromLatin1(n);
        rs.m_columns << c;
    }
    const int n = 140000;
    const auto kod = [](int i) { return QStringLiteral("CH%1").arg(i, 13, 10, QLatin1Char('0')); };
    // A thousand names, each met once in any thousand consecutive rows, since 7919 and 1000 share
    // no factor: 0, 919, 838 and so on. The product stays within int at this n (about 1.1 billion)
    // but would overflow from roughly 271,000 rows.
    const auto unvan = [](int i) { return QStringLiteral("ÇİFTÇİ %1").arg((i * 7919) % 1000); };
    for (int i = 0; i < n; ++i)
        rs.appendRow({Value(kod(i)), Value(unvan(i))});
    rs.squeeze();
    ASSERT_EQ(rs.rowCount(), n);
    // Both ends, both sides of 4096, and 65536, the first index that sixteen bits cannot hold.
    // Each must be below n.
    for (int i : {0, 1, 4095, 4096, 4097, 65536, 131072, n - 1}) {
        EXPECT_EQ(rs.value(i, 0).toString(), kod(i)) << i;
        EXPECT_EQ(rs.value(i, 1).toString(), unvan(i)) << i;
    }
    // One text is new to its column and the other a repeat, so both ways of adding are tried on a
    // squeezed set.
    rs.appendRow({Value(kod(n)), Value(unvan(n))});
    EXPECT_EQ(rs.value(n, 0).toString(), kod(n)) << "rows appended after the squeeze";
    EXPECT_EQ(rs.value(n, 1).toString(), unvan(n));
}

// Rows put in and taken out anywhere: the decimals handed out in place are the rows' in their order, and a row
// is found by its ID wherever it went.
TEST(RowSetStorage, SlotsAndFindFollowRowsMoved)
{
    RowSet rs;
    for (const char *n : {"ID", "TUTAR"}) {
        Column c;
        c.name = QString::fromLatin1(n);
        rs.m_columns << c;
    }
    const auto row = [](int i) { return QVector<Value>{Value(qint64(i)), Value(Decimal{i * 100, 2})}; };
    for (int i = 0; i < 10; ++i)
        rs.appendRow(row(i));
    rs.insertRows(0, {row(10)});
    // After the insert at the front the rows are 10, 0, 1, 2, 3, 4, so index 5 is ID 4. Row 11
    // then goes in at index 3, ahead of ID 2.
    rs.removeRows(5, 1); // the row of ID 4
    rs.insertRows(3, {row(11)});
    const std::vector<qint64> ids{10, 0, 1, 11, 2, 3, 5, 6, 7, 8, 9};
    ASSERT_EQ(rs.rowCount(), int(ids.size()));
    for (int r = 0; r < rs.rowCount(); ++r)
        EXPECT_EQ(rs.find(0, Value(qint64(ids[std::size_t(r)]))), r) << ids[std::size_t(r)];
    EXPECT_EQ(rs.find(0, Value(qint64(4))), -1) << "a removed row is not found";
    EXPECT_EQ(rs.find(0, Value(qint32(11))), 3) << "an integer of another width finds the same row";
    // ID 10 is at row 0, before the starting row 1.
    EXPECT_EQ(rs.find(0, Value(qint64(10)), 1), -1) << "the search starts at its row";
    EXPECT_EQ(rs.find(1, Value(Decimal{1100, 2})), 3) << "a decimal column compares values";

    // Through the order index first (nothing laid out again): writing row r's cell changes row r only.
    {
        const RowSet::DecimalCells in = rs.decimalCells(1, 0);
        ASSERT_TRUE(in);
        EXPECT_EQ(in.scale, 2);
        for (int r = 0; r < rs.rowCount(); ++r)
            EXPECT_EQ(in[r], ids[std::size_t(r)] * 100) << r;
        // The write goes straight into the set: row 3 is ID 11, so 1100 becomes 1105. It is taken
        // back below because the later checks expect the first amounts.
        in[3] += 5;
        EXPECT_TRUE(rs.value(3, 1) == Value(Decimal{1105, 2}));
        EXPECT_TRUE(rs.value(4, 1) == Value(Decimal{200, 2})) << "the row at the slot after is another row";
        in[3] -= 5;
        rs.setValue(6, 1, Value());
        EXPECT_FALSE(rs.decimalCells(1, 6)) << "a NULL from the first row on gives no cells";
        EXPECT_TRUE(rs.decimalCells(1, 7)) << "rows before the first are not looked at";
        // The amount of ID 5 is put back, as the NULL would also stand in the way of the slots
        // asked for from row 0 below.
        rs.setValue(6, 1, Value(Decimal{500, 2}));
        EXPECT_FALSE(rs.decimalCells(0, 0)) << "an integer column is no decimal column";
    }

    int scale = 0;
    // These are bare numbers indexed by row, so they have to lie in row order whatever was
    // inserted or removed. That is why this call comes after the block that reads through the
    // order index.
    std::int64_t *cells = rs.decimalSlots(1, 0, &scale);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(scale, 2);
    for (int r = 0; r < rs.rowCount(); ++r)
        EXPECT_EQ(cells[r], ids[std::size_t(r)] * 100) << r;
    cells[0] = 1;
    cells[3] = 2;
    EXPECT_TRUE(rs.value(0, 1) == Value(Decimal{1, 2}));
    EXPECT_TRUE(rs.value(3, 1) == Value(Decimal{2, 2}));
    // The ID column has to stay in step with the amounts handed out: row 3 is still ID 11.
    EXPECT_EQ(rs.value(3, 0).toInt64(), 11);

    // Every row taken out from the middle: the set starts again empty.
    rs.removeRows(1, rs.rowCount() - 1);
    rs.removeRows(0, 1);
    EXPECT_EQ(rs.rowCount(), 0);
    // The columns outlive the rows, so a new row can be appended without naming them again.
    rs.appendRow(row(42));
    EXPECT_EQ(rs.value(0, 0).toInt64(), 42);
    EXPECT_TRUE(rs.value(0, 1) == Value(Decimal{4200, 2}));
}
