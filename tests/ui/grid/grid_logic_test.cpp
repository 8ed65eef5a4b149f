// The grid's view logic without a window: masks, exact sums, filters, find, sorting, layout files.
#include "platform/ui/grid/gridview.h"

#include <QDate>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace ui;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

std::shared_ptr<StaticTable> accounts()
{
    auto t = std::make_shared<StaticTable>(std::vector<StaticTable::Field>{
        {"ID", FieldType::Int64}, {"UNVANSIRKET", FieldType::Text}, {"TARIH", FieldType::Date},
        {"BORC", FieldType::Float}, {"ILGILINOT", FieldType::Text}});
    t->setRows({
        {1LL, u("İSTANBUL GIDA LTD"), QDate(2026, 1, 5), 100.5, u("")},
        {2LL, u("IRMAK İNŞAAT"), QDate(2026, 2, 10), 0.0, u("istanbul şubesi")},
        {3LL, u("ÇAĞLAR TİCARET"), QDate(2026, 3, 15), 250.25, u("")},
        {4LL, u("CEVİZ PAZARI"), QDate(2026, 4, 20), QVariant(), u("ırmak kenarı")},
        {5LL, u("ŞEKER ÜRETİM"), QDate(2026, 5, 25), 10.0, u("")},
    });
    return t;
}

std::vector<GridColumn> accountColumns()
{
    std::vector<GridColumn> cols(5);
    cols[0].fieldName = "ID"; cols[0].caption = u("Kayıt No"); cols[0].visible = false;
    cols[1].fieldName = "UNVANSIRKET"; cols[1].caption = u("Ünvan / Şirket");
    cols[2].fieldName = "TARIH"; cols[2].caption = "Tarih"; cols[2].searchable = false;
    cols[3].fieldName = "BORC"; cols[3].caption = u("Borç"); cols[3].displayMask = ",0.00 ;-,0.00 "; cols[3].searchable = false;
    cols[4].fieldName = "ILGILINOT"; cols[4].caption = u("İlgili Not"); cols[4].searchable = false;
    return cols;
}

std::vector<long long> ids(const GridView &v)
{
    std::vector<long long> out;
    for (int r = 0; r < v.rowCount(); ++r)
        out.push_back(v.value(r, 0).toLongLong());
    return out;
}

} // namespace

