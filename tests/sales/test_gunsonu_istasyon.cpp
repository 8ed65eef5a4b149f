// Two tills on one server database: a slip the other till saved after this computer's day-end was read shows
// on "Yenile", its discount with it.

#include "core/commandcatalog.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "sales/perakendeislem.h"
#include "sales/uGunSonu.h"
#include "tests/support/app/istasyon_fixture.h"

#include <QApplication>

using namespace sales;

namespace {

// Drives the real day-end window on one station while slips are written through another. Lines and
// slip header are built as the till builds them, then perakendeYaz stores them, so the window can
// learn of them only by reading the database again.
class GunSonuIstasyonTest : public test::IstasyonTest
{
protected:
    void SetUp() override
    {
        IstasyonTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so without this test the
        // inserts below would still run.
        if (IsSkipped())
            return;
        stok = depoVeKasik();
        kasa = merkezKasa();
    }
    void TearDown() override
    {
        // The windows close before the base fixture is torn down.
        closeWindows();
        IstasyonTest::TearDown();
    }
    // The other till writes a cash slip of `adet` spoons at 15.00 in its own transaction; nothing of it is
    // announced on this computer.
    void digerTilldeSat(double adet, const char *indirim)
    {
        auto t = std::make_unique<ui::MemTable>(perakendeSatirAlanlari());
        const int r = t->appendRow();
        t->setValue(r, "STOKID", stok);
        t->setValue(r, "MIKTAR", adet);
        t->setValue(r, "FIYAT", 15.0);
        t->setValue(r, "KDV", 0.0);
        t->setValue(r, "BIRIM", "ADET");
        t->setValue(r, "DEPOADI", "MERKEZ");
        // The kind is not set, so the default of PerakendeFis applies; the sums below count these
        // slips as sales.
        PerakendeFis f;
        f.tarih = QDate::currentDate();
        f.kasaId = kasa;
        f.kasaAdi = QStringLiteral("MERKEZ KASA");
        f.indirim = *decimal::Decimal::parse(QString::fromLatin1(indirim), decimal::NumberStyle::C);
        // dm is switched for the write only and put back afterwards, so later steps find it as it
        // was.
        core::TfrmDmDac *bu = dm;
        dm = b;
        istasyonda(b, [&] { yazimda(false, [&](core::SaveWriter &w) { perakendeYaz(w, f, *t); }); });
        dm = bu;
    }
    static std::string kutu(const ui::AmountEdit *k)
    {
        return decimal::Decimal::fromRaw(k->rawValue()).toString(2, decimal::NumberStyle::C).toStdString();
    }
    qint64 stok = 0, kasa = 0;
};

TEST_F(GunSonuIstasyonTest, AnotherTillsSlipShowsOnYenile)
{
    TfrmGunSonu *f = nullptr;
    istasyonda(a, [&] {
        core::komutCalistir(QStringLiteral("niGunSonu"));
        f = frmGunSonu;
        ASSERT_NE(f, nullptr);
        f->show();
        QApplication::processEvents();
    });
    // The ASSERT inside the lambda leaves only the lambda, so the pointer is tested again before
    // it is used here.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 0);

    digerTilldeSat(2, "1");
    digerTilldeSat(1, "0.5");
    istasyonda(a, [&] { f->barYenile->trigger(); });
    ASSERT_EQ(f->cxGrid1DBTableView1->view()->rowCount(), 1) << "both slips in one row of the item and price";
    // 2 and 1 spoons at 15.00 make 45.00; the discounts 1 and 0.5 make 1.50, which leaves 43.50.
    EXPECT_EQ(kutu(f->barNetSatisTutari), "45.00");
    EXPECT_EQ(kutu(f->barIndirim), "1.50");
    EXPECT_EQ(kutu(f->barNetKalan), "43.50");
}

} // namespace
