// The price picker and the discount-rate dialog on the lines of the form that opened them: what each grid lists,
// which price a double click or "Fiyatı Al" writes into the focused line by the form's kind, and the rates put on
// every line. Driven on an invoice-like form and on the stock slip.

#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "stock/uIskOran.h"
#include "stock/uStokFiyatlar.h"
#include "stock/uStokFisi.h"
#include "stock/uStokListeModal.h"
#include "tests/stock/stock_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace stock;

namespace {

// An invoice as the dialogs see it: a line table shown in cxGrid1 and the header boxes by name.
class Fatura : public QWidget, public StokSatirHedefi
{
public:
    // The table is shared by the form and its grid, so a price written through stokSatirlari() is
    // what the grid shows. The column order counts: STOKID is in the table but not in the grid,
    // and a dialog that moves the focus to the amount has to land on MIKTAR.
    explicit Fatura(const QString &tur, const QString &cariId = {})
        : tablo(std::make_shared<ui::MemTable>(std::vector<ui::MemTable::Field>{
              {"STOKID", ui::FieldType::Int64},
              {"STOKCINSI"},
              {"MIKTAR", ui::FieldType::Float},
              {"FIYAT", ui::FieldType::Float, 0, 0.0, 99999999.0},
              {"ISK1", ui::FieldType::Float},
              {"ISK2", ui::FieldType::Float}}))
    {
        kutu("EditIslemTipi", tur);
        kutu("EditCariID", cariId);
        grid = new ui::DataGrid(this);
        grid->setObjectName("cxGrid1");
        std::vector<ui::GridColumn> k;
        for (const char *a : {"STOKCINSI", "MIKTAR", "FIYAT", "ISK1", "ISK2"}) {
            ui::GridColumn c;
            c.fieldName = a;
            c.caption = a;
            k.push_back(c);
        }
        grid->setColumns(std::move(k));
        grid->setData(tablo);
        resize(600, 300);
    }
    // Hands out the live table and not a copy, so the dialogs change the lines directly.
    ui::MemTable &stokSatirlari() override { return *tablo; }
    void kutu(const char *ad, const QString &deger)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setText(deger);
    }
    // Appends a line with amount 1 and returns its row. The price and both rates are given so that
    // a test can tell its own starting values from what a dialog wrote.
    int satirEkle(qint64 stokId, const QString &ad, double fiyat, double isk1 = 0, double isk2 = 0)
    {
        const int r = tablo->appendRow();
        tablo->setValue(r, "STOKID", stokId);
        tablo->setValue(r, "STOKCINSI", ad);
        tablo->setValue(r, "MIKTAR", 1.0);
        tablo->setValue(r, "FIYAT", fiyat);
        tablo->setValue(r, "ISK1", isk1);
        tablo->setValue(r, "ISK2", isk2);
        return r;
    }
    QVariant deger(int r, const char *alan) const { return tablo->value(r, QString(alan)); }
    std::shared_ptr<ui::MemTable> tablo;
    ui::DataGrid *grid;
};

// The values of one column of a grid, in its order.
QList<double> sutun(ui::DataGrid *g, const char *alan)
{
    // Reads through dataRow(), so the values come in the order shown and not in the order stored.
    QList<double> l;
    for (int r = 0; r < g->view()->rowCount(); ++r)
        l << g->view()->data()->value(g->view()->dataRow(r), QString(alan)).toDouble();
    return l;
}

// A real double click on the cell of row `r`, column `c` of the grid.
void ciftTikla(ui::DataGrid *g, int r, int c = 0)
{
    QTableView *t = g->table();
    const QRect hucre = t->visualRect(t->model()->index(r, c));
    // In a helper the ASSERT leaves only the helper. The caller goes on, and its own checks on the
    // price then fail as well.
    ASSERT_TRUE(hucre.isValid()) << "row " << r << " is not shown";
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, hucre.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, hucre.center());
}

// Queue the step first and open the dialog afterwards: the opening call blocks, and the timer
// fires in the dialog's event loop. A step that leaves the dialog open fails the test, and the
// dialog is rejected so that the run does not hang.
void modaldaYap(std::function<void(QWidget *)> adim)
{
    QTimer::singleShot(0, [adim] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        adim(m);
        if (QApplication::activeModalWidget() == m) {
            ADD_FAILURE() << "the dialog stayed open";
            static_cast<QDialog *>(m)->reject();
        }
    });
}

