/*
 * Makes repeatable account movement rows and gets them into a Firebird table, through bound
 * parameters or as SQL text with literals. Both ways take the same Movement values, so they can be
 * compared on equal data. The table must exist before rows go in. The column list is written out
 * in four places, so a column change has to reach each of them.
 */
#include "bench/db/movements.h"

#include <QFile>
#include <random>

namespace bench {

const char *const kCreateTable =
    "CREATE TABLE BENCH_HAR (ID BIGINT NOT NULL PRIMARY KEY, CARIID BIGINT, TARIH DATE, SAAT TIME, "
    "HRKKOD VARCHAR(20), BORC NUMERIC(18,2), ALACAK NUMERIC(18,2), KUR NUMERIC(18,4), DOVIZ VARCHAR(5), "
    "ACIKLAMA VARCHAR(100))";
const char *const kInsert =
    "INSERT INTO BENCH_HAR (ID, CARIID, TARIH, SAAT, HRKKOD, BORC, ALACAK, KUR, DOVIZ, ACIKLAMA) "
    "VALUES (:ID, :CARIID, :TARIH, :SAAT, :HRKKOD, :BORC, :ALACAK, :KUR, :DOVIZ, :ACIKLAMA)";
// The fetch benchmark reads BORC by position, as value(5) counted from 0, so a new column belongs
// at the end.
const char *const kSelectAll =
    "SELECT ID, CARIID, TARIH, SAAT, HRKKOD, BORC, ALACAK, KUR, DOVIZ, ACIKLAMA FROM BENCH_HAR";

// One generator serves each draw in turn, so the same seed repeats the rows, and adding or moving
// a draw changes the rows after it.
QVector<Movement> generateMovements(int count, quint32 seed)
{
    std::mt19937 rng(seed);
    auto uniform = [&](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(rng); };
    // TL fills three of the five places, so about 60 percent of the rows get it.
    static const char *const currencies[] = {"TL", "TL", "TL", "DOLAR", "EURO"};
    static const QString words[] = {QStringLiteral("Tahsilat"), QStringLiteral("Ödeme"), QStringLiteral("Fatura"),
                                    QStringLiteral("İade"), QStringLiteral("Çek"), QStringLiteral("Şubat"),
                                    QStringLiteral("Güneş"), QStringLiteral("Işık"), QStringLiteral("nakit")};
    QVector<Movement> out;
    out.reserve(count);
    const QDate start(2026, 1, 1);
    for (int i = 0; i < count; ++i) {
        Movement m;
        m.id = i + 1;
        m.cariId = uniform(1, 500);
        m.tarih = start.addDays(uniform(0, 364));
        m.saat = QTime::fromMSecsSinceStartOfDay(int(uniform(0, 86399)) * 1000);
        // Id 42 becomes CH0000000000042, unique because the id is.
        m.hrkKod = QStringLiteral("CH%1").arg(m.id, 13, 10, QLatin1Char('0'));
        const bool debit = uniform(0, 1) == 0;
        const qint64 cents = uniform(1, 2500000000LL);
        // One side gets the amount and the other zero: 123456 on a debit row is BORC 1234.56 and
        // ALACAK 0.00.
        m.borc = decimal::Decimal{debit ? cents : 0, 2};
        m.alacak = decimal::Decimal{debit ? 0 : cents, 2};
        m.doviz = QString::fromLatin1(currencies[uniform(0, 4)]);
        // Four decimals: 10000 is 1.0000 and 300000 is 30.0000. A TL row makes no draw here.
        m.kur = decimal::Decimal{m.doviz == QLatin1String("TL") ? 10000 : uniform(300000, 450000), 4};
        m.aciklama = words[uniform(0, 8)] + QLatin1Char(' ') + words[uniform(0, 8)] + QStringLiteral(" no ")
                     + QString::number(uniform(1, 99999));
        out.append(m);
    }
    return out;
}

QString insertLiteral(const Movement &m)
{
    auto quote = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    return QStringLiteral("INSERT INTO BENCH_HAR (ID, CARIID, TARIH, SAAT, HRKKOD, BORC, ALACAK, KUR, DOVIZ, ACIKLAMA) "
                          "VALUES (%1, %2, '%3', '%4', %5, %6, %7, %8, %9, %10);")
        .arg(m.id)
        .arg(m.cariId)
        .arg(m.tarih.toString(Qt::ISODate), m.saat.toString(QStringLiteral("HH:mm:ss")), quote(m.hrkKod),
             m.borc.toString(), m.alacak.toString(), m.kur.toString(), quote(m.doviz))
        .arg(quote(m.aciklama));
}

void createBenchDatabase(const QString &templateFile, const QString &path)
{
    // QFile::copy does not overwrite, so a file already at the path also ends the program here.
    if (!QFile::copy(templateFile, path))
        qFatal("cannot copy the template %s", qPrintable(templateFile));
    db::ConnectionParams p;
    p.database = path;
    db::Connection c(p);
    db::Transaction tr(c);
    db::Query(tr, QString::fromLatin1(kCreateTable)).execute();
    tr.commit();
}

void insertMovements(db::Connection &conn, const QVector<Movement> &rows)
{
    db::Transaction tr(conn);
    tr.start();
    // One query serves the whole run. Each of its ten parameters is set again per row, so no value
    // carries over from the row before.
    db::Query q(tr, QString::fromLatin1(kInsert));
    for (const Movement &m : rows) {
        q.setParam(QStringLiteral("ID"), m.id);
        q.setParam(QStringLiteral("CARIID"), m.cariId);
        q.setParam(QStringLiteral("TARIH"), m.tarih);
        q.setParam(QStringLiteral("SAAT"), m.saat);
        q.setParam(QStringLiteral("HRKKOD"), m.hrkKod);
        q.setParam(QStringLiteral("BORC"), m.borc);
        q.setParam(QStringLiteral("ALACAK"), m.alacak);
        q.setParam(QStringLiteral("KUR"), m.kur);
        q.setParam(QStringLiteral("DOVIZ"), m.doviz);
        q.setParam(QStringLiteral("ACIKLAMA"), m.aciklama);
        q.execute();
    }
    tr.commit();
}

} // namespace bench
