// The bank ledger's kinds and deductions, the bank list's and statement's figures, and their openers.

#include "cashbank/banka.h"
#include "cashbank/uBnkHesapHareket.h"
#include "cashbank/uBnkHesapList.h"
#include "cashbank/uHesapIslem.h"
#include "core/commandcatalog.h"
#include "database/ledgers/banka.h"
#include "tests/cashbank/test_bank_fixture.h"

#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

using namespace cashbank;
namespace banka = ledgers::banka;

namespace {

// Checks the bank ledger's table of movement kinds, then the account list and the account
// statement that show the movements. Most rows are put straight into the movement table, the forms
// are opened through their openers or menu commands, and grid cells are read by field name. The
// openers leave their form in a global pointer, which the tests read to reach the form or reset to
// prove that a new one opened. The session's default account and currency steer what the statement
// shows, so they are set before it opens.
class BankListeTest : public test::BankTest
{
protected:
    QVariant hucre(ui::DataGrid *g, int row, const char *alan)
    {
        return g->view()->value(row, g->view()->columnIndex(QString::fromLatin1(alan)));
    }
    // Reads a cell as a number whether it holds a Decimal or a plain value. The Decimal is
    // unpacked by hand because QVariant converts a custom type to double only if a converter is
    // registered for it, and otherwise yields 0.
    double sayi(ui::DataGrid *g, int row, const char *alan)
    {
        const QVariant v = hucre(g, row, alan);
        if (v.metaType() == QMetaType::fromType<decimal::Decimal>())
            return v.value<decimal::Decimal>().toDouble();
        return v.toDouble();
    }
};

TEST(BankLedger, CardReceiptsRecordTheirDeductionPaymentsLeaveInFull)
{
    struct Durum
    {
        const char *kod;
        banka::Taraf taraf;
        const char *modul;
        // The amount expected in the ledger for a movement of 1000 at a rate of 2.5 percent.
        double tutar;
        bool kesinti;
    };
    // The deduction is 1000 * 2.5 / 100 = 25, leaving 975. The side alone does not decide it: GEH
    // and KKT are on the Alacak side like FT, HFT and PS, yet are recorded in full.
    const Durum durumlar[] = {
        {"FT", banka::Taraf::Alacak, "FaturaTh", 975, true},   {"HFT", banka::Taraf::Alacak, "HizFaturaTh", 975, true},
        {"PS", banka::Taraf::Alacak, "PerakendeTh", 975, true}, {"FO", banka::Taraf::Borc, "FaturaTh", 1000, false},
        {"HFO", banka::Taraf::Borc, "HizFaturaTh", 1000, false}, {"PI", banka::Taraf::Borc, "PerakendeTh", 1000, false},
        {"GEH", banka::Taraf::Alacak, "", 1000, false},         {"KKT", banka::Taraf::Alacak, "", 1000, false},
        {"HVC", banka::Taraf::Borc, "VİRMAN", 1000, false},     {"VKH", banka::Taraf::Alacak, "VİRKASADANHESABA", 1000, false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.kod);
        const banka::HareketTuru *t = banka::hareketTuru(QString::fromLatin1(d.kod));
        // An unknown code would give a null pointer, and the lines below dereference it.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->taraf, d.taraf);
        EXPECT_EQ(t->modulAdi, QString::fromUtf8(d.modul));
        const banka::BankaTutari b = banka::bankaTutari(*t, 1000, 2.5);
        EXPECT_DOUBLE_EQ(b.tutar, d.tutar);
        EXPECT_EQ(b.kesintili, d.kesinti);
        EXPECT_DOUBLE_EQ(b.kesTutar, d.kesinti ? 25 : 0);
        // Without a deduction the rate is recorded as 0 too, not as the 2.5 passed in.
        EXPECT_DOUBLE_EQ(b.kesOran, d.kesinti ? 2.5 : 0);
    }
    EXPECT_EQ(banka::islemTipiMetni("SI", banka::TurCevirisi::Ekstre), "Senet İade");
    EXPECT_EQ(banka::islemTipiMetni("FT", banka::TurCevirisi::Ekstre), "Fatura Tahsilat");
    // The two translations cover different codes: FT has a text for the statement but none here,
    // and a code without a text gives an empty string, not an error.
    EXPECT_EQ(banka::islemTipiMetni("FT", banka::TurCevirisi::HarBul), "");
    EXPECT_EQ(banka::islemTipiMetni("FHG", banka::TurCevirisi::HarBul), "Fat.Hsp Giriş");
    EXPECT_EQ(banka::islemTipiMetni("XX", banka::TurCevirisi::Ekstre), "");
    EXPECT_EQ(banka::ekstreTurKodu("KK Tahsilat"), "KKT");
}

TEST_F(BankListeTest, ListShowsEachCurrencyWithTruncatedBalances)
{
    const qint64 a = hesap("ALFA"), b = hesap("BETA"), c = hesap("GAMA"), d = hesap("DELTA");
    const QDate t = QDate::currentDate();
    // The movement helper takes the outgoing amount before the incoming one. Account a uses two
    // currencies and so fills two rows of the list.
    bankaHareket(a, "HG", t, 0, 100.5);
    bankaHareket(a, "HC", t, 30.25, 0);
    bankaHareket(a, "HG", t, 0, 10, "EURO");
    // The balance of -0.004 is cut to 0 at two decimals, and the state is then empty, not
    // negative.
    bankaHareket(c, "HC", t, 0.004, 0);
    // 0.019 shows as a balance of 0.01, so the figure is cut and not rounded; the incoming total
    // keeps 0.019.
    bankaHareket(d, "HG", t, 0, 0.019);
    TfrmBnkHesapList *l = bnkHesapListAc();
    ui::DataGrid *g = l->grHesapList;
    // Two rows for a, one each for c and d, and one for b, which is listed with no currency and
    // zero totals because it has no movements.
    ASSERT_EQ(g->view()->rowCount(), 5);
    struct Satir
    {
        qint64 id;
        const char *doviz;
        double giris, cikis, kalan;
        const char *durum;
    };
    const Satir beklenen[] = {{a, "EURO", 10, 0, 10, "Artı"}, {a, "TL", 100.5, 30.25, 70.25, "Artı"},
                              {b, "", 0, 0, 0, ""},          {c, "TL", 0, 0.004, 0, ""},
                              {d, "TL", 0.019, 0, 0.01, "Artı"}};
    for (const Satir &s : beklenen) {
        SCOPED_TRACE(std::to_string(s.id) + s.doviz);
        // The row is searched by id and currency, so the check does not rest on the list's sort
        // order; -1 means it was not found.
        int row = -1;
        for (int r = 0; r < g->view()->rowCount(); ++r)
            if (hucre(g, r, "ID").toLongLong() == s.id && hucre(g, r, "DOVIZ").toString().trimmed() == s.doviz)
                row = r;
        ASSERT_GE(row, 0);
        EXPECT_DOUBLE_EQ(sayi(g, row, "TOPLAMGIRIS"), s.giris);
        EXPECT_DOUBLE_EQ(sayi(g, row, "TOPLAMCIKIS"), s.cikis);
        EXPECT_DOUBLE_EQ(sayi(g, row, "KALAN"), s.kalan);
        EXPECT_EQ(hucre(g, row, "DURUM").toString().trimmed(), s.durum);
    }
    // A movement saved elsewhere in the program shows at once.
    TfrmHesapIslem *f = hesapIslemAc("HG", b);
    // The raw value counts ten-thousandths, so 5 * 10000 enters an amount of 5.
    f->txtTopTutar->setRawValue(5 * 10000);
    f->barKaydet->trigger();
    // The count stays at five because b's row without a currency gives way to its TL row; the list
    // is not refreshed by hand here.
    EXPECT_EQ(g->view()->rowCount(), 5);
    bool bulundu = false;
    for (int r = 0; r < g->view()->rowCount(); ++r)
        if (hucre(g, r, "ID").toLongLong() == b)
            bulundu = hucre(g, r, "DOVIZ").toString() == "TL" && sayi(g, r, "KALAN") == 5;
    EXPECT_TRUE(bulundu);
    // Launchers: on an empty list an entry kind is refused.
    exec("delete from TBLBNKHESAPHAR");
    exec("delete from TBLBNKHESAPKAYIT");
    // The rows were deleted behind the list, so it has to read again before it knows that it is
    // empty.
    l->barYenileClick();
    l->yeniIslem("HG");
    EXPECT_EQ(messages->lastText(), "Hesap Kaydı Olmalıdır");
}

TEST_F(BankListeTest, StatementRunningBalanceDeductionsAndTotals)
{
    const qint64 h = hesap("EKSTRE BANKASI");
    const QDate m1(QDate::currentDate().year(), 3, 1);
    // Inserted out of order: the balance follows date and id.
    bankaHareket(h, "HG", m1.addDays(2), 0, 50);
    bankaHareket(h, "HG", m1, 0, 100);
    bankaHareket(h, "HC", m1.addDays(1), 30, 0);
    bankaHareket(h, "PS", m1.addDays(2), 0, 975, "TL", 25, "PerakendeTh");
    // A movement in another currency must stay out of the TL statement, but it adds a second row
    // to the totals grid.
    bankaHareket(h, "HG", m1, 0, 7, "DOLAR");
    core::session().VarsayilanParaAdi.clear();
    TfrmBnkHesapList *l = bnkHesapListAc();
    l->grHesapList->setFocusedRow(1);
    ASSERT_EQ(l->odakliHesapId(), h);
    l->barEkstreyiAcClick();
    TfrmBnkHesapHareket *e = frmBnkHesapHareket;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->seciliDoviz(), "TL") << "an empty default currency is TL";
    ui::DataGrid *g = e->grHesapEkstre;
    ASSERT_EQ(g->view()->rowCount(), 4);
    // Each row shows the balance before its own movement: 0, then 100, then 100 - 30 = 70, then 70
    // + 50 = 120. The last 975 is therefore seen only in the totals.
    const double kalan[] = {0, 100, 70, 120};
    const char *tur[] = {"Hesap Giriş", "Hesap Çıkış", "Hesap Giriş", "Per. Satış"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_DOUBLE_EQ(sayi(g, r, "KALAN"), kalan[r]) << r;
        EXPECT_EQ(hucre(g, r, "ISLEMTIPI").toString(), QString::fromUtf8(tur[r])) << r;
    }
    EXPECT_DOUBLE_EQ(sayi(g, 3, "KESTUTAR"), 25);
    ui::DataGrid *t = e->cxGrid2;
    ASSERT_EQ(t->view()->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        if (hucre(t, r, "DOVIZ").toString() != "TL")
            continue;
        // 100 + 50 + 975 = 1125 came in. The 25 deducted is totalled separately and not subtracted
        // again, as 975 is already net, so the balance is 1125 - 30 = 1095.
        EXPECT_DOUBLE_EQ(sayi(t, r, "TOPGIRIS"), 1125);
        EXPECT_DOUBLE_EQ(sayi(t, r, "TOPCIKIS"), 30);
        EXPECT_DOUBLE_EQ(sayi(t, r, "TOPKESTUT"), 25);
        EXPECT_DOUBLE_EQ(sayi(t, r, "KALAN"), 1095);
        EXPECT_EQ(hucre(t, r, "DURUM").toString(), "Artı");
    }
    // The date filter keeps the balances of the whole sequence.
    e->txtBasTarih->setDate(m1.addDays(1));
    e->txtBitTarih->setDate(m1.addDays(5));
    e->tarihFiltresiUygula();
    ASSERT_EQ(g->view()->rowCount(), 3);
    // The first movement is now hidden by the filter, yet its 100 is still carried into the first
    // visible row.
    EXPECT_DOUBLE_EQ(sayi(g, 0, "KALAN"), 100);

