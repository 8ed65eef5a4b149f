#pragma once
// Seeded stock cards, price rows and document lines for the item-picker benchmark.
#include <QString>
#include <QStringList>

namespace bench {

constexpr int kStokSayisi = 50000;
constexpr int kSatirSayisi = 200000;
constexpr quint32 kStokTohum = 20261227;

// Fills a copy of the template: `kartlar` cards with a "Toptan" (V) and a "Perakende" (D) row each, `satirlar`
// document lines in documents of three to seven lines dated over 2026 (sales, purchases and their returns at the
// cards' prices, VAT 20 %), and the index a new database gets on TBLFATURAHAR.STOKID.
void stokDoldur(const QString &dosya, int kartlar, int satirlar, quint32 tohum);
// The picker's list query as it opens.
QString pickerSorgusu();
// The letters typed into the picker's search, one narrowing after each.
QString aramaMetni();

} // namespace bench
