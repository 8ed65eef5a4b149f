// The grid widget driven offscreen as a user drives it: typing in the find box, clicking headers and their
// filter buttons, editing line cells in place, the wheel, the navigator, export and print.
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"
#include "platform/ui/uitexts.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProxyStyle>
#include <QScreen>
#include <QHeaderView>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <tuple>
#include <gtest/gtest.h>

#ifdef VELMORA_GRID_HAS_OFFICE
#include "platform/office/xlsx.h"
#endif

using namespace ui;
using uitest::typeText;

namespace {

// Drives DataGrid windows with synthesised mouse, key and wheel events, then checks the view,
// model, navigator, exported files and painted pixels. List tests put a StaticTable under a grid,
// mostly through ListFixture; editing tests share a MemTable with grids configured by
// setUpLineGrid. A typed value goes from the cell editor into the table and comes back to the grid
// as a change, so tests read both ends. Comparison tests keep one grid alive through changes and
// match it against another opened later over the same table. Geometry is read after the window is
// exposed, and painted results after pending events have run.
QString u(const char *s) { return QString::fromUtf8(s); }

// The BORC values are chosen so that sorting reorders every row and the sum is easy to follow:
// 100.5 + 0 + 250.25 - 40 + 10 = 320.75. Tests rely on these exact numbers and on IDs 1 to 5
// standing in row order.
std::shared_ptr<StaticTable> accounts(int extraRows = 0)
{
    auto t = std::make_shared<StaticTable>(std::vector<StaticTable::Field>{
        {"ID", FieldType::Int64}, {"UNVANSIRKET", FieldType::Text}, {"TARIH", FieldType::Date},
        {"BORC", FieldType::Float}, {"CEPTEL1", FieldType::Text}});
    // Names begin with C, Ç, I, İ and Ş, letters that plain byte order or non-Turkish case rules
    // would sort or match wrongly. One phone number is filled and the others are null, so the
    // masked column has both kinds of cell.
    std::vector<std::vector<QVariant>> rows = {
        {1LL, u("İSTANBUL GIDA LTD"), QDate(2026, 1, 5), 100.5, u("5321234567")},
        {2LL, u("IRMAK İNŞAAT"), QDate(2026, 2, 10), 0.0, QVariant()},
        {3LL, u("ÇAĞLAR TİCARET"), QDate(2026, 3, 15), 250.25, QVariant()},
        {4LL, u("CEVİZ PAZARI"), QDate(2026, 4, 20), -40.0, QVariant()},
        {5LL, u("ŞEKER ÜRETİM"), QDate(2026, 5, 25), 10.0, QVariant()},
    };
    // Extra rows continue the IDs from 6, so accounts(200) holds 205 rows with IDs 1 to 205 and
    // adds 200.0 to the BORC sum.
    for (int i = 0; i < extraRows; ++i)
        rows.push_back({6LL + i, QStringLiteral("FİRMA %1").arg(i), QDate(2026, 6, 1), 1.0, QVariant()});
    t->setRows(std::move(rows));
    return t;
}

// Column positions here match the field positions of accounts() up to index 4, and tests use those
// numbers directly. Index 5 has no field behind it: it is a fixed, unfocusable spacer, so
// reordering this list would break tests that address columns by number.
std::vector<GridColumn> accountColumns()
{
    std::vector<GridColumn> cols(6);
    cols[0].fieldName = "ID"; cols[0].caption = u("Kayıt No"); cols[0].visible = false;
    cols[1].fieldName = "UNVANSIRKET"; cols[1].caption = u("Ünvan / Şirket"); cols[1].width = 200;
    cols[2].fieldName = "TARIH"; cols[2].caption = "Tarih"; cols[2].searchable = false;
    // The date and the amount are kept out of the find search, so a find text is matched against
    // the texts and not against digits in these columns.
    cols[3].fieldName = "BORC"; cols[3].caption = u("Borç"); cols[3].displayMask = ",0.00 ;-,0.00 ";
    // The display mask has two parts split by a semicolon, the first for positive amounts and the
    // second for negative ones. Both end in a blank, which is why expected texts such as "320,75 "
    // carry a trailing space.
    cols[3].searchable = false; cols[3].alignment = Qt::AlignRight | Qt::AlignVCenter;
    cols[4].fieldName = "CEPTEL1"; cols[4].caption = "Cep Telefon 1"; cols[4].editMask = u("!\\(999\\)000-0000;1;_");
    cols[5].name = "FILLER"; cols[5].width = 15; cols[5].fixed = true; cols[5].focusable = false; cols[5].searchable = false;
    return cols;
}

// A fresh grid over fresh data is built for each test, so sorting, filters and hidden columns left
// by one test do not reach the next.
struct ListFixture : ::testing::Test
{
    DataGrid grid;
    void SetUp() override
    {
        grid.setColumns(accountColumns());
        grid.setData(accounts());
        grid.setSummaries({{"BORC", SummaryKind::Sum, ",0.00 ;-,0.00 "}});
        grid.setNavigatorVisible(true);
        grid.setWheelMovesFocus(true);
        grid.resize(900, 400);
        grid.show();
        // The find box can take keyboard focus only in an active window, so the grid is activated
        // explicitly before a test waits for focus.
        QApplication::setActiveWindow(&grid);
        // Header and cell rectangles are used for clicks, so the window must be shown and laid out
        // first. A failed assertion in SetUp keeps the test body from running on an unexposed
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Reads the ID of each row through the view, so the result follows the current sorting and
    // filtering. Column 0 is hidden on screen, but its values can still be read, which gives tests
    // a short way to state which rows are shown and in what order.
    std::vector<long long> ids() const
    {
        std::vector<long long> out;
        for (int r = 0; r < grid.view()->rowCount(); ++r)
            out.push_back(grid.view()->value(r, 0).toLongLong());
        return out;
    }
    QPoint headerPoint(int column) const
    {
        // The x position is relative to the header's viewport, where the clicks are sent. Twenty
        // pixels in keeps the click off the section's left border, where a press would start a
        // resize, and away from the filter button at the right end.
        return QPoint(grid.header()->sectionViewportPosition(column) + 20, grid.header()->height() / 2);
    }
};

} // namespace

// Follows a find text from key presses to filtered rows. The typed text is upper-cased at once
// while the rows change after a delay, so the box is compared immediately and the row count is
// polled for up to two seconds.
TEST_F(ListFixture, FindBoxFiltersAfterTheDelayWithTurkishCapitals)
{
    grid.setFindUpperCase(true);
    EXPECT_FALSE(grid.isFindPanelVisible());
    grid.toggleFindPanel();
    ASSERT_TRUE(grid.isFindPanelVisible());
    EXPECT_EQ(grid.findEdit()->placeholderText(), "BUL...");
    QTRY_VERIFY(grid.findEdit()->hasFocus());

    typeText(grid.findEdit(), u("ırmak"));
    EXPECT_EQ(grid.findEdit()->text(), u("IRMAK"));  // ı -> I before the upper-casing
    EXPECT_EQ(grid.view()->rowCount(), 5);           // nothing happens before the delay
    QTRY_COMPARE_WITH_TIMEOUT(grid.view()->rowCount(), 1, 2000);
    EXPECT_EQ(ids(), (std::vector<long long>{2}));
    EXPECT_EQ(grid.navigatorText(), "1 / 1");
    // The footer sums the rows that pass the find text. Only ID 2 is left, whose BORC is 0.0, so
    // the sum falls from 320,75 to 0,00.
    EXPECT_EQ(grid.view()->summaryText(0), "0,00 ");

    // Selecting the old text first makes the new keys replace it; otherwise they would be added to
    // IRMAK and the search would match nothing.
    grid.findEdit()->selectAll();
    typeText(grid.findEdit(), u("istanbul"));
    EXPECT_EQ(grid.findEdit()->text(), u("İSTANBUL"));  // i -> İ
    QTRY_COMPARE_WITH_TIMEOUT(ids(), (std::vector<long long>{1}), 2000);

    grid.findEdit()->clear();  // the clear button of the box
    QTRY_COMPARE_WITH_TIMEOUT(grid.view()->rowCount(), 5, 2000);
    grid.toggleFindPanel();
    EXPECT_FALSE(grid.isFindPanelVisible());
}

// Checks that one header section serves two actions depending on where it is clicked: the caption
// area sorts, the button area opens the value list. The sorting is cleared in between, so that an
// empty key list afterwards proves the button did not sort.
TEST_F(ListFixture, HeaderClickSortsAndTheFilterButtonFilters)
{
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {}, headerPoint(3));
    // Ascending by BORC gives -40 (ID 4), 0 (2), 10 (5), 100.5 (1) and 250.25 (3). The second
    // click on the same header turns the order round exactly, as no two amounts are equal.
    EXPECT_EQ(ids(), (std::vector<long long>{4, 2, 5, 1, 3}));
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {}, headerPoint(3));
    EXPECT_EQ(ids(), (std::vector<long long>{3, 1, 5, 2, 4}));
    EXPECT_EQ(grid.header()->sortIndicatorSection(), 3);
    EXPECT_EQ(grid.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    grid.view()->clearSorting();
    // Clearing the sort on the view must also reach the header. Section -1 is Qt's value for no
    // sorted section, so an arrow left behind would show up here.
    EXPECT_EQ(grid.header()->sortIndicatorSection(), -1);

    // the button at the right of the header opens the column's value list; it does not sort
    const QRect b = grid.header()->filterButtonRect(1);
    ASSERT_TRUE(b.isValid());
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {}, b.center());
    EXPECT_TRUE(grid.view()->sortKeys().empty());
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto *list = popup->findChild<QListWidget *>("gridFilterList");
    ASSERT_NE(list, nullptr);
    // An exact match finds the one entry for this name. A single click on it applies the condition
    // at once; there is no confirming step before the rows are compared.
    const auto items = list->findItems(u("ÇAĞLAR TİCARET"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    EXPECT_EQ(ids(), (std::vector<long long>{3}));
    EXPECT_TRUE(grid.view()->columnFiltered(1));
    // The filter line is looked for by its text among all labels of the grid. Visibility counts as
    // well, because a hidden label may hold the text without the user seeing it.
    const auto box = grid.findChildren<QLabel *>();
    bool shown = false;
    for (QLabel *l : box)
        shown = shown || (l->isVisible() && l->text().contains(u("ÇAĞLAR TİCARET")));
    EXPECT_TRUE(shown) << "the filter line names the active filter";
    // the filtered column's button is drawn in the active colour, the others not
    const QImage img = grid.header()->viewport()->grab().toImage();
    const QRect b2 = grid.header()->filterButtonRect(2);
    // Two pixels in from the corner lies inside the button but near its edge, so the background
    // colour is sampled there and not the symbol at the centre. The neighbouring button is sampled
    // at the same offset for contrast.
    EXPECT_EQ(img.pixelColor(b.left() + 2, b.top() + 2), QColor(70, 130, 220));
    EXPECT_NE(img.pixelColor(b2.left() + 2, b2.top() + 2), QColor(70, 130, 220));
    // "(Tümü)" at the top of the list drops that column's condition
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {}, b.center());
    // The list is opened a second time, so it is looked up again; the earlier pointer belongs to
    // the popup that the first choice closed.
    list = QApplication::activePopupWidget()->findChild<QListWidget *>("gridFilterList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->text(), u("(Tümü)"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(grid.view()->rowCount(), 5);
    EXPECT_FALSE(grid.view()->columnFiltered(1));

    // a fixed column neither sorts nor offers a filter
    EXPECT_FALSE(grid.header()->filterButtonRect(5).isValid());
    // A click five pixels in stays inside the 15 pixel wide spacer. headerPoint would add 20 and
    // land beyond it, so the position is built by hand here.
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, {}, QPoint(grid.header()->sectionViewportPosition(5) + 5, 5));
    EXPECT_TRUE(grid.view()->sortKeys().empty());
}

