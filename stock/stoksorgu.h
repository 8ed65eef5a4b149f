#pragma once

// The stock tables' named queries of the data module, with their SQL, kept beside the stock screens:
// the card lookups with their price rows, the name lists, the opening-slip line of a card, the item picker's
// list and the stock list with the quantity on hand (ledgers::kalanSql).

#include "core/uDmDac.h"

#include <QString>

namespace stock {

namespace Sorgu {
inline const QString QryStokLookup = QStringLiteral("QryStokLookup");
inline const QString QryStokBirim = QStringLiteral("QryStokBirim");
inline const QString QryStokGrup = QStringLiteral("QryStokGrup");
inline const QString QryStokDepo = QStringLiteral("QryStokDepo");
inline const QString QryDepoBul = QStringLiteral("QryDepoBul");
inline const QString QryStokKdv = QStringLiteral("QryStokKdv");
inline const QString QryStokKdvBul = QStringLiteral("QryStokKdvBul");
inline const QString QryStokFiyat = QStringLiteral("QryStokFiyat");
inline const QString QryStokFiyatBul = QStringLiteral("QryStokFiyatBul");
inline const QString QryStokKayitBul = QStringLiteral("QryStokKayitBul");
inline const QString QryStokKayitBulFK = QStringLiteral("QryStokKayitBulFK");
inline const QString QryBarkodBul = QStringLiteral("QryBarkodBul");
inline const QString QryPerFiyatBul = QStringLiteral("QryPerFiyatBul");
inline const QString QryStokDznFiyatBul = QStringLiteral("QryStokDznFiyatBul");
inline const QString QryStokAcilisFisBul = QStringLiteral("QryStokAcilisFisBul");
inline const QString QryStokList = QStringLiteral("QryStokList");
// QryStokList's rows of some cards only (:CID0 ..), read after a save that named them.
inline const QString QryStokListKart = QStringLiteral("QryStokListKart");
inline const QString QryStokListeModal = QStringLiteral("QryStokListeModal");
inline const QString QryFatStokSonFiyat = QStringLiteral("QryFatStokSonFiyat");
} // namespace Sorgu

// Which price row a card query joins.
inline const QString FiyatGecerli = QStringLiteral("(Fiyat.DURUM='V')");
inline const QString FiyatPerakende = QStringLiteral("(Fiyat.FIYATADI='Perakende')");

// The stock list's four forms (Sql::stokListe).
enum class StokListeTuru { Tumu, Aktif, Depo, Perakende };

// The cards one refresh query of the stock list reads (Sql::stokListeKartlari); more are read in chunks of it,
// the last chunk filled up by repeating its last card so that every chunk runs the one prepared statement.
inline constexpr int StokListeKartParcasi = 50;

namespace Sql {
extern const QString QryStokLookup;
extern const QString QryStokBirim;
extern const QString QryStokGrup;
extern const QString QryStokDepo;
extern const QString QryStokDepoVarSay;
extern const QString QryStokKdv;
extern const QString QryStokKdvBul; // one VAT group (:KID)
extern const QString QryStokFiyat;
extern const QString QryStokFiyatBul;
extern const QString QryStokAcilisFisBul;
extern const QString QryFatStokSonFiyatSF;
extern const QString QryFatStokSonFiyatAF;
extern const QString QryKalanMiktar; // the picker's own: ID and KALAN of one card (:STID)

// One card with its VAT group and one price row (left joins), chosen by `fiyatKosulu`; `kartKosulu` selects
// the card ("Stok.ID=:SID"). Rows ordered by the price row's ID, so "the first" is the oldest matching row.
QString kartFiyat(const QString &fiyatKosulu, const QString &kartKosulu = QStringLiteral("(Stok.ID=:SID)"));
// The item picker's list: cards joined (inner) to the price rows of `fiyatKosulu`, with KALAN; only items in
// stock when `stoktaOlanlar`.
QString stokListeModal(const QString &fiyatKosulu, bool stoktaOlanlar);
// The stock list's four forms: all items, "Aktif" items, the lines of one warehouse (:DADI), the "Perakende"
// price rows in place of the rows in force. Each card with its price row and the quantities of its lines
// (Σ per direction, KALAN, and KALAN at the net prices), ordered by name.
QString stokListe(StokListeTuru tur);
// The same rows of `kartSayisi` cards only (parameters :CID0 .. :CID<n-1>), in the list's order: what a save
// naming those cards re-reads.
QString stokListeKartlari(StokListeTuru tur, int kartSayisi);
// The rows in force with both conditions as asked (warehouse :DADI, "Aktif" cards).
QString stokListe(bool depoKosulu, bool aktifler);
} // namespace Sql

// Reads a named query of the data module to the end (its text replaced by `sql` when given) and closes it.
db::RowSet sorguOku(core::TfrmDmDac &dm, const QString &sorgu, const core::Params &p = {}, const QString &sql = {});
// The same on the program's data module.
db::RowSet sorguOku(const QString &sorgu, const core::Params &p = {}, const QString &sql = {});

// One card with its valid price row (QryStokKayitBul) for a screen that acts on it: a database error is shown
// ("Hata") and gives no rows.
db::RowSet stokKartiOku(qint64 stokId);

// Reopens QryStokLookup after a card was saved or deleted (a failure shows again where it is read).
void stokLookupYenile();

// Registers the queries above with the data module's catalogue (once).
void sorgulariKaydet();

} // namespace stock