    // The dispatcher: a retail row is refused, an entry row opens its form.
    e->barYenileClick();
    g->setFocusedRow(3);
    e->barDuzenleClick();
    EXPECT_EQ(messages->lastText(), "Düzenleme İşlemini PERAKENDE FİŞ Listesinde Yapınız");
    g->setFocusedRow(1);
    // Reset so that a pointer found after the click proves that this click opened the form.
    frmHesapIslem = nullptr;
    e->barDuzenleClick();
    ASSERT_NE(frmHesapIslem, nullptr);
    EXPECT_EQ(frmHesapIslem->EditIslemAdi->text(), "HC");
    EXPECT_EQ(frmHesapIslem->txtTopTutar->rawValue(), 30 * 10000);
    EXPECT_TRUE(frmHesapIslem->barKaydet->isEnabled());

    // The print binds the statement's rows and names the currency.
    report::Report *rep = e->yazdirmaHazirla();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->text(QStringLiteral("DovizAdi")), "TL");
}

TEST_F(BankListeTest, StatementTextsAndTheRowsChangedElsewhere)
{
    const qint64 h = hesap("METİN BANKASI");
    const QDate t = QDate::currentDate();
    // The four movements share one date, so they are listed in the order they were inserted, which
    // the expected texts below rely on.
    bankaHareket(h, "FT", t, 0, 975, "TL", 25, "FaturaTh");
    bankaHareket(h, "HFO", t, 100, 0, "TL", 0, "HizFaturaTh");
    bankaHareket(h, "SI", t, 5, 0);
    // A kind the ledger has no text for still gets its row, with an empty description.
    bankaHareket(h, "ZZ", t, 1, 0);
    TfrmBnkHesapHareket *e = bnkHesapHareketAc(h, true);
    ui::DataGrid *g = e->grHesapEkstre;
    ASSERT_EQ(g->view()->rowCount(), 4);
    const char *metin[] = {"Fatura Tahsilat", "HizFat. Ödeme", "Senet İade", ""};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(hucre(g, r, "ISLEMTIPI").toString(), QString::fromUtf8(metin[r])) << r;
    // The refusal depends on the kind of movement and names the place where it has to be changed;
    // the row of unknown kind is not tried.
    const char *ret[] = {"Fiş Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi ilgili FİŞ üzerinden yapınız.",
                         "Hizmet Fiş Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi ilgili FİŞ "
                         "üzerinden yapınız.",
                         "SENET, düzenleme işlemini SENET bölümünden Yapmalısınız"};
    for (int r = 0; r < 3; ++r) {
        // Cleared for each row so that a message left from the previous one cannot pass for this
        // one.
        messages->clear();
        g->setFocusedRow(r);
        e->barSilClick();
        EXPECT_EQ(messages->lastText(), QString::fromUtf8(ret[r])) << r;
    }
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR"), 4) << "nothing is deleted from here";
}

