// The account stock totals (one account's document lines and its per-item totals, the averages of each direction
// taken over that direction's lines only) and the account balance totals (per currency, and per type and state).

#include "accounts/uCariBakiyeTop.h"
#include "accounts/uCariListEkstre.h"
#include "accounts/uCariListe.h"
#include "accounts/uCariStokToplam.h"
#include "core/commandcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uTarihFilter.h"
#include "platform/db/value.h"
#include "tests/accounts/rapor_fixture.h"

#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTimer>

using namespace accounts;

namespace {

// Checks two report windows against documents and movements written straight to the database. The
// stock totals window is opened through its command, given an account, and then read through its
// two grids: document lines above, totals per item and depot below. Its tests follow the account
// choice, the date filter, the refresh, the save announcements and the export, where each step
// builds on the state the previous one left. The balance totals window is opened from the account
// list, which also owns its lifetime. Modal dialogs are answered by zero-delay timers queued
// before the call that opens them.
class CariStokToplamTest : public test::RaporTest
{
protected:
    TfrmCariStokToplam *ac()
    {
        // EXPECT is used because ASSERT cannot return from a function with a result; a caller that
        // needs the window checks the pointer itself.
        EXPECT_TRUE(core::komutCalistir("niCariStokEkstre"));
        QApplication::processEvents();
        return frmCariStokToplam;
    }
    // Sums come as exact decimals, averages as doubles.
    static double sayi(const QVariant &v)
    {
        // QVariant turns a custom type into a double only through a registered converter, so a
        // Decimal is taken out by its type first.
        return v.metaType() == QMetaType::fromType<decimal::Decimal>() ? v.value<decimal::Decimal>().toDouble() : v.toDouble();
    }
    // The lower grid's row of an item in a depot: field -> value.
    static double toplam(TfrmCariStokToplam *f, const QString &stokAdi, const QString &depo, const char *alan)
    {
        // Item and depot together identify a row, since one item has a separate row for each
        // depot.
        ui::GridView *v = f->grStokToplamDBTableView1->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnIndex("STOKCINSI")).toString() == stokAdi &&
                v->value(r, v->columnIndex("DEPOADI")).toString() == depo)
                return sayi(v->value(r, v->columnIndex(QString::fromLatin1(alan))));
        ADD_FAILURE() << "no row for " << stokAdi.toStdString() << " in " << depo.toStdString();
        // No expected value in these tests is -1, so a missing row also fails the comparison that
        // asked for it.
        return -1;
    }
};

TEST_F(CariStokToplamTest, AveragesTakeOnlyTheLinesOfTheirDirection)
{
    const QDate gun = QDate::currentDate();
    const qint64 musteri = kart("DEFNE TİCARET");
    const qint64 baska = kart("BAŞKA FİRMA");
    const qint64 cay = stok("ÇAY", "C1"), seker = stok("ŞEKER", "S1");
    // Tea sold twice at 10 and 20, never bought; sugar bought at 8 and sold at 10 and 20.
    const qint64 sf1 = fatura(musteri, "SF", gun, "SF1");
    satir(sf1, cay, "C", 1, 10);
    satir(sf1, seker, "C", 2, 10);
    const qint64 sf2 = fatura(musteri, "SF", gun, "SF2");
    satir(sf2, cay, "C", 3, 20);
    satir(sf2, seker, "C", 1, 20);
    const qint64 af = fatura(musteri, "AF", gun, "AF1");
    satir(af, seker, "G", 10, 8);
    // A sales return nets in the same row; another depot and another account do not.
    const qint64 sif = fatura(musteri, "SIF", gun, "SIF1");
    satir(sif, cay, "SI", 1, 20);
    satir(fatura(musteri, "SF", gun, "SF3"), cay, "C", 5, 30, "DEPO2");
    satir(fatura(baska, "SF", gun, "SF4"), cay, "C", 9, 99);

    TfrmCariStokToplam *f = ac();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->grStokHarDBTableView1->view()->rowCount(), 0) << "nothing until an account is chosen";
    // Setting the box is enough to read both grids; no refresh is called.
    f->barCariSec->setValue(musteri);
    // Two lines each from SF1 and SF2 and one each from AF1, SIF1 and SF3 make 7; SF4 belongs to
    // the other account. The totals have 3 rows: tea and sugar in MERKEZ, and tea in DEPO2.
    EXPECT_EQ(f->grStokHarDBTableView1->view()->rowCount(), 7);
    EXPECT_EQ(f->grStokToplamDBTableView1->view()->rowCount(), 3);

    // The average is over line prices, not weighted by quantity: (10 + 20) / 2 = 15, where
    // weighting would give 70 / 4 = 17.5. The return line at 20 is not counted either, as three
    // lines would give 16.67.
    EXPECT_DOUBLE_EQ(toplam(f, "ÇAY", "MERKEZ", "ORTCIKISFIYAT"), 15.0);
    // With no purchase line the average is 0.
    EXPECT_DOUBLE_EQ(toplam(f, "ÇAY", "MERKEZ", "ORTGIRISFIYAT"), 0.0);
    // The purchase line must not enter the sales average as a zero: (10 + 20 + 0) / 3 would give
    // 10.
    EXPECT_DOUBLE_EQ(toplam(f, "ŞEKER", "MERKEZ", "ORTCIKISFIYAT"), 15.0);
    EXPECT_DOUBLE_EQ(toplam(f, "ŞEKER", "MERKEZ", "ORTGIRISFIYAT"), 8.0);
    // Sold 1 + 3, returned 1, so 3 net; the return lowers the sales and does not show up as a
    // purchase.
    EXPECT_DOUBLE_EQ(toplam(f, "ÇAY", "MERKEZ", "NETSATIS"), 3.0);
    EXPECT_DOUBLE_EQ(toplam(f, "ÇAY", "MERKEZ", "NETALIS"), 0.0);
    EXPECT_DOUBLE_EQ(toplam(f, "ÇAY", "MERKEZ", "TUTNETSATIS"), 10 + 60 - 20.0);
    EXPECT_DOUBLE_EQ(toplam(f, "ŞEKER", "MERKEZ", "TUTNETALIS"), 80.0);
    EXPECT_DOUBLE_EQ(toplam(f, "ÇAY", "DEPO2", "NETSATIS"), 5.0);
}