class FiyatDiyalogTest : public test::StockTest
{
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        cari = insertId("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('C1', 'FİYAT TİCARET') returning ID");
        baska = insertId("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('C2', 'BAŞKA') returning ID");
        // KAŞIK has two defined prices, 10/15 and 11/16.5 in EURO (purchase/sale), and also lines
        // on slips. YENİ ÜRÜN has a defined price only and serves for the cases without any used
        // price.
        kasik = kart("KAŞIK");
        fiyat(kasik, "Toptan", "V", 10, 15);
        fiyat(kasik, "", "D", 11, 16.5, "EURO");
        yeni = kart("YENİ ÜRÜN");
        fiyat(yeni, "Toptan", "V", 2, 3);
        // Lines of the item: a purchase at 9 and a sale at 14 for the account, a sale at 13 and at 14 again for
        // another, an opening line at 8 and a line at 0 that no grid lists.
        satir(belgeCari("AF", cari), kasik, "G", 1, 9);
        satir(belgeCari("SF", cari), kasik, "C", 1, 14);
        const qint64 b = belgeCari("SF", baska);
        satir(b, kasik, "C", 1, 13);
        satir(b, kasik, "C", 1, 14);
        // This header gets no account, so its price of 8 counts among the used purchases but not
        // among the account's own.
        satir(belge("SF", "SAF"), kasik, "G", 1, 8);
        satir(belgeCari("SF", cari), kasik, "C", 1, 0);
    }
    // Creates the header first and then sets its account, so that the lines put on it count as
    // that account's prices.
    qint64 belgeCari(const QString &tur, qint64 cariId)
    {
        const qint64 id = belge("CF", tur);
        exec("update TBLFATURABAS set CARIID=:C where ID=:I", {{"C", cariId}, {"I", id}});
        return id;
    }
    qint64 cari = 0, baska = 0, kasik = 0, yeni = 0;
};

// Checks the five lists without a dialog. The expected values follow from SetUp: the sale at 14 to
// the other account is listed again rather than merged, and the line at 0 is in none of the lists.
TEST_F(FiyatDiyalogTest, TheGridsListTheDefinedPricesAndThePricesUsedAboveZero)
{
    const QString k = QString::number(kasik);
    StokFiyatListeleri l = stokFiyatlariOku(QString::number(cari), k);
    EXPECT_EQ(l.tanimli.rowCount(), 2) << "every currency and state";
    auto fiyatlar = [](const db::RowSet &rs, const char *alan) {
        QList<double> v;
        for (int r = 0; r < rs.rowCount(); ++r)
            v << rs.value(r, QString(alan)).toDouble();
        return v;
    };
    EXPECT_EQ(fiyatlar(l.girisAlis, "GIRISFIYAT"), QList<double>({9, 8}));
    EXPECT_EQ(fiyatlar(l.cikisSatis, "CIKISFIYAT"), QList<double>({14, 13, 14}));
    // The account's lists narrow the same lines to its own slips: the 8 without an account and the
    // other account's 13 and 14 drop out, leaving 9 and 14.
    EXPECT_EQ(fiyatlar(l.cariGiris, "GIRISFIYAT"), QList<double>({9}));
    EXPECT_EQ(fiyatlar(l.cariCikis, "CIKISFIYAT"), QList<double>({14}));

    // Without an account nothing at all; an item never used shows its defined prices only.
    l = stokFiyatlariOku("  ", k);
    // Row counts cannot be negative, so a sum of 0 means that each of the five lists is empty.
    EXPECT_EQ(l.tanimli.rowCount() + l.girisAlis.rowCount() + l.cikisSatis.rowCount() + l.cariGiris.rowCount() +
                  l.cariCikis.rowCount(),
              0);
    l = stokFiyatlariOku(QString::number(cari), QString::number(yeni));
    EXPECT_EQ(l.tanimli.rowCount(), 1);
    EXPECT_EQ(l.girisAlis.rowCount() + l.cikisSatis.rowCount() + l.cariGiris.rowCount() + l.cariCikis.rowCount(), 0);
    // An item id that is no number reads item 0; an empty one reads no account lists.
    l = stokFiyatlariOku(QString::number(cari), "x");
    EXPECT_EQ(l.tanimli.rowCount() + l.cariGiris.rowCount(), 0);
    l = stokFiyatlariOku(QString::number(cari), "");
    // A list that was read has columns even when it has no rows. Zero columns therefore shows that
    // the query was not run at all.
    EXPECT_EQ(l.cariCikis.columnCount(), 0) << "not read";
}