TEST_F(BankListeTest, MenuOpensTheListAndTheStatementOfTheDefaultAccount)
{
    EXPECT_TRUE(core::komutAcicisiVar("niHesapListesi"));
    EXPECT_TRUE(core::komutAcicisiVar("niHesapEkstre"));
    const qint64 h = hesap("VARSAYILAN", 0, "Varsayılan");
    // The account was stored without going through its card, so the session learns of the new
    // default only when the defaults are read again.
    dm->varsayilanlariOku();
    // A currency other than TL shows that the statement uses the session's value and not its
    // fallback for an empty one.
    core::session().VarsayilanParaAdi = "EURO";
    ASSERT_TRUE(core::komutCalistir("niHesapEkstre"));
    ASSERT_NE(frmBnkHesapHareket, nullptr);
    EXPECT_EQ(frmBnkHesapHareket->seciliHesapId(), h);
    EXPECT_EQ(frmBnkHesapHareket->seciliDoviz(), "EURO");
    ASSERT_TRUE(core::komutCalistir("niHesapListesi"));
    EXPECT_NE(frmBnkHesapList, nullptr);
    // The statement's "Yeni İşlem" uses the default currency and the chosen account.
    QAction *a = frmBnkHesapHareket->popupHesapYeni->findChild<QAction *>("barHesapGiris");
    ASSERT_NE(a, nullptr);
    a->trigger();
    ASSERT_NE(frmHesapIslem, nullptr);
    EXPECT_EQ(frmHesapIslem->EditBnkHesapID->text().toLongLong(), h);
    EXPECT_EQ(frmHesapIslem->EditIslemAdi->text(), "HG");
}

} // namespace
