// The goods invoice's line amounts and totals at their rounding rules, and the refusals of its save checks.

#include "core/session.h"
#include "sales/faturaislem.h"

#include <gtest/gtest.h>

using namespace sales;
using decimal::Decimal;

namespace {

// Expected amounts are written as text and parsed to exact decimals, so the comparisons carry no
// binary rounding. The result is dereferenced directly, so the text must be a valid number with a
// point as its decimal sign.
Decimal c(const char *s)
{
    return *Decimal::parse(QString::fromLatin1(s), decimal::NumberStyle::C);
}

// The inputs of one invoice line, filled by position: quantity, price, first discount, second
// discount, VAT, item. A list of five values keeps item 1, so a line without an item needs an
// explicit sixth value of 0.
struct Satir
{
    double miktar, fiyat, isk1, isk2, kdv;
    qint64 stok = 1;
};

// Sets the inputs only. The amount columns are not written here, so what the tests read from them
// comes from the table's own fields.
ui::MemTable tablo(const std::vector<Satir> &satirlar)
{
    ui::MemTable t(faturaSatirAlanlari());
    for (const Satir &s : satirlar) {
        const int r = t.appendRow();
        // Item 0 leaves STOKID unset, which is how a row with no item chosen looks to the save
        // checks.
        if (s.stok)
            t.setValue(r, "STOKID", s.stok);
        t.setValue(r, "MIKTAR", s.miktar);
        t.setValue(r, "FIYAT", s.fiyat);
        t.setValue(r, "ISK1", s.isk1);
        t.setValue(r, "ISK2", s.isk2);
        t.setValue(r, "KDV", s.kdv);
    }
    return t;
}

TEST(FaturaHesap, LineAmountsApplyTheSecondDiscountToWhatTheFirstLeaves)
{
    // Gross is 2 x 10 = 20. The first discount takes 10 % of it, 2, and leaves 18. The second
    // takes 5 % of 18, 0.9, not 5 % of 20, which would be 1. VAT is 20 % of the remaining 17.1,
    // 3.42, and the net is 20.52.
    const ui::MemTable t = tablo({{2, 10, 10, 5, 20}});
    EXPECT_DOUBLE_EQ(t.value(0, "BRUTTUTAR").toDouble(), 20);
    EXPECT_DOUBLE_EQ(t.value(0, "ISK1TUTAR").toDouble(), 2);
    EXPECT_DOUBLE_EQ(t.value(0, "ISK2TUTAR").toDouble(), 0.9);
    EXPECT_DOUBLE_EQ(t.value(0, "KDVTUTAR").toDouble(), 3.42);
    EXPECT_DOUBLE_EQ(t.value(0, "NETTUTAR").toDouble(), 20.52);

    // Empty discounts and VAT count as 0.
    ui::MemTable bos(faturaSatirAlanlari());
    // ISK1, ISK2 and KDV are left unset on purpose; 3 x 2.5 must still give a net of 7.5 rather
    // than an empty amount.
    const int r = bos.appendRow();
    bos.setValue(r, "MIKTAR", 3.0);
    bos.setValue(r, "FIYAT", 2.5);
    EXPECT_DOUBLE_EQ(bos.value(r, "NETTUTAR").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(bos.value(r, "KDVTUTAR").toDouble(), 0);
}

TEST(FaturaHesap, QuantityAndPriceOutsideTheirRangesAreRefused)
{
    ui::MemTable t(faturaSatirAlanlari());
    const int r = t.appendRow();
    // The refusal comes from setValue itself, so such a value is stopped on entry, before any save
    // check runs. The accepted values below are the largest whole numbers under the refused ones.
    EXPECT_ANY_THROW(t.setValue(r, "MIKTAR", 10000000.0));
    EXPECT_ANY_THROW(t.setValue(r, "FIYAT", 100000000.0));
    EXPECT_ANY_THROW(t.setValue(r, "MIKTAR", -1.0));
    EXPECT_NO_THROW(t.setValue(r, "MIKTAR", 9999999.0));
    EXPECT_NO_THROW(t.setValue(r, "FIYAT", 99999999.0));
}

TEST(FaturaHesap, TotalsWithAndWithoutWithholdingAgainstHandComputedValues)
{
    // One document with its expected totals. The fraction pay/payda is filled in even when
    // tevkifat is false; those cases also show that the fraction is then ignored, as VAT of 20
    // stays 20 despite 9/10.
    struct Durum
    {
        const char *ad;
        std::vector<Satir> satirlar;
        bool tevkifat;
        int pay, payda;
        const char *indirim;
        const char *brut, *iskonto, *kdv, *net, *fatTutar, *kdvTutar;
    };
    // iskonto sums the line discounts only. The document discount lowers net but not fatTutar:
    // with a discount of 5 the first case has net 115 and fatTutar 120. Withholding likewise
    // leaves fatTutar and kdvTutar at the full VAT.
    const std::vector<Durum> durumlar = {
        // Lines net 100 + 20 VAT; a document discount of 5.
        {"discount", {{1, 100, 0, 0, 20}}, false, 9, 10, "5", "100", "0", "20", "115", "120", "20"},
        // Withholding 9/10 of VAT 20 leaves 2: 100 - 0 + 2 - 5.
        {"withholding", {{1, 100, 0, 0, 20}}, true, 9, 10, "5", "100", "0", "2", "97", "120", "20"},
        // Two VAT groups with line discounts: 200 - 20 - 9 = 171 at 18 %, 50 - 5 = 45 at 8 %.
        {"groups",
         {{2, 100, 10, 5, 18}, {5, 10, 10, 0, 8}},
         false, 9, 10, "0", "250", "34", "34.38", "250.38", "250.38", "34.38"},
        // The discount sum rounds to three decimals away from zero: 0.0625 -> 0.063 (ties to even: 0.062).
        {"R3 of discounts", {{1, 0.625, 10, 0, 0}}, false, 9, 10, "0", "0.625", "0.063", "0", "0.5625", "0.56", "0"},
        // Under withholding gross and VAT round to three decimals first (5.0025 -> 5.003, 1.0005 -> 1.001), and
        // 1/3 of the VAT is withheld: 1.001 - 0.3337.
        {"withholding R3", {{1, 5.0025, 0, 0, 20}}, true, 1, 3, "0", "5.003", "0", "0.6673", "5.6703", "6", "1"},
        // The header's sums at two decimals, ties away from zero: 0.125 -> 0.13.
        {"R2 header", {{1, 0.125, 0, 0, 0}}, false, 9, 10, "0", "0.125", "0", "0", "0.125", "0.13", "0"},
    };
    for (const Durum &d : durumlar) {
        const ui::MemTable t = tablo(d.satirlar);
        Tevkifat tv;
        tv.var = d.tevkifat;
        tv.pay = Decimal::fromInteger(d.pay);
        tv.payda = Decimal::fromInteger(d.payda);
        const auto top = faturaToplami(t, tv, c(d.indirim));
        ASSERT_TRUE(top.has_value()) << d.ad;
        EXPECT_EQ(top->brut, c(d.brut)) << d.ad;
        EXPECT_EQ(top->iskonto, c(d.iskonto)) << d.ad;
        // VAT and net are compared at four decimals because a withheld share need not end: a third
        // of 1.001 is 0.33366..., which leaves 0.66733... and is written as 0.6673. The other
        // totals must match exactly.
        EXPECT_EQ(top->kdv.rounded(4), c(d.kdv).rounded(4)) << d.ad << " " << top->kdv.toDouble();
        EXPECT_EQ(top->net.rounded(4), c(d.net).rounded(4)) << d.ad << " " << top->net.toDouble();
        EXPECT_EQ(top->fatTutar, c(d.fatTutar)) << d.ad;
        EXPECT_EQ(top->kdvTutar, c(d.kdvTutar)) << d.ad;
    }
    EXPECT_FALSE(faturaToplami(tablo({}), {}, {}).has_value()) << "no line: the boxes keep what they show";
}

TEST(FaturaHesap, AZeroWithholdingDenominatorDividesNothingAndTheSaveRefusesIt)
{
    const ui::MemTable t = tablo({{1, 100, 0, 0, 20}});
    Tevkifat tv;
    tv.var = true;
    // The denominator is set to zero explicitly. The calculation must neither throw nor withhold
    // anything, so the VAT stays at its full 20, and it is left to faturaKontrol to stop the save.
    tv.payda = Decimal();
    std::optional<FaturaToplami> top;
    ASSERT_NO_THROW(top = faturaToplami(t, tv, {}));
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->kdv, c("20"));

    // The session is shared by the whole program, so the test sets the period it needs. It is wide
    // enough for today's date, as a date outside it would be refused with another message.
    core::session().DonemBaslama = QDate(2000, 1, 1);
    core::session().DonemBitis = QDate(2100, 1, 1);
    Fatura f;
    f.islemTipi = "SF";
    // Declares the missing account as intended, so that the denominator is the one thing left to
    // refuse.
    f.carisiz = true;
    f.tarih = QDate::currentDate();
    f.firmaAdi = "X";
    f.tevkifat = tv;
    const auto red = faturaKontrol(f, t);
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(red->mesaj, TevkifatPaydaMesaji);
    EXPECT_EQ(red->odak, FaturaRed::Odak::Payda);
}

TEST(FaturaHesap, EachCheckRefusesWithItsTextInOrder)
{
    // A fixed period makes the date cases independent of the day the tests run: they use the day
    // before its first and the day after its last.
    core::Session &s = core::session();
    s.DonemBaslama = QDate(2020, 1, 1);
    s.DonemBitis = QDate(2030, 12, 31);
    // Builds a document that passes the checks, afresh for each case, so one case's change can't
    // leak into the next. Gross 100 and net 118 match the default line of 100 at 18 % VAT.
    auto temel = [] {
        Fatura f;
        f.islemTipi = "SF";
        f.cariId = 7;
        f.tarih = QDate(2025, 5, 1);
        f.firmaAdi = "ÖRNEK";
        f.brutTutar = c("100");
        f.netTutar = c("118");
        return f;
    };
    const ui::MemTable satirlar = tablo({{1, 100, 0, 0, 18}});
    using O = FaturaRed::Odak;
    // degistir spoils one aspect of the valid document, and the other members say which refusal
    // must follow. An empty satirlar stands for the default line, not for a document without
    // lines.
    struct Durum
    {
        const char *ad;
        std::function<void(Fatura &)> degistir;
        std::vector<Satir> satirlar;
        const char *mesaj, *baslik;
        O odak;
    };
    const std::vector<Durum> durumlar = {
        {"no date", [](Fatura &f) { f.tarih = {}; }, {}, "Fiş Tarih Bilgisi Olmalıdır", "Uyarı", O::Tarih},
        {"before period", [](Fatura &f) { f.tarih = QDate(2019, 12, 31); }, {},
         "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ", "Hatalı Dönem", O::Tarih},
        {"after period", [](Fatura &f) { f.tarih = QDate(2031, 1, 1); }, {},
         "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ", "Hatalı Dönem", O::Tarih},
        {"no firm", [](Fatura &f) { f.firmaAdi = "   "; }, {}, "Firma bilgisi yazılmalıdır.", "Uyarı", O::FirmaAdi},
        {"long code", [](Fatura &f) { f.fatKod = "FK00000000000000000001"; }, {},
         "Fiş kodu en fazla 20 karakter olabilir.", "Uyarı", O::FaturaKodu},
        {"line without item", [](Fatura &) {}, {{1, 5, 0, 0, 0, 0}},
         "Stok seçilmemiş bir satırda tutar var. Satırın stokunu seçin ya da satırı silin.", "Uyarı", O::Satirlar},
        {"discount above gross", [](Fatura &f) { f.indirim = c("100.01"); }, {},
         "DİKKAT FİŞ İNDİRİMİ, FİŞ TUTARINDAN BÜYÜK OLAMAZ.", "", O::Indirim},
        {"collection above net",
         [](Fatura &f) {
             // A box is given here, so the only thing wrong is the amount, 0.01 above the net of
             // 118.
             f.tahsilatPaneli = true;
             f.nakitTahsilat = c("118.01");
             f.nakitKasaId = 1;
         },
         {}, "Nakit Tahsilat, NET TUTARDAN Büyük Olamaz", "Nakit Tahsilat", O::NakitTahsilat},
        {"collection without a box",
         [](Fatura &f) {
             // Here 10 is well within the net, which leaves the missing box as the reason.
             f.tahsilatPaneli = true;
             f.nakitTahsilat = c("10");
         },
         {}, "Nakit Tahsilat için Bir KASA seçilmelidir.", "Nakit Tahsilat", O::NakitKasa},
        {"cash without a box",
         [](Fatura &f) {
             // Closed by cash with no box set. This is the document's own payment, separate from
             // the collection panel above, and has its own message.
             f.kapali = true;
             f.odeme = OdemeSekli::Nakit;
         },
         {}, "Fiş Tahsilat İşlemi için Bir KASA Tanımı Yapılmalıdır.", "", O::Yok},
        {"card without a bank account",
         [](Fatura &f) {
             f.kapali = true;
             f.odeme = OdemeSekli::Kart;
         },
         {}, "Fiş Tahsilat İşlemi için Bir BANKA HESAP Tanımı Yapılmalıdır.", "", O::Yok},
        {"no account", [](Fatura &f) { f.cariId = 0; }, {}, "Fiş için bir cari seçmelisiniz.", "", O::Yok},
    };
    for (const Durum &d : durumlar) {
        Fatura f = temel();
        d.degistir(f);
        const ui::MemTable t = d.satirlar.empty() ? tablo({{1, 100, 0, 0, 18}}) : tablo(d.satirlar);
        const auto red = faturaKontrol(f, t);
        ASSERT_TRUE(red.has_value()) << d.ad;
        // The messages hold Turkish letters, so the expected text is read as UTF-8.
        EXPECT_EQ(red->mesaj, QString::fromUtf8(d.mesaj)) << d.ad;
        EXPECT_EQ(red->baslik, QString::fromUtf8(d.baslik)) << d.ad;
        EXPECT_EQ(red->odak, d.odak) << d.ad;
    }

    // What passes: the base, a document without an account, a collection of 0 without a box, an empty row.
    Fatura f = temel();
    EXPECT_FALSE(faturaKontrol(f, satirlar).has_value());
    // The payment kind counts only while kapali is set; an open document marked as card needs no
    // bank account.
    f.odeme = OdemeSekli::Kart; // left over from a closed document switched back to open
    EXPECT_FALSE(faturaKontrol(f, satirlar).has_value());
    f.cariId = 0;
    f.carisiz = true;
    f.tahsilatPaneli = true;
    // The second row has no item but no amounts either, so it passes, unlike the case above where
    // a row without an item has a price of 5.
    EXPECT_FALSE(faturaKontrol(f, tablo({{1, 100, 0, 0, 18}, {0, 0, 0, 0, 0, 0}})).has_value());
}

} // namespace
