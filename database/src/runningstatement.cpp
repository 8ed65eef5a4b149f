#include "database/src/runningstatement.h"

#include <QRegularExpression>
#include <QStringList>

namespace database {

namespace {

QString build(const RunningStatement &s, const QMap<QString, QString> *values, bool carried = false)
{
    // Names of our own that no ledger column has.
    const QString toplam = QStringLiteral("YURUYEN_TOPLAM"), tutar = QStringLiteral("SATIR_TUTARI");
    QStringList header, outputs, selected, into;
    for (const StatementColumn &i : s.inputs)
        header << QStringLiteral("%1 %2 = :%1").arg(i.name, i.type);
    for (const StatementColumn &c : s.columns) {
        outputs << QStringLiteral("%1 %2").arg(c.name, c.type);
        if (c.name == s.before || c.name == s.after || (!s.exact.isEmpty() && c.name == s.exact))
            continue;
        selected << c.expression;
        into << QLatin1Char(':') + c.name;
    }
    selected << s.amount;
    into << QLatin1Char(':') + tutar;
    QString where = s.where;
    if (values) {
        for (auto it = values->begin(); it != values->end(); ++it)
            where.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(it.key())), it.value());
    }
    QString sql = QStringLiteral("EXECUTE BLOCK ");
    if (!values && !header.isEmpty())
        sql += QLatin1Char('(') + header.join(QStringLiteral(", ")) + QStringLiteral(") ");
    sql += QStringLiteral("RETURNS (") + outputs.join(QStringLiteral(", ")) + QStringLiteral(")\nAS\n");
    sql += QStringLiteral("DECLARE %1 NUMERIC(18,4) = 0;\nDECLARE %2 NUMERIC(18,4);\nBEGIN\n").arg(toplam, tutar);
    if (carried)
        sql += QStringLiteral("  %1 = COALESCE(:DEVIR, 0);\n").arg(toplam);
    sql += QStringLiteral("  FOR SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + s.from +
           QStringLiteral(" WHERE ") + where + (s.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + s.orderBy) +
           QStringLiteral("\n  INTO ") +
           into.join(QStringLiteral(", ")) + QStringLiteral(" DO\n  BEGIN\n");
    sql += QStringLiteral("    %1 = CAST(TRUNC(%2, 2) AS NUMERIC(18,2));\n    %2 = %2 + %3;\n"
                          "    %4 = CAST(TRUNC(%2, 2) AS NUMERIC(18,2));\n")
               .arg(s.before, toplam, tutar, s.after);
    if (!s.exact.isEmpty())
        sql += QStringLiteral("    %1 = %2;\n").arg(s.exact, toplam);
    sql += QStringLiteral("    SUSPEND;\n  END\nEND");
    return sql;
}

} // namespace

QString runningStatementSql(const RunningStatement &s) { return build(s, nullptr); }

QString runningStatementAfterSql(const RunningStatement &s, const QString &dateColumn, const QString &idColumn)
{
    RunningStatement after = s;
    after.inputs << StatementColumn{QStringLiteral("SONTARIH"), QStringLiteral("DATE"), {}}
                 << StatementColumn{QStringLiteral("SONID"), QStringLiteral("BIGINT"), {}}
                 << StatementColumn{QStringLiteral("DEVIR"), QStringLiteral("NUMERIC(18,4)"), {}};
    // The range on the date keeps the walk on the index from that date on; the rest drops the day's rows up to
    // the position.
    after.where = QStringLiteral("(%1) AND (%2 >= :SONTARIH) AND ((%2 > :SONTARIH) OR (%3 > :SONID))")
                      .arg(s.where, dateColumn, idColumn);
    return build(after, nullptr, true);
}

QString runningStatementSql(const RunningStatement &s, const QMap<QString, QString> &values) { return build(s, &values); }

QString runningStatementRowSql(const RunningStatement &s, const QString &idColumn)
{
    RunningStatement one = s;
    one.inputs << StatementColumn{QStringLiteral("SATIRID"), QStringLiteral("BIGINT"), {}};
    // Found by its key alone: the statement's condition only checked on that row (as an expression the engine
    // cannot look up in the statement's index, which would read every row of the card), and no order.
    one.where = QStringLiteral("(%2 = :SATIRID) AND ((%1) IS TRUE)").arg(s.where, idColumn);
    one.orderBy.clear();
    return build(one, nullptr);
}

} // namespace database