TEST(GridMask, FormatsLikeTheScreensExpect)
{
    struct Case { double value; const char *mask; const char *expected; };
    const Case cases[] = {
        {1234.5, ",0.00 ;-,0.00 ", "1.234,50 "},
        {-1234.5, ",0.00 ;-,0.00 ", "-1.234,50 "},
        {-0.004, ",0.00 ;-,0.00 ", "0,00 "},              // rounds to zero: no minus sign
        {1234567.891, ",0.00 ₺;-,0.00 ₺", "1.234.567,89 ₺"},
        {-5, ",0.00 €;-,0.00 €", "-5,00 €"},
        {18, ",0.0 %;-,0.0 %", "18,0 %"},                   // "%" is a sign, not a scaling
        {1.005, ",0.00", "1,01"},                           // the decimal the user typed, not the double below it
        {2.5, "#,##0.####", "2,5"},
        {1234.56789, "#,##0.####", "1.234,5679"},
        {0, "#,##.###", ""},
        {8, "#,##.###", "8"},
        {0, "#,##0.###", "0"},
        {12.3456789, ",0.###### ₺;-,0.###### ₺", "12,345679 ₺"},
        {1234.5, "#,#0.00", "1.234,50"},
        {-2, "0.00", "-2,00"},                              // one section: the minus comes in front
        {0, ",0.00;-,0.00;'Sıfır'", "Sıfır"},
        {1234.5, "", "1.234,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(*gridNumber(QVariant(double(c.value))), QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.mask;
}

TEST(GridMask, EditMasksAndExcelFormats)
{
    const QString phone = u("!\\(999\\)000-0000;1;_");
    EXPECT_EQ(formatEditMask("5321234567", phone), "(532)123-4567");
    EXPECT_EQ(formatEditMask("(532)123-4567", phone), "(532)123-4567");
    EXPECT_EQ(formatEditMask(u("yok"), phone), u("yok"));
    EXPECT_EQ(toQtInputMask(phone), "\\(000\\)999-9999;_");
    EXPECT_EQ(excelNumberFormat(",0.00 ;-,0.00 "), "#,##0.00\" \";\"-\"#,##0.00\" \"");
    EXPECT_EQ(excelNumberFormat(",0.0 %"), "#,##0.0\" %\"");
}

TEST(GridMask, TurkishCaseAndNumbers)
{
    EXPECT_EQ(foldTurkish(u("İSTANBUL IRMAK")), u("istanbul ırmak"));
    EXPECT_EQ(typedUpperTurkish(u("istanbul ırmak")), u("İSTANBUL IRMAK"));
    const struct { const char *text; double value; } nums[] = {
        {"1.234,5", 1234.5}, {"1234,5", 1234.5}, {"12.5", 12.5}, {"2.500", 2500}, {"-3", -3}};
    for (const auto &n : nums)
        EXPECT_DOUBLE_EQ(*parseTurkishNumber(n.text), n.value) << n.text;
    EXPECT_FALSE(parseTurkishNumber("12a").has_value());
}

TEST(GridSummary, SumsExactlyWhereDoublesLoseTheCent)
{
    // 0.7 + 0.1 + 0.005 added as doubles gives 0.80499999..., which shows "0,80"; the amount is 0.805 -> "0,81".
    auto t = std::make_shared<StaticTable>(std::vector<StaticTable::Field>{{"TUTAR", FieldType::Float}, {"ACIKLAMA", FieldType::Text}});
    t->setRows({{0.7, "a"}, {0.1, "b"}, {0.005, "c"}, {QVariant(), "d"}});
    GridView v;
    GridColumn c;
    c.fieldName = "TUTAR";
    v.setColumns({c});
    v.setData(t);
    v.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.00 ;-,0.00 "},
                    {"TUTAR", SummaryKind::Count, ""},
                    {"TUTAR", SummaryKind::Average, ",0.0000"},
                    {"", SummaryKind::Count, ""}});
    EXPECT_EQ(v.summaryText(0), "0,81 ");
    EXPECT_EQ(v.summaryText(1), "3");            // the null cell is not counted
    EXPECT_EQ(v.summaryText(2), "0,2683");       // 0.805 / 3
    EXPECT_EQ(v.summaryText(3), "4");            // rows
    v.setSummaryMask(0, u(",0.00 $;-,0.00 $"));
    EXPECT_EQ(v.summaryText(0), "0,81 $");
}

TEST(GridSummary, ManyDecimalsBesideMillionsStillSum)
{
    // A computed double column: thirds with sixteen decimals next to millions do not fit 64 bits at sixteen
    // decimals; the footer keeps the whole part and the decimals that fit instead of showing nothing.
    auto t = std::make_shared<StaticTable>(std::vector<StaticTable::Field>{{"ORTALAMA", FieldType::Float}});
    t->setRows({{1.0 / 3.0}, {1234567.0}, {2.0 / 3.0}, {9000000.25}});
    GridView v;
    GridColumn c;
    c.fieldName = "ORTALAMA";
    v.setColumns({c});
    v.setData(t);
    v.setSummaries({{"ORTALAMA", SummaryKind::Sum, ",0.00 ;-,0.00 "}, {"ORTALAMA", SummaryKind::Average, ",0.0000"}});
    EXPECT_EQ(v.summaryText(0), "10.234.568,25 ");
    EXPECT_EQ(v.summaryText(1), "2.558.642,0625");

    // Whole numbers past 64 bits: the sum's footer stays empty rather than wrong; the largest still shows.
    auto w = std::make_shared<StaticTable>(std::vector<StaticTable::Field>{{"ADET", FieldType::Int64}});
    w->setRows({{qlonglong(std::numeric_limits<qint64>::max())}, {qlonglong(1)}});
    GridView big;
    GridColumn a;
    a.fieldName = "ADET";
    big.setColumns({a});
    big.setData(w);
    big.setSummaries({{"ADET", SummaryKind::Sum, ",0"}, {"ADET", SummaryKind::Max, ",0"}});
    EXPECT_EQ(big.summaryText(0), "");
    EXPECT_EQ(big.summaryText(1), "9.223.372.036.854.775.807");
}

