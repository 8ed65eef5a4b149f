#pragma once

// The stock analyses' named queries: profit and loss per item and currency over all document lines
// (QryStokKarZararGnl), the same averages against a date range (QryStokKarZararAy), and the monthly totals of
// the goods invoices and retail slips (QryFatAylikTop). Every sum of an amount or quantity is taken over
// four-decimal values, so the averages truncated to cents cut off only real fractions of a cent.

#include "core/uDmDac.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace stock {

namespace Sorgu {
inline const QString QryStokKarZararGnl = QStringLiteral("QryStokKarZararGnl");
inline const QString QryStokKarZararAy = QStringLiteral("QryStokKarZararAy");
inline const QString QryFatAylikTop = QStringLiteral("QryFatAylikTop");
} // namespace Sorgu

namespace Sql {
QString stokKarZararGnl();
// Parameters :Tarih1 and :Tarih2, the range on the header's FATURATARIH, both days included.
QString stokKarZararAy();
// Both with the lines summed per item and currency before the cards are joined. Their joined forms (lines,
// documents and cards grouped by every card column, the range columns as sub-selects per row): the rows they
// are checked against.
QString stokKarZararGnlBirlesik();
QString stokKarZararAyBirlesik();
QString fatAylikTop();
} // namespace Sql

// The twelve month columns of QryFatAylikTop in calendar order ("OCAK" ... "ARALIK").
const QStringList &ayKolonlari();

void analizSorgulariniKaydet();

// The general rows with their calculated KalanMalTutar and KarZarar.
db::RowSet stokKarZararGenelOku(core::TfrmDmDac &dm);
// The range rows with their calculated OrtalamaKar.
db::RowSet stokKarZararAyOku(core::TfrmDmDac &dm, const QDate &bas, const QDate &bit);
db::RowSet fatAylikTopOku(core::TfrmDmDac &dm);

} // namespace stock