TEST_F(FiyatDiyalogTest, EachReceiverTakesTheDefinedPriceOfItsKind)
{
    // The kind of slip alone does not decide: SF means the sale price on an invoice but none on a
    // stock slip, and SCF the other way round. Retail takes the sale price for both kinds tried
    // and does not move the focus to the amount. " SIF " shows that spaces around the kind are
    // ignored.
    struct Durum
    {
        FiyatAlici alici;
        const char *tur;
        TanimliFiyat tanimli;
        bool odak;
    };
    const Durum durumlar[] = {
        {FiyatAlici::Fatura, "SF", TanimliFiyat::Satis, true},    {FiyatAlici::Fatura, " SIF ", TanimliFiyat::Satis, true},
        {FiyatAlici::Fatura, "AF", TanimliFiyat::Alis, true},     {FiyatAlici::Fatura, "AIF", TanimliFiyat::Alis, true},
        {FiyatAlici::Fatura, "SCF", TanimliFiyat::Yok, true},     {FiyatAlici::Fatura, "", TanimliFiyat::Yok, true},
        {FiyatAlici::StokFisi, "SCF", TanimliFiyat::Satis, true}, {FiyatAlici::StokFisi, "SAF", TanimliFiyat::Alis, true},
        {FiyatAlici::StokFisi, "SGF", TanimliFiyat::Alis, true},  {FiyatAlici::StokFisi, "SF", TanimliFiyat::Yok, true},
        {FiyatAlici::Perakende, "PS", TanimliFiyat::Satis, false}, {FiyatAlici::Perakende, "AF", TanimliFiyat::Satis, false},
    };
    for (const Durum &d : durumlar) {
        const FiyatHedefi h = fiyatHedefi(d.alici, d.tur);
        EXPECT_EQ(h.tanimli, d.tanimli) << int(d.alici) << d.tur;
        EXPECT_EQ(h.miktaraOdaklan, d.odak) << int(d.alici) << d.tur;
    }
    // The receiver is worked out from the form itself, here an invoice-like widget and a stock
    // slip.
    Fatura f("SF");
    TfrmStokFisi fis;
    EXPECT_EQ(fiyatAlicisi(&f), FiyatAlici::Fatura);
    EXPECT_EQ(fiyatAlicisi(&fis), FiyatAlici::StokFisi);
}

TEST_F(FiyatDiyalogTest, ADoubleClickWritesThePriceOfItsRowIntoTheFocusedLineOnce)
{
    // The kind picks between purchase and sale price only in cxGrid1: its second row gives 16.5 on
    // SF and 11 on AIF. The other grids hold one price per row, which is taken whatever the kind.
    // The EURO price goes in as its plain number, without conversion.
    struct Durum
    {
        const char *tur;
        const char *grid;
        int satir;
        double fiyat;
    };
    // Defined rows: TL 10/15, EURO 11/16.5; used purchases 9, 8; used sales 14, 13, 14; the account's 9 and 14.
    const Durum durumlar[] = {
        {"SF", "cxGrid1", 1, 16.5}, {"AIF", "cxGrid1", 1, 11}, {"AF", "cxGrid1", 0, 10},
        {"SF", "cxGrid2", 0, 9},    // the account's purchase price, also on a sales invoice
        {"SF", "cxGrid4", 1, 8},    {"AF", "cxGrid3", 1, 13}, {"AIF", "cxGrid5", 0, 14},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.tur) + " " + d.grid);
        Fatura f(d.tur, QString::number(cari));
        // A line of another item comes first, so the focused line is row 1. A picker that wrote to
        // the first line or to all lines would change the 3 checked below.
        f.satirEkle(yeni, "YENİ ÜRÜN", 3);
        f.satirEkle(kasik, "KAŞIK", 15);
        f.show();
        f.grid->setFocusedRow(1);
        modaldaYap([&](QWidget *m) {
            auto *p = qobject_cast<TfrmStokFiyatlar *>(m);
            ASSERT_TRUE(p);
            // The item shown comes from the focused line, so these two checks prove that the
            // picker read row 1.
            EXPECT_EQ(p->lblStokAdi->text(), "KAŞIK");
            EXPECT_EQ(p->EditStokID->text(), QString::number(kasik));
            auto *g = p->findChild<ui::DataGrid *>(d.grid);
            // the cell clicked does not matter: the row's price is taken
            ciftTikla(g, d.satir, g->view()->columnCount() - 1);
        });
        const auto yazilan = stokFiyatlariAc(&f);
        ASSERT_TRUE(yazilan);
        EXPECT_EQ(yazilan->toDouble(), d.fiyat);
        EXPECT_EQ(f.deger(1, "FIYAT").toDouble(), d.fiyat);
        EXPECT_EQ(f.deger(0, "FIYAT").toDouble(), 3) << "only the focused line";
        // After the price is written the focus moves to the amount column, ready for the next
        // entry.
        EXPECT_EQ(f.grid->view()->column(f.grid->focusedColumn()).fieldName, "MIKTAR");
        EXPECT_EQ(frmStokFiyatlar, nullptr);
    }
}

