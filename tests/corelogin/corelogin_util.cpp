/*
 * Drives widgets through key events and runs single SQL statements on a test database, each in a
 * transaction of its own.
 */
#include "tests/corelogin/corelogin_util.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QTest>

namespace corelogin {

void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // QTest::keyClick takes a Latin-1 char, so ASCII letters and digits go that way; anything
        // else, such as ş, travels as the text of an unknown key.
        if (c.unicode() < 128 && c.isLetterOrNumber())
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

db::Value scalar(db::Connection &c, const QString &sql)
{
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, sql);
    const db::RowSet rs = q.openAll();
    // A result without rows gives a default-constructed value instead of a read of row 0.
    return rs.isEmpty() ? db::Value() : rs.value(0, 0);
}

qint64 count(db::Connection &c, const QString &table)
{
    return scalar(c, QStringLiteral("select count(*) from ") + table).toInt64();
}

void exec(db::Connection &c, const QString &sql)
{
    db::Transaction tr(c);
    tr.start();
    db::Query q(tr, sql);
    q.execute();
    tr.commit();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(content);
}

} // namespace corelogin