TEST_F(CariStokToplamTest, RefreshDropsTheDateFilterAndExcelNeedsAnAccount)
{
    const int y = QDate::currentDate().year();
    const qint64 c = kart("TARİH FİRMA");
    const qint64 s = stok("UN", "U1");
    satir(fatura(c, "SF", QDate(y, 1, 5), "SF1"), s, "C", 1, 5);
    satir(fatura(c, "SF", QDate(y, 2, 5), "SF2"), s, "C", 1, 5);
    TfrmCariStokToplam *f = ac();

    const QString hareketDosyasi = core::session().MasaustuKlasoru + "/Cari Stok Hareket.xlsx";
    // A file left by an earlier run would make the "no export" check fail, so it is removed first.
    QFile::remove(hareketDosyasi);
    f->barExcelClick();
    EXPECT_FALSE(QFile::exists(hareketDosyasi)) << "no account, no export";

    // The picker (F10) takes the account into the box and reads it.
    QTimer::singleShot(0, [c] {
        // The picker runs its own event loop inside trigger(), so this lambda chooses the row by
        // account ID and takes it from there.
        ASSERT_NE(frmCariListEkstre, nullptr);
        ui::DataGrid *g = frmCariListEkstre->cxGrid1;
        for (int r = 0; r < g->view()->rowCount(); ++r)
            if (g->view()->value(r, g->view()->columnIndex("ID")).toLongLong() == c)
                g->setFocusedRow(r);
        frmCariListEkstre->barKaydiAlClick();
    });
    f->barCariKayitlar->trigger();
    EXPECT_EQ(f->seciliCariId(), c);
    EXPECT_EQ(f->grStokHarDBTableView1->view()->rowCount(), 2);
    QTimer::singleShot(0, [y] {
        ASSERT_NE(core::frmTarihFilter, nullptr);
        // The range covers 5 February and leaves out 5 January, so one of the two lines stays in
        // the upper grid.
        core::frmTarihFilter->txtBasTarih->setDate(QDate(y, 2, 1));
        core::frmTarihFilter->txtBitTarih->setDate(QDate(y, 2, 28));
        core::frmTarihFilter->btnTarihAraligiClick();
    });
    f->barFiltreleClick();
    ui::GridView *ust = f->grStokHarDBTableView1->view();
    EXPECT_TRUE(ust->filterActive());
    EXPECT_EQ(ust->rowCount(), 1);
    EXPECT_EQ(f->grStokToplamDBTableView1->view()->rowCount(), 1);
    // Both documents count, 1 + 1 = 2, although the upper grid shows only the February line.
    EXPECT_DOUBLE_EQ(toplam(f, "UN", "MERKEZ", "NETSATIS"), 2.0)
        << "the totals cover every document of the account";

    f->barYenileClick();
    EXPECT_FALSE(ust->filterActive());
    EXPECT_EQ(ust->rowCount(), 2);

    // A save re-reads the window when it wrote the chosen account, not for another account's document.
    const qint64 baska = kart("BAŞKA");
    // This document is written without an announcement, so the window cannot know of it yet.
    // Announcing the other account leaves 2 rows; announcing the chosen one brings in the third.
    satir(fatura(c, "SF", QDate(y, 3, 5), "SF3"), s, "C", 1, 5);
    core::ListRefresh::instance().announce({"TBLFATURAHAR"}, {core::CardRef{"TBLCARIKAYIT", baska}});
    EXPECT_EQ(ust->rowCount(), 2);
    core::ListRefresh::instance().announce({"TBLFATURAHAR"}, {core::CardRef{"TBLCARIKAYIT", c}});
    EXPECT_EQ(ust->rowCount(), 3);

    f->barExcelClick();
    EXPECT_TRUE(QFile::exists(hareketDosyasi));
    EXPECT_TRUE(QFile::exists(core::session().MasaustuKlasoru + "/Cari Stok Toplam.xlsx"));
}

