#pragma once

// The bank movement entry's writes (HA, HG, HC, GEH, GIH, KKT, KKO): the bank row and, for the kinds that name
// an account, its account posting ("Banka Hesap"), as plain functions the form and tests call. What each kind
// shows is in cashbank/banka.h.

#include "cashbank/banka.h"
#include "core/currency.h"
#include "core/saveprotocol.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace cashbank {

// A bank movement of the entry as a save writes it.
struct HesapHareketi
{
    qint64 id = 0;            // 0: a new movement
    QString kod;              // one of the seven kinds
    qint64 hesapId = 0;
    qint64 cariId = 0;        // the account of a kind that names one; ignored for the others
    QString hrkKod;           // the stored code; a new movement gets the next one here
    QDate tarih;
    QTime saat;               // null: no time
    core::Currency tutar;
    QString doviz = QStringLiteral("TL");
    bool toplamGiris = true;  // HA: "Toplam Giriş" (ALACAK) or "Toplam Çıkış" (BORC)
    QString evrakNo, islemAdi, aciklama, ilgiliNot; // the opening balance writes no name
    qint64 cariHarId = 0;     // as read: the account posting (0: none)
    core::RecordStamp damga;  // as read
};

// Inside the save's transaction: inserts the bank row with the next code (its ID and code into `h`) or rewrites
// the stored one by its ID (a row gone throws core::RecordNotFound); a kind that names an account then updates
// the posting its link finds, or inserts it when there is none.
void hesapHareketiYaz(core::SaveWriter &w, HesapHareketi &h);
// Removes the account posting of a kind that has one, then the bank row.
void hesapHareketiSil(core::SaveWriter &w, qint64 id, const QString &kod);
// The stored movement (QryHesapHarBul) with its posting; nullopt when it is gone or not of the seven kinds.
std::optional<HesapHareketi> hesapHareketiOku(core::TfrmDmDac &dm, qint64 id);

} // namespace cashbank