// Summary masks and column masks are separate settings: changing the footer to another currency
// leaves the cells as they were, and a cell mask changed later takes effect on the next read of
// the model.
TEST_F(ListFixture, SummaryMaskChangesAtRunTimeAndCellsKeepTheirMasks)
{
    EXPECT_EQ(grid.view()->summaryText(0), "320,75 ");
    for (const char *mask : {",0.00 ₺;-,0.00 ₺", ",0.00 $;-,0.00 $", ",0.00 €;-,0.00 €"}) {
        grid.view()->setSummaryMask(0, u(mask));
        // Each mask in the loop ends with its currency sign, so right(1) yields the sign expected
        // after the number. For the mask ending in $ the expected text is "320,75 $".
        EXPECT_EQ(grid.view()->summaryText(0), u("320,75 ") + u(mask).right(1));
    }
    // Row 3 holds ID 4 with -40.0, so this cell goes through the negative part of the mask. It
    // still ends in a blank although the footer mask has ended up with a currency sign.
    const QModelIndex borc = grid.model()->index(3, 3);
    EXPECT_EQ(borc.data().toString(), "-40,00 ");
    // The stored phone text is the ten digits 5321234567; the edit mask also shapes the cell text,
    // which puts in the brackets and the dash.
    EXPECT_EQ(grid.model()->index(0, 4).data().toString(), "(532)123-4567");
    grid.view()->setColumnMask(3, u(",0.00 ₺;-,0.00 ₺"));
    EXPECT_EQ(grid.model()->index(3, 3).data().toString(), u("-40,00 ₺"));
}

