/*
 * Spells money amounts in Turkish. A double or a decimal is rounded to two places, split into
 * integer whole and cents, and each integer is put into words separately before the unit words are
 * added. The speller works on groups of three digits from the right, prepending each group to the
 * result.
 */
#include "core/amountwords.h"

#include <optional>
#include <stdexcept>

namespace core {

namespace {

const char16_t *const Birler[10] = {u"", u"Bir", u"İki", u"Üç", u"Dört", u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t *const Onlar[10] = {u"", u"On", u"Yirmi", u"Otuz", u"Kırk", u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};
const char16_t *const Basamaklar[10] = {u"", u"Bin", u"Milyon", u"Milyar", u"Trilyon", u"Katrilyon",
                                        u"Kentrilyon", u"Sekstilyon", u"Septilyon", u"Oktilyon"};

QString words(const char16_t *w) { return QString::fromUtf16(w); }

struct Parts
{
    int64_t whole;
    int64_t cents; // same sign as the amount
};

// Splits an amount given as value / 10^scale, already at two decimals or fewer.
Parts split(decimal::Decimal d)
{
    // A scale of zero or less means trailing zeros and no cents: value 5 with scale -2 is 500.
    if (d.scale <= 0) {
        int64_t whole = d.value;
        for (int k = 0; k < -d.scale; ++k)
            if (__builtin_mul_overflow(whole, int64_t(10), &whole))
                throw std::out_of_range("TutarYazi: amount out of range");
        return {whole, 0};
    }
    // With one decimal the remainder counts tenths, so it is scaled up: 125 at scale 1 gives 12
    // and 50 cents.
    const int64_t unit = d.scale == 1 ? 10 : 100;
    return {d.value / unit, (d.value % unit) * (100 / unit)};
}

QString tutarYazi(Parts p, const char16_t *paraBirimi, const char16_t *kurusBirimi)
{
    return SayiyiYaziyaCevir(p.whole) + u' ' + words(paraBirimi) + u' ' + SayiyiYaziyaCevir(p.cents) + u' '
           + words(kurusBirimi);
}

Parts fromDouble(double tutar)
{
    // Rounding starts from the shortest decimal form, not the binary value, so 2.675 is a true tie
    // and becomes 2.68.
    const std::optional<decimal::Decimal> d = decimal::Decimal::shortest(tutar);
    if (!d)
        throw std::out_of_range("TutarYazi: not a finite amount");
    return split(d->rounded(2, decimal::Rounding::HalfEven));
}

Parts fromDecimal(decimal::Decimal tutar) { return split(tutar.rounded(2, decimal::Rounding::HalfEven)); }

} // namespace

uint16_t SonBasamakAl(uint16_t &grup)
{
    const uint16_t basamak = grup % 10;
    grup /= 10;
    return basamak;
}

QString SayiyiYaziyaCevir(int64_t sayi)
{
    if (sayi == 0)
        return words(u"Sıfır");
    const bool eksi = sayi < 0;
    // The magnitude in unsigned arithmetic, so that the smallest int64 has one too.
    uint64_t kalan = eksi ? uint64_t(0) - uint64_t(sayi) : uint64_t(sayi);
    QString sonuc;
    int grupNo = 0;
    while (kalan > 0) {
        uint16_t grup = uint16_t(kalan % 1000);
        kalan /= 1000;
        // An empty group adds neither digits nor its scale word: 1000001 is "BirMilyonBir",
        // without "Bin".
        if (grup != 0) {
            QString grupYazi;
            // One thousand is plain "Bin", never "BirBin"; a single million still gets its "Bir".
            if (!(grupNo == 1 && grup == 1)) {
                // The order matters, as each call shortens grup: 234 yields 4, then 3, then 2.
                const uint16_t birler = SonBasamakAl(grup);
                const uint16_t onlar = SonBasamakAl(grup);
                const uint16_t yuzler = SonBasamakAl(grup);
                // One hundred is "Yüz" alone; "Bir" is left out before it.
                if (yuzler > 0)
                    grupYazi = (yuzler > 1 ? words(Birler[yuzler]) : QString()) + words(u"Yüz");
                grupYazi += words(Onlar[onlar]) + words(Birler[birler]);
            }
            sonuc.prepend(grupYazi + words(Basamaklar[grupNo]));
        }
        ++grupNo;
    }
    if (eksi)
        sonuc.prepend(words(u"Eksi"));
    return sonuc;
}

QString TutarYaziTL(double tutar) { return tutarYazi(fromDouble(tutar), u"TL", u"Kr"); }
QString TutarYaziDolar(double tutar) { return tutarYazi(fromDouble(tutar), u"DOLAR", u"Sent"); }
QString TutarYaziEuro(double tutar) { return tutarYazi(fromDouble(tutar), u"EURO", u"Sent"); }

QString TutarYaziTL(decimal::Decimal tutar) { return tutarYazi(fromDecimal(tutar), u"TL", u"Kr"); }
QString TutarYaziDolar(decimal::Decimal tutar) { return tutarYazi(fromDecimal(tutar), u"DOLAR", u"Sent"); }
QString TutarYaziEuro(decimal::Decimal tutar) { return tutarYazi(fromDecimal(tutar), u"EURO", u"Sent"); }

} // namespace core
