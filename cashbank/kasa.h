#pragma once

// The cash ledger's queries and rules: the table of kinds (database/ledgers/kasa.h, named here), the named
// queries of the data module over TBLKASAKAYIT and TBLKASAHAR, the shared cash-box lookup rows and the default
// box. Amounts are summed exactly (each double column taken to four decimals first); shown balances are then
// truncated: in and out to three decimals, balances to two, the daily report's balances to three.

#include "database/src/runningstatement.h"
#include "platform/decimal/decimal.h"
#include "database/ledgers/kasa.h"

#include <QString>

namespace core {
class TfrmDmDac;
}

namespace ui {
class LookupModel;
}

namespace cashbank {

namespace KasaTur = ledgers::kasa;

// "Artı" above zero, "Eksi" below, empty at zero (of a balance already truncated to cents).
QString kasaDurumu(decimal::Decimal bakiye);

namespace Sorgu {
inline const QString QryKasaLookup = QStringLiteral("QryKasaLookup");
inline const QString QryKasaListeBul = QStringLiteral("QryKasaListeBul");
inline const QString QryKasaHarBul = QStringLiteral("QryKasaHarBul");
inline const QString QryKasaHarModBul = QStringLiteral("QryKasaHarModBul");
inline const QString QryKasaListe = QStringLiteral("QryKasaListe");
inline const QString QryKasaListeKart = QStringLiteral("QryKasaListeKart");
inline const QString QryKasaGenelTop = QStringLiteral("QryKasaGenelTop");
inline const QString QryKasaEkstre = QStringLiteral("QryKasaEkstre");
inline const QString QryKasaEkstreSonra = QStringLiteral("QryKasaEkstreSonra");
inline const QString QryKasaEkstreSatir = QStringLiteral("QryKasaEkstreSatir");
inline const QString QryKasaBAB = QStringLiteral("QryKasaBAB");
inline const QString QryKasaDevir = QStringLiteral("QryKasaDevir");
inline const QString QryKasaGunHrkt = QStringLiteral("QryKasaGunHrkt");
inline const QString QryKasaGunlukBky = QStringLiteral("QryKasaGunlukBky");
} // namespace Sorgu

namespace Sql {
extern const QString QryKasaLookup;
extern const QString QryKasaListeBul;   // :KID
extern const QString QryKasaHarBul;     // :KHID
extern const QString QryKasaHarModBul;  // :MID, :MAD
extern const QString QryKasaListe;      // one row per box and currency
extern const QString QryKasaListeKart;  // the same for the box :KID
extern const QString QryKasaGenelTop;   // all boxes per currency, not truncated
// :KID, :DV. KALAN: the balance of the rows before this one (order TARIH, ID); KALANDRM: after it.
extern const QString QryKasaEkstre;
// The rows after (:SONTARIH, :SONID), balances carried on from :DEVIR (TAM_BAKIYE of the row there).
extern const QString QryKasaEkstreSonra;
// The row :SATIRID of the same statement, its balances as for that row alone (TAM_BAKIYE: its amount).
extern const QString QryKasaEkstreSatir;
// Its parts (the block is built from them).
database::RunningStatement kasaEkstre();
// :KID, one row per currency; beside the shown sums their exact TAM_GIRIS, TAM_CIKIS and the rows' ADET.
extern const QString QryKasaBAB;
extern const QString QryKasaDevir;      // :KID, :DVZ, :TRH: before the day
extern const QString QryKasaGunHrkt;    // :KID, :DV, :TRH: the day's rows
extern const QString QryKasaGunlukBky;  // :KID, :DVZ, :TRH: up to the end of the day
extern const QString KasaHareketSayisi; // :ID, before a card's deletion
} // namespace Sql

// Registers the queries above with the data module's catalogue (once, on first use).
void kasaSorgulariniKaydet();

// The rows of QryKasaLookup shared by every cash-box lookup box; reopened after every card save or delete.
ui::LookupModel *kasaLookupModel();
void kasaLookupYenile();
// QryKasaVarSay again into VarsayilanKasaID (0 when no box is "Varsayılan"), and the lookup rows.
void kasaVarsayilanYenile();

} // namespace cashbank
