#pragma once

// The price a goods invoice line takes when an item is added by name, by product code or through the item
// picker: the one rule both follow.

#include <QString>
#include <QVariant>

namespace stock {

// Without the last-price option: the sales net price for "SF" and "SIF", the purchase net price for "AF" and
// "AIF". With it: for "SF" the price of the newest sales line of the item, for "AF" the newest purchase or
// opening-slip line (0 when there is none), for the returns no price (an invalid QVariant: the line keeps
// what it has). Four decimals, ties to even. A database error while reading the last price gives 0.
QVariant faturaSatirFiyati(const QString &islemTipi, bool sonFiyat, qint64 stokId, const QVariant &satisFiyatNet,
                           const QVariant &alisFiyatNet);

} // namespace stock
