// Finding a document's postings by their link, as every edit and delete of a linked document does
// ("select * from TBLCARIHAR where (MODULID=:MID) AND (MODULADI=:MAD)"), against finding one row by its ID, on a
// ledger of 1,000,000 movements with the index list of a new database; the same lookups run by isql-fb on the
// same file, and for scale a few by the link on a copy without the link indexes.
//   VELMORA_BENCH_MOVEMENTS  ledger rows (default 1000000)
//   VELMORA_BENCH_LOOKUPS    lookups of each kind (default 2000)

#include "bench/accounts/fill.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// An unset, non-numeric, zero or negative variable gives the fallback, because the Qt call returns
// 0 for the first two and only a positive n is taken.
int envInt(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

db::ConnectionParams params(const QString &file)
{
    db::ConnectionParams p;
    p.database = file;
    return p;
}

// One ledger row with both ways to find it: its own ID, and the module pair of the document it
// belongs to. The same list drives byId and byLink, so both look for the same rows.
struct Link
{
    qint64 id;
    qint64 moduleId;
    QString moduleName;
};

// Linked rows picked at random from the ledger.
std::vector<Link> sample(const QString &file, int count)
{
    db::Connection c(params(file));
    db::Transaction tr(c);
    tr.start(true);
    // Rows without a link are left out here, as an equality test in SQL never matches null.
    db::Query q(tr, QStringLiteral("select ID, MODULID, MODULADI from TBLCARIHAR where MODULID is not null"));
    std::vector<Link> all;
    q.open();
    while (q.next())
        all.push_back({q.value(0).toInt64(), q.value(1).toInt64(), q.value(2).toString()});
    tr.commit();
    // The fixed seed repeats the same picks from run to run, as long as the query returns the same
    // rows in the same order.
    QRandomGenerator rng(20261227);
    std::vector<Link> out;
    // Picks are made with replacement, so a link can come up twice and its rows are then counted
    // twice. With no linked row the loop never runs and the result is empty.
    for (int i = 0; i < count && !all.empty(); ++i)
        out.push_back(all[size_t(rng.bounded(quint32(all.size())))]);
    return out;
}

// Seconds for the lookups through one prepared query (`bind` sets its parameters for a link); `rows` counts
// what they found.
double lookups(const QString &file, const QString &sql, const std::vector<Link> &links, size_t limit,
               const std::function<void(db::Query &, const Link &)> &bind, qint64 *rows)
{
    // Connecting, starting the transaction and building the query all come before the timer
    // starts, so the time covers only binding, opening, fetching and closing.
    db::Connection c(params(file));
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, sql);
    QElapsedTimer t;
    t.start();
    for (size_t i = 0; i < links.size() && i < limit; ++i) {
        bind(q, links[i]);
        q.open();
        // Every row is fetched, not just the first, so a link that matches several rows pays for
        // all of them.
        while (q.next())
            ++*rows;
        q.close();
    }
    // Read before the commit, which therefore stays out of the result.
    const double s = t.nsecsElapsed() / 1e9;
    tr.commit();
    return s;
}

double byLink(const QString &file, const std::vector<Link> &links, size_t limit, qint64 *rows)
{
    return lookups(file, QStringLiteral("select * from TBLCARIHAR  where (MODULID=:MID) AND (MODULADI=:MAD)"), links,
                   limit,
                   [](db::Query &q, const Link &l) {
                       q.setParam(QStringLiteral("MID"), l.moduleId);
                       q.setParam(QStringLiteral("MAD"), l.moduleName);
                   },
                   rows);
}

double byId(const QString &file, const std::vector<Link> &links, qint64 *rows)
{
    return lookups(file, QStringLiteral("select * from TBLCARIHAR where ID=:ID"), links, links.size(),
                   [](db::Query &q, const Link &l) { q.setParam(QStringLiteral("ID"), l.id); }, rows);
}

// Seconds for one whole isql-fb run, so starting the process, connecting and reading the script
// are included, unlike in lookups(). The output is discarded. On failure the error is set and the
// time means nothing; on success the error is left untouched.
double isql(const QString &file, const QString &script, QString *error)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"), script,
                                        file});
    // -1 waits without a time limit; the call also returns false when the program could not be
    // started.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        *error = QStringLiteral("isql-fb failed");
    return t.nsecsElapsed() / 1e9;
}

