#pragma once

// Transfers between the firm's own money stores. Within one ledger (two cash boxes, two bank accounts) the out
// row and the in row share a transfer number in MODULID with MODULADI "VİRMAN" (core/virmanno.h). Between a
// cash box and a bank account the cash row and the bank row hold each other's ID in MODULID, both with the
// direction's MODULADI. Nothing is written to the account ledger.

#include "core/numberseries.h"
#include "core/saveprotocol.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace cashbank {

// A transfer within one ledger: where its rows live and what they are called.
struct DefterVirmani
{
    core::VirmanDefteri defter;
    QString tablo;       // TBLKASAHAR, TBLBNKHESAPHAR
    QString kartKolonu;  // KASAID, HESAPID
    QString kartTablosu; // TBLKASAKAYIT, TBLBNKHESAPKAYIT
    QString cikisTuru;   // KVC, HVC
    QString girisTuru;   // KVG, HVG
    QString bulSorgusu;  // QryKasaVirmanBul, QryHspVirmanBul
};
const DefterVirmani &kasaVirmani();
const DefterVirmani &hesapVirmani();

// A transfer within one ledger as it is written.
struct Virman
{
    qint64 no = 0; // 0: a new transfer, numbered by the save
    qint64 cikisKartId = 0, girisKartId = 0;
    qint64 cikisHarId = 0, girisHarId = 0; // the two rows, once written
    core::RecordStamp cikisDamga, girisDamga; // as read
    QDate tarih;
    QTime saat;       // null: no time
    qint64 tutar = 0; // 1/10000
    int doviz = 0;    // 0 TL, 1 DOLAR, 2 EURO
    QString aciklamaCikis, aciklamaGiris;
};

// Inside the save's transaction: a new transfer takes its number and both codes (the in row's the one after
// the out row's); a stored one rewrites both rows, found again by number and kind, codes kept. A row that is
// gone throws core::RecordNotFound.
void virmanYaz(core::SaveWriter &w, const DefterVirmani &d, Virman &v);
// Removes both rows and gives the number back; throws core::RecordNotFound when nothing was there.
void virmanSil(core::SaveWriter &w, const DefterVirmani &d, qint64 no);
// The stored transfer of that number; no == 0 when a row of it is gone.
Virman virmanOku(core::TfrmDmDac &dm, const DefterVirmani &d, qint64 no);
// The transfer number of a cash row (its MODULID); 0 when the row is gone.
qint64 kasaVirmanNo(core::TfrmDmDac &dm, qint64 kasaHarId);

// The direction of a transfer between a cash box and a bank account.
struct KasaBankaYonu
{
    bool kasadanHesaba; // the cash row is the out row
    QString tur;        // VKH, VHK (both rows)
    QString modulAdi;   // VİRKASADANHESABA, VİRHESAPTANKASAYA (both rows)
};
const KasaBankaYonu &kasadanHesabaYonu();
const KasaBankaYonu &hesaptanKasayaYonu();
// The direction of a stored row's kind ("VKH", "VHK"); nullptr for others.
const KasaBankaYonu *kasaBankaYonu(const QString &tur);

struct KasaBankaVirmani
{
    qint64 kasaId = 0, hesapId = 0;
    qint64 kasaHarId = 0, hesapHarId = 0; // both 0 for a new transfer
    core::RecordStamp kasaDamga, hesapDamga; // as read
    QDate tarih;
    QTime saat;
    qint64 tutar = 0; // 1/10000
    int doviz = 0;
    QString kasaAciklama, bankaAciklama;
};

// Inside the save's transaction: a new transfer inserts the out row, then the in row, each with its ledger's
// next code, then writes each row's link to the other; a stored one rewrites both rows by their ids (codes
// kept). In update mode a missing id or a row that is gone throws core::RecordNotFound.
void kasaBankaVirmanYaz(core::SaveWriter &w, const KasaBankaYonu &y, KasaBankaVirmani &v);
// Removes both rows (the out row first); throws core::RecordNotFound when neither was there.
void kasaBankaVirmanSil(core::SaveWriter &w, const KasaBankaYonu &y, qint64 kasaHarId, qint64 hesapHarId);
// A stored transfer from one of its rows: the cash row `id` (kasaSatiri) or the bank row `id`, with the
// partner its link names. Date, time, amount and currency come from that row; an id of 0 is a row not found.
KasaBankaVirmani kasaBankaVirmanOku(core::TfrmDmDac &dm, const KasaBankaYonu &y, bool kasaSatiri, qint64 id);

// The data module's queries of the transfer forms (registered once, on first use).
void virmanSorgulariniKaydet();

} // namespace cashbank
