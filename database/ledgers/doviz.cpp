/*
 * Maps between a currency's list position and its stored code, shown symbol and mask sign through
 * one constant table. The position in the table is the index, so reordering rows changes what
 * every index means.
 */
#include "database/ledgers/doviz.h"

namespace ledgers {

namespace {
struct Doviz
{
    const char16_t *kod;
    const char16_t *simge;
    const char16_t *isaret;
};
constexpr Doviz dovizler[] = {{u"TL", u"TL", u"₺"}, {u"DOLAR", u"$", u"$"}, {u"EURO", u"€", u"€"}};
constexpr int dovizSayisi = int(std::size(dovizler));
} // namespace

QString dovizKodu(int index)
{
    return index >= 0 && index < dovizSayisi ? QString::fromUtf16(dovizler[index].kod) : QString();
}

QString dovizSimgesi(int index)
{
    return index >= 0 && index < dovizSayisi ? QString::fromUtf16(dovizler[index].simge) : QString();
}

QString dovizIsareti(int index)
{
    return index >= 0 && index < dovizSayisi ? QString::fromUtf16(dovizler[index].isaret) : QString();
}

// The mask sign is not searched: "$" gives 1 and "TL" gives 0, but "₺" gives -1.
int dovizIndex(const QString &dovizVeyaSimge)
{
    const QString d = dovizVeyaSimge.trimmed();
    for (int i = 0; i < dovizSayisi; ++i)
        if (d == dovizKodu(i) || d == dovizSimgesi(i))
            return i;
    return -1;
}

QStringList dovizSimgeleri() { return {dovizSimgesi(0), dovizSimgesi(1), dovizSimgesi(2)}; }

} // namespace ledgers
