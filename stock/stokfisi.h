#pragma once

// The stock slip (opening "SAF", entry "SGF", exit "SCF"): its line table with the calculated amounts, the
// footer totals, the writes of a save and a delete, and the data module's queries over stored slips (one
// header, its lines, the opening-slip lines, an item's statement), as plain functions the forms and tests call.

#include "platform/decimal/decimal.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/griddata.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace core {
class SaveWriter;
}

namespace stock {

namespace Sorgu {
inline const QString QryFaturaList2 = QStringLiteral("QryFaturaList2");
inline const QString QryFaturaHar2 = QStringLiteral("QryFaturaHar2");
inline const QString QryStokAcilisFisleri = QStringLiteral("QryStokAcilisFisleri");
inline const QString QryStokEkstre = QStringLiteral("QryStokEkstre");
} // namespace Sorgu

namespace Sql {
extern const QString QryFaturaList2;       // one header (:FID) with its account, cash box and bank account
extern const QString QryFaturaHar2;        // its lines (:FATHARID) with their cards, by line ID
extern const QString QryStokAcilisFisleri; // every line of every opening slip, newest slip first
extern const QString QryStokEkstre;        // every line of one item (:SID) in one currency (:DV), by date
} // namespace Sql
// The select of document lines with their cards that QryFaturaHar2 and the invoice's one-line read share, up to
// its `where` (a function: the texts are made while other files' constants start).
QString faturaHarSecimi(const QString &kosul);
void fisSorgulariniKaydet();

// The line table dxMemStokFisi: its fields, the amounts calculated on read (four decimals, ties to even).
std::vector<ui::MemTable::Field> stokFisiAlanlari();

struct SatirTutari
{
    decimal::Decimal brut, isk1, isk2, kdv, net;
};
// BRUTTUTAR = MIKTAR x FIYAT; ISK1TUTAR = BRUT x ISK1 / 100; ISK2TUTAR = (BRUT - ISK1TUTAR) x ISK2 / 100;
// KDVTUTAR = (BRUT - both discounts) x KDV / 100; NETTUTAR = BRUT - both discounts + KDVTUTAR.
SatirTutari satirTutari(decimal::Decimal miktar, decimal::Decimal fiyat, decimal::Decimal isk1, decimal::Decimal isk2,
                        decimal::Decimal kdv);

// The footer boxes: the sums of the lines, each rounded to three decimals ties to even; nothing while
// the table has no line (the boxes then keep what they show). `net` is the slip's stored total (FATTUTAR),
// whoever writes the slip: this form or the stock card rewriting its opening line.
struct FisToplami
{
    decimal::Decimal brut, iskonto, kdv, net;
};
// What a line's amounts are calculated from; an empty value counts as 0.
struct SatirDegerleri
{
    decimal::Decimal miktar, fiyat, isk1, isk2, kdv;
};
FisToplami fisToplami(const std::vector<SatirDegerleri> &satirlar);
std::optional<FisToplami> fisToplami(const ui::MemTable &satirlar);

// Whether a line carries an item; a line without one is never written.
bool satirdaStokVar(const ui::MemTable &satirlar, int satir);

// What a save writes of the header.
struct StokFisi
{
    qint64 id = 0;          // 0: a new slip
    QString fatKod;         // the stored code; a new slip gets the next one here
    QString islemTipi;      // "SAF", "SGF", "SCF"
    QString gcKod;          // the line direction "G" or "C"
    QString firmaAdi, firmaAdres, fisNo, ilgiliNot;
    QString doviz = QStringLiteral("TL"); // "TL", "DOLAR", "EURO"
    QDate tarih;
    QTime saat;             // null: no time
    decimal::Decimal netTutar;
};

// The next FATKOD of the one document series, inside the save's transaction; a hand-typed last code that
// leaves no room continues the series from its highest code that fits (database::SonrakiFaturaKodu).
QString sonrakiFaturaKodu(core::TfrmDmDac &dm);

// Inserts or updates the header and writes the lines that carry an item, in table order. A stored slip
// replaces its stored lines only when the table has such a line; otherwise they are left as they are.
// A new slip gets its ID and code into `f`.
void stokFisiYaz(core::SaveWriter &w, StokFisi &f, const ui::MemTable &satirlar);
// Deletes the lines, then the header.
void stokFisiSil(core::SaveWriter &w, qint64 id);

} // namespace stock