// Uses a second grid with 205 rows in a 300 pixel high window, because the wheel and the page
// button need more rows than fit on screen. The expected row numbers build on one another, so the
// steps cannot be reordered freely.
TEST_F(ListFixture, NavigatorWheelEnterAndClicks)
{
    DataGrid big;
    big.setColumns(accountColumns());
    big.setData(accounts(200));
    big.setWheelMovesFocus(true);
    big.setNavigatorVisible(true);
    big.resize(600, 300);
    big.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&big));
    EXPECT_EQ(big.navigatorText(), "1 / 205");
    auto *label = big.findChild<QLabel *>("gridNavigatorText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "1 / 205");

    QSignalSpy moved(&big, &DataGrid::focusedRowChanged);
    QWidget *vp = big.table()->viewport();
    // The scroll position is kept before the wheel turns, so that a grid which scrolled as well as
    // moving the focus would be noticed.
    const int scroll = big.table()->verticalScrollBar()->value();
    // A wheel event is built by hand with an angle delta; 120 is one notch of an ordinary mouse.
    // sendEvent delivers it before returning, so the focused row can be checked on the next line
    // without running the event loop.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(50, 50), vp->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    wheel(-120);  // towards the user: the next row
    EXPECT_EQ(big.focusedRow(), 1);
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(big.focusedRow(), 3);
    wheel(120);
    EXPECT_EQ(big.focusedRow(), 2);
    EXPECT_EQ(big.navigatorText(), "3 / 205");
    EXPECT_EQ(big.table()->verticalScrollBar()->value(), scroll) << "the wheel moves the focus, not the page";
    // Four notches moved the focus 0, 1, 2, 3 and back to 2, which gives four signals. A grid that
    // signalled twice for one move, or not at all, would fail here.
    EXPECT_EQ(moved.count(), 4);
    EXPECT_EQ(moved.last().at(0).toInt(), 3);  // from row 3
    EXPECT_EQ(moved.last().at(1).toInt(), 2);  // to row 2
    EXPECT_EQ(big.table()->currentIndex().row(), 2);

    QSignalSpy enter(&big, &DataGrid::enterPressed);
    QSignalSpy dbl(&big, &DataGrid::cellDoubleClicked);
    QSignalSpy click(&big, &DataGrid::cellClicked);
    big.table()->setFocus();
    // The focus stood on row 2 after the wheel, so Down leads to row 3. This shows that the wheel
    // and the keyboard work from the same current row.
    QTest::keyClick(big.table(), Qt::Key_Down);
    EXPECT_EQ(big.focusedRow(), 3);
    // In this read-only list Return reports the focused row through enterPressed; the line grid,
    // set up with setEnterMovesToNextCell, uses the same key to move on instead.
    QTest::keyClick(big.table(), Qt::Key_Return);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 3);
    const QRect cell = big.table()->visualRect(big.model()->index(1, 1));
    QTest::mouseClick(vp, Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(big.focusedRow(), 1);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl.at(0).at(0).toInt(), 1);

    // navigator buttons
    big.setNavigatorButtons(DataGrid::First | DataGrid::NextPage | DataGrid::Last | DataGrid::Refresh);
    // Finds a navigator button by its tooltip and takes it only if it is visible, so a button
    // switched off by setNavigatorButtons comes back as null just like one that does not exist.
    auto button = [&](const QString &tip) -> QToolButton * {
        for (auto *b : big.findChildren<QToolButton *>())
            if (b->toolTip() == tip && b->isVisible())
                return b;
        return nullptr;
    };
    ASSERT_NE(button(u("Sonraki Sayfa")), nullptr);
    EXPECT_EQ(button(u("Kayıt Ekle")), nullptr) << "a list offers no append button";
    QTest::mouseClick(button(u("İlk Kayıt")), Qt::LeftButton);
    QTest::mouseClick(button(u("Sonraki Sayfa")), Qt::LeftButton);
    // From row 0, a page in this small window has to move further than a single step but cannot
    // reach row 20. The range leaves room for fonts and styles that give different row heights.
    EXPECT_GT(big.focusedRow(), 3);
    EXPECT_LT(big.focusedRow(), 20);
    QTest::mouseClick(button(u("Son Kayıt")), Qt::LeftButton);
    EXPECT_EQ(big.navigatorText(), "205 / 205");
    QSignalSpy refresh(&big, &DataGrid::refreshRequested);
    QTest::mouseClick(button("Yenile"), Qt::LeftButton);
    EXPECT_EQ(refresh.count(), 1);

    // Setting the find text on the view skips the delay of the find box, so the navigator can be
    // read straight away. With no row left it shows 0 for the position as well as the count.
    big.view()->setFindText("xyz");
    EXPECT_EQ(big.navigatorText(), "0 / 0");
}

// Opens the header's menu by the signal a right click would cause and turns on the hidden ID
// column. The menu runs its own event loop while it is open, so the answer must be scheduled
// before it is opened.
TEST_F(ListFixture, HiddenColumnsShownFromTheHeaderMenu)
{
    EXPECT_TRUE(grid.header()->isSectionHidden(0));
    bool triggered = false;
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without an open menu the handler leaves at once, triggered stays false, and the test
        // fails on that expectation instead of on a null pointer.
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            if (a->text() == u("Kayıt No")) {
                EXPECT_FALSE(a->isChecked());
                a->trigger();
                triggered = true;
            }
        // Closing the menu ends its event loop and lets the emit below return. It is closed even
        // when the action was not found, or the test would hang there.
        menu->close();
    });
    emit grid.header()->customContextMenuRequested(headerPoint(1));
    // The flag is read right after the emit, which works because the menu blocks until the timer
    // has answered it.
    EXPECT_TRUE(triggered);
    EXPECT_TRUE(grid.view()->column(0).visible);
    EXPECT_FALSE(grid.header()->isSectionHidden(0));
}

// Changes width, order and visibility through the header and the view, stores them, and restores
// them into a second grid that starts from the default columns. Nothing but the file connects the
// two grids, so the values found in the second one came through it.
TEST_F(ListFixture, LayoutFileFollowsTheUsersHeader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("CariEkstre.ini");
    grid.header()->resizeSection(1, 321);                 // the user drags the border
    // moveSection takes visual positions, not column numbers. Column 3 is therefore translated
    // with visualIndex first, then placed at visual position 1, where the restored grid must show
    // it.
    grid.header()->moveSection(grid.header()->visualIndex(3), 1);
    grid.view()->setColumnVisible(4, false);
    ASSERT_TRUE(grid.storeLayout(path));

    DataGrid other;
    other.setColumns(accountColumns());
    other.setData(accounts());
    other.show();
    ASSERT_TRUE(other.restoreLayout(path));
    EXPECT_EQ(other.header()->sectionSize(1), 321);
    EXPECT_EQ(other.header()->visualIndex(3), 1);
    EXPECT_TRUE(other.header()->isSectionHidden(4));
    EXPECT_EQ(other.header()->visualIndex(5), 5) << "the fixed spacer stays last";

    // moving the fixed spacer is put back
    other.header()->moveSection(other.header()->visualIndex(5), 0);
    // The move is undone as soon as it happens: no event processing is needed before the spacer is
    // back at visual position 5.
    EXPECT_EQ(other.header()->visualIndex(5), 5);
}

namespace {

// Builds an empty, editable table whose last field is computed from the others. Quantities from 0
// to 9999999 and prices from 0 to 99999999 are accepted, so a typed quantity of 10000000 lies just
// beyond the limit and is refused.
std::shared_ptr<MemTable> lineTable()
{
    return std::make_shared<MemTable>(std::vector<MemTable::Field>{
        {"STOKID", FieldType::Int64},
        {"MIKTAR", FieldType::Float, 0, 0.0, 9999999.0},
        {"FIYAT", FieldType::Float, 0, 0.0, 99999999.0},
        {"AMBALAJDURUM", FieldType::Text, 20},
        {"SECILI", FieldType::Boolean},
        {"BRUTTUTAR", FieldType::Float, 0, {}, {}, [](const MemTable::Row &r) {
             // The amount is worked out from the row and not stored by the tests: a quantity of
             // 2.5 and a price of 12.345678 give 30.864195, shown as 30,86 by the column's mask.
             return QVariant(r.number("MIKTAR") * r.number("FIYAT")); }}});
}

// A line table's grid as the document forms set it up.
void setUpLineGrid(DataGrid &grid, std::shared_ptr<MemTable> lines)
{
    std::vector<GridColumn> cols(6);
    cols[0].fieldName = "STOKID"; cols[0].caption = u("Stok Adı"); cols[0].kind = ColumnKind::Lookup;
    // A lookup column shows the name belonging to the stored key: a line with STOKID 20 reads ÇAY
    // 500 G. Find texts are matched against that name, which the append tests use when they search
    // for çay.
    cols[0].lookupItems = {{10LL, u("ŞEKER 1 KG")}, {20LL, u("ÇAY 500 G")}, {30LL, u("İNCİR")}};
    cols[1].fieldName = "MIKTAR"; cols[1].caption = "Miktar"; cols[1].displayMask = "#,##0.####";
    cols[2].fieldName = "FIYAT"; cols[2].caption = "Birim Fiyat"; cols[2].displayMask = ",0.###### ₺;-,0.###### ₺";
    cols[3].fieldName = "AMBALAJDURUM"; cols[3].caption = "Ambalaj Durum"; cols[3].kind = ColumnKind::DropDown;
    cols[3].dropDownItems = {"", "Paketli", "Kutuda", u("Açıkta")};
    cols[4].fieldName = "SECILI"; cols[4].caption = u("Seç"); cols[4].kind = ColumnKind::Check;
    cols[5].fieldName = "BRUTTUTAR"; cols[5].caption = "Tutar"; cols[5].displayMask = ",0.00 ₺;-,0.00 ₺";
    // An amount whose formatted text equals this entry is shown as an empty cell. The comparison
    // text has to agree with the display mask above, currency sign included.
    cols[5].blankTexts = {u("0,00 ₺")};
    grid.setColumns(cols);
    grid.setData(std::move(lines));
    grid.setReadOnly(false);
    grid.setEnterMovesToNextCell(true);
    grid.setSummaries({{"BRUTTUTAR", SummaryKind::Sum, ",0.00 ₺;-,0.00 ₺"}});
    grid.setNavigatorVisible(true);
    grid.setNavigatorButtons(DataGrid::Append | DataGrid::Insert | DataGrid::Delete);
}

// Gives each test an empty line table and a visible grid over it. Tests read the table through
// lines to see what was stored and the grid's model to see what is shown.
struct LineFixture : ::testing::Test
{
    std::shared_ptr<MemTable> lines = lineTable();
    DataGrid grid;