TEST_F(FiyatDiyalogTest, AnotherKindWritesNothingAndThePickerStaysOpen)
{
    Fatura f("XX", QString::number(cari));
    f.satirEkle(kasik, "KAŞIK", 15);
    f.show();
    f.grid->setFocusedRow(0);
    // Shown without stokFiyatlariAc, which would block until the picker closes. The account and
    // item boxes are therefore filled by hand, before show().
    auto *p = new TfrmStokFiyatlar(&f);
    p->EditCariID->setText(QString::number(cari));
    p->EditStokID->setText(QString::number(kasik));
    QPointer<TfrmStokFiyatlar> acik = p;
    p->show();
    ciftTikla(p->cxGrid1, 0);
    ciftTikla(p->cxGrid3, 0);
    p->btnFiyatiAl->click();
    // A dialog that closes with deleteLater() is destroyed only when the event loop handles the
    // request. Flushing those requests here makes acik null if the picker had closed itself, so
    // the next check means something.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(acik);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->yazilanFiyat());
    // Neither the defined price, nor a used price, nor the button may touch the line: it keeps its
    // 15.
    EXPECT_EQ(f.deger(0, "FIYAT").toDouble(), 15);
    p->close();
}

TEST_F(FiyatDiyalogTest, WithoutAnAccountTheGridsStayEmptyAndATypedPriceIsTaken)
{
    // The case 0.0 types nothing: the untouched box counts as a price of 0 and replaces the line's
    // 15. In the other case the comma is the decimal sign, so "12,5" is written as 12.5.
    for (double typed : {0.0, 12.5}) {
        Fatura f("SF");
        f.satirEkle(kasik, "KAŞIK", 15);
        f.show();
        f.grid->setFocusedRow(0);
        modaldaYap([typed](QWidget *m) {
            auto *p = qobject_cast<TfrmStokFiyatlar *>(m);
            for (ui::DataGrid *g : {p->cxGrid1, p->cxGrid2, p->cxGrid3, p->cxGrid4, p->cxGrid5})
                EXPECT_EQ(g->view()->rowCount(), 0) << g->objectName().toStdString();
            EXPECT_EQ(p->txtStokFiyati->rawValue(), 0);
            QApplication::setActiveWindow(p);
            p->txtStokFiyati->setFocus();
            if (typed != 0)
                test::yaz(p->txtStokFiyati, "12,5");
            p->btnFiyatiAl->click();
        });
        const auto yazilan = stokFiyatlariAc(&f);
        ASSERT_TRUE(yazilan);
        EXPECT_EQ(f.deger(0, "FIYAT").toDouble(), typed);
    }
}

