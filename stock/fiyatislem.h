#pragma once

// Price rows of a stock card (TBLSTOKFIYAT) as the price dialog and the bulk price form write them, and the
// in-house barcode numbering: plain functions the forms and the tests call.

#include "platform/decimal/decimal.h"
#include "core/saveprotocol.h"
#include "core/uDmDac.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace core {
class SaveWriter;
}
namespace ui {
class MemTable;
}

namespace stock {

// The three currencies of the price forms (database/ledgers/doviz.h) by the index of their lists; no choice
// counts as "TL".
QString dovizKodu(int index);
// The list index of a stored currency; -1 for any other text.
int dovizIndeksi(const QString &doviz);

// One row of TBLSTOKFIYAT as the price dialog writes it.
struct FiyatSatiri
{
    qint64 id = 0; // 0: a new row
    qint64 stokId = 0;
    decimal::Decimal alisFiyat, alisIndirim, satisFiyat, satisIndirim;
    QString doviz = QStringLiteral("TL");
    QDate gecerlilik; // null: none
    QString durum;    // "V" or "D"
};

// The preset state of a new row: "D" when the card has exactly one row in force in TL, else "V".
QString yeniSatirDurumu(core::TfrmDmDac &dm, qint64 stokId);
// Rows in force of a card over all currencies.
qint64 gecerliSatirSayisi(core::TfrmDmDac &dm, qint64 stokId);
// The stored DURUM of a price row by its ID (trimmed); empty when the row is gone.
QString kayitliDurum(core::TfrmDmDac &dm, qint64 fiyatId);
// Whether setting the stored row to `yeniDurum` would leave its card without a row in force: the row is
// looked up by its ID, whatever currency the screen shows now.
bool sonGecerliSatir(core::TfrmDmDac &dm, qint64 fiyatId, qint64 stokId, const QString &yeniDurum);

// Inserts (id 0; the new ID goes back into `f`) or updates the row. FIYATADI is never written and KARORANI
// is always 0.
void fiyatSatiriYaz(core::SaveWriter &w, FiyatSatiri &f);
void fiyatSatiriSil(core::SaveWriter &w, qint64 fiyatId);

// A price row that a save changes besides its own record, locked in the save's transaction: its stamp as
// stored. A row that is gone throws core::SaveConflict with the protocol's sentence.
core::RecordStamp fiyatSatiriniKilitle(core::TfrmDmDac &dm, qint64 fiyatId);
// The EDITDATE an update of a row stored with that stamp sets: now, to the second, and past the stored one
// when a save of the same second came first (an equal stamp must mean an unchanged row).
QDateTime sonrakiDuzenlemeZamani(const core::RecordStamp &kayitli);

// The bulk price form's list: rows in force of one currency joined to their cards, narrowed by name (contains)
// and group (LIKE as typed), ordered by card ID; with the price row's stamp (FSAVEDATE, FEDITDATE).
QString topluFiyatSql(bool adKosulu, bool grupKosulu);
db::RowSet topluFiyatListesi(core::TfrmDmDac &dm, int dovizIndex, const QString &ad, const QString &grup);
// The memory table's fields and the copy of the list into it. Each row keeps the price row's stamp and, in
// hidden fields, the prices, discounts and validity as loaded, to tell what the user changed.
void topluFiyatTablosu(ui::MemTable &t);
void topluFiyatDoldur(ui::MemTable &t, const db::RowSet &rows);

// A row of the table whose written columns differ from what was loaded, and which of them.
struct TopluDegisiklik
{
    int satir = 0;
    bool alisFiyat = false, alisIndirim = false, satisFiyat = false, satisIndirim = false, gecerlilik = false;
};
std::vector<TopluDegisiklik> topluDegisiklikler(const ui::MemTable &t);
// The cards of those rows, once each.
QList<core::CardRef> topluFiyatKartlari(const ui::MemTable &t, const std::vector<TopluDegisiklik> &d);
// The items (names as listed, once each) whose changed rows another station changed or deleted since the
// list was loaded; with `kilitle` the rows are locked for the save's transaction as they are read.
QStringList topluFiyatEskiyenler(core::TfrmDmDac &dm, const ui::MemTable &t, const std::vector<TopluDegisiklik> &d,
                                 bool kilitle);
// The refusal naming them.
QString topluFiyatDegistiMesaji(const QStringList &stoklar);
// The five operations over every row of the table; false (nothing done) when it is empty.
enum class TopluIslem { AlisZam, SatisZam, AlisIndirim, SatisIndirim, Gecerlilik };
bool topluIslemUygula(ui::MemTable &t, TopluIslem islem, double deger, const QDate &bugun = QDate::currentDate());
// Writes the changed columns of the changed rows (and KARORANI 0), inside a save that holds their cards. Each
// row is locked and compared with its stamp first: any row changed or deleted since it was loaded refuses
// the whole save (core::SaveConflict naming the items) before anything is written. The EDITDATE each written
// row then carries comes back, by table row.
std::vector<std::pair<int, QDateTime>> topluFiyatYaz(core::SaveWriter &w, const ui::MemTable &t);
// After the commit: the written rows' stamps and loaded values become what the table now holds, so that a
// further save writes only what changes next.
void topluFiyatKaydedildi(ui::MemTable &t, const std::vector<std::pair<int, QDateTime>> &yazilan);

// In-house barcodes: "BarKodMetin.ini" in the program folder, section "BarKodBasSay", key "Sayi".
inline const QString BarkodDosyasi = QStringLiteral("BarKodMetin.ini");
QString barkodOnEkiOku(const QString &programKlasoru);
// False when the file cannot be written.
bool barkodOnEkiYaz(const QString &programKlasoru, const QString &onEk);
// A prefix may not begin with "27", the scale labels' prefix.
bool barkodOnEkiGecerli(const QString &onEk);
// Advances the last six characters of the greatest barcode containing the prefix (see sonrakiBarkod).
QString sayaciArttir(const QString &sayac);
// The next barcode for the prefix: the trimmed prefix followed by the advanced counter of the greatest
// barcode (in text order) that contains it anywhere; "100001" when there is none.
QString sonrakiBarkod(core::TfrmDmDac &dm, const QString &onEk);

} // namespace stock