    void SetUp() override
    {
        setUpLineGrid(grid, lines);
        grid.resize(900, 300);
        grid.show();
        QApplication::setActiveWindow(&grid);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // The rectangle is in viewport coordinates and is worked out anew on each call, so it stays
    // right after rows are added or column widths change.
    QRect cell(int row, int column) { return grid.table()->visualRect(grid.model()->index(row, column)); }
    // what the mouse sends for a double click: a press and release, then the double click
    void doubleClick(int row, int column)
    {
        QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cell(row, column).center());
        QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, {}, cell(row, column).center());
        QApplication::processEvents();
    }
    // the open cell editor (closed ones linger until deleted later, hidden)
    template <typename W> W *editor()
    {
        // Looks for a visible child of the wanted type and returns null if there is none. Callers
        // assert on the result before they type, and fetch the editor again after each reopening,
        // since the old pointer may belong to a closed one.
        for (W *w : grid.table()->viewport()->findChildren<W *>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
};

} // namespace

// Covers the cell kinds whose value is stored by the choice itself, with no Return or change of
// cell. The table is therefore read directly after each click or key.
TEST_F(LineFixture, LookupDropDownAndCheckCellsPostAtOnce)
{
    // The spy starts before the first edit. A lookup choice, a drop-down choice and two check
    // clicks make at least four signals; more are allowed, as adding the line may signal too.
    QSignalSpy edited(&grid, &DataGrid::dataEdited);
    QToolButton *append = nullptr;
    for (auto *b : grid.findChildren<QToolButton *>())
        if (b->toolTip() == "Kayıt Ekle")
            append = b;
    ASSERT_NE(append, nullptr);
    // The line is added with the navigator's button and not through appendRow, so the button's
    // link to the table is tested as well.
    QTest::mouseClick(append, Qt::LeftButton);
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(grid.navigatorText(), "1 / 1");

    // lookup: the list shows names, the line stores the key
    doubleClick(0, 0);
    auto *combo = editor<QComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(1), u("ÇAY 500 G"));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    // List row 1 is the second lookup item, whose key is 20. The click goes to the popup's own
    // viewport, since the list is a window separate from the combo box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(lines->value(0, "STOKID").toLongLong(), 20LL) << "posted without leaving the cell";
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), u("ÇAY 500 G"));

    // drop-down list
    QTest::qWait(50);  // the closed lookup editor goes away
    doubleClick(0, 3);
    combo = editor<QComboBox>();
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_End);  // the list closed: the key chooses the last item
    EXPECT_EQ(lines->value(0, "AMBALAJDURUM").toString(), u("Açıkta"));

    // check cell: one click toggles
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cell(0, 4).center());
    EXPECT_EQ(lines->value(0, "SECILI"), QVariant(true));
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cell(0, 4).center());
    EXPECT_EQ(lines->value(0, "SECILI"), QVariant(false));
    EXPECT_GE(edited.count(), 4);
}

// A drop-down column that takes typed text too (a bank not among the definitions): what is typed is stored, in
// upper case and cut to the column's length; a choice from the list still posts at once.
TEST_F(LineFixture, AFreeTextDropDownStoresWhatIsTyped)
{
    std::vector<GridColumn> cols;
    // The present columns are copied from the view and one of them is altered, which keeps the
    // other settings of setUpLineGrid when the columns are set again.
    for (int c = 0; c < grid.view()->columnCount(); ++c)
        cols.push_back(grid.view()->column(c));
    cols[3].freeText = true;
    cols[3].upperCase = true;
    cols[3].maxLength = 8;
    grid.setColumns(cols);
    grid.appendRow(u("AMBALAJDURUM"));
    grid.table()->setFocus();
    grid.focusCell(0, u("AMBALAJDURUM"), true);
    auto *combo = editor<QComboBox>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    typeText(combo->lineEdit(), u("şişede kapalı"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    // The text is upper-cased by Turkish rules and cut to eight characters: ŞİŞEDE KAPALI becomes
    // ŞİŞEDE K, the space counting as one. None of the list's items matches it, so it is stored as
    // free text.
    EXPECT_EQ(lines->value(0, "AMBALAJDURUM").toString(), u("ŞİŞEDE K"));

    QTest::qWait(50);
    grid.focusCell(0, u("AMBALAJDURUM"), true);
    combo = editor<QComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), u("ŞİŞEDE K")) << "the stored text is shown again";
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(lines->value(0, "AMBALAJDURUM").toString(), "Paketli");
}

