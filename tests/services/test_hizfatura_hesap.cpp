// The service invoice's line amounts and totals at their rounding rules, the VAT split of prices entered with
// VAT, and the refusals of its save checks in their order.

#include "core/session.h"
#include "services/hizfatura.h"

#include <gtest/gtest.h>

#include <functional>

using namespace services;
using decimal::Decimal;

namespace {

// Expected amounts are written as text and parsed to Decimal, so that 0.6 is compared exactly and
// not as a nearby double. The text must be a valid number, because the result is dereferenced
// directly.
Decimal c(const char *s)
{
    return *Decimal::parseExact(QString::fromLatin1(s), decimal::NumberStyle::C);
}

// One invoice line in the order quantity, price, VAT rate, discount rate, unit. {2, 100, 20, 10}
// is two units at 100 with 20 % VAT and a 10 % discount.
struct Satir
{
    double miktar, fiyat, kdv;
    double iskonto = 0;
    const char *birim = "SAAT";
};

// Builds the line table from the short form. The amount columns are not set here: the table
// calculates them from the values entered.
ui::MemTable tablo(const std::vector<Satir> &satirlar)
{
    ui::MemTable t(hizFaturaSatirAlanlari());
    for (const Satir &s : satirlar) {
        const int r = t.appendRow();
        t.setValue(r, "MIKTAR", s.miktar);
        t.setValue(r, "FIYAT", s.fiyat);
        t.setValue(r, "KDV", s.kdv);
        // A discount of 0 is left unset, so most cases also run the calculation with an empty
        // discount.
        if (s.iskonto != 0)
            t.setValue(r, "ISKONTO", s.iskonto);
        t.setValue(r, "BIRIM", QString::fromUtf8(s.birim));
    }
    return t;
}

TEST(HizFaturaHesap, LineAmountsAreCalculatedUnroundedAndEmptyValuesCountAsZero)
{
    const ui::MemTable t = tablo({{2, 100, 20, 10}, {3, 0.3333, 18}});
    // 2 x 100 = 200 gross, 10 % of it is 20, VAT is 20 % of the remaining 180 = 36, and the net is
    // 180 + 36 = 216. The discount comes off before the VAT is taken.
    EXPECT_DOUBLE_EQ(t.value(0, "BRUTTUTAR").toDouble(), 200);
    EXPECT_DOUBLE_EQ(t.value(0, "ISKTUTAR").toDouble(), 20);
    EXPECT_DOUBLE_EQ(t.value(0, "KDVTUTAR").toDouble(), 36);
    EXPECT_DOUBLE_EQ(t.value(0, "NETTUTAR").toDouble(), 216);
    // 0.9999 x 18 % = 0.179982: no rounding to cents on the line.
    EXPECT_DOUBLE_EQ(t.value(1, "BRUTTUTAR").toDouble(), 0.9999);
    EXPECT_DOUBLE_EQ(t.value(1, "KDVTUTAR").toDouble(), 0.179982);

    // With the price still empty the net is 0 and not an error. Once the price is there, 4 x 2.5
    // gives 10 although the VAT and the discount are still empty.
    ui::MemTable bos(hizFaturaSatirAlanlari());
    const int r = bos.appendRow();
    bos.setValue(r, "MIKTAR", 4.0);
    EXPECT_DOUBLE_EQ(bos.value(r, "NETTUTAR").toDouble(), 0);
    bos.setValue(r, "FIYAT", 2.5);
    EXPECT_DOUBLE_EQ(bos.value(r, "NETTUTAR").toDouble(), 10);
}

TEST(HizFaturaHesap, QuantityAndPriceAboveTheirLimitsAreRefused)
{
    ui::MemTable t(hizFaturaSatirAlanlari());
    const int r = t.appendRow();
    // The limits are tested from both sides: 100000 is refused and 99999 accepted as a quantity,
    // 1000000000 refused and 999999999 accepted as a price. The unit below has 13 characters.
    EXPECT_ANY_THROW(t.setValue(r, "MIKTAR", 100000.0));
    EXPECT_ANY_THROW(t.setValue(r, "FIYAT", 1000000000.0));
    EXPECT_NO_THROW(t.setValue(r, "MIKTAR", 99999.0));
    EXPECT_NO_THROW(t.setValue(r, "FIYAT", 999999999.0));
    EXPECT_ANY_THROW(t.setValue(r, "BIRIM", QStringLiteral("KİLOGRAM-SAAT")));
}

TEST(HizFaturaHesap, TotalsWithAndWithoutWithholdingAgainstHandComputedValues)
{
    // `brut` to `net` are the amounts shown in the boxes, `fatTutar` and `kdvTutar` the ones
    // stored in the header. `kdv` is what is left after the withholding, while `kdvTutar` is the
    // VAT before it: 0.6 against 6 in the second case.
    struct Durum
    {
        const char *ad;
        std::vector<Satir> satirlar;
        bool tevkifat;
        int pay, payda;
        const char *brut, *iskonto, *kdv, *net, *fatTutar, *kdvTutar;
    };
    // Cases without withholding still carry 9/10, which shows that the ratio has no effect while
    // the flag is off.
    const std::vector<Durum> durumlar = {
        {"one line", {{3, 10, 20}}, false, 9, 10, "30", "0", "6", "36", "36", "6"},
        // 6 - 6 / 10 x 9 = 0.6 left; the firm pays 30 + 0.6.
        {"one line withheld 9/10", {{3, 10, 20}}, true, 9, 10, "30", "0", "0.6", "30.6", "30.6", "6"},
        {"discounted line", {{2, 100, 20, 10}}, false, 9, 10, "200", "20", "36", "216", "216", "36"},
        // Rates 1, 10 and 20: S0 300, S1 50, S2 1 + 10 + 10 = 21, S3 271.
        {"three rates", {{1, 100, 1}, {2, 50, 10}, {1, 100, 20, 50}}, false, 9, 10, "300", "50", "21", "271", "271",
         "21"},
        // 21 - 21 / 10 x 5 = 10.5; 300 - 50 + 10.5.
        {"three rates withheld 5/10", {{1, 100, 1}, {2, 50, 10}, {1, 100, 20, 50}}, true, 5, 10, "300", "50", "10.5",
         "260.5", "260.5", "21"},
        // The boxes keep three decimals, the header two, ties away from zero: 10.005 is stored as 10.01.
        {"half a cent", {{1, 10.005, 0}}, false, 9, 10, "10.005", "0", "0", "10.005", "10.01", "0"},
        // 10 - 10 / 3 x 2 = 3.333 at three decimals; 50 + 3.333 stored as 53.33.
        {"withheld 2/3", {{1, 50, 20}}, true, 2, 3, "50", "0", "3.333", "53.333", "53.33", "10"},
        // A VAT of 0.179982 is shown as 0.18 and stored as 0.18; the net 1.179882 as 1.18.
        {"tiny VAT", {{3, 0.3333, 18}}, false, 9, 10, "1", "0", "0.18", "1.18", "1.18", "0.18"},
        // A denominator of 0 withholds nothing here (the save refuses it).
        {"denominator 0", {{3, 10, 20}}, true, 9, 0, "30", "0", "6", "36", "36", "6"},
    };
    for (const Durum &d : durumlar) {
        // Adds the case's name to a failure message, since all the cases run through the same
        // assertions.
        SCOPED_TRACE(d.ad);
        const ui::MemTable t = tablo(d.satirlar);
        Tevkifat tev;
        tev.var = d.tevkifat;
        tev.pay = Decimal::fromInteger(d.pay);
        tev.payda = Decimal::fromInteger(d.payda);
        const HizFaturaToplami top = hizFaturaToplami(t, tev);
        EXPECT_TRUE(top.satirVar);
        EXPECT_EQ(top.brut, c(d.brut)) << top.brut.toString().toStdString();
        EXPECT_EQ(top.iskonto, c(d.iskonto)) << top.iskonto.toString().toStdString();
        EXPECT_EQ(top.kdv, c(d.kdv)) << top.kdv.toString().toStdString();
        EXPECT_EQ(top.net, c(d.net)) << top.net.toString().toStdString();
        EXPECT_EQ(top.fatTutar, c(d.fatTutar)) << top.fatTutar.toString().toStdString();
        EXPECT_EQ(top.kdvTutar, c(d.kdvTutar)) << top.kdvTutar.toString().toStdString();
    }

    // No line: every box reads 0 and the header stores no total.
    const HizFaturaToplami bos = hizFaturaToplami(tablo({}), Tevkifat{true});
    // This flag tells an invoice without lines from one whose lines add up to 0. The amounts alone
    // could not, as both give zeros.
    EXPECT_FALSE(bos.satirVar);
    EXPECT_TRUE(bos.brut.isZero() && bos.iskonto.isZero() && bos.kdv.isZero() && bos.net.isZero());
}

TEST(HizFaturaHesap, VatIsSplitOutOfPricesEnteredWithVat)
{
    // The price is divided by 1 + rate / 100 and kept at six decimals: 120 / 1.20 = 100, and 100 /
    // 1.18 = 84.7457627..., rounded to 84.745763. A rate of 0 leaves the price as it is.
    EXPECT_EQ(kdvAyir(c("120"), c("20")), c("100"));
    EXPECT_EQ(kdvAyir(c("100"), c("18")), c("84.745763"));
    EXPECT_EQ(kdvAyir(c("50"), c("0")), c("50"));

    ui::MemTable t = tablo({{1, 120, 20}, {1, 100, 18}});
    // An index splits that one line, -1 splits all of them. A line does not remember that it was
    // split, so a second call takes the VAT out again, as the last value below shows.
    kdvAyir(t, 1);
    EXPECT_DOUBLE_EQ(t.value(0, "FIYAT").toDouble(), 120) << "only the chosen line";
    EXPECT_DOUBLE_EQ(t.value(1, "FIYAT").toDouble(), 84.745763);
    kdvAyir(t, -1);
    EXPECT_DOUBLE_EQ(t.value(0, "FIYAT").toDouble(), 100);
    EXPECT_DOUBLE_EQ(t.value(1, "FIYAT").toDouble(), 71.818443) << "84.745763 / 1.18, split again";
}

// The check reports the first rule that is broken. Cases that break two rules at once pin the
// order, the others test one rule alone.
TEST(HizFaturaHesap, TheSaveChecksRefuseInTheirOrder)
{
    // The period is read from the shared session, so it is fixed to the year 2020 here. The dates
    // in the cases below are chosen around its two ends.
    core::Session &s = core::session();
    s.DonemBaslama = QDate(2020, 1, 1);
    s.DonemBitis = QDate(2020, 12, 31);
    // An invoice that passes the checks. It is built anew for each case, so that one case's change
    // does not reach the next. Account 7 need not exist, as no database is involved.
    auto temel = [] {
        HizFatura f;
        f.islemTipi = IslemSatis;
        f.gcKod = "G";
        f.cariId = 7;
        f.tarih = QDate(2020, 6, 1);
        f.firmaAdi = "FİRMA";
        return f;
    };
    const ui::MemTable satirlar = tablo({{1, 100, 20}});
    // `odak` is the field the refusal points to. It stays Yok for refusals that name none, such as
    // the missing cash box.
    struct Durum
    {
        const char *ad;
        std::function<void(HizFatura &)> degistir;
        std::vector<Satir> satirlar;
        const char *mesaj; // empty: passes
        HizFaturaRed::Odak odak = HizFaturaRed::Odak::Yok;
    };
    using O = HizFaturaRed::Odak;
    // Three cases break two rules. "no date" also clears the firm, so the date comes before the
    // firm. "no firm" also has a denominator of 0, so the firm comes before the ratio, and its
    // three spaces count as empty. "closed cash without a box" also lacks an account, so the box
    // comes before the account. In "discount above gross" 150 % of 100 is 150, which is more than
    // the gross of 100.
    const std::vector<Durum> durumlar = {
        {"passes", [](HizFatura &) {}, {{1, 100, 20}}, ""},
        {"no date", [](HizFatura &f) { f.tarih = QDate(); f.firmaAdi.clear(); }, {{1, 100, 20}},
         "Fiş Tarih Bilgisi Olmalıdır", O::Tarih},
        {"before the period", [](HizFatura &f) { f.tarih = QDate(2019, 12, 31); }, {{1, 100, 20}},
         "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ", O::Tarih},
        {"after the period", [](HizFatura &f) { f.tarih = QDate(2021, 1, 1); }, {{1, 100, 20}},
         "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ", O::Tarih},
        {"no firm", [](HizFatura &f) { f.firmaAdi = "   "; f.tevkifat = {true, c("9"), c("0")}; }, {{1, 100, 20}},
         "Firma bilgisi yazılmalıdır.", O::FirmaAdi},
        {"denominator 0", [](HizFatura &f) { f.tevkifat = {true, c("9"), c("0")}; }, {{1, 100, 20}},
         "Tevkifat oranının paydası 0'dan büyük olmalıdır.", O::Payda},
        {"denominator below 0", [](HizFatura &f) { f.tevkifat = {true, c("9"), c("-10")}; }, {{1, 100, 20}},
         "Tevkifat oranının paydası 0'dan büyük olmalıdır.", O::Payda},
        {"denominator 0 without withholding", [](HizFatura &f) { f.tevkifat = {false, c("9"), c("0")}; },
         {{1, 100, 20}}, ""},
        {"discount above gross", [](HizFatura &) {}, {{1, 100, 20, 150}},
         "DİKKAT FİŞ İNDİRİMİ, FİŞ TUTARINDAN BÜYÜK OLAMAZ.", O::Iskonto},
        {"closed cash without a box",
         [](HizFatura &f) { f.kapali = true; f.odeme = OdemeSekli::Nakit; f.cariId = 0; }, {{1, 100, 20}},
         "Fiş Tahsilat İşlemi için Bir KASA Tanımı Yapılmalıdır."},
        {"closed card without a bank account", [](HizFatura &f) { f.kapali = true; f.odeme = OdemeSekli::Kart; },
         {{1, 100, 20}}, "Fiş Tahsilat İşlemi için Bir BANKA HESAP Tanımı Yapılmalıdır."},
        {"open with a payment kind left selected", [](HizFatura &f) { f.odeme = OdemeSekli::Nakit; },
         {{1, 100, 20}}, ""},
        {"no account", [](HizFatura &f) { f.cariId = 0; }, {{1, 100, 20}}, "Fiş için bir cari seçmelisiniz."},
        {"without account", [](HizFatura &f) { f.cariId = 0; f.carisiz = true; }, {{1, 100, 20}}, ""},
        {"no line", [](HizFatura &) {}, {}, ""},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        HizFatura f = temel();
        d.degistir(f);
        const std::optional<HizFaturaRed> red = hizFaturaKontrol(f, tablo(d.satirlar));
        if (QString::fromUtf8(d.mesaj).isEmpty()) {
            // The text after << is evaluated on failure only, so `red` is dereferenced just when
            // it holds a refusal.
            EXPECT_FALSE(red) << red->mesaj.toStdString();
            continue;
        }
        // Stops the test before the lines below dereference an empty result.
        ASSERT_TRUE(red);
        EXPECT_EQ(red->mesaj, QString::fromUtf8(d.mesaj));
        EXPECT_EQ(red->odak, d.odak);
    }
}

TEST(HizFaturaHesap, AUnitNameLongerThanTheColumnIsRefused)
{
    // An empty result means the unit is accepted. Ten characters still pass and the eleventh is
    // refused. The last name has twelve.
    EXPECT_FALSE(birimKontrol(QStringLiteral("SAAT")));
    EXPECT_FALSE(birimKontrol(QStringLiteral("1234567890")));
    ASSERT_TRUE(birimKontrol(QStringLiteral("12345678901")));
    EXPECT_EQ(*birimKontrol(QStringLiteral("METREKÜPSAAT")), BirimUzunMesaji);
}

} // namespace
