#pragma once

// The stock ledger: every goods document line of TBLFATURAHAR is a movement of the item it carries. Its
// direction letters with their quantity columns and signs, the stock slip kinds, and the on-hand rule, kept
// here once for the stock screens, the documents, the statements and the transfer tool.

#include "database/ledgers/kinds.h"

#include <QString>
#include <QVector>

namespace ledgers {

// A direction letter of a line (GCKOD) and the computed column that carries its quantity.
struct StokYonu
{
    QString gcKod;       // "G", "C", "AI", "SI"
    QString miktarKolon; // GIRISMIKTAR, CIKISMIKTAR, ALISIADEMIKTAR, SATISIADEMIKTAR
    int isaret;          // +1 adds to the quantity on hand, -1 takes from it
    QString metin;       // "Giriş", "Çıkış", "Alış İade", "Satış İade"
};
const QVector<StokYonu> &stokYonleri();
// nullptr for an unknown letter.
const StokYonu *stokYonu(const QString &gcKod);

// Kinds of the stock slips (TBLFATURABAS.ISLEMTIPI with TIPI "SF") and their line direction.
struct StokFisTuru
{
    QString kod;   // "SAF", "SGF", "SCF"
    QString metin; // "STOK AÇILIŞ FİŞİ" ...
    QString gcKod; // "G" or "C"
};
const QVector<StokFisTuru> &stokFisTurleri();
const StokFisTuru *stokFisTuru(const QString &kod);

inline const QString StokFisiTipi = QStringLiteral("SF");  // TIPI of a stock or opening slip
inline const QString AcilisFisi = QStringLiteral("SAF");   // ISLEMTIPI of the opening slip
inline const QString AcilisFisiAdi = QStringLiteral("STOK AÇILIŞ FİŞİ");

// The quantity on hand over the lines joined as `alias` (a left join: an item without lines gives 0):
// Σ GIRISMIKTAR − Σ ALISIADEMIKTAR − Σ CIKISMIKTAR + Σ SATISIADEMIKTAR, each sum taken as 0 when empty.
QString kalanSql(const QString &alias);

// Every goods document kind (TBLFATURABAS.ISLEMTIPI) with the text the stock statement shows for it.
const QVector<KodMetin> &stokEkstreTurleri();

} // namespace ledgers