// One line passes through a series of edits, each building on the values before it: accepted
// numbers, a refused one, keys that leave the editor, then rows inserted and deleted around it.
TEST_F(LineFixture, TypedNumbersRecalculateAndBadInputIsRefused)
{
    grid.appendRow(u("MIKTAR"));
    // The recorder is in place before any bad input is typed, so the warning shown for the refused
    // quantity can be read back with its title and text.
    MessageRecorder messages;
    QSignalSpy refused(&grid, &DataGrid::editRefused);
    grid.table()->setFocus();
    QTest::keyClick(grid.table(), Qt::Key_F2);
    auto *le = editor<QLineEdit>();
    ASSERT_NE(le, nullptr);
    typeText(le, "2,5");
    QTest::keyClick(le, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(lines->value(0, "MIKTAR").toDouble(), 2.5);
    EXPECT_EQ(grid.focusedColumn(), 2) << "Enter posts and goes on to the next cell";

    grid.focusCell(0, "FIYAT", true);
    le = editor<QLineEdit>();
    ASSERT_NE(le, nullptr);
    typeText(le, "12,345678");
    QTest::keyClick(le, Qt::Key_Return);
    EXPECT_EQ(grid.model()->index(0, 2).data().toString(), u("12,345678 ₺"));
    // Neither this cell nor the footer was edited: posting the price recalculated the line, and
    // with a single line the sum equals its amount.
    EXPECT_EQ(grid.model()->index(0, 5).data().toString(), u("30,86 ₺"));
    EXPECT_EQ(grid.view()->summaryText(0), u("30,86 ₺"));

    grid.focusCell(0, "MIKTAR", true);
    le = editor<QLineEdit>();
    ASSERT_NE(le, nullptr);
    typeText(le, "10000000");
    QTest::keyClick(le, Qt::Key_Return);
    ASSERT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused.at(0).at(0).toString().contains("MIKTAR"));
    ASSERT_EQ(messages.count(), 1);
    // The message shown and the signal's argument must be the same text, so a form listening to
    // the signal learns just what the user was told. The stored quantity stays 2.5.
    EXPECT_EQ(messages.lastText(), refused.at(0).at(0).toString());
    EXPECT_EQ(messages.lastTitle(), u("Uyarı"));
    EXPECT_DOUBLE_EQ(lines->value(0, "MIKTAR").toDouble(), 2.5);

    // Enter outside an editor moves on to the next cell of the line table
    grid.focusCell(0, "MIKTAR");
    QTest::keyClick(grid.table(), Qt::Key_Return);
    EXPECT_EQ(grid.focusedColumn(), 2);

    // Up and Down in an open editor post and move to the line above or below, in the same column
    grid.appendRow();
    grid.focusCell(0, "MIKTAR", true);
    le = editor<QLineEdit>();
    ASSERT_NE(le, nullptr);
    typeText(le, "3");
    QTest::keyClick(le, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(lines->value(0, "MIKTAR").toDouble(), 3.0);
    EXPECT_EQ(grid.focusedRow(), 1);
    EXPECT_EQ(grid.focusedColumn(), 1);
    // The focus is on the second line after Down, so this removes the line just appended and
    // leaves the first. The quantity is then typed back to 2,5, the value the last check of this
    // test looks for.
    grid.deleteFocusedRow();
    grid.focusCell(0, "MIKTAR", true);
    le = editor<QLineEdit>();
    ASSERT_NE(le, nullptr);
    typeText(le, "2,5");
    QTest::keyClick(le, Qt::Key_Return);

    // a line with nothing to pay shows its amount blank
    grid.insertRow();
    EXPECT_EQ(lines->rowCount(), 2);
    // The new line is put in at the focused row and takes the focus, pushing the filled line to
    // row 1. Deleting it at row 0 must leave the line with quantity 2.5, which shows that the
    // right one went.
    EXPECT_EQ(grid.focusedRow(), 0);
    EXPECT_EQ(grid.model()->index(0, 5).data().toString(), "");
    grid.deleteFocusedRow();
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_DOUBLE_EQ(lines->value(0, "MIKTAR").toDouble(), 2.5);
}

namespace {

// Everything a grid shows: every cell's text, the focused row and the table's current cell, the row marked by
// the indicator, the footer sum and the navigator.
struct Shown
{
    // Members are compared one by one by the defaulted operator, so a new member joins the
    // comparison by being declared, but shown() must also fill it or it is equal in both grids.
    std::vector<QStringList> cells;
    // Minus one stands for no row or column, and Qt also reports -1 for an invalid current index,
    // so an unfocused grid compares equal to another unfocused one.
    int focused = -1;
    int currentRow = -1;
    int currentColumn = -1;
    int indicator = -1;
    QString sum;
    QString navigator;
    bool operator==(const Shown &) const = default;
};

// Lets the test framework print both states when a comparison fails, with one line for the header
// values and one for each row; without it the report would give little more than raw bytes.
std::ostream &operator<<(std::ostream &os, const Shown &s)
{
    os << s.cells.size() << " rows, focus " << s.focused << ", current " << s.currentRow << "/" << s.currentColumn
       << ", indicator " << s.indicator << ", sum " << s.sum.toStdString() << ", " << s.navigator.toStdString();
    for (const QStringList &r : s.cells)
        os << "\n  " << r.join(" | ").toStdString();
    return os;
}

// Reads through the public model, table and view, so what is captured is the text a cell would
// show and not the raw value. The cost grows with rows times columns, which is fine for the tables
// of about sixty lines used here.
Shown shown(const DataGrid &g)
{
    Shown s;
    const GridModel *m = g.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->index(r, c).data().toString();
        s.cells.push_back(row);
        // The focused row is marked by an arrow in the vertical header. The row found this way is
        // kept apart from focusedRow(), so a stale arrow after an insert shows up as a difference.
        if (m->headerData(r, Qt::Vertical, Qt::DisplayRole).toString() == u("▶"))
            s.indicator = r;
    }
    s.focused = g.focusedRow();
    s.currentRow = g.table()->currentIndex().row();
    s.currentColumn = g.table()->currentIndex().column();
    s.sum = g.view()->summaryText(0);
    s.navigator = g.navigatorText();
    return s;
}

// Gives compared grids the same size and exposes them before anything is read. A failed assertion
// here leaves this helper only; the calling test goes on with the failure recorded.
void showGrid(DataGrid &g)
{
    g.resize(900, 300);
    g.show();
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
}

} // namespace

