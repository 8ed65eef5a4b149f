#pragma once

// The five kinds of the cash movement entry (KA, KG, KC, KT, KO): how the form shows each, the side and
// direction letter a row of the kind is written with, and the writes of a save and a delete with the account
// posting of a collection or payment, as plain functions the form and tests call.

#include "cashbank/kasa.h"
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

struct KasaIslemTuru
{
    QString kod;
    QString baslik;        // caption of a new movement
    QString tutarEtiketi;  // amount label of a new movement
    QString fisAdi;        // toolbar title
    int yukseklik = 410;   // size of a new movement (width 560)
    QString duzenleBaslik; // caption when a statement opens a stored one
    int duzenleYukseklik = 440;
    bool gelir = false;    // the income names (KG, KT); the expense names for KC, KO; none for KA
    const KasaTur::HareketTuru &tur() const;
    // The opening balance: its side is chosen, it has no name, document number or note.
    bool acilis() const;
    // KT, KO: an account and its posting (the cash table's account posting name).
    bool cari() const;
};
// nullptr for anything but the five kinds.
const KasaIslemTuru *kasaIslemTuru(const QString &kod);

// The side and direction letter of a cash row: KA by the radio ("Toplam Çıkış" = BORC), the others by the kind.
struct KasaSatir
{
    KasaTur::Taraf taraf = KasaTur::Taraf::Alacak;
    QString gcKod;
};
KasaSatir kasaSatir(const QString &kod, bool toplamCikis);

// A cash movement of the entry as a save writes it.
struct KasaHareketi
{
    qint64 id = 0;            // 0: a new movement
    QString kod;              // one of the five kinds
    qint64 kasaId = 0;
    qint64 cariId = 0;        // the account of KT and KO; ignored for the others
    QString hrkKod;           // the stored code; a new movement gets the next one here
    QDate tarih;
    QTime saat;               // null: no time
    core::Currency tutar;
    QString doviz = QStringLiteral("TL");
    bool toplamCikis = false; // KA: "Toplam Çıkış" (BORC) or "Toplam Giriş" (ALACAK)
    QString evrakNo, islemAdi, aciklama, ilgiliNot;
    core::RecordStamp damga;  // as read
};

// Inside the save's transaction: inserts the cash row with the next code (its ID and code into `h`) or rewrites
// the stored one by its ID (a row gone throws core::RecordNotFound); a kind with an account posting then updates
// the posting its link finds, or inserts it when there is none.
void kasaHareketiYaz(core::SaveWriter &w, KasaHareketi &h);
// Removes the account posting of a kind that has one, then the cash row.
void kasaHareketiSil(core::SaveWriter &w, qint64 id, const QString &kod);
// The stored movement (QryKasaHarBul); nullopt when it is gone or not of the five kinds.
std::optional<KasaHareketi> kasaHareketiOku(core::TfrmDmDac &dm, qint64 id);

} // namespace cashbank
