#pragma once

// The cash ledger TBLKASAHAR's table of kinds: each kind with the text the movement queries show for it.

#include "database/ledgers/kinds.h"

namespace ledgers::kasa {

const QVector<KodMetin> &turMetinleri();
// The CASE expression that shows the kinds of the column named (e.g. "KasaHar.ISLEMTIPI").
QString islemTipiCaseSql(const QString &kolon);

} // namespace ledgers::kasa