TEST(GridSummary, AChangedCellMovesTheSumByItsDifference)
{
    // The sums after each change must be those of a fresh addition, also when a cell turns empty or was.
    auto t = std::make_shared<MemTable>(std::vector<MemTable::Field>{
        {"TUTAR", FieldType::Float}, {"ADET", FieldType::Float}, {"DURUM", FieldType::Text}});
    GridView v;
    GridColumn c;
    c.fieldName = "TUTAR";
    GridColumn a;
    a.fieldName = "ADET";
    GridColumn durum;
    durum.fieldName = "DURUM";
    v.setColumns({c, a, durum});
    v.setData(t);
    for (double d : {0.7, 0.1, 0.005}) {
        const int r = t->appendRow();
        t->setValue(r, "TUTAR", d);
        t->setValue(r, "ADET", 1.0);
    }
    v.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.000"}, {"ADET", SummaryKind::Average, ",0.00"}});
    EXPECT_EQ(v.summaryText(0), "0,805");
    // The footer is painted again when a figure it shows may have moved, and only then: a list that marks a
    // state on a row does not repaint its totals.
    int bildirim = 0;
    QObject::connect(&v, &GridView::summariesChanged, [&] { ++bildirim; });
    t->setValue(1, "DURUM", u("TAHSİL"));
    EXPECT_EQ(bildirim, 0) << "a column no summary reads";
    EXPECT_EQ(v.summaryText(0), "0,805");
    const struct { int row; QVariant value; const char *sum; } changes[] = {
        {1, 0.2, "0,905"}, {0, QVariant(), "0,205"}, {0, 1.25, "1,455"}, {2, -0.005, "1,445"}};
    for (const auto &ch : changes) {
        const int once = bildirim;
        t->setValue(ch.row, "TUTAR", ch.value);
        EXPECT_EQ(bildirim, once + 1) << "a summed column";
        EXPECT_EQ(v.summaryText(0), u(ch.sum));
        GridView fresh;
        fresh.setColumns({c, a, durum});
        fresh.setData(t);
        fresh.setSummaries(v.summaries());
        EXPECT_EQ(fresh.summaryText(0), v.summaryText(0));
    }
    // A kind other than a sum is added up again.
    const int once = bildirim;
    t->setValue(1, "ADET", 4.0);
    EXPECT_EQ(bildirim, once + 1);
    EXPECT_EQ(v.summaryText(1), "2,00");
}

// Rows put in or taken out move the sums by their own values: the rows already summed are not read again, and
// the sums are always those of a fresh addition. With a sort or a filter the footer is added up again.
TEST(GridSummary, RowsPutInOrTakenOutMoveTheSumByTheirOwnValues)
{
    struct Sayan : MemTable
    {
        using MemTable::MemTable;
        mutable int okunan = 0;
        // A result, as a list shows one: nobody edits it in the grid.
        bool isReadOnly() const override { return true; }
        QVariant value(int row, int field) const override
        {
            ++okunan;
            return MemTable::value(row, field);
        }
        using MemTable::value;
    };
    auto t = std::make_shared<Sayan>(std::vector<MemTable::Field>{{"TUTAR", FieldType::Float}});
    GridView v;
    GridColumn c;
    c.fieldName = "TUTAR";
    v.setColumns({c});
    v.setData(t);
    for (int i = 0; i < 1000; ++i)
        t->setValue(t->appendRow(), "TUTAR", 0.01 * (i % 7));
    v.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.00"}});
    const auto taze = [&] {
        GridView fresh;
        fresh.setColumns({c});
        fresh.setData(t);
        fresh.setSummaries(v.summaries());
        return fresh.summaryText(0);
    };
    EXPECT_EQ(v.summaryText(0), taze());
    const struct { int at; bool insert; QVariant value; } changes[] = {
        {0, true, 2.5}, {500, true, 0.7}, {1002, true, QVariant()}, {3, false, {}}, {0, false, {}}, {999, false, {}}};
    for (const auto &ch : changes) {
        if (ch.insert)
            t->setValue(t->insertRow(ch.at), "TUTAR", ch.value);
        else
            t->removeRow(ch.at);
        t->okunan = 0;
        const QString sum = v.summaryText(0);
        EXPECT_LT(t->okunan, 10) << "at " << ch.at << ": the footer read the rows again";
        EXPECT_EQ(sum, taze()) << "at " << ch.at;
    }
    // Sorted, the view's rows are not the data's: added up again, and still right.
    v.setSort(0, Qt::DescendingOrder);
    v.summaryText(0);
    t->setValue(t->insertRow(10), "TUTAR", 1.0);
    t->removeRow(20);
    EXPECT_EQ(v.summaryText(0), taze());
}