// Lines appended to a long line table, as a scan or the navigator adds them, then one edited in place: the
// grid shows what a grid opened afresh over the same table shows, whatever sorts, filters or finds. Without
// sorting or a find filter the table takes the new lines in as inserted rows, not by laying everything out again.
TEST(GridLineAppend, AppendedLinesShowWhatAFreshGridShows)
{
    // Each case pairs a view setting with what it allows: insertsRows means new lines must arrive
    // as row inserts without a model reset, and newLineShown means a still empty line is already
    // visible and can take the focus.
    struct Case
    {
        const char *name;
        std::function<void(GridView &)> apply;
        bool insertsRows;
        bool newLineShown; // an empty new line passes the filter
    };
    const std::vector<Case> cases = {
        {"in line order", [](GridView &) {}, true, true},
        {"found lines marked", [](GridView &v) { v.setFindMode(FindMode::Highlight); v.setFindText(u("çay")); }, true,
         true},
        {"sorted by quantity", [](GridView &v) { v.setSort(1, Qt::DescendingOrder); }, false, true},
        {"filtered by quantity",
         [](GridView &v) { v.setFilter({{"MIKTAR", FilterOp::Greater, 2.0, "2"}}); v.setFilterActive(true); }, false,
         false},
        {"found lines only", [](GridView &v) { v.setFindText(u("çay")); }, false, false},
        // the newest line on top: every new line comes in at view row 0 and pushes the others down
        {"newest first", [](GridView &v) { v.setNewestFirst(true); }, true, true},
        {"newest first, sorted by quantity",
         [](GridView &v) {
             v.setNewestFirst(true);
             v.setSort(1, Qt::DescendingOrder);
         },
         false, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto lines = lineTable();
        // The sixty lines repeat in cycles of three products and five quantities, so sorting by
        // quantity meets many equal values and finding çay matches every third line.
        for (int i = 0; i < 60; ++i) {
            const int r = lines->appendRow();
            lines->setValue(r, "STOKID", 10LL * (i % 3 + 1));
            lines->setValue(r, "MIKTAR", double(i % 5 + 1));
            lines->setValue(r, "FIYAT", 1.25 * i);
        }
        DataGrid grid;
        setUpLineGrid(grid, lines);
        // The setting is applied before the grid is shown and before the spies exist, so the
        // resets it causes itself are not counted against the appended lines.
        k.apply(*grid.view());
        showGrid(grid);
        grid.focusCell(3, "FIYAT");
        QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);

        // two scanned lines, filled after they are appended, as the barcode box fills them
        for (const auto &[stok, miktar, fiyat] : {std::tuple{20LL, 3.0, 2.5}, std::tuple{20LL, 4.0, 7.125}}) {
            // The line is empty when it arrives and is filled by three separate changes. With the
            // quantity filter it is hidden at first and comes in once the quantity of 3 or 4
            // exceeds 2; with the find filter it appears when the product becomes ÇAY.
            const int r = lines->appendRow();
            lines->setValue(r, "STOKID", stok);
            lines->setValue(r, "MIKTAR", miktar);
            lines->setValue(r, "FIYAT", fiyat);
            QApplication::processEvents();
            if (k.newLineShown)
                EXPECT_EQ(grid.focusedDataRow(), r) << "the new line takes the focus";
        }
        // the last one edited in place
        const int last = lines->rowCount() - 1;
        // focusCell takes a view row while last is a row of the table, so it is translated first.
        // With the newest line on top, table row 61 stands at view row 0.
        grid.focusCell(grid.view()->viewRow(last), "MIKTAR", true);
        QLineEdit *le = nullptr;
        for (QLineEdit *w : grid.table()->viewport()->findChildren<QLineEdit *>())
            if (w->isVisible())
                le = w;
        ASSERT_NE(le, nullptr);
        le->selectAll();
        typeText(le, "5");
        QTest::keyClick(le, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(lines->value(last, "MIKTAR").toDouble(), 5.0);
        // With the quantity sorted in descending order, the edit from 4 to 5 may move the line
        // elsewhere. The focus is compared by table row, since it has to follow the line and not
        // stay at the old position.
        EXPECT_EQ(grid.focusedDataRow(), last);
        // a line from the navigator
        if (k.insertsRows) {
            const int v = grid.appendRow(u("MIKTAR"));
            // appendRow returns a view row: the top when the newest line comes first, otherwise
            // the last row.
            EXPECT_EQ(v, grid.view()->newestFirst() ? 0 : lines->rowCount() - 1);
            EXPECT_EQ(grid.focusedRow(), v);
            QApplication::processEvents();
        }
        if (k.insertsRows) {
            EXPECT_EQ(resets.count(), 0);
            // Two scanned lines and one from the navigator make three inserts. Changes to values
            // in between must not add more, and none of it may reset the model.
            EXPECT_EQ(inserted.count(), 3);
        }

        DataGrid fresh;
        setUpLineGrid(fresh, lines);
        k.apply(*fresh.view());
        showGrid(fresh);
        // The focus is set to the same view row and column in the fresh grid, because a newly
        // opened grid starts elsewhere and the comparison includes focus, current cell and
        // indicator.
        fresh.focusCell(grid.focusedRow(), grid.view()->column(grid.focusedColumn()).id());
        EXPECT_EQ(shown(grid), shown(fresh));
        EXPECT_EQ(grid.table()->verticalHeader()->count(), fresh.table()->verticalHeader()->count());
    }
}

namespace {

// Counts the header sections the style is asked to measure.
class MeasuringStyle : public QProxyStyle
{
public:
    QSize sizeFromContents(ContentsType t, const QStyleOption *o, const QSize &s, const QWidget *w) const override
    {
        // Qt's header passes itself as the widget when it measures a section, which makes the cast
        // valid for this contents type. The orientation check leaves out the column captions,
        // whose measuring is expected.
        if (t == CT_HeaderSection && w && static_cast<const QHeaderView *>(w)->orientation() == Qt::Vertical)
            ++rowHeaders;
        return QProxyStyle::sizeFromContents(t, o, s, w);
    }
    // The counter is mutable because the measuring function is const in the base class and must
    // still count.
    mutable int rowHeaders = 0;
};

} // namespace

// A line appended to a table of 200 lines does the same work as one appended to a table of 10: the row
// indicator's fixed-width header is not measured row by row.
TEST(GridLineAppend, AnAppendedLineMeasuresNoRowHeaders)
{
    auto *style = new MeasuringStyle;
    DataGrid grid;
    grid.setStyle(style);
    // A style set on a widget is not handed down to its children, so the grid, its table and the
    // row header each receive it.
    grid.table()->setStyle(style);
    grid.table()->verticalHeader()->setStyle(style);
    auto lines = lineTable();
    setUpLineGrid(grid, lines);
    showGrid(grid);
    for (int n : {10, 200}) {
        SCOPED_TRACE(n);
        // Fills up to one line short of the target, 9 or 199, so that the measured append is the
        // tenth or the two hundredth line.
        while (lines->rowCount() < n - 1)
            lines->setValue(lines->appendRow(), "MIKTAR", 1.0);
        QApplication::processEvents();
        // The counter is cleared after the pending events have run, so measuring put off from the
        // filling is not charged to the single line that follows.
        style->rowHeaders = 0;
        lines->setValue(lines->appendRow(), "MIKTAR", 2.0);
        QApplication::processEvents();
        EXPECT_EQ(style->rowHeaders, 0);
    }
    // setStyle does not take ownership, and the grid outlives the delete below. The three widgets
    // are given back their default style first, or they would hold a dangling pointer while being
    // destroyed.
    grid.table()->verticalHeader()->setStyle(nullptr);
    grid.table()->setStyle(nullptr);
    grid.setStyle(nullptr);
    delete style;
}

namespace {

// What the window shows where the grid's vertical scroll bar is: the pixels last painted, not a fresh drawing.
QImage shownBar(DataGrid &g)
{
    QScrollBar *b = g.table()->verticalScrollBar();
    const QImage all = QGuiApplication::primaryScreen()->grabWindow(g.window()->winId()).toImage();
    // The bar's position is mapped to the window because the grabbed image starts at the window's
    // corner. The rectangle is used as image pixels, which holds at a device pixel ratio of 1.
    return all.copy(QRect(b->mapTo(g.window(), QPoint(0, 0)), b->size()));
}

QImage shownCells(DataGrid &g)
{
    QWidget *v = g.table()->viewport();
    const QImage all = QGuiApplication::primaryScreen()->grabWindow(g.window()->winId()).toImage();
    return all.copy(QRect(v->mapTo(g.window(), QPoint(0, 0)), v->size()));
}

// Watches an object from outside without changing it: paint events are counted and passed on,
// since returning false lets the bar still draw itself.
struct PaintCounter : QObject
{
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

} // namespace

// A line appended on top of a long table leaves the scroll bar's handle (at its least length, at the top) where
// it was: the bar is then not painted again. Whatever it skips, what the window shows of the bar is what a fresh
// grid of the same lines shows, through the handle shrinking, staying and moving, lines on top or at the end.
TEST(GridLineAppend, TheScrollBarRepaintsOnlyWhenItChangesAndShowsWhatAFreshOneShows)
{
    // Both directions use the same steps. The unchanged handle is required with the newest line on
    // top, where the view stays at the start; with lines added at the end only the picture is
    // compared.
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "newest first" : "newest last");
        auto lines = lineTable();
        auto setUp = [&lines, onTop](DataGrid &g) {
            setUpLineGrid(g, lines);
            g.view()->setNewestFirst(onTop);
            showGrid(g);
        };
        DataGrid grid;
        setUp(grid);
        QScrollBar *bar = grid.table()->verticalScrollBar();
        PaintCounter counter;
        bar->installEventFilter(&counter);
        // Opens a new grid over the same lines, brings it to the same scroll position and compares
        // the two bars pixel by pixel. If neither bar is visible, as can happen with few lines,
        // there is no picture to compare.
        auto sameAsFresh = [&] {
            DataGrid fresh;
            setUp(fresh);
            fresh.table()->verticalScrollBar()->setValue(bar->value());
            QApplication::processEvents();
            ASSERT_EQ(bar->isVisible(), fresh.table()->verticalScrollBar()->isVisible());
            if (bar->isVisible())
                EXPECT_TRUE(shownBar(grid) == shownBar(fresh));
        };
        // The counts are reached one after another on the same grid, so the handle shrinks from
        // step to step. From 150 lines on it has reached its least length, and one more line
        // cannot change its drawing.
        for (int n : {3, 20, 60, 150, 300}) {
            SCOPED_TRACE(n);
            while (lines->rowCount() < n - 1)
                lines->setValue(lines->appendRow(), "MIKTAR", 1.0);
            QApplication::processEvents();
            const int before = counter.paints;
            lines->setValue(lines->appendRow(), "MIKTAR", 2.0);
            QApplication::processEvents();
            if (onTop && n >= 150)
                EXPECT_EQ(counter.paints, before) << "the handle stays at its least length";
            sameAsFresh();
        }
        // scrolled elsewhere: the handle moves and is painted there
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        sameAsFresh();
        // most lines gone: the handle grows again
        while (lines->rowCount() > 15)
            lines->removeRow(lines->rowCount() - 1);
        QApplication::processEvents();
        sameAsFresh();
    }
}

