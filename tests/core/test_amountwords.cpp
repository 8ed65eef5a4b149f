/*
 * Checks how numbers and money amounts are spelled in Turkish words, from single integers up to
 * the ends of the int64 and decimal ranges. Amounts go through one routine per currency, taken
 * either as a double or as an exact decimal. Each is first rounded to two decimals, ties to even,
 * then split into a whole part and cents that are spelled separately. The tables pair an input
 * with its full expected text, so spacing, capitals and the currency names are fixed as well.
 */
#include "core/amountwords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(AmountWords, NumbersInWords)
{
    // One thousand is "Bin" without a leading "Bir", also behind a higher group: 1001000 gives
    // "BirMilyonBin". Million and above keep it, as in "BirMilyon". INT64_MIN is listed because
    // its magnitude has no positive int64, so negating it before splitting would overflow.
    const std::pair<int64_t, const char *> cases[] = {
        {0, "Sıfır"},
        {1, "Bir"},
        {7, "Yedi"},
        {10, "On"},
        {11, "OnBir"},
        {20, "Yirmi"},
        {46, "KırkAltı"},
        {99, "DoksanDokuz"},
        {100, "Yüz"},
        {101, "YüzBir"},
        {110, "YüzOn"},
        {200, "İkiYüz"},
        {999, "DokuzYüzDoksanDokuz"},
        {1000, "Bin"},
        {1001, "BinBir"},
        {1100, "BinYüz"},
        {1999, "BinDokuzYüzDoksanDokuz"},
        {2000, "İkiBin"},
        {11000, "OnBirBin"},
        {21000, "YirmiBirBin"},
        {100000, "YüzBin"},
        {101000, "YüzBirBin"},
        {1000000, "BirMilyon"},
        {1000001, "BirMilyonBir"},
        {1001000, "BirMilyonBin"},
        {2001000, "İkiMilyonBin"},
        {1234567, "BirMilyonİkiYüzOtuzDörtBinBeşYüzAltmışYedi"},
        {1000000000, "BirMilyar"},
        {1001001001, "BirMilyarBirMilyonBinBir"},
        {1000000000000, "BirTrilyon"},
        {1000000000000000, "BirKatrilyon"},
        {1000000000000000000, "BirKentrilyon"},
        {INT64_MAX, "DokuzKentrilyonİkiYüzYirmiÜçKatrilyonÜçYüzYetmişİkiTrilyonOtuzAltıMilyar"
                    "SekizYüzElliDörtMilyonYediYüzYetmişBeşBinSekizYüzYedi"},
        {-1, "EksiBir"},
        {-5, "EksiBeş"},
        {-1000, "EksiBin"},
        {-1001000, "EksiBirMilyonBin"},
        {INT64_MIN, "EksiDokuzKentrilyonİkiYüzYirmiÜçKatrilyonÜçYüzYetmişİkiTrilyonOtuzAltıMilyar"
                    "SekizYüzElliDörtMilyonYediYüzYetmişBeşBinSekizYüzSekiz"},
    };
    for (const auto &[n, words] : cases)
        EXPECT_EQ(SayiyiYaziyaCevir(n), U(words)) << n;
}

TEST(AmountWords, LastDigitOfAGroup)
{
    // The argument is taken by reference and shortened by each call: 907 yields 7 and leaves 90,
    // then 0 and leaves 9, then 9 and leaves 0. The calls therefore depend on their order.
    uint16_t grup = 907;
    EXPECT_EQ(SonBasamakAl(grup), 7);
    EXPECT_EQ(SonBasamakAl(grup), 0);
    EXPECT_EQ(SonBasamakAl(grup), 9);
    EXPECT_EQ(grup, 0);
}

