/*
 * Drives the quick-sale screen as a user would, with key presses in the barcode box and mouse
 * clicks on the grid's button cells. SetUp adds the retail prices and clears the options before a
 * test opens a slip through yeniFis. A test that expects a modal window calls modalda before the
 * action that opens it, because that action may not return until the window closes.
 */
#include "tests/sales/perakende_form_fixture.h"

#include "core/session.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/textedits.h"
#include "sales/uPerakende.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace test {

void PerakendeFormTest::SetUp()
{
    SalesFormTest::SetUp();
    fiyat(kasik, QStringLiteral("Perakende"), QStringLiteral("D"), 10, 20);
    fiyat(catal, QStringLiteral("Perakende"), QStringLiteral("D"), 4, 8);
    fiyat(peynir, QStringLiteral("Perakende"), QStringLiteral("D"), 200, 300);
    // These options live outside the fixture, so a value set by one test would carry over to the
    // next in the same process.
    sales::PerakendeAyar::OtomatikYazdir = sales::PerakendeAyar::TekTik = sales::PerakendeAyar::ButunKayitlar =
        sales::PerakendeAyar::IkiKereYaz = sales::PerakendeAyar::YeniFisAc = false;
    core::session().PerakendeToptanFiyat = false;
}

sales::TfrmPerakende *PerakendeFormTest::yeniFis()
{
    sales::TfrmPerakende *f = sales::hizliSatisAc();
    // Shown, so that the grid's line buttons have their cells to click.
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    return f;
}

void PerakendeFormTest::okut(sales::TfrmPerakende *f, const QString &barkod)
{
    f->txtBarkodOkut->setText(barkod);
    QTest::keyClick(f->txtBarkodOkut, Qt::Key_Return);
}

QVariant PerakendeFormTest::hucre(sales::TfrmPerakende *f, int satir, const char *alan)
{
    return f->stokSatirlari().value(satir, QString::fromLatin1(alan));
}

void PerakendeFormTest::dugme(sales::TfrmPerakende *f, const char *kolon, int satir)
{
    ASSERT_TRUE(f->isVisible());
    ui::GridView *v = f->cxGrid1->view();
    const int c = v->columnIndex(QString::fromLatin1(kolon));
    ASSERT_GE(c, 0) << kolon;
    if (!v->column(c).visible)
        v->setColumnVisible(c, true);
    if (v->rowCount() == 0)
        return; // no line, no button
    // A negative satir means the focused row; if the grid reports a negative focus too, max picks
    // row 0.
    const int r = satir >= 0 ? satir : std::max(0, f->cxGrid1->focusedRow());
    // Lets a pending layout finish, so that the rectangle read below fits a column that was only
    // just shown.
    QApplication::processEvents();
    QTableView *t = f->cxGrid1->table();
    const QModelIndex i = t->model()->index(r, c);
    t->scrollTo(i);
    const QRect alan = t->visualRect(i);
    ASSERT_TRUE(alan.isValid()) << kolon << " has no cell in row " << r;
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, alan.center());
}

void PerakendeFormTest::modalda(const std::function<void(QWidget *)> &adim)
{
    // Looks until the modal window is up, so that events run before it opens (a click's) do not miss it.
    auto *saat = new QTimer;
    saat->setInterval(5);
    // 1000 ticks of 5 ms wait about five seconds. The count sits behind a shared pointer because
    // the callback cannot change its own captured copies.
    auto kalan = std::make_shared<int>(1000);
    QObject::connect(saat, &QTimer::timeout, [saat, kalan, adim] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && --*kalan > 0)
            return;
        // Stopped before adim runs: a step that spins the event loop would otherwise let another
        // tick run it a second time.
        saat->stop();
        saat->deleteLater();
        ASSERT_NE(w, nullptr) << "no modal window opened";
        adim(w);
    });
    saat->start();
}

} // namespace test