TEST_F(FiyatDiyalogTest, TheUsedPricesShowTheirAverageAndDeleteClearsTheTypedPrice)
{
    Fatura f("SF", QString::number(cari));
    f.satirEkle(kasik, "KAŞIK", 15);
    auto *p = new TfrmStokFiyatlar(&f);
    p->EditCariID->setText(QString::number(cari));
    p->EditStokID->setText(QString::number(kasik));
    p->show();
    // The footer averages every row, repeated prices included: (14 + 13 + 14) / 3 = 13.667, where
    // the two different prices alone would give 13.5. The purchases give (9 + 8) / 2 = 8.5.
    EXPECT_EQ(sutun(p->cxGrid3, "CIKISFIYAT"), QList<double>({14, 13, 14}));
    EXPECT_EQ(p->cxGrid3->view()->summaryText(0), "13,667 ₺");
    EXPECT_EQ(p->cxGrid4->view()->summaryText(0), "8,5 ₺");
    QApplication::setActiveWindow(p);
    p->txtStokFiyati->setFocus();
    test::yaz(p->txtStokFiyati, "7");
    QTest::keyClick(p->txtStokFiyati, Qt::Key_Delete);
    EXPECT_EQ(p->txtStokFiyati->rawValue(), 0);
    p->close();

    // An item never used: its defined prices, four empty grids with empty footers.
    p = new TfrmStokFiyatlar(&f);
    p->EditCariID->setText(QString::number(cari));
    p->EditStokID->setText(QString::number(yeni));
    p->show();
    EXPECT_EQ(sutun(p->cxGrid1, "SATISFIYAT"), QList<double>({3}));
    for (ui::DataGrid *g : {p->cxGrid2, p->cxGrid3, p->cxGrid4, p->cxGrid5}) {
        EXPECT_EQ(g->view()->rowCount(), 0);
        // With no rows there is no average, and the footer must stay blank rather than show a
        // zero.
        EXPECT_EQ(g->view()->summaryText(0), "") << g->objectName().toStdString();
    }
    p->close();
}

TEST_F(FiyatDiyalogTest, TheStockSlipTakesThePriceOfItsKindAndRecomputesTheLine)
{
    // SCF takes the sale price 15 and SGF the purchase price 10 of the first defined row. With an
    // amount of 2 the slip's gross total becomes 30 or 20.
    for (const char *tur : {"SCF", "SGF"}) {
        SCOPED_TRACE(tur);
        TfrmStokFisi *fis = yeniStokFisi(nullptr, tur);
        ui::MemTable &t = fis->stokSatirlari();
        const int r = t.appendRow();
        t.setValue(r, "STOKID", kasik);
        t.setValue(r, "MIKTAR", 2.0);
        // The picker writes into the focused line, so the new line is focused before the double
        // click.
        fis->cxGrid1->setFocusedRow(0);
        auto *p = new TfrmStokFiyatlar(fis);
        p->EditCariID->setText(QString::number(cari));
        p->EditStokID->setText(QString::number(kasik));
        QPointer<TfrmStokFiyatlar> acik = p;
        p->show();
        ciftTikla(p->cxGrid1, 0);
        const double beklenen = QByteArray(tur) == "SCF" ? 15 : 10;
        EXPECT_EQ(t.value(r, "FIYAT").toDouble(), beklenen);
        EXPECT_EQ(fis->txtBrutTutar->value(), 2 * beklenen) << "the slip's own events recomputed its totals";
        // The mirror of the refused case: once a price is written the picker closes, and after
        // this flush the guarded pointer must be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(acik);
        fis->close();
    }
}

TEST_F(FiyatDiyalogTest, DiscountRatesGoOnEveryLineAndZeroLeavesALinesOwn)
{
    // Rates as typed and the ISK1 and ISK2 of the three lines afterwards. The lines start at 0/0,
    // 1/2 and 5/3. Typing "10" and "0" sets ISK1 to 10 on every line, while ISK2 keeps 0, 2 and 3.
    // So a zero means "leave it" and cannot be used to clear a rate. The last row shows that
    // exactly 100 is allowed.
    struct Durum
    {
        const char *isk1, *isk2;
        QList<double> beklenen1, beklenen2;
    };
    const Durum durumlar[] = {
        {"10", "0", {10, 10, 10}, {0, 2, 3}},
        {"0", "0", {0, 1, 5}, {0, 2, 3}},
        {"0", "7,5", {0, 1, 5}, {7.5, 7.5, 7.5}},
        {"12,5", "100", {12.5, 12.5, 12.5}, {100, 100, 100}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.isk1) + " / " + d.isk2);
        Fatura f("SF");
        f.satirEkle(kasik, "A", 1, 0, 0);
        f.satirEkle(kasik, "B", 1, 1, 2);
        f.satirEkle(kasik, "C", 1, 5, 3);
        modaldaYap([&](QWidget *m) {
            auto *dlg = qobject_cast<TfrmIskOran *>(m);
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->windowTitle(), "İskonto Oranları");
            QApplication::setActiveWindow(dlg);
            dlg->txtIsk1Oran->setFocus();
            test::yaz(dlg->txtIsk1Oran, d.isk1);
            dlg->txtIsk2Oran->setFocus();
            test::yaz(dlg->txtIsk2Oran, d.isk2);
            dlg->btnIskUygula->click();
        });
        // Blocks until the step has applied the rates, so the lines are read only afterwards.
        iskontoOranlariGir(&f);
        QList<double> i1, i2;
        for (int r = 0; r < 3; ++r) {
            i1 << f.deger(r, "ISK1").toDouble();
            i2 << f.deger(r, "ISK2").toDouble();
        }
        EXPECT_EQ(i1, d.beklenen1);
        EXPECT_EQ(i2, d.beklenen2);
        EXPECT_EQ(frmIskOran, nullptr);
    }
}

