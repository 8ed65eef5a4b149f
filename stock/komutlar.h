#pragma once

// What the stock subsystem gives the core at start-up: its named queries (the login opens the stock look-ups
// by name) and the openers of its screens: the menu's "Stok Ekstresi" (niStokEkstresi), the analyses and the
// Excel import, and, for the lists that open them by name through core::komutCalistir, the opening-slip list and
// new entry and exit slips.

#include <QString>

namespace stock {

inline const QString KomutAcilisFisleri = QStringLiteral("StokAcilisFisleri");
inline const QString KomutGirisFisi = QStringLiteral("StokGirisFisi");
inline const QString KomutCikisFisi = QStringLiteral("StokCikisFisi");

void komutlariKaydet();

} // namespace stock
