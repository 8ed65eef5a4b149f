#pragma once

// The manual rows of the account ledger (opening balance, debit note, credit note): what each kind shows and
// writes, the writes of a save and a delete, the due-date check and the balance-limit rule that the cash and
// bank entries share, apart from the entry form.

#include "accounts/ledger.h"
#include "core/saveprotocol.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace accounts {

struct ElleTur
{
    QString kod;          // "CA", "BD", "AD"
    QString baslik;       // form caption
    QString tutarEtiketi; // amount label
    QString fisAdi;       // toolbar title barFisAdi
    int yukseklik = 410;  // size the openers give the form
    int genislik = 560;
    bool gelirAdlari = false; // the income names (BD); the expense names for AD; none for CA
};
// nullptr for anything but CA, BD and AD.
const ElleTur *elleTur(const QString &kod);

// The side, direction letter and operation name a manual row is written with. For CA the side is the
// option chosen ("Toplam Borç" = BORC); for BD and AD the operation name is the one typed or picked.
struct ElleSatir
{
    Taraf taraf = Taraf::Borc;
    QString gcKod;
    QString islemAdi;
    QString vadeDurumu; // "D" for a debit or credit note with a due date, else empty
};
ElleSatir elleSatir(const QString &kod, bool toplamBorc, const QString &secilenIslemAdi, const QDate &vade);

// A manual row as a save writes it.
struct CariHareketi
{
    qint64 id = 0;          // 0: a new row
    QString kod;            // "CA", "BD", "AD"
    qint64 cariId = 0;
    QString hrkKod;         // the stored code; a new row gets the next one here
    QDate tarih;
    QTime saat;             // null: no time
    decimal::Decimal tutar;
    QString doviz = QStringLiteral("TL");
    bool toplamBorc = true; // CA: "Toplam Borç" (BORC) or "Toplam Alacak" (ALACAK)
    QString islemAdi;       // BD, AD: the name typed or picked
    QString evrakNo, aciklama, ilgiliNot;
    QDate vade;             // BD, AD; null: none
    core::RecordStamp damga; // as read
};

// Inside the save's transaction: a new row takes the next code and gets its ID and code into `h`; a stored one
// is rewritten by its ID, its code kept (a row gone throws core::RecordNotFound).
void cariHareketiYaz(core::SaveWriter &w, CariHareketi &h);
// Removes the row by its ID (a manual row, or a posting whose source record is gone).
void cariHareketiSil(core::SaveWriter &w, qint64 id);
// The stored row (QryCariHarBul); nullopt when it is gone. The kind is the stored ISLEMTIPI.
std::optional<CariHareketi> cariHareketiOku(core::TfrmDmDac &dm, qint64 id);

// The account posting of a cash or bank row (a collection, a payment, a transfer, a card movement): the amount
// on the side of its kind in the account ledger's table, linked to the row by (MODULID, MODULADI).
struct CariKaydi
{
    qint64 cariId = 0;
    QString tur;       // ISLEMTIPI, a kind of ledgers::cari with a fixed side
    qint64 modulId = 0; // the source row's ID
    QString modulAdi;  // "Kasa", "Banka Hesap"
    QDate tarih;
    QTime saat;
    decimal::Decimal tutar;
    QString doviz = QStringLiteral("TL");
    QString evrakNo, islemAdi, aciklama, ilgiliNot;
};
// The write of the posting: an update of the postings the link finds (their codes kept), or an insert with the
// next code of the ledger. Throws std::logic_error for a kind without a fixed side.
core::PostingWrite cariKaydi(const CariKaydi &k);

// A due date before today is refused on debit and credit notes.
bool vadeGecmis(const QDate &vade, const QDate &bugun);

// The card's three balance limits ("TL", "DOLAR", "EURO").
struct BakiyeLimitleri
{
    decimal::Decimal tl, dolar, euro;
    bool hicbiri() const { return tl.isZero() && dolar.isZero() && euro.isZero(); }
    decimal::Decimal doviz(int index) const { return index == 1 ? dolar : index == 2 ? euro : tl; }
};
// Reads them from the card (QryCariKayitBul); all 0 when the card is gone.
BakiyeLimitleri cariLimitleri(core::TfrmDmDac &dm, qint64 cariId);

// The warning of a debit note: when any limit is set and balance + amount goes above the limit of the
// row's currency, "!!! DİKKAT !!! Cari İçin Belirlenen TL Bakiye Limiti Aşılmıştır." (DOLAR / EURO).
// `bakiye` must not contain the row being saved (see bakiyeSatirHaric).
std::optional<QString> limitUyarisi(const BakiyeLimitleri &limit, int dovizIndex, decimal::Decimal bakiye,
                                    decimal::Decimal tutar);
inline const QString LimitUyariBasligi = QStringLiteral("!!! DİKKAT !!!");

// The account's balance in the currency without the stored row `haricId` (0: none): an edited row is
// already part of the balance, and adding its new amount on top would count it twice.
decimal::Decimal bakiyeSatirHaric(core::TfrmDmDac &dm, qint64 cariId, const QString &doviz, qint64 haricId);

// The stored posting an edit replaces, left out of the balance: the manual row itself by its ID, or the
// posting of a cash or bank row found by its link. Empty for a new entry.
struct HaricKayit
{
    qint64 id = 0;
    qint64 modulId = 0;
    QString modulAdi;
    static HaricKayit satir(qint64 id) { return {id, 0, {}}; }
    static HaricKayit baglanti(qint64 modulId, const QString &modulAdi) { return {0, modulId, modulAdi}; }
};

// The one balance-limit rule of the movement entries: for an account posting of kind `tur` (its ISLEMTIPI in
// TBLCARIHAR) of `tutar` in currency `dovizIndex`, the warning when the kind warns (ledgers::cari limitUyarir),
// the account has a limit and its balance without `haric` plus the amount goes above the currency's limit.
std::optional<QString> bakiyeLimitiUyarisi(core::TfrmDmDac &dm, const QString &tur, qint64 cariId, int dovizIndex,
                                           decimal::Decimal tutar, const HaricKayit &haric);

} // namespace accounts