TEST_F(FiyatDiyalogTest, ARateAboveHundredIsRefusedAndNothingIsWritten)
{
    // Collects the messages the dialog gives, so that the test can check their number and wording.
    ui::MessageRecorder mesajlar;
    Fatura f("SF");
    f.satirEkle(kasik, "A", 1, 4, 0);
    f.satirEkle(kasik, "B", 1, 4, 0);
    auto *dlg = new TfrmIskOran(&f);
    dlg->VeriAlFatura = &f;
    QPointer<TfrmIskOran> acik = dlg;
    dlg->show();
    // The first rate is valid and only the second is too high. ISK1 staying at 4 instead of 5
    // shows that both rates are checked before any line is written.
    dlg->txtIsk1Oran->setValue(5);
    dlg->txtIsk2Oran->setValue(100.5);
    dlg->btnIskUygula->click();
    ASSERT_EQ(mesajlar.messages().size(), 1);
    EXPECT_EQ(mesajlar.messages().front().text, "İskonto 2 Oranı 100'den büyük olamaz.");
    EXPECT_EQ(f.deger(0, "ISK1").toDouble(), 4);
    EXPECT_EQ(f.deger(1, "ISK2").toDouble(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The refused dialog has to stay, so that the user can correct the rate. The deferred deletes
    // were flushed first, so a closed dialog would not pass as open.
    EXPECT_TRUE(acik && dlg->isVisible());
    dlg->close();
}

TEST_F(FiyatDiyalogTest, TheDiscountDialogOnAnInvoiceWithoutLinesClosesAtOnce)
{
    Fatura f("SF");
    // A valid rate with no line to put it on. modaldaYap reports a dialog that stays open, and the
    // row count shows that no line was added.
    modaldaYap([](QWidget *m) {
        auto *dlg = qobject_cast<TfrmIskOran *>(m);
        dlg->txtIsk1Oran->setValue(10);
        dlg->btnIskUygula->click();
    });
    iskontoOranlariGir(&f);
    EXPECT_EQ(f.tablo->rowCount(), 0);
}

} // namespace

namespace {

TEST_F(FiyatDiyalogTest, WithoutTheReadRightThePickerRefusesAndWritesNothing)
{
    ui::MessageRecorder mesajlar;
    // The session is shared by the whole process, so the right is given back at the end. The
    // checks in between are EXPECTs, which do not leave the test early and skip that line.
    core::session().YetkiOkuma = 0;
    Fatura f("SF", QString::number(cari));
    f.satirEkle(kasik, "KAŞIK", 15);
    f.show();
    f.grid->setFocusedRow(0);
    // modaldaYap does not fit here because it treats a missing dialog as the failure. This timer
    // does the reverse: it reports a picker that does appear and closes it, so the call cannot
    // block.
    QTimer::singleShot(0, [] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the picker was shown";
            m->close();
        }
    });
    EXPECT_FALSE(stokFiyatlariAc(&f));
    EXPECT_EQ(mesajlar.lastText(), core::OkumaYetkisiMesaji);
    EXPECT_EQ(f.deger(0, "FIYAT").toDouble(), 15);
    core::session().YetkiOkuma = 1;
}

} // namespace