// The cells keep each text laid out once: after changed values, a larger font (texts cut short), a widened
// column (texts whole again) and another focused row the window shows the pixels a fresh grid in the same
// state draws.
TEST(GridTexts, KeptCellTextsFollowValuesWidthsFontsAndSelection)
{
    auto lines = lineTable();
    for (int i = 0; i < 8; ++i) {
        const int r = lines->appendRow();
        lines->setValue(r, "STOKID", 10LL * (i % 3 + 1));
        lines->setValue(r, "MIKTAR", double(i + 1));
        // The prices run from 1234567.125 up to eight times that, long enough to be cut short once
        // the font grows and to fit again in a column 260 pixels wide.
        lines->setValue(r, "FIYAT", 1234567.125 * (i + 1));
    }
    struct Step
    {
        const char *what;
        std::function<void(DataGrid &)> apply;
    };
    // The steps build on each other in this order. The second one is left out by position when the
    // fresh grid is prepared, so a step put in before it would need that index changed.
    const Step steps[] = {
        {"as opened", [](DataGrid &) {}},
        {"a value changed", [&lines](DataGrid &) { lines->setValue(2, "FIYAT", 98765.4321); }},
        {"a larger font: the prices cut short",
         [](DataGrid &g) {
             QFont f = g.table()->font();
             f.setPointSize(f.pointSize() + 4);
             g.table()->setFont(f);
         }},
        {"the price column widened: the prices whole again", [](DataGrid &g) { g.header()->resizeSection(2, 260); }},
        {"another row focused", [](DataGrid &g) { g.setFocusedRow(5); }},
    };
    // Two windows are shown and one of them is active: both draw as the active one and neither has the focus.
    auto setUp = [&lines](DataGrid &g) {
        setUpLineGrid(g, lines);
        QPalette p = g.table()->palette();
        // Each inactive colour is replaced by its active counterpart, so selection and text look
        // the same whichever of the two windows is active. Without this the pixels would differ
        // for reasons unrelated to the kept texts.
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            p.setColor(QPalette::Inactive, QPalette::ColorRole(role),
                       p.color(QPalette::Active, QPalette::ColorRole(role)));
        g.table()->setPalette(p);
        g.table()->setFocusPolicy(Qt::NoFocus);
        showGrid(g);
    };
    DataGrid grid;
    setUp(grid);
    std::vector<const Step *> done;
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        st.apply(grid);
        done.push_back(&st);
        QApplication::processEvents();
        DataGrid fresh;
        setUp(fresh);
        for (const Step *d : done)
            if (d != &steps[1])
                d->apply(fresh);
        fresh.setFocusedRow(grid.focusedRow());
        QApplication::processEvents();
        grid.update();
        EXPECT_TRUE(shownCells(grid) == shownCells(fresh));
    }
}

namespace {

// Counts every cell read, to show that opening and scrolling read only the rows on screen.
class CountingTable : public StaticTable
{
public:
    using StaticTable::StaticTable;
    QVariant value(int row, int field) const override
    {
        ++reads;
        return StaticTable::value(row, field);
    }
    using GridData::value;
    // Counting happens in a const function, so the counter is mutable. It totals the reads made
    // through the overridden function over the table's whole life.
    mutable long long reads = 0;
};

} // namespace

// Amounts whose rows change in place as a refreshed query result's do: one range change a run.
class RefreshedAmounts : public GridData
{
public:
    // Each amount starts at 1.0, so the first sum equals the number of rows, and each row changed
    // to 2.5 adds 1.5 to it.
    explicit RefreshedAmounts(int n) : amounts_(size_t(n), 1.0) {}
    int rowCount() const override { return int(amounts_.size()); }
    int fieldCount() const override { return 2; }
    QString fieldName(int f) const override { return f == 0 ? QStringLiteral("ID") : QStringLiteral("BORC"); }
    FieldType fieldType(int f) const override { return f == 0 ? FieldType::Int64 : FieldType::Float; }
    QVariant value(int row, int field) const override
    {
        return field == 0 ? QVariant(qlonglong(row)) : QVariant(amounts_.at(size_t(row)));
    }
    // Writes all the amounts first and then reports them in one notification for field 1, so a
    // listener that reads back at once finds the new values. The range must lie within the
    // existing rows, as it is not checked here.
    void change(int first, int count, double amount)
    {
        for (int r = first; r < first + count; ++r)
            amounts_[size_t(r)] = amount;
        notifyRangeChanged(first, count, {1});
    }

private:
    std::vector<double> amounts_;
};

