#pragma once
// What the save benchmarks share: their sizes from the environment, the embedded engine's connection, the
// filled file copied fresh for each round, and the same inserts run as one isql-fb script to time against.
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include <sys/resource.h>

namespace bench {

inline int envInt(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

inline db::ConnectionParams params(const QString &file)
{
    db::ConnectionParams p;
    p.engine = QStringLiteral("fbembed");
    p.database = file;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A text as an SQL string literal of the script.
inline QString sqlText(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The code of the last row of `table`, which the script's codes follow in their series.
inline QString lastCode(db::Transaction &tr, const char *column, const char *table)
{
    db::Query q(tr, QStringLiteral("select first 1 %1 from %2 order by ID desc").arg(QLatin1String(column),
                                                                                    QLatin1String(table)));
    q.open();
    return q.next() ? q.value(0).toString() : QString();
}

// The codes of the last document, account row and cash row of `file`, which a script's codes follow.
struct LastCodes
{
    QString fatura, cari, kasa;
};
inline LastCodes lastCodes(const QString &file)
{
    db::Connection c(params(file));
    db::Transaction tr(c);
    tr.start(true);
    LastCodes k{lastCode(tr, "FATKOD", "TBLFATURABAS"), lastCode(tr, "HRKKOD", "TBLCARIHAR"),
                lastCode(tr, "HRKKOD", "TBLKASAHAR")};
    tr.commit();
    return k;
}

// The row of `sql`, a select of `columns` figures from RDB$DATABASE over the rows from `first` (its :F) on, as one
// line to compare a run's result with another's.
inline QString summaryOf(const QString &database, const QString &sql, qint64 first, int columns)
{
    db::Connection c(params(database));
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, sql);
    q.setParam(QStringLiteral("F"), first);
    q.open();
    q.next();
    QStringList out;
    for (int i = 0; i < columns; ++i)
        out << q.value(i).toString();
    tr.commit();
    return out.join(QLatin1Char(' '));
}

// Processor seconds of the finished child processes (user and system), which a child's reaping adds to.
inline double childrenCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Processor seconds of this process, all its threads (the embedded engine's included).
inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Writes `script` beside `database` and runs it there with isql-fb; the seconds it took, and in `*cpu` (when
// given) the processor seconds of the isql-fb process (the embedded engine's work included). A failure is put
// in `error`.
inline double runIsql(const QString &script, const QString &database, QString *error, double *cpu = nullptr)
{
    const QString file = QFileInfo(database).absolutePath() + QStringLiteral("/bench.sql");
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write the script");
            return 0;
        }
        f.write(script.toUtf8());
    }
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    const double childrenBefore = childrenCpuSeconds();
    QElapsedTimer t;
    t.start();
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                                           QStringLiteral("UTF8"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                           QStringLiteral("-i"), file, database});
    const bool finished = isql.waitForFinished(-1);
    const double secs = t.nsecsElapsed() / 1e9;
    if (cpu)
        *cpu = childrenCpuSeconds() - childrenBefore;
    if (!finished || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        *error = QStringLiteral("isql-fb failed: ") + QString::fromLocal8Bit(isql.readAllStandardError());
    return secs;
}

// `database` made again as a copy of the filled `base`.
inline bool freshCopy(const QString &base, const QString &database, QString *error)
{
    QFile::remove(database);
    if (!QFile::copy(base, database)) {
        *error = QStringLiteral("cannot copy the filled database");
        return false;
    }
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// The filled file the rounds copy, in `*base`: the one VELMORA_BENCH_BASE names when it exists (kept from an
// earlier run of the same sizes, used as it is), else `templateFile` copied there (or to BASE.FDB in `dir`) and
// filled by `fill()`.
template<class Fill>
bool filledBase(const QString &templateFile, const QString &dir, QString *base, Fill fill, QString *error)
{
    const QString kept = qEnvironmentVariable("VELMORA_BENCH_BASE");
    *base = kept.isEmpty() ? dir + QStringLiteral("/BASE.FDB") : kept;
    const bool reuse = !kept.isEmpty() && QFile::exists(kept);
    if (!reuse && !QFile::copy(templateFile, *base)) {
        *error = QStringLiteral("cannot copy the template");
        return false;
    }
    QFile::setPermissions(*base, QFile::ReadOwner | QFile::WriteOwner);
    if (!reuse)
        fill();
    return true;
}

// The database a save benchmark writes: DATALAR/BENCH.FDB under `dir`, the session's folders set to it.
inline QString kayitDosyasi(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("DATALAR"));
    core::session().setFolders(dir.path() + QLatin1Char('/'), dir.path());
    return dir.path() + QStringLiteral("/DATALAR/BENCH.FDB");
}

// The same documents written by isql-fb running `script()` and by `program()`, each on a fresh copy of `base`,
// and what each left as `summary()` gives it. A failure is put in `error` and stops what follows.
struct KayitKarsilastirma
{
    double isql = 0;
    QString isqlSummary, protocolSummary;
    bool alike() const { return isqlSummary == protocolSummary; }
    const char *results() const { return alike() ? "alike" : "DIFFERENT"; }
};
template<class Script, class Program, class Summary>
KayitKarsilastirma kayitlariKarsilastir(const QString &base, const QString &database, Script script, Program program,
                                        Summary summary, QString *error)
{
    KayitKarsilastirma k;
    if (freshCopy(base, database, error))
        k.isql = runIsql(script(), database, error);
    if (error->isEmpty())
        k.isqlSummary = summary();
    if (error->isEmpty() && freshCopy(base, database, error))
        program();
    if (error->isEmpty())
        k.protocolSummary = summary();
    return k;
}

// The same comparison in `rounds` rounds taking turns (isql-fb, then the program, each on a fresh copy), so that
// the machine's load of a given minute weighs on both alike; the medians of wall and processor time are what
// to compare. `program()` returns its own wall and processor seconds {wall, cpu} over the writes it times.
struct Sirayla
{
    std::vector<double> isqlWall, isqlCpu, programWall, programCpu;
    QString isqlSummary, protocolSummary;
    bool alike = true; // every round of both left the same
    const char *results() const { return alike ? "alike" : "DIFFERENT"; }
    double wallRatio() const { return median(programWall) / median(isqlWall); }
    double cpuRatio() const { return median(programCpu) / median(isqlCpu); }
};
template<class Script, class Program, class Summary>
Sirayla siraylaKarsilastir(const QString &base, const QString &database, int rounds, Script script, Program program,
                           Summary summary, QString *error)
{
    Sirayla k;
    const QString text = script();
    for (int round = 0; round < rounds && error->isEmpty(); ++round) {
        double cpu = 0;
        if (!freshCopy(base, database, error))
            break;
        const double wall = runIsql(text, database, error, &cpu);
        if (!error->isEmpty())
            break;
        k.isqlWall.push_back(wall);
        k.isqlCpu.push_back(cpu);
        const QString isqlLeft = summary();
        if (!freshCopy(base, database, error))
            break;
        const auto [programWall, programCpu] = program();
        if (!error->isEmpty())
            break;
        k.programWall.push_back(programWall);
        k.programCpu.push_back(programCpu);
        const QString programLeft = summary();
        if (round == 0) {
            k.isqlSummary = isqlLeft;
            k.protocolSummary = programLeft;
        }
        if (isqlLeft != k.isqlSummary || programLeft != k.isqlSummary) {
            k.alike = false;
            k.isqlSummary = isqlLeft;
            k.protocolSummary = programLeft;
        }
    }
    return k;
}

// Whether both left the same; both printed when not.
inline bool sonuclarAyni(const KayitKarsilastirma &k)
{
    if (!k.alike())
        std::printf("isql-fb: %s\nprotocol: %s\n", qPrintable(k.isqlSummary), qPrintable(k.protocolSummary));
    return k.alike();
}
inline bool sonuclarAyni(const Sirayla &k)
{
    if (!k.alike)
        std::printf("isql-fb: %s\nprotocol: %s\n", qPrintable(k.isqlSummary), qPrintable(k.protocolSummary));
    return k.alike;
}

} // namespace bench
