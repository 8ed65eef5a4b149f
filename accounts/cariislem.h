#pragma once

// The manual rows of the account ledger (opening balance, debit note, credit note): what each kind shows and
// writes, the due-date check and the balance-limit warning, apart from the entry form.

#include "accounts/ledger.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace core {
class TfrmDmDac;
}

namespace accounts {

struct ElleTur
{
    QString kod;          // "CA", "BD", "AD"
    QString baslik;       // form caption
    QString tutarEtiketi; // amount label
    QString fisAdi;       // toolbar title barFisAdi
    int yukseklik = 410;  // size the openers give the form
    int genislik = 560;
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

} // namespace accounts