class CariBakiyeTopTest : public test::RaporTest {};

TEST_F(CariBakiyeTopTest, TotalsPerCurrencyAndPerTypeAndState)
{
    const qint64 a = kart("AKTİF MÜŞTERİ"), p = kart("PASİF MÜŞTERİ");
    kart("HAREKETSİZ");
    // With the same type on all three cards, the lower grid can only split by state and currency.
    exec("UPDATE TBLCARIKAYIT SET CARITIPI='MÜŞTERİ'");
    exec("UPDATE TBLCARIKAYIT SET KAYITDURUMU='Pasif' WHERE ID=:I", {{"I", p}});
    const QDate gun = QDate::currentDate();
    cariHareketi(a, "BD", 100.10, 0, gun);
    cariHareketi(a, "BD", 0.2, 0, gun);
    cariHareketi(p, "AD", 0, 50, gun);
    cariHareketi(a, "BD", 30, 0, gun, "DOLAR");
    cariHareketi(p, "AD", 0, 30, gun, "DOLAR");

    TfrmCariListe *l = cariListeAc();
    ASSERT_TRUE(l->barBakiyeToplam->isEnabled());
    l->barBakiyeToplam->trigger();
    QApplication::processEvents();
    // The global pointer moves to the newest window when a second one opens, so the first is kept
    // here; QPointer also shows later that it was destroyed.
    QPointer<TfrmCariBakiyeTop> ilk = frmCariBakiyeTop;
    ASSERT_FALSE(ilk.isNull());
    EXPECT_EQ(ilk->windowTitle(), "BAKİYE TOPLAMLARI");
    EXPECT_EQ(ilk->size(), QSize(700, 500));

    ui::GridView *ust = ilk->grCariBakiyeTopDBTableView1->view();
    ASSERT_EQ(ust->rowCount(), 2);
    // Keyed by currency, so the checks do not depend on the order of the rows.
    QMap<QString, QStringList> satir;
    for (int r = 0; r < ust->rowCount(); ++r) {
        QStringList s;
        for (const char *k : {"TOPLAMBORC", "TOPLAMALACAK", "BAKIYE", "DURUM"})
            s << ust->displayText(r, ust->columnIndex(k)).trimmed();
        satir.insert(ust->value(r, ust->columnIndex("DOVIZ")).toString(), s);
    }
    // 100.10 + 0.20 = 100.30 debit, less 50.00 credit, leaves 50.30; a positive balance reads
    // "Borç".
    EXPECT_EQ(satir.value("TL"), (QStringList{"100,30", "50,00", "50,30", "Borç"})) << "exact sums";
    EXPECT_EQ(satir.value("DOLAR"), (QStringList{"30,00", "30,00", "0,00", ""})) << "balance 0: no state";
    ui::GridView *alt = ilk->grMusTipTopDBTableView1->view();
    // Two states times two currencies give 4 rows; the card without movements adds none.
    EXPECT_EQ(alt->rowCount(), 4) << "active and passive apart, per currency";

    // "Yazdır" prints the split by type and state.
    const QString pdf = tdb->programDir() + "/bakiyetop.pdf";
    // The preview hook is static and outlives this test, so the old one is kept and put back. The
    // replacement writes a PDF whose text can be read, and it refers to local variables, so it
    // must not stay installed.
    const auto eski = TfrmCariBakiyeTop::onizle;
    TfrmCariBakiyeTop::onizle = [&](ui::DataGrid &g) { EXPECT_TRUE(g.printToPdf(pdf)); };
    ilk->barYeni->trigger();
    TfrmCariBakiyeTop::onizle = eski;
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("Pasif")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("Cari Tipi"));

    // A second click opens a second window; closing the list closes both.
    l->barBakiyeToplam->trigger();
    QApplication::processEvents();
    QPointer<TfrmCariBakiyeTop> ikinci = frmCariBakiyeTop;
    EXPECT_NE(ikinci.data(), ilk.data());
    // Deleting the list must destroy the windows, not just hide them: a QPointer turns null only
    // when its object is gone.
    delete l;
    EXPECT_TRUE(ilk.isNull());
    EXPECT_TRUE(ikinci.isNull());
}

} // namespace
