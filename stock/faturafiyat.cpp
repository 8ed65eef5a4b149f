/*
 * Picks the price of one invoice line from its operation code. Without the last-price option it
 * rounds one of the two net prices handed in; with it, it queries the item's earlier lines and
 * takes the price from the first row returned. A valid 0 and an invalid QVariant mean different
 * things to the caller, so the two must not be merged.
 */
#include "stock/faturafiyat.h"

#include "platform/db/error.h"
#include "platform/decimal/decimal.h"
#include "stock/stoksorgu.h"

namespace stock {

namespace {

double dort(const QVariant &v)
{
    return decimal::Decimal::fromDouble(v.toDouble(), decimal::Rounding::HalfEven).toDouble();
}

} // namespace

QVariant faturaSatirFiyati(const QString &islemTipi, bool sonFiyat, qint64 stokId, const QVariant &satisFiyatNet,
                           const QVariant &alisFiyatNet)
{
    const QString tur = islemTipi.trimmed();
    if (!sonFiyat) {
        if (tur == QLatin1String("SF") || tur == QLatin1String("SIF"))
            return dort(satisFiyatNet);
        if (tur == QLatin1String("AF") || tur == QLatin1String("AIF"))
            return dort(alisFiyatNet);
        // Any other code ends here without a price.
        return {};
    }
    // Checked ahead of the query, so "SIF" and "AIF" cost no database read.
    if (tur != QLatin1String("SF") && tur != QLatin1String("AF"))
        return {};
    try {
        const db::RowSet son =
            tur == QLatin1String("SF")
                ? sorguOku(Sorgu::QryFatStokSonFiyat,
                           {{QStringLiteral("IT"), QStringLiteral("SF")}, {QStringLiteral("SID"), stokId}},
                           Sql::QryFatStokSonFiyatSF)
                : sorguOku(Sorgu::QryFatStokSonFiyat,
                           {{QStringLiteral("IT1"), QStringLiteral("AF")},
                            {QStringLiteral("IT2"), QStringLiteral("SAF")},
                            {QStringLiteral("SID"), stokId}},
                           Sql::QryFatStokSonFiyatAF);
        return son.rowCount() ? dort(son.value(0, QStringLiteral("FIYAT")).toDouble()) : 0.0;
    } catch (const db::Error &) {
        return 0.0;
    }
}

} // namespace stock
