#pragma once

// Calculated fields of three stock queries, in four-decimal currency arithmetic: operands are read as
// currency (core::paraOku: rounded to four decimals), products stay exact, the result is rounded to four
// decimals, ties to even. A NULL operand counts as 0.

#include "platform/decimal/decimal.h"
#include "platform/db/db.h"

namespace stock {

// QryStokGCTop: Kalan = TOPGIRIS - TOPCIKIS (a floating field).
double QryStokGCTopKalan(const db::Value &topGiris, const db::Value &topCikis);
// QryStokKarZararGnl: KalanMalTutar = KALAN x ORTALISFIYAT; KarZarar = NETSATIS x ORTSATISFIYAT - NETSATIS x ORTALISFIYAT.
decimal::Decimal QryStokKarZararGnlKalanMalTutar(const db::Value &kalan, const db::Value &ortAlisFiyat);
decimal::Decimal QryStokKarZararGnlKarZarar(const db::Value &netSatis, const db::Value &ortSatisFiyat,
                                         const db::Value &ortAlisFiyat);
// QryStokKarZararAy: OrtalamaKar against the month's average purchase price, or the whole period's when the
// month has none (0 or NULL).
decimal::Decimal QryStokKarZararAyOrtalamaKar(const db::Value &netSatis, const db::Value &ortSatisFiyatAy,
                                           const db::Value &ortAlisFiyatAy, const db::Value &ortAlisFiyatGnl);

// The handlers over fetched rows: each appends its calculated columns to every row ("Kalan" as a double;
// "KalanMalTutar", "KarZarar", "OrtalamaKar" as four-decimal decimals). Throws db::Error when a source
// column is missing.
void QryStokGCTopCalcFields(db::RowSet &rows);
void QryStokKarZararGnlCalcFields(db::RowSet &rows);
void QryStokKarZararAyCalcFields(db::RowSet &rows);

} // namespace stock