TEST(GridSummary, TheSumOfACalculatedColumnFollowsTheFieldsItIsCalculatedFrom)
{
    // TUTAR = ADET x FIYAT: a change of either moves the sum of TUTAR, as a fresh addition would give it.
    std::vector<MemTable::Field> alanlar = {{"ADET", FieldType::Float}, {"FIYAT", FieldType::Float}};
    MemTable::Field tutar{"TUTAR", FieldType::Float};
    tutar.calc = [](const MemTable::Row &r) -> QVariant { return r.number("ADET") * r.number("FIYAT"); };
    alanlar.push_back(tutar);
    auto t = std::make_shared<MemTable>(alanlar);
    GridView v;
    GridColumn c;
    c.fieldName = "TUTAR";
    v.setColumns({c});
    v.setData(t);
    for (double f : {2.0, 3.0}) {
        const int r = t->appendRow();
        t->setValue(r, "ADET", 1.0);
        t->setValue(r, "FIYAT", f);
    }
    v.setSummaries({{"TUTAR", SummaryKind::Sum, ",0.00"}});
    EXPECT_EQ(v.summaryText(0), "5,00");
    t->setValue(0, "ADET", 4.0);
    EXPECT_EQ(v.summaryText(0), "11,00");
    t->setValue(1, "FIYAT", QVariant());
    EXPECT_EQ(v.summaryText(0), "8,00");
    // Lines appended under the sums (a scan) count once they are filled, as a fresh addition counts them.
    for (double f : {0.5, 1.25}) {
        const QString once = v.summaryText(0);
        const int r = t->appendRow();
        EXPECT_EQ(v.summaryText(0), once) << "an empty line adds nothing";
        t->setValue(r, "ADET", 2.0);
        t->setValue(r, "FIYAT", f);
    }
    EXPECT_EQ(v.summaryText(0), "11,50");
    EXPECT_EQ(v.rowCount(), 4);
    EXPECT_EQ(v.viewRow(3), 3);
    GridView fresh;
    fresh.setColumns({c});
    fresh.setData(t);
    fresh.setSummaries(v.summaries());
    EXPECT_EQ(fresh.summaryText(0), v.summaryText(0));
    // Sorted, the view is built again and the sums stay whole.
    v.setSort(0, Qt::DescendingOrder);
    const int r = t->appendRow();
    t->setValue(r, "ADET", 1.0);
    t->setValue(r, "FIYAT", 100.0);
    EXPECT_EQ(v.summaryText(0), "111,50");
    EXPECT_EQ(v.dataRow(0), r);
}

TEST(GridSummary, ZeroShownBlankAndFilteredRowsLeftOut)
{
    auto t = accounts();
    GridView v;
    auto cols = accountColumns();
    cols[3].blankTexts = {u("0,00 ")};
    v.setColumns(cols);
    v.setData(t);
    v.setSummaries({{"BORC", SummaryKind::Sum, ",0.00 ;-,0.00 ", true}});
    EXPECT_EQ(v.displayText(1, 3), "");  // IRMAK: 0 shown blank
    EXPECT_EQ(v.displayText(0, 3), "100,50 ");
    EXPECT_EQ(v.summaryText(0), "360,75 ");
    v.setFilter({{"ID", FilterOp::Equal, 2, "2"}});
    EXPECT_EQ(v.summaryText(0), "");  // the only row shown has 0
}

TEST(GridFilter, DateRangeFromCodeAndClear)
{
    GridView v;
    v.setColumns(accountColumns());
    v.setData(accounts());
    v.setFilter({{"TARIH", FilterOp::GreaterEqual, QDate(2026, 2, 10), "10.02.2026"},
                 {"TARIH", FilterOp::LessEqual, QDate(2026, 4, 20), "20.04.2026"}});
    EXPECT_EQ(ids(v), (std::vector<long long>{2, 3, 4}));
    EXPECT_TRUE(v.columnFiltered(2));
    EXPECT_EQ(v.filterText(), u("[Tarih] >= '10.02.2026' VE [Tarih] <= '20.04.2026'"));
    v.setFilterActive(false);  // switched off, criteria kept
    EXPECT_EQ(v.rowCount(), 5);
    EXPECT_EQ(v.filterConditions().size(), 2u);
    v.setFilterActive(true);
    EXPECT_EQ(v.rowCount(), 3);
    v.clearFilter();
    EXPECT_EQ(v.rowCount(), 5);
    EXPECT_TRUE(v.filterConditions().empty());
}

