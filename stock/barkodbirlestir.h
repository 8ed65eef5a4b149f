#pragma once

// What a scanned barcode does to a document's lines, the one rule for every screen that scans (stock slip,
// goods invoice, retail slip): a scale label is read into its item code and weight, and a plain barcode
// raises the quantity of a line only when that line carries the very item the barcode found.

#include "platform/decimal/decimal.h"

#include <QString>

namespace ui {
class GridData;
class MemTable;
} // namespace ui

namespace stock {

// A scale label: 13 characters beginning "27", the item code (the card's barcode) in characters 3 to 7,
// the weight in grams in 8 to 12, a check digit in 13 that is not verified.
struct TeraziEtiketi
{
    enum Tur {
        Barkod,     // not a scale label: a plain barcode
        Etiket,     // a scale label with its code and quantity
        Gecersiz,   // begins "27" but is no label (another length, a weight that is no number): nothing to do
    };
    Tur tur = Barkod;
    QString stokKodu;       // characters 3 to 7
    decimal::Decimal miktar;  // grams / 1000
};
// `okunan` is the trimmed text of the barcode box.
TeraziEtiketi teraziEtiketiCoz(const QString &okunan);

// The line a scan of item `stokId` adds to: the first line (in table order) whose STOKID is that item;
// -1 when there is none and a new line is to be appended. A line of another item is never chosen, whatever
// its barcode begins with.
int barkodSatiriBul(const ui::GridData &satirlar, qint64 stokId);

// A scan that lands on line `satir` raises its MIKTAR by the card's box quantity `koli`, by 1 when the card
// has none (0), summed as decimals so that repeated scans do not drift.
void barkodMiktariniArtir(ui::MemTable &satirlar, int satir, double koli);

// The card a scanned code found among the rows read for it (one card may come with several price rows):
// its ID; 0 when no row was read; -1 when two cards carry the code (nothing keeps barcodes unique in the
// database), and then no line is added for either and the screen shows IkiKartBarkodMesaji.
template <class Rows> qint64 barkodunKarti(const Rows &kartlar)
{
    qint64 id = 0;
    for (int r = 0; r < kartlar.rowCount(); ++r) {
        const qint64 k = kartlar.value(r, QStringLiteral("ID")).toInt64();
        if (id != 0 && k != id)
            return -1;
        id = k;
    }
    return id;
}
inline const QString BarkodBulunamadiMesaji = QStringLiteral("KAYIT BULUNAMADI STOK KAYITLARINIZI KONTROL EDİNİZ.");
inline const QString IkiKartBarkodMesaji =
    QStringLiteral("BU BARKOD BİRDEN FAZLA STOK KARTINDA KAYITLI. STOK KAYITLARINIZI KONTROL EDİNİZ.");

} // namespace stock