TEST(AmountWords, AmountsWithCurrencyAndCents)
{
    struct Case
    {
        // The pointer type selects the double overload; the same names also accept a Decimal,
        // which has its own test below.
        QString (*routine)(double);
        double amount;
        const char *words;
    };
    // The sign goes to each part by itself and a zero part has none: -1.5 becomes "EksiBir TL
    // EksiElli Kr", while -1000 ends in "Sıfır Kr". Without this, -0.5 would lose its sign along
    // with its zero whole part.
    const Case cases[] = {
        {TutarYaziTL, 1234.56, "BinİkiYüzOtuzDört TL ElliAltı Kr"},
        {TutarYaziTL, 12.5, "Onİki TL Elli Kr"},
        {TutarYaziTL, 100, "Yüz TL Sıfır Kr"},
        {TutarYaziTL, 0.5, "Sıfır TL Elli Kr"},
        {TutarYaziTL, 0, "Sıfır TL Sıfır Kr"},
        {TutarYaziTL, 0.01, "Sıfır TL Bir Kr"},
        {TutarYaziTL, 0.99, "Sıfır TL DoksanDokuz Kr"},
        {TutarYaziTL, 1000, "Bin TL Sıfır Kr"},
        {TutarYaziTL, 1001000.01, "BirMilyonBin TL Bir Kr"},
        {TutarYaziTL, -1.5, "EksiBir TL EksiElli Kr"},
        {TutarYaziTL, -1000, "EksiBin TL Sıfır Kr"},
        {TutarYaziDolar, 15.99, "OnBeş DOLAR DoksanDokuz Sent"},
        {TutarYaziDolar, 1000, "Bin DOLAR Sıfır Sent"},
        {TutarYaziEuro, 0.3, "Sıfır EURO Otuz Sent"},
        {TutarYaziEuro, 1000000, "BirMilyon EURO Sıfır Sent"},
        // rounded to two decimals, ties to even, as typed, before the words
        {TutarYaziTL, 1.999, "İki TL Sıfır Kr"},
        {TutarYaziTL, 0.125, "Sıfır TL Onİki Kr"},
        {TutarYaziTL, 0.135, "Sıfır TL OnDört Kr"},
        {TutarYaziTL, -0.125, "Sıfır TL EksiOnİki Kr"},
        {TutarYaziTL, 1.005, "Bir TL Sıfır Kr"},
        {TutarYaziTL, 1.015, "Bir TL İki Kr"},
        {TutarYaziEuro, 2.675, "İki EURO AltmışSekiz Sent"}, // binary 2.67499... must not give 67
        {TutarYaziTL, 9.995, "On TL Sıfır Kr"},              // the cents carry into the whole part
        {TutarYaziTL, 9.2e18, "DokuzKentrilyonİkiYüzKatrilyon TL Sıfır Kr"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.routine(c.amount), U(c.words)) << c.amount;

    // The whole part must fit an int64, whose top is about 9.22e18. So 9.2e18 is spelled in the
    // table above, while 1e19, NaN and infinity throw instead of giving words.
    EXPECT_THROW(TutarYaziTL(1e19), std::out_of_range);
    EXPECT_THROW(TutarYaziTL(std::nan("")), std::out_of_range);
    EXPECT_THROW(TutarYaziDolar(INFINITY), std::out_of_range);
}

TEST(AmountWords, CurrencyAmounts)
{
    // The parsed optional is dereferenced unchecked, so the literals passed here must be valid
    // C-form numbers within range.
    const auto C = [](const char *t) { return *decimal::Decimal::parse(QString::fromLatin1(t), decimal::NumberStyle::C); };
    EXPECT_EQ(TutarYaziTL(C("1234.565")), U("BinİkiYüzOtuzDört TL ElliAltı Kr"));
    EXPECT_EQ(TutarYaziTL(C("1234.575")), U("BinİkiYüzOtuzDört TL ElliSekiz Kr"));
    EXPECT_EQ(TutarYaziDolar(C("-0.5")), U("Sıfır DOLAR EksiElli Sent"));
    EXPECT_EQ(TutarYaziEuro(C("19.9949")), U("OnDokuz EURO DoksanDokuz Sent"));
    // The largest amount, 922337203685477.5807, rounds to 58 cents; the smallest ends in .5808 and
    // gives the same words with a sign on both parts.
    EXPECT_EQ(TutarYaziTL(decimal::Decimal::max()),
              U("DokuzYüzYirmiİkiTrilyonÜçYüzOtuzYediMilyarİkiYüzÜçMilyonAltıYüzSeksenBeşBinDörtYüzYetmişYedi TL "
                "ElliSekiz Kr"));
    EXPECT_EQ(TutarYaziTL(decimal::Decimal::min()),
              U("EksiDokuzYüzYirmiİkiTrilyonÜçYüzOtuzYediMilyarİkiYüzÜçMilyonAltıYüzSeksenBeşBinDörtYüzYetmişYedi TL "
                "EksiElliSekiz Kr"));
}

} // namespace
