#pragma once

// What the ledgers' tables of kinds share: a code with the text a query shows for it, and the SQL translation.

#include <QString>
#include <QVector>

namespace ledgers {

struct KodMetin
{
    QString kod;   // ISLEMTIPI
    QString metin; // the text shown
};

// "CAST(CASE TRIM(<kolon>) WHEN '<kod>' THEN '<metin>' ... END AS VARCHAR(30))": the codes of a column (e.g.
// "ch.ISLEMTIPI") as their texts; an unknown code gives NULL.
QString caseSql(const QString &kolon, const QVector<KodMetin> &metinler);

} // namespace ledgers
