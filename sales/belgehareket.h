#pragma once

// What the goods and the service invoice write alike: the posting rows (account, cash box, bank account) their
// saves hand to the save protocol, and the column values of their headers, lines and postings.

#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "platform/decimal/decimal.h"

#include <QString>

#include <functional>

namespace sales {

// An amount column: the value at the money scale.
db::Value para(decimal::Decimal c);
// A card id column: NULL for 0.
db::Value kimlik(qint64 id);
// A debit or credit column: the amount on the posting's side, NULL on the other.
db::Value tutarDegeri(bool yazilir, decimal::Decimal tutar);

// A posting row of `tablo`: the columns `kolonlar` (comma separated) set from `p`, the row of the document found
// by MODULID and MODULADI for an update, else inserted with its movement code; the user and the time of the save
// go with both.
core::PostingWrite hareketKaydi(const QString &tablo, const QString &kolonlar, qint64 modulId,
                                const QString &modulAdi, core::Params p);

// A document's header row of `tablo`: the columns `kolonlar` (comma separated) set from `p`, inserted with the
// user and the time of the save when `id` is 0, else updated by ID with those of the edit. Returns the row's id.
qint64 baslikYaz(core::SaveWriter &w, const QString &tablo, qint64 id, const QString &kolonlar, core::Params p);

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
