#pragma once

// The movement entries of the two money ledgers, the cash box (KA, KG, KC, KT, KO) and the bank account (HA, HG,
// HC, GEH, GIH, KKT, KKO): one row of the ledger and, for a kind that names a current account, its account
// posting ("Kasa", "Banka Hesap" from the tables of kinds), written, removed and read by plain functions that
// the forms and tests call. What each kind shows is in cashbank/kasaislem.h and cashbank/banka.h.

#include "platform/decimal/decimal.h"
#include "core/saveprotocol.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace cashbank {

// How a row of a kind is written: its side, direction letter, whether it is the opening balance (side chosen)
// and the account posting's MODULADI (empty: none).
struct DefterSatiri
{
    bool borc = false;
    QString gcKod;
    bool acilis = false;
    QString cariModulAdi;
};

// A money ledger's entry: where its rows live and what it knows of its kinds.
struct HareketDefteri
{
    QString tablo;          // TBLKASAHAR, TBLBNKHESAPHAR
    QString kartKolonu;     // KASAID, HESAPID
    QString kartTablosu;    // TBLKASAKAYIT, TBLBNKHESAPKAYIT
    QString bulSorgusu;     // QryKasaHarBul, QryHesapHarBul
    QString bulParametresi; // KHID, HHID
    QString turKolonu;      // the stored code in the query: ISLEMKODU, TURKODU
    bool acilisAdsiz = false; // the bank's opening balance writes no operation name
    // The row of kind `kod` (the opening balance on its out side when `cikis`); nullopt for a kind the entry
    // does not write.
    std::function<std::optional<DefterSatiri>(const QString &kod, bool cikis)> satir;
};
const HareketDefteri &kasaDefteri();
const HareketDefteri &hesapDefteri();

// A movement of the entry as a save writes it.
struct DefterHareketi
{
    qint64 id = 0;       // 0: a new movement
    QString kod;         // one of the ledger's entry kinds
    qint64 kartId = 0;   // the cash box or bank account
    qint64 cariId = 0;   // the account of a kind that names one; ignored for the others
    QString hrkKod;      // the stored code; a new movement gets the next one here
    QDate tarih;
    QTime saat;          // null: no time
    decimal::Decimal tutar;
    QString doviz = QStringLiteral("TL");
    bool cikis = false;  // the opening balance: "Toplam Çıkış" (BORC) or "Toplam Giriş" (ALACAK)
    QString evrakNo, islemAdi, aciklama, ilgiliNot;
    qint64 cariHarId = 0;    // as read: the account posting (0: none)
    core::RecordStamp damga; // as read
};

// Inside the save's transaction: inserts the row with the ledger's next code (its ID and code into `h`) or
// rewrites the stored one by its ID (a row gone throws core::RecordNotFound); a kind that names an account then
// updates the posting its link finds, or inserts it when there is none.
void hareketYaz(core::SaveWriter &w, const HareketDefteri &d, DefterHareketi &h);
// Removes the account posting of a kind that has one, then the row.
void hareketSil(core::SaveWriter &w, const HareketDefteri &d, qint64 id, const QString &kod);
// The stored movement with its posting; nullopt when it is gone or not of the entry's kinds.
std::optional<DefterHareketi> hareketOku(core::TfrmDmDac &dm, const HareketDefteri &d, qint64 id);

} // namespace cashbank