TEST(GridFilter, ColumnValueListAndBlanks)
{
    GridView v;
    v.setColumns(accountColumns());
    v.setData(accounts());
    const QStringList texts = v.distinctTexts(3);
    EXPECT_EQ(texts, (QStringList{"0,00 ", "10,00 ", "100,50 ", "250,25 "}));  // by value, the empty cell left out
    const auto c = v.conditionForText(3, "250,25 ");
    ASSERT_TRUE(c.has_value());
    v.setFilter({*c});
    EXPECT_EQ(ids(v), (std::vector<long long>{3}));
    v.setFilter({{"BORC", FilterOp::IsNull, {}, {}}});
    EXPECT_EQ(ids(v), (std::vector<long long>{4}));
}

TEST(GridFind, TurkishCaseRuleOnTheSearchedColumnsOnly)
{
    GridView v;
    auto cols = accountColumns();
    v.setColumns(cols);
    v.setData(accounts());
    const struct { const char *text; std::vector<long long> rows; } cases[] = {
        {"istanbul", {1}},          // İSTANBUL; the note "istanbul şubesi" is not a searched column
        {"İSTANBUL", {1}},
        {"ırmak", {2}},             // IRMAK, not "ırmak kenarı" of the unsearched note
        {"IRMAK", {2}},
        {"inşaat", {2}},
        {"çağ", {3}},
        {"i", {1, 2, 3, 4, 5}},     // every title has an İ
        {"ı", {1, 2, 4}},           // GIDA, IRMAK, PAZARI: a capital I is a dotless i
        {"3", {3}},                 // the hidden ID column is searched
        {"xyz", {}},
    };
    for (const auto &c : cases) {
        v.setFindText(u(c.text));
        EXPECT_EQ(ids(v), c.rows) << c.text;
    }
    v.setSearchColumns({"ILGILINOT"});  // now only the note is searched
    v.setFindText(u("ırmak"));
    EXPECT_EQ(ids(v), (std::vector<long long>{4}));
    v.setSearchColumns({"UNVANSIRKET", "ID"});
    v.setFindMode(FindMode::Highlight);
    v.setFindText(u("ırmak"));
    EXPECT_EQ(v.rowCount(), 5);  // highlight keeps every row and marks the match
    EXPECT_TRUE(v.cellMatchesFind(1, 1));
    EXPECT_FALSE(v.cellMatchesFind(3, 4));
}

TEST(GridFind, ExtendedSyntaxWordsPhrasesAndExclusions)
{
    GridView v;
    v.setColumns(accountColumns());
    v.setData(accounts());
    v.setFindExtendedSyntax(true);
    const struct { const char *text; std::vector<long long> rows; } cases[] = {
        {"ırmak inşaat", {2}},            // both words, in any order
        {"inşaat ırmak", {2}},
        {"irmak inşaat", {}},             // a dotted i is not the I of IRMAK
        {"ticaret gıda", {}},             // no title has both
        {"\"gıda ltd\"", {1}},           // a phrase
        {"\"ltd gıda\"", {}},
        {"i -ş", {1, 3, 4}},              // İ in every title; ŞEKER and İNŞAAT left out
        {"-", {1, 2, 3, 4, 5}},
    };
    for (const auto &c : cases) {
        v.setFindText(u(c.text));
        EXPECT_EQ(ids(v), c.rows) << c.text;
    }
    v.setFindExtendedSyntax(false);
    v.setFindText(u("inşaat ırmak"));
    EXPECT_EQ(ids(v), (std::vector<long long>{}));  // the plain panel looks for the text as it is
}

TEST(GridSort, TurkishAlphabetNumbersAndFixedColumns)
{
    GridView v;
    auto cols = accountColumns();
    cols[4].fixed = true;
    v.setColumns(cols);
    v.setData(accounts());
    v.setSort(1, Qt::AscendingOrder);
    // C < Ç < I < İ < Ş in the Turkish alphabet
    EXPECT_EQ(ids(v), (std::vector<long long>{4, 3, 2, 1, 5}));
    v.setSort(3, Qt::DescendingOrder);
    EXPECT_EQ(ids(v), (std::vector<long long>{3, 1, 5, 2, 4}));  // the empty cell last when descending
    v.setSort(4, Qt::AscendingOrder);                             // fixed: refused, the order stays
    EXPECT_EQ(ids(v), (std::vector<long long>{3, 1, 5, 2, 4}));
    EXPECT_FALSE(v.moveColumn(4, 0));
    EXPECT_FALSE(v.moveColumn(1, 4));  // cannot pass over the fixed column
    EXPECT_TRUE(v.moveColumn(3, 1));
    EXPECT_EQ(v.columnOrder(), (std::vector<int>{0, 3, 1, 2, 4}));
    v.clearSorting();
    EXPECT_EQ(ids(v), (std::vector<long long>{1, 2, 3, 4, 5}));
}

