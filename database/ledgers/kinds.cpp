/*
 * Builds the SQL CASE that shows ledger codes as texts, doubling quotes within a text.
 */
#include "database/ledgers/kinds.h"

namespace ledgers {

QString caseSql(const QString &kolon, const QVector<KodMetin> &metinler)
{
    QString sql = QStringLiteral("CAST(CASE TRIM(%1)").arg(kolon);
    // At least one entry is needed, since SQL rejects a CASE without WHEN.
    for (const KodMetin &m : metinler) {
        QString lit = m.metin;
        lit.replace(QLatin1Char('\''), QLatin1String("''"));
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(m.kod, lit);
    }
    sql += QStringLiteral(" END AS VARCHAR(30))");
    return sql;
}

} // namespace ledgers