// Each case changes a run of rows and looks at the one model signal it may cause. The signal must
// be cut to the visible rows, while the unseen ones are checked later through their values and the
// sum.
TEST(GridRangeChange, TheTableIsToldOfTheChangedRowsInSightAndShowsTheOthersWhenScrolledTo)
{
    auto t = std::make_shared<RefreshedAmounts>(500);
    DataGrid grid;
    std::vector<GridColumn> cols(2);
    cols[0].fieldName = "ID"; cols[0].caption = "ID";
    cols[1].fieldName = "BORC"; cols[1].caption = u("Borç"); cols[1].displayMask = ",0.00;-,0.00";
    grid.setColumns(cols);
    grid.setData(t);
    grid.setSummaries({{"BORC", SummaryKind::Sum, ",0.00;-,0.00"}});
    grid.resize(500, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    // rowAt gives the row at the bottom edge, which may be only partly visible but counts as in
    // sight. If the rows ended above that edge it would return -1, and the next assertion would
    // stop the test.
    const int lastInSight = grid.table()->rowAt(grid.table()->viewport()->height() - 1);
    ASSERT_GT(lastInSight, 3);
    ASSERT_LT(lastInSight, 400);
    EXPECT_EQ(grid.view()->summaryText(0), "500,00");
    // Keeps the last case inside rows 0 to 301, already changed by the case before it. The final
    // sum would otherwise depend on how many rows fit in the window.
    ASSERT_LT(lastInSight + 5, 302);

    QSignalSpy told(grid.model(), &QAbstractItemModel::dataChanged);
    struct Case
    {
        const char *what;
        int first, count;
        int toldFirst, toldLast; // -1: not told
    };
    const Case cases[] = {
        {"rows out of sight", 400, 10, -1, -1},
        {"the first rows", 0, 3, 0, 2},
        {"a run from in sight to far below", 2, 300, 2, lastInSight},
        {"the last row in sight and the ones below it", lastInSight, 5, lastInSight, lastInSight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Signals of the previous case are dropped, so each count belongs to one change.
        told.clear();
        t->change(c.first, c.count, 2.5);
        if (c.toldFirst < 0) {
            EXPECT_EQ(told.count(), 0);
        } else {
            ASSERT_EQ(told.count(), 1);
            EXPECT_EQ(told.at(0).at(0).value<QModelIndex>().row(), c.toldFirst);
            EXPECT_EQ(told.at(0).at(1).value<QModelIndex>().row(), c.toldLast);
        }
    }
    // The rows not told show their values and the footer its sum once they are looked at.
    grid.table()->scrollTo(grid.model()->index(405, 1));
    QApplication::processEvents();
    EXPECT_EQ(grid.model()->index(405, 1).data().toString(), "2,50");
    EXPECT_EQ(grid.model()->index(420, 1).data().toString(), "1,00");
    // Rows 0 to 301 and 400 to 409 moved from 1 to 2.5.
    EXPECT_EQ(grid.view()->summaryText(0), "968,00");
}

// Checks the amount of work by counting cell reads instead of measuring time, so the result does
// not depend on the machine's speed.
TEST(GridSpeed, HundredThousandRowsAreNotMeasuredOneByOne)
{
    auto t = std::make_shared<CountingTable>(std::vector<StaticTable::Field>{
        {"ID", FieldType::Int64}, {"UNVANSIRKET", FieldType::Text}, {"BORC", FieldType::Float}});
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        rows.push_back({(long long)i, QStringLiteral("FİRMA %1").arg(i), i * 0.01});
    t->setRows(std::move(rows));
    DataGrid grid;
    std::vector<GridColumn> cols(3);
    cols[0].fieldName = "ID"; cols[0].caption = "ID";
    cols[1].fieldName = "UNVANSIRKET"; cols[1].caption = "Ad";
    cols[2].fieldName = "BORC"; cols[2].caption = "Borç";
    grid.setColumns(cols);
    grid.setData(t);
    grid.resize(800, 600);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    grid.table()->scrollToBottom();
    QApplication::processEvents();
    // Scrolling to the bottom moves the page and not the focus, so the navigator still stands on
    // the first record.
    EXPECT_EQ(grid.navigatorText(), "1 / 100000");
    // Reading one field of each row would already take 100000 reads. The limit of 20000 leaves
    // plenty of room for painting and still catches a full pass over the data.
    EXPECT_LT(t->reads, 20000) << "opening and scrolling read only the rows on screen";
    // With fixed row heights the header needs no look at the contents of a row to know its height.
    EXPECT_EQ(grid.table()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

#ifdef VELMORA_GRID_HAS_OFFICE
// Writes the grid to a file and reads it back, checking cell types as well as texts: amounts and
// dates must come back as values that can be calculated with, not as formatted text.
TEST_F(ListFixture, ExcelExportReadsBackTypedAndTurkish)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("Cari Liste.xlsx"));
    // The ID column is hidden by default and the export follows the visible columns, so it is
    // shown first; the column positions checked below count from it.
    grid.view()->setColumnVisible(0, true);
    grid.view()->setSort(1, Qt::AscendingOrder);  // the export follows the grid's order
    QString error;
    ASSERT_TRUE(grid.exportToExcel(path, &error)) << error.toStdString();
    const office::Sheet sheet = office::readFirstSheet(path);
    ASSERT_EQ(sheet.rowCount(), 7);  // captions, five rows, the footer
    const QStringList captions = {u("Kayıt No"), u("Ünvan / Şirket"), "Tarih", u("Borç"), "Cep Telefon 1"};
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(sheet.at(0, c).textValue(), captions[c]);
    const auto &first = sheet.rows[1];  // CEVİZ PAZARI sorts first
    EXPECT_EQ(first[0].type(), office::Cell::Type::Number);
    EXPECT_EQ(first[0].numberValue(), 4);
    EXPECT_EQ(first[1].textValue(), u("CEVİZ PAZARI"));
    EXPECT_EQ(first[2].type(), office::Cell::Type::Date);
    EXPECT_EQ(first[2].dateValue().date(), QDate(2026, 4, 20));
    EXPECT_EQ(first[3].numberValue(), -40.0);
    EXPECT_EQ(sheet.at(2, 1).textValue(), u("ÇAĞLAR TİCARET"));
    EXPECT_EQ(sheet.at(4, 1).textValue(), u("İSTANBUL GIDA LTD"));
    // The phone number is exported as the masked text, unlike the amount, which stays a plain
    // number without its mask.
    EXPECT_EQ(sheet.at(4, 4).textValue(), "(532)123-4567");
    EXPECT_EQ(sheet.at(5, 1).textValue(), u("ŞEKER ÜRETİM"));
    // Sheet row 6 is the footer, after the captions in row 0 and the five data rows. It holds the
    // sum as a number in the BORC column.
    EXPECT_DOUBLE_EQ(sheet.at(6, 3).numberValue(), 320.75);

    // The target folder does not exist, so nothing can be written. The export must return false
    // and fill in the error text, which a caller can show.
    EXPECT_FALSE(grid.exportToExcel(dir.filePath("no/such/folder/x.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ListFixture, ExcelExportThroughTheSaveDialog)
{
    QTemporaryDir dir;
    // the dialog is modal: a polling timer answers it once it is up
    bool answered = false;
    QString suffix;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            // The timer may fire again before the dialog has closed, and answered keeps it from
            // being accepted twice.
            if (!dlg || !dlg->isVisible() || answered)
                continue;
            answered = true;
            suffix = dlg->defaultSuffix();
            dlg->setDirectory(dir.path());
            // This object name belongs to Qt's own file dialog; a native dialog of the platform
            // has no such child, and the name would stay unset.
            if (auto *name = dlg->findChild<QLineEdit *>("fileNameEdit"))
                name->setText("Ekstre");  // typed without an extension
            // Accepting is queued so that it runs after this timer handler has returned. It is
            // called by name because accept is not public in QFileDialog.
            QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
        }
    });
    poll.start();
    QString error;
    ASSERT_TRUE(grid.exportToExcelWithDialog(&error)) << error.toStdString();
    poll.stop();
    EXPECT_TRUE(answered);
    EXPECT_EQ(suffix, "XLSX");
    // Ekstre was typed without an extension, so the dialog's default suffix is appended as it
    // stands, in capitals: Ekstre.XLSX.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Ekstre.XLSX")));
    EXPECT_EQ(office::readFirstSheet(dir.filePath("Ekstre.XLSX")).rowCount(), 7);
}
#endif

// The preview blocks until it is closed, so its page layout is taken from inside a timer while the
// dialog is still there. The layout is copied, as the printer may be gone afterwards.
TEST_F(ListFixture, PrintPreviewIsA4Landscape)
{
    bool seen = false;
    QPageLayout layout;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dlg = qobject_cast<QPrintPreviewDialog *>(w);
            if (!dlg || !dlg->isVisible() || seen)
                continue;
            seen = true;
            layout = dlg->printer()->pageLayout();
            QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
        }
    });
    poll.start();
    grid.printPreview(u("Cari Liste"));
    poll.stop();
    // If the dialog was not found, layout would be a default object and the following comparisons
    // would say nothing useful, so the test stops here.
    ASSERT_TRUE(seen);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
}

// The PDF is checked from outside with two command line tools, one for its text and one for its
// page size. Printing itself comes before the search for them, so it is tested even where they are
// missing.
TEST_F(ListFixture, PrintsTheGridToPdfA4Landscape)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("liste.pdf");
    ASSERT_TRUE(grid.printToPdf(pdf, u("Cari Liste")));
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    // The dash as output name sends the text to standard output, so no second file is needed;
    // -layout keeps the columns of the page in place.
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(u("Ünvan / Şirket")));
    EXPECT_TRUE(text.contains(u("ÇAĞLAR TİCARET")));
    EXPECT_TRUE(text.contains(u("320,75")));
    QProcess info;
    info.start(QStandardPaths::findExecutable("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    // A4 on its side is 297 by 210 mm, which makes 841.89 by 595.276 points. The second form
    // allows for a size rounded to whole points.
    EXPECT_TRUE(meta.contains("841.89 x 595.276") || meta.contains("842 x 595")) << meta.toStdString();
}

// The texts are shared by all grids of the process. A grid built after loading shows the file's
// texts, and one built after clearing shows the built-in ones again, so later tests are not
// affected.
TEST(GridTexts, TheTranslationFileReplacesBuiltInTexts)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("Tumu.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The navigator text is a template: with the focus on the first of five records, [RecordIndex]
    // becomes 1 and [RecordCount] becomes 5, while the added word stays as written.
    f.write(QString::fromUtf8("[1]\nFindPanelPrompt=ARA...\nGridNavigatorInfo=[RecordIndex] / [RecordCount] kayıt\n").toUtf8());
    // Closing flushes the buffered bytes to disk before the loader opens the same file by name.
    f.close();
    ASSERT_TRUE(loadUiTexts(f.fileName()));
    {
        DataGrid grid;
        grid.setColumns(accountColumns());
        grid.setData(accounts());
        EXPECT_EQ(grid.findEdit()->placeholderText(), "ARA...");
        EXPECT_EQ(grid.navigatorText(), u("1 / 5 kayıt"));
    }
    clearUiTexts();
    DataGrid plain;
    EXPECT_EQ(plain.findEdit()->placeholderText(), "BUL...");
}