TEST(GridFocus, FollowsTheRowThroughFilterAndSort)
{
    GridView v;
    v.setColumns(accountColumns());
    v.setData(accounts());
    int moves = 0;
    QObject::connect(&v, &GridView::focusedRowChanged, [&] { ++moves; });
    v.setFocusedRow(2);  // ID 3
    v.setSort(1, Qt::AscendingOrder);
    EXPECT_EQ(v.focusedDataRow(), 2);
    EXPECT_EQ(v.focusedRow(), 1);
    v.setFindText("xyz");
    EXPECT_EQ(v.focusedRow(), -1);
    v.setFindText("");
    EXPECT_GE(v.focusedRow(), 0);
    EXPECT_GE(moves, 3);

    // a refresh (new rows for the same view) keeps the position as far as the rows reach
    auto t = accounts();
    GridView w;
    w.setColumns(accountColumns());
    w.setData(t);
    w.setFocusedRow(3);
    auto rows = [&](int n) {
        std::vector<std::vector<QVariant>> r;
        for (int i = 0; i < n; ++i)
            r.push_back({(long long)(10 + i), QString("R%1").arg(i), QDate(2026, 1, 1), 1.0, QString()});
        return r;
    };
    t->setRows(rows(4));
    EXPECT_EQ(w.focusedRow(), 3);
    t->setRows(rows(2));
    EXPECT_EQ(w.focusedRow(), 1);
    t->setRows({});
    EXPECT_EQ(w.focusedRow(), -1);
    t->setRows(rows(3));
    EXPECT_EQ(w.focusedRow(), 0);
}

