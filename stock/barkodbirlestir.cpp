/*
 * Turns a scanned text into an item and a quantity and applies it to a document's lines: the label
 * is decoded first, the line is then looked up by item id, and its quantity raised.
 */
#include "stock/barkodbirlestir.h"

#include "platform/ui/grid/griddata.h"

namespace stock {

TeraziEtiketi teraziEtiketiCoz(const QString &okunan)
{
    TeraziEtiketi e;
    if (!okunan.startsWith(QLatin1String("27")))
        return e;
    e.tur = TeraziEtiketi::Gecersiz;
    if (okunan.size() != 13)
        return e;
    const QString gram = okunan.mid(7, 5);
    for (const QChar c : gram)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return e;
    e.tur = TeraziEtiketi::Etiket;
    e.stokKodu = okunan.mid(2, 5);
    // Label 2700123015005 has code 00123 and weight text 01500, so the quantity is 1500 / 1000 =
    // 1.5.
    e.miktar = decimal::Decimal::div(decimal::Decimal::fromInteger(gram.toLongLong()), 1000, decimal::Rounding::HalfEven);
    return e;
}

int barkodSatiriBul(const ui::GridData &satirlar, qint64 stokId)
{
    const int alan = satirlar.fieldIndex(QStringLiteral("STOKID"));
    if (alan < 0 || stokId == 0)
        return -1;
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        const QVariant v = satirlar.value(r, alan);
        // A line with a NULL STOKID would read as 0 and is passed over.
        if (!v.isNull() && v.toLongLong() == stokId)
            return r;
    }
    return -1;
}

void barkodMiktariniArtir(ui::MemTable &satirlar, int satir, double koli)
{
    const decimal::Decimal eski = decimal::Decimal::fromDouble(satirlar.value(satir, QStringLiteral("MIKTAR")).toDouble());
    // Quantity 2 with a box of 12 becomes 14, without one 3.
    const decimal::Decimal ek = koli != 0 ? decimal::Decimal::fromDouble(koli) : decimal::Decimal::fromInteger(1);
    satirlar.setValue(satir, QStringLiteral("MIKTAR"), (eski + ek).toDouble());
}

} // namespace stock
