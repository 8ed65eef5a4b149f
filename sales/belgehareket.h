#pragma once

// What the goods and the service invoice, the retail slip and the slips write alike: the posting rows (account,
// cash box, bank account) their saves hand to the save protocol, the column values of their headers, lines and
// postings, and the note and the numbers read from the form.

#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/kasa.h"
#include "platform/decimal/decimal.h"
#include "stock/belgeyazim.h"
#include "stock/stokfisi.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <vector>

namespace sales {

using stock::baslikYaz;
using stock::hucreMetni;
using stock::para;
using stock::paraDegeri;

// What the note box shows while empty: no note.
inline const QString NotYeri = QStringLiteral("Fiş Notu");
// The note as stored: trimmed, and nothing for the placeholder.
QString notMetni(const QString &ilgiliNot);

// A number of a line as typed: empty counts as 0; at most six decimals (the price's).
decimal::Decimal yazilanSayi(const QVariant &v);

// A goods line's figures (MIKTAR, FIYAT, ISK1, ISK2, KDV at four decimals, an empty one as 0) and its amounts.
stock::SatirDegerleri malSatirDegerleri(const ui::MemTable::Row &r);
stock::SatirTutari malSatirTutari(const ui::MemTable::Row &r);
// The amount fields a goods line calculates (BRUTTUTAR .. NETTUTAR), then AMBALAJDURUM and SONKULTARIH.
std::vector<ui::MemTable::Field> malTutarAlanlari();

// The items of a goods document's stored lines, named as written before the lines go: the lists showing an item
// whose line an edit takes out (or a delete removes) read it again, though the form's cards name only the lines
// it has.
void saklananKalemler(core::SaveWriter &w, qint64 fatId);

// A card id column: NULL for 0.
db::Value kimlik(qint64 id);
// A debit or credit column: the amount on the posting's side, NULL on the other.
db::Value tutarDegeri(bool yazilir, decimal::Decimal tutar);

// A posting row of `tablo`: the columns `kolonlar` (comma separated) set from `p`, the row of the document found
// by MODULID and MODULADI for an update, else inserted with its movement code; the user and the time of the save
// go with both.
core::PostingWrite hareketKaydi(const QString &tablo, const QString &kolonlar, qint64 modulId,
                                const QString &modulAdi, core::Params p);

// What the postings of an invoice (goods or service) carry alike, filled by its engine from the document.
struct FaturaHareketi
{
    qint64 id = 0; // MODULID
    qint64 cariId = 0;
    qint64 kasaId = 0;
    qint64 hesapId = 0;
    QDate tarih;
    QTime saat;
    QString evrakNo;
    QString doviz;
    decimal::Decimal tutar;
    decimal::Decimal kesOran; // the bank account's commission rate
    bool kapali = false;      // a closed invoice's account row is settled
    QDate vade;
    QString cariAciklama; // ACIKLAMA of the account rows
    QString kutuAciklama; // ACIKLAMA of the cash and bank rows
    QString ilgiliNot;
};
// The account row under `modulAdi`: the document's own kind, or its payment (`odeme`, always settled); an open
// invoice's own row falls due on its date.
core::PostingWrite cariHareketi(const FaturaHareketi &h, const ledgers::cari::HareketTuru &tur,
                                const QString &modulAdi, bool odeme);
core::PostingWrite kasaHareketi(const FaturaHareketi &h, const ledgers::kasa::HareketTuru &tur,
                                const QString &modulAdi);
// The bank row: the amount and the commission as the bank account takes them.
core::PostingWrite bankaHareketi(const FaturaHareketi &h, const ledgers::banka::HareketTuru &tur,
                                 const QString &modulAdi);

// What a document's save posts against its account, cash box and bank account: the account row under
// `belgeAdi`, the payment rows under `odemeAdi`. An edit first removes the rows the document no longer carries;
// the payment rows of a document with an account are written anew on every save.
struct BelgeOdemeleri {
    qint64 id = 0;
    bool yeni = true;
    bool cariVar = false;
    bool kapali = false; // a closed document also posts its payment on the account
    bool nakit = false;  // paid into the cash box
    bool kart = false;   // paid into the bank account
    QString belgeAdi;
    QString odemeAdi;
    std::function<core::PostingWrite(bool odeme)> cari; // the account row of the document, or of its payment
    std::function<core::PostingWrite()> kasa;
    std::function<core::PostingWrite()> banka;
    std::function<void()> cariSonrasi; // written right after the account row, when set
};
void odemeHareketleriYaz(core::SaveWriter &w, const BelgeOdemeleri &b);

} // namespace sales