TEST(GridLayout, RoundTripCorruptFileAndMissingColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("CariKayıtListe.ini"));
    auto data = accounts();
    {
        GridView v;
        v.setColumns(accountColumns());
        v.setData(data);
        v.setColumnVisible(0, true);
        v.setColumnVisible(4, false);
        v.setColumnWidth(1, 333);
        v.moveColumn(3, 0);
        v.setSort(2, Qt::DescendingOrder);
        v.setFilter({{"TARIH", FilterOp::GreaterEqual, QDate(2026, 3, 1), "01.03.2026"}});
        v.setSummaries({{"BORC", SummaryKind::Sum, u(",0.00 ₺;-,0.00 ₺")}});
        ASSERT_TRUE(v.storeLayout(path));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    f.close();
    EXPECT_TRUE(stored.startsWith("[GridView]"));

    GridView r;
    r.setColumns(accountColumns());
    r.setData(data);
    ASSERT_TRUE(r.restoreLayout(path));
    EXPECT_TRUE(r.column(0).visible);
    EXPECT_FALSE(r.column(4).visible);
    EXPECT_EQ(r.column(1).width, 333);
    EXPECT_EQ(r.columnOrder().front(), 3);
    ASSERT_EQ(r.sortKeys().size(), 1u);
    EXPECT_EQ(r.sortKeys()[0].order, Qt::DescendingOrder);
    EXPECT_EQ(ids(r), (std::vector<long long>{5, 4, 3}));
    EXPECT_EQ(r.summaryText(0), u("260,25 ₺"));
    // the lists clear what was restored so that they open unfiltered and in query order
    r.clearFilter();
    r.clearSorting();
    EXPECT_EQ(ids(r), (std::vector<long long>{1, 2, 3, 4, 5}));

    // A design that gained a column since the file was written keeps it next to its neighbour; a file
    // column the design lacks is created when the source has its field, otherwise ignored.
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup("GridView");
    ini.setValue("Columns", "BORC,ID,UNVANSIRKET,EXTRA,NOTHERE,TARIH,ILGILINOT");
    ini.setValue("Column/EXTRA/Field", "ILGILINOT");
    ini.setValue("Column/EXTRA/Caption", "Not 2");
    ini.setValue("Column/NOTHERE/Field", "NOFIELD");
    ini.setValue("SomethingNew", "ignored");
    ini.endGroup();
    ini.sync();
    auto grown = accountColumns();
    GridColumn kod;
    kod.fieldName = "KOD";
    kod.caption = "Kod";
    grown.insert(grown.begin() + 2, kod);  // after UNVANSIRKET
    GridView g;
    g.setColumns(grown);
    g.setData(data);
    ASSERT_TRUE(g.restoreLayout(path));
    QStringList order;
    for (int c : g.columnOrder())
        order << g.column(c).id();
    EXPECT_EQ(order, (QStringList{"BORC", "ID", "UNVANSIRKET", "KOD", "EXTRA", "TARIH", "ILGILINOT"}));
    EXPECT_EQ(g.column(g.columnIndex("EXTRA")).caption, "Not 2");
    EXPECT_EQ(g.cellText(1, g.columnIndex("EXTRA")), u("istanbul şubesi"));

    // corrupt files: nothing of the design changes
    static const char junk[] = "\x00\x01\x02garbage\xff\xfe";
    const QByteArray corrupt[] = {
        QByteArray(junk, sizeof junk - 1),
        "[GridView]\nVersion=1\nColumns=ID,UNVANSIRKET\nColumn\\ID\\Width=abc\n",
        "[GridView]\nVersion=1\nFilterCount=1\nFilter\\0\\Column=TARIH\nFilter\\0\\Op=~~\n",
        "[Other]\nColumns=ID\n",
    };
    for (const QByteArray &bytes : corrupt) {
        QFile w(path);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(bytes);
        w.close();
        GridView d;
        d.setColumns(accountColumns());
        d.setData(data);
        EXPECT_FALSE(d.restoreLayout(path)) << bytes.constData();
        EXPECT_FALSE(d.column(0).visible);
        EXPECT_EQ(d.column(1).width, 100);
        EXPECT_EQ(d.columnOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_FALSE(d.filterActive());
    }
    GridView none;
    none.setColumns(accountColumns());
    EXPECT_FALSE(none.restoreLayout(dir.filePath("missing.ini")));
}

namespace {

// A result whose rows change in place, many at once, as a refreshed list's do.
class EditedTable : public StaticTable
{
public:
    using StaticTable::StaticTable;
    void changed(int first, int count, const std::vector<int> &fields) { notifyRangeChanged(first, count, fields); }
};

} // namespace

// Newest first shows the rows in the reverse of the data's order whatever else orders or filters them, and a
// range of changed rows is told at its mirrored place.
TEST(GridSort, NewestFirstMirrorsTheDataUnderSortsFiltersAndChangedRanges)
{
    auto t = std::make_shared<EditedTable>(std::vector<StaticTable::Field>{
        {"ID", FieldType::Int64}, {"GRUP", FieldType::Text}, {"BORC", FieldType::Float}});
    t->setRows({{1LL, u("A"), 10.0}, {2LL, u("B"), 5.0}, {3LL, u("A"), 7.0}, {4LL, u("B"), 10.0}, {5LL, u("A"), 1.0}});
    GridView v;
    std::vector<GridColumn> cols(3);
    cols[0].fieldName = "ID";
    cols[1].fieldName = "GRUP";
    cols[2].fieldName = "BORC";
    v.setColumns(cols);
    v.setData(t);
    v.setSummaries({{"BORC"}});
    v.setNewestFirst(true);
    EXPECT_EQ(ids(v), (std::vector<long long>{5, 4, 3, 2, 1}));
    EXPECT_EQ(v.viewRow(0), 4);
    EXPECT_EQ(v.dataRow(0), 4);
    ASSERT_TRUE(v.summaryValue(0));
    EXPECT_DOUBLE_EQ(v.summaryValue(0)->toDouble(), 33.0);

    QSignalSpy changed(&v, &GridView::rowsChanged);
    t->changed(1, 2, {2}); // data rows 1 and 2: view rows 2 and 3
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 3);

    // equal keys come newest first, as the rows without a sort do
    v.setSort(2, Qt::DescendingOrder);
    EXPECT_EQ(ids(v), (std::vector<long long>{4, 1, 3, 2, 5}));
    v.clearSorting();
    v.setFilter({{"GRUP", FilterOp::Equal, u("A"), u("A")}});
    v.setFilterActive(true);
    EXPECT_EQ(ids(v), (std::vector<long long>{5, 3, 1}));
    v.clearFilter();
    v.setNewestFirst(false);
    EXPECT_EQ(ids(v), (std::vector<long long>{1, 2, 3, 4, 5}));
}

