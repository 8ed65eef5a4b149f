#pragma once

// The three currencies every ledger stores and every screen offers: rows store "TL", "DOLAR", "EURO"; the screens
// show "TL", "$", "€" (items 0, 1, 2 of their lists).

#include <QString>
#include <QStringList>

namespace ledgers {

QString dovizKodu(int index);                  // "TL", "DOLAR", "EURO"; empty for anything but 0..2
QString dovizSimgesi(int index);               // "TL", "$", "€"; empty for anything but 0..2
QString dovizIsareti(int index);               // the sign in amount masks: "₺", "$", "€"; empty otherwise
int dovizIndex(const QString &dovizVeyaSimge); // a stored code or a shown sign, trimmed; -1 when unknown
QStringList dovizSimgeleri();

} // namespace ledgers
