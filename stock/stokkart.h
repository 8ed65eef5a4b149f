#pragma once

// The stock card TBLSTOKKAYIT with its two price rows "Toptan" and "Perakende" and its opening slip: the
// values the card form writes, the checks before a save or delete, the code series, and the writes
// themselves, as plain functions the card form and the tests call.

#include "platform/decimal/decimal.h"
#include "core/saveprotocol.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace stock {

inline const QString FiyatToptan = QStringLiteral("Toptan");
inline const QString FiyatPerakendeAdi = QStringLiteral("Perakende");
inline const QString DurumGecerli = QStringLiteral("V");
inline const QString DurumDiger = QStringLiteral("D");
// A card in one currency cannot rewrite its line of an opening slip whose other lines are in another (%1 the
// slip's, %2 the card's).
inline const QString AcilisFisiDovizMesaji =
    QStringLiteral("Açılış fişinin diğer satırları %1 hesabında; stok kartı fişe %2 hesabıyla yazılamaz.");

// The price boxes as the card form loaded them (or last saved them), with the stamps of the two rows then.
// An edit writes only the price columns that differ from these, and only into a row that is unchanged since.
struct YuklenenFiyatlar
{
    bool known = false; // false: a new card, or a caller that loaded nothing (every column is written)
    decimal::Decimal alisFiyat, satisFiyat, perakendeFiyat;
    QString doviz;
    QDate gecerlilik;
    core::RecordStamp toptan, perakende; // of the rows toptanFiyatId and perakendeFiyatId
};

// What a save of the card writes.
struct StokKarti
{
    qint64 id = 0; // 0: a new card
    QString stokKodu, firmaKod, stokCinsi, birim, grup, barkod, ureticiFirma;
    QString ozelKod1, ozelKod2, ozelKod3, kayitDurum;
    qint64 kdvId = 0;
    QString kdvGrup;          // shown name of the VAT group, copied into the opening-slip line
    double kdvOran = 0;       // its rate
    decimal::Decimal koliIciMiktar;
    QByteArray resim;         // empty: no picture
    // Gross prices; the discount columns of the rows are never written by the card.
    decimal::Decimal alisFiyat, satisFiyat, perakendeFiyat;
    QString doviz = QStringLiteral("TL"); // "TL", "DOLAR", "EURO"
    QDate gecerlilik;         // null: none
    // The price rows loaded with the card (0: none); kept in step by the save.
    qint64 toptanFiyatId = 0, perakendeFiyatId = 0;
    // What the form loaded; after the writes, what the card now holds (for the form's next save).
    YuklenenFiyatlar yuklenen;
    // The opening slip.
    bool acilisFisi = false;
    decimal::Decimal acilisMiktar;
    QString depoAdi;          // empty: the default warehouse
    qint64 acilisFisId = 0;   // header of the stored opening slip
};

// Cards with that product code, name or barcode ("select Count(*) as KaySay from TBLSTOKKAYIT where ...").
qint64 firmaKodSayisi(core::TfrmDmDac &dm, const QString &kod);
qint64 stokAdSayisi(core::TfrmDmDac &dm, const QString &ad);
qint64 barkodSayisi(core::TfrmDmDac &dm, const QString &barkod);
// The first card carrying the value in FIRMAKOD, STOKCINSI or BARKOD (QryUrunKod, QryStokAd, QryBarKod);
// 0 when none.
qint64 ilkKartId(core::TfrmDmDac &dm, const QString &kolon, const QString &deger);
// Document lines of a card, its own opening slip included.
qint64 stokHareketSayisi(core::TfrmDmDac &dm, qint64 stokId);
// Cards with a picture.
qint64 resimliKartSayisi(core::TfrmDmDac &dm);

// The next STOKKODU after the card with the highest ID.
QString sonrakiStokKodu(core::TfrmDmDac &dm);
// The next FIRMAKOD after the last card's code; when that would not fit the column (30), the plain series of
// generated codes continues instead (after the last "SKF..." code, or its seed).
QString sonrakiFirmaKodu(core::TfrmDmDac &dm);
inline constexpr int FirmaKodUzunlugu = 30;

// The price row of a card by its name and currency (the oldest when several); 0 when there is none.
qint64 fiyatSatiriBul(core::TfrmDmDac &dm, qint64 stokId, const QString &fiyatAdi, const QString &doviz);

// The opening-slip lines of a card (QryStokAcilisFisBul).
struct AcilisFisi
{
    int satirSayisi = 0;
    qint64 fatId = 0;         // of the first line
    decimal::Decimal miktar;
    QString depoAdi;
    QDate tarih;              // the slip's date
};
AcilisFisi acilisFisiBul(core::TfrmDmDac &dm, qint64 stokId);

// Writes the card, its two price rows and, when asked, the opening slip, inside the save's transaction.
// A new card gets its STOKKODU (and FIRMAKOD when empty) here; the ids written go back into `k`.
// An edited card keeps the rows' DURUM. With `k.yuklenen` known it writes only the price columns the user
// changed, into the row loaded under that name (another currency chosen: that currency's row of the name,
// else the loaded row moves to it); a loaded row changed or deleted since refuses the save (core::SaveConflict
// with the protocol's sentence). An existing opening slip gets only this item's line rewritten; its total is
// the slip form's (fisToplami of all its lines) and its currency that of its lines.
void stokKartiYaz(core::SaveWriter &w, StokKarti &k);

// Deletes the card with all its price rows.
void stokKartiSil(core::SaveWriter &w, qint64 stokId);

} // namespace stock
