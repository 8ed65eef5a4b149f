#pragma once
// The opening balances of the carry-over: last year's closing balances become opening movements of the new
// database, one per account, cash box or bank account and currency, and one stock opening slip with the
// quantity on hand of every item that has a price row in force. Read in the old database's transaction (the
// run's snapshot), written in the new one's; the caller commits or rolls back.

#include "platform/db/transaction.h"

#include <QDate>
#include <QString>
#include <functional>

namespace transfer {

enum class Defter { Cari, Kasa, Banka };

struct AcilisYeri {
    qint32 donemId = 0; // DNMID of every opening: the new database's active period
    QDate tarih;        // TARIH of every opening: that period's start
};

// Called every so many rows written.
using SatirSayaci = std::function<void(qint64 yazilan)>;

// The openings of one ledger: the balance per owner and currency (sum of BORC less sum of ALACAK for
// accounts, ALACAK less BORC for cash and bank, summed at four decimals, truncated to two), one movement of
// kind CA / KA / HA for each that is not zero, coded on from the new ledger's last code. Returns the
// movements written. Throws db::Error.
int defterAcilisi(Defter defter, db::Transaction &eski, db::Transaction &yeni, const AcilisYeri &yer,
                  const SatirSayaci &sayac = {});

// The stock opening slip's texts; a slip with them in the new database is the carried one.
inline const QString kDevirFisiAdi = QStringLiteral("Devir Fişi");
inline const QString kDevirFisiFirma = QStringLiteral("Devreden Stok Miktarı");
inline const QString kDevirFisiVarMetni = QStringLiteral(
    "Devreden Stok Miktarı (Devir Fişi) Yeni Veri Tabanında Zaten Var. Stok Durumları İkinci Kez Aktarılmadı.");

// Whether the new database holds the carried stock opening slip already.
bool devirFisiVar(db::Transaction &yeni);

struct StokFisi {
    qint64 fatId = 0; // 0: no header written (no item with a price row in force)
    int satir = 0;    // lines written
};

// The stock opening slip: a header when any item has a price row in force ("V"), then one line per such item
// with positive stock (its quantity on hand at four decimals, priced at its highest purchase invoice price,
// 0 without one). Throws db::Error.
StokFisi stokAcilisFisi(db::Transaction &eski, db::Transaction &yeni, const AcilisYeri &yer,
                        const SatirSayaci &sayac = {});

} // namespace transfer
