#pragma once

// The account statement's queries: the movements of one account in one currency, oldest first, each with
// the balance of the movements before it; the account's totals per currency; the sums per movement kind and
// per operation name; and the monthly sales statistic of one stock item. Amounts are summed exactly (each
// double column taken to four decimals first) and the shown balances then truncated to cents.

#include "database/src/runningstatement.h"

#include <QString>

namespace accounts {

namespace Sorgu {
inline const QString QryCariEkstre = QStringLiteral("QryCariEkstre");
inline const QString QryCariEkstreSon = QStringLiteral("QryCariEkstreSon");
inline const QString QryCariEkstreSonra = QStringLiteral("QryCariEkstreSonra");
inline const QString QryCariEkstreSatir = QStringLiteral("QryCariEkstreSatir");
inline const QString QryCariBAB = QStringLiteral("QryCariBAB");
inline const QString QryislemTipiTop = QStringLiteral("QryislemTipiTop");
inline const QString QryislemAdiTop = QStringLiteral("QryislemAdiTop");
inline const QString QrySatisistatistik = QStringLiteral("QrySatisistatistik");
inline const QString QryCariTopluBorcList = QStringLiteral("QryCariTopluBorcList");
} // namespace Sorgu

inline constexpr int EkstreSonSatir = 60;

namespace Sql {
// :CID (account), :DV (stored currency code). BAKIYE: the balance before the row; BAKIYEDRM: after it.
extern const QString QryCariEkstre;
// The rows after (:SONTARIH, :SONID), balances carried on from :DEVIR (TAM_BAKIYE of the row there).
extern const QString QryCariEkstreSonra;
// The row :SATIRID of the same statement, its balances as for that row alone (TAM_BAKIYE: its amount).
extern const QString QryCariEkstreSatir;
// QryCariEkstre's parts (the block is built from them).
database::RunningStatement cariEkstre();
// The newest EkstreSonSatir rows of the same statement with the same balances, newest first: what a long
// statement puts on screen before the whole of it is read.
extern const QString QryCariEkstreSon;
// :CID; one row per currency of the account, from the kept totals (TBLCARIBAKIYE).
extern const QString QryCariBAB;
extern const QString QryislemTipiTop;
extern const QString QryislemAdiTop;
// :ILKTARIH (first day of the month), :CID, :SID (stock item).
extern const QString QrySatisistatistik;
// The active accounts of one type (:CT) or one group (:CG), by title.
extern const QString CariTopluListeTipi;
extern const QString CariTopluListeGrubu;
} // namespace Sql

// Registers the statement's queries with the data module's catalogue (once; not from a static initialiser,
// since the texts of the ledger's queries in another file may not be made yet).
void ekstreSorgulariniKaydet();

} // namespace accounts
