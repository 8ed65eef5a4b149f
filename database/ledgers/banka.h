#pragma once

// The bank-account ledger TBLBNKHESAPHAR's table of kinds: each kind with the text the movement queries show for it.

#include "database/ledgers/kinds.h"

namespace ledgers::banka {

const QVector<KodMetin> &turMetinleri();
// The CASE expression that shows the kinds of the column named (e.g. "HesapHar.ISLEMTIPI").
QString islemTipiCaseSql(const QString &kolon);

} // namespace ledgers::banka