// Writes one select per link with its values as literals, by the link or by ID, and returns the
// path, or an empty string when the file cannot be opened. The stream is destroyed before the
// file, which flushes the text by the time the caller has the path.
QString writeScript(const QString &path, const std::vector<Link> &links, bool link)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QTextStream ts(&f);
    for (const Link &l : links) {
        // A quote inside the name is doubled to stay within the SQL literal: A'B is written as
        // 'A''B'. The replacement works on a copy, as the link is const.
        if (link)
            ts << "select * from TBLCARIHAR where (MODULID=" << l.moduleId << ") AND (MODULADI='"
               << QString(l.moduleName).replace(QLatin1Char('\''), QStringLiteral("''")) << "');\n";
        else
            ts << "select * from TBLCARIHAR where ID=" << l.id << ";\n";
    }
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString dist = qEnvironmentVariable("VELMORA_DIST_DIR");
    if (dist.isEmpty())
        dist = QStringLiteral(VELMORA_BENCH_DIST_DIR);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-lookup-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("LEDGER.FDB"));
    const QString bare = dir.filePath(QStringLiteral("NOLINK.FDB"));
    if (!QFile::copy(dist + QStringLiteral("/TV_CR_Sablon.FDB"), file)) {
        std::fprintf(stderr, "cannot copy the template from %s\n", qPrintable(dist));
        return 1;
    }
    // The copy takes over the template's permissions, and the fill has to write to it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const int movements = envInt("VELMORA_BENCH_MOVEMENTS", 1000000);
    // From here on this name hides the function lookups() inside main, which reaches it only
    // through byLink and byId.
    const int lookups = envInt("VELMORA_BENCH_LOOKUPS", 2000);
    bench::doldur(file, bench::kKartSayisi, movements, bench::kTohum);
    // Copied after the fill and before the index is dropped, so both files hold the same rows and
    // the sampled links fit either one.
    QFile::copy(file, bare);
    {
        db::Connection c(params(bare));
        db::Transaction tr(c);
        tr.start();
        db::Query(tr, QStringLiteral("DROP INDEX IND_CHARMODULID")).execute();
        // Firebird carries out the index drop at commit, so it has to come before the lookups on
        // this copy.
        tr.commit();
    }
    const std::vector<Link> links = sample(file, lookups);

    // Warm the page cache of both sides alike.
    qint64 rowsLink = 0, rowsId = 0, warm = 0;
    byLink(file, links, links.size(), &warm);
    // Each side keeps its best of three rounds; the large start value gives way to the first real
    // time.
    double link = 1e9, id = 1e9;
    for (int r = 0; r < 3; ++r) {
        // Reset every round, so the printed row counts belong to one pass and not to three.
        rowsLink = rowsId = 0;
        link = std::min(link, byLink(file, links, links.size(), &rowsLink));
        id = std::min(id, byId(file, links, &rowsId));
    }
    qint64 rowsBare = 0;
    const size_t bareCount = 10;
    const double bareSecs = byLink(bare, links, bareCount, &rowsBare);

    QString error;
    const QString linkScript = writeScript(dir.filePath(QStringLiteral("link.sql")), links, true);
    const QString idScript = writeScript(dir.filePath(QStringLiteral("id.sql")), links, false);
    double isqlLink = 1e9, isqlId = 1e9;
    // A failed run ends the loop after its round, and the check below then stops before any figure
    // is printed.
    for (int r = 0; r < 3 && error.isEmpty(); ++r) {
        isqlLink = std::min(isqlLink, isql(file, linkScript, &error));
        isqlId = std::min(isqlId, isql(file, idScript, &error));
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // Totals are in seconds, so 1000 * total / n is milliseconds per lookup: 1.5 s over 2000
    // lookups prints 0.750.
    const double n = double(links.size());
    std::printf("%d movements, %zu lookups of each kind          per lookup\n", movements, links.size());
    std::printf("platform/db by ID                            %8.3f ms  (%lld rows)\n", 1000 * id / n, rowsId);
    std::printf("platform/db by the link (MODULID, MODULADI)  %8.3f ms  (%lld rows)\n", 1000 * link / n, rowsLink);
    std::printf("ratio link / ID                              %8.2f  (target <= 2.00)\n", link / id);
    std::printf("isql-fb by ID, same file                     %8.3f ms\n", 1000 * isqlId / n);
    std::printf("isql-fb by the link, same file               %8.3f ms  (isql-fb ratio link / ID %.2f)\n",
                1000 * isqlLink / n, isqlLink / isqlId);
    std::printf("platform/db / isql-fb: by ID %.2f, by the link %.2f\n", id / isqlId, link / isqlLink);
    std::printf("without IND_CHARMODULID, by the link         %8.3f ms  (%zu lookups: the ledger read each time)\n",
                1000 * bareSecs / double(bareCount), bareCount);
    // Only this ratio decides the exit code: 0.9 s against 0.5 s is 1.8 and gives 0, 1.1 s against
    // 0.5 s is 2.2 and gives 1. The isql-fb and no-index figures are for comparison.
    return link / id <= 2.0 ? 0 : 1;
}