TEST(GridLineTable, TypedFieldsLimitsAndCalculatedFields)
{
    auto t = std::make_shared<MemTable>(std::vector<MemTable::Field>{
        {"STOKCINSI", FieldType::Text, 10},
        {"MIKTAR", FieldType::Float, 0, 0.0, 9999999.0},
        {"FIYAT", FieldType::Float, 0, 0.0, 99999999.0},
        {"BRUTTUTAR", FieldType::Float, 0, {}, {}, [](const MemTable::Row &r) {
             return QVariant(r.number("MIKTAR") * r.number("FIYAT")); }},
        {"TARIH", FieldType::Date},
        {"STOKID", FieldType::Int64}});
    t->appendRow();
    t->setValue(0, "STOKID", 9007199254740993LL);  // 2^53 + 1: not a double
    EXPECT_EQ(t->value(0, "STOKID").toLongLong(), 9007199254740993LL);
    t->setValue(0, "STOKID", u("9007199254740995"));
    EXPECT_EQ(t->value(0, "STOKID").toLongLong(), 9007199254740995LL);
    t->setValue(0, "MIKTAR", u("2,5"));
    t->setValue(0, "FIYAT", 10);
    EXPECT_DOUBLE_EQ(t->value(0, "BRUTTUTAR").toDouble(), 25.0);
    t->setValue(0, "TARIH", u("22.12.2026"));
    EXPECT_EQ(t->value(0, "TARIH").toDate(), QDate(2026, 12, 22));
    const struct { const char *field; QVariant value; } refused[] = {
        {"MIKTAR", 10000000.0}, {"MIKTAR", -1}, {"FIYAT", u("on")}, {"STOKCINSI", u("ÇOK UZUN BİR AD")},
        {"BRUTTUTAR", 5}, {"TARIH", u("31.02.2026")}};
    for (const auto &c : refused) {
        EXPECT_THROW(t->setValue(0, c.field, c.value), GridError) << c.field;
    }
    EXPECT_DOUBLE_EQ(t->value(0, "MIKTAR").toDouble(), 2.5);  // a refused value changes nothing
    t->insertRow(0);
    EXPECT_EQ(t->rowCount(), 2);
    EXPECT_FALSE(t->value(0, "MIKTAR").isValid());
    t->removeRow(0);
    EXPECT_DOUBLE_EQ(t->value(0, "BRUTTUTAR").toDouble(), 25.0);
}

// The sums' terms with their gap: runs of insertions and removals at the front, in the middle and at the end,
// wherever the gap was left, read back as a plain vector given the same edits.
TEST(GridGapVector, EditsAnywhereReadBackAsAPlainVector)
{
    GapVector<int> g;
    std::vector<int> want;
    g.assign(50, 0);
    want.assign(50, 0);
    int next = 1;
    struct Edit { const char *what; int at; int n; bool insert; };
    // at < 0 counts from the end
    const Edit edits[] = {
        {"at the front, again and again", 0, 1, true},  {"at the front", 0, 1, true},
        {"at the front, more than the gap", 0, 40, true}, {"in the middle", 30, 3, true},
        {"taken at the front", 0, 2, false},            {"taken in the middle", 17, 5, false},
        {"at the end", -1, 1, true},                    {"taken at the end", -2, 2, false},
        {"back at the front", 0, 1, true},              {"taken just after the gap", 1, 1, false},
        {"many in the middle", 40, 200, true},          {"everything after row 3 taken", 3, -1, false},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.what);
        const std::size_t size = want.size();
        const std::size_t at = e.at >= 0 ? std::size_t(e.at) : size + std::size_t(e.at + (e.insert ? 1 : 0));
        if (e.insert) {
            g.insert(at, std::size_t(e.n), -1);
            want.insert(want.begin() + std::ptrdiff_t(at), std::size_t(e.n), -1);
            for (std::size_t i = at; i < at + std::size_t(e.n); ++i) {
                g[i] = next;
                want[i] = next++;
            }
        } else {
            const std::size_t n = e.n < 0 ? size - at : std::size_t(e.n);
            g.erase(at, n);
            want.erase(want.begin() + std::ptrdiff_t(at), want.begin() + std::ptrdiff_t(at + n));
        }
        ASSERT_EQ(g.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(g[i], want[i]) << "at " << i;
    }
    g.clear();
    EXPECT_EQ(g.size(), 0u);
    g.insert(0, 2, 7);
    EXPECT_EQ(g[0] + g[1], 14);
}
