// Saving documents of one header row and two postings through the save protocol, against the same
// inserts run as one isql-fb script with one commit per document, on the same database file.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/message.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <vector>

using namespace core;

namespace {

int documentCount()
{
    const int n = qEnvironmentVariableIntValue("VELMORA_BENCH_DOCS");
    return n > 0 ? n : 1000;
}

QString g_database;

const QDate kTarih(2026, 5, 10);
const QTime kSaat(10, 30);

db::ConnectionParams params()
{
    db::ConnectionParams p;
    p.engine = QStringLiteral("fbembed");
    p.database = g_database;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// One cash-paid sale: the document header, its account posting and its cash posting.
void writeDocument(SaveWriter &w, int i)
{
    const Session &s = session();
    const QDateTime now = auditTime();
    const double tutar = 100.0 + i % 50;
    const qint64 fatId = w.insertLarge(
        QStringLiteral("INSERT INTO TBLFATURABAS (FATKOD,ISLEMTIPI,CARIID,KASAID,DNMID,TARIH,SAAT,FATTUTAR,DOVIZ,"
                       "GCKOD,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,:param6,"
                       ":param7,:param8,:param9,:param10,:param11) RETURNING ID"),
        {{QStringLiteral("param0"), w.nextCode(QStringLiteral("TBLFATURABAS"), QStringLiteral("FATKOD"))},
         {QStringLiteral("param1"), "SF"},
         {QStringLiteral("param2"), qint64(1)},
         {QStringLiteral("param3"), qint64(1)},
         {QStringLiteral("param4"), s.DonemID},
         {QStringLiteral("param5"), kTarih},
         {QStringLiteral("param6"), kSaat},
         {QStringLiteral("param7"), tutar},
         {QStringLiteral("param8"), "TL"},
         {QStringLiteral("param9"), "C"},
         {QStringLiteral("param10"), s.KullaniciAdi},
         {QStringLiteral("param11"), now}});
    w.insertLarge(
        QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,BORC,DOVIZ,GCKOD,"
                       "ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,:param6,"
                       ":param7,:param8,:param9,:param10,:param11,:param12) RETURNING ID"),
        {{QStringLiteral("param0"), qint64(1)},
         {QStringLiteral("param1"), s.DonemID},
         {QStringLiteral("param2"), w.nextCode(QStringLiteral("TBLCARIHAR"))},
         {QStringLiteral("param3"), kTarih},
         {QStringLiteral("param4"), kSaat},
         {QStringLiteral("param5"), fatId},
         {QStringLiteral("param6"), "Fatura"},
         {QStringLiteral("param7"), tutar},
         {QStringLiteral("param8"), "TL"},
         {QStringLiteral("param9"), "G"},
         {QStringLiteral("param10"), "SF"},
         {QStringLiteral("param11"), s.KullaniciAdi},
         {QStringLiteral("param12"), now}});
    w.insertLarge(
        QStringLiteral("INSERT INTO TBLKASAHAR (KASAID,CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,ALACAK,DOVIZ,"
                       "GCKOD,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,"
                       ":param6,:param7,:param8,:param9,:param10,:param11,:param12,:param13) RETURNING ID"),
        {{QStringLiteral("param0"), qint64(1)},
         {QStringLiteral("param1"), qint64(1)},
         {QStringLiteral("param2"), s.DonemID},
         {QStringLiteral("param3"), w.nextCode(QStringLiteral("TBLKASAHAR"))},
         {QStringLiteral("param4"), kTarih},
         {QStringLiteral("param5"), kSaat},
         {QStringLiteral("param6"), fatId},
         {QStringLiteral("param7"), "Fatura"},
         {QStringLiteral("param8"), tutar},
         {QStringLiteral("param9"), "TL"},
         {QStringLiteral("param10"), "G"},
         {QStringLiteral("param11"), "SF"},
         {QStringLiteral("param12"), s.KullaniciAdi},
         {QStringLiteral("param13"), now}});
}

// Saves n documents through the protocol into the database; the seconds taken.
double runProtocol(int n, QString *error)
{
    Session &s = session();
    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = 1;
    s.DonemID = 1;
    s.DonemBaslama = QDate(2026, 1, 1);
    s.DonemBitis = QDate(2026, 12, 31);
    TfrmDmDac dm;
    dm.connect(params());
    // The script gave its headers ids of their own; the generator moves past them.
    {
        db::Query q(dm.FDTransSORGU, QStringLiteral("select coalesce(max(ID), 0) from TBLFATURABAS"));
        q.open();
        q.next();
        const qint64 maxId = q.value(0).toInt64();
        q.close();
        db::Query set(dm.FDTransSORGU, QStringLiteral("SET GENERATOR GEN_TBLFATURABAS_ID TO %1").arg(maxId));
        set.execute();
        dm.FDTransSORGU.commitRetaining();
    }
    QElapsedTimer t;
    t.start();
    int saved = 0;
    for (int i = 0; i < n; ++i) {
        SaveRequest r;
        r.date = kTarih;
        r.write = [i](SaveWriter &w) { writeDocument(w, i); };
        if (saveRecord(r) == SaveOutcome::Done)
            ++saved;
    }
    const double secs = t.nsecsElapsed() / 1e9;
    dm.disconnect();
    if (saved != n)
        *error = QStringLiteral("%1 of %2 saves failed").arg(n - saved).arg(n);
    return secs;
}

QString sqlText(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The same three inserts per document; the header takes its id from the script (the postings need it),
// the postings theirs from the generators, the codes follow their series.
QString isqlScript(int n)
{
    QString out;
    QTextStream ts(&out);
    QString fatKod, cariKod, kasaKod;
    const QString tarih = QStringLiteral("'2026-05-10'"), saat = QStringLiteral("'10:30:00'");
    for (int i = 0; i < n; ++i) {
        fatKod = FaturaKodUret(fatKod);
        cariKod = CariHarKodUret(cariKod);
        kasaKod = KasaHarKodUret(kasaKod);
        const qint64 fatId = i + 1;
        const QString tutar = QString::number(100 + i % 50);
        const QString now = sqlText(auditTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        ts << "INSERT INTO TBLFATURABAS (ID,FATKOD,ISLEMTIPI,CARIID,KASAID,DNMID,TARIH,SAAT,FATTUTAR,DOVIZ,GCKOD,"
              "SAVEUSER,SAVEDATE) VALUES ("
           << fatId << "," << sqlText(fatKod) << ",'SF',1,1,1," << tarih << "," << saat << "," << tutar
           << ",'TL','C','Admin'," << now << ");\n";
        ts << "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,BORC,DOVIZ,GCKOD,ISLEMTIPI,"
              "SAVEUSER,SAVEDATE) VALUES (1,1,"
           << sqlText(cariKod) << "," << tarih << "," << saat << "," << fatId << ",'Fatura'," << tutar
           << ",'TL','G','SF','Admin'," << now << ");\n";
        ts << "INSERT INTO TBLKASAHAR (KASAID,CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,ALACAK,DOVIZ,GCKOD,"
              "ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (1,1,1,"
           << sqlText(kasaKod) << "," << tarih << "," << saat << "," << fatId << ",'Fatura'," << tutar
           << ",'TL','G','SF','Admin'," << now << ");\n";
        ts << "COMMIT;\n";
    }
    return out;
}

// Runs the same inserts as one isql-fb script on the database; the seconds taken.
double runIsql(int n, QString *error)
{
    const QString script = QFileInfo(g_database).absolutePath() + QStringLiteral("/bench.sql");
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write the script");
            return 0;
        }
        f.write(isqlScript(n).toUtf8());
    }
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                                           QStringLiteral("UTF8"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                           QStringLiteral("-i"), script, g_database});
    const bool finished = isql.waitForFinished(-1);
    const double secs = t.nsecsElapsed() / 1e9;
    if (!finished || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        *error = QStringLiteral("isql-fb failed: ") + QString::fromLocal8Bit(isql.readAll());
    return secs;
}

qint64 rows(db::Transaction &tr, const char *table)
{
    db::Query q(tr, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
    q.open();
    q.next();
    return q.value(0).toInt64();
}

QString lastCode(db::Transaction &tr, const char *column, const char *table)
{
    db::Query q(tr, QStringLiteral("select first 1 %1 from %2 order by ID desc")
                        .arg(QLatin1String(column), QLatin1String(table)));
    q.open();
    return q.next() ? q.value(0).toString() : QString();
}

struct Round
{
    double protocol = 0;
    double isql = 0;
    bool rowsOk = false;
    bool codesOk = false;
};
std::vector<Round> g_rounds;
QString g_dist;

// A fresh copy of the template for each round, so every round starts from the same file.
bool freshDatabase(QString *error)
{
    QFile::remove(g_database);
    if (!QFile::copy(g_dist + QStringLiteral("/TV_CR_Sablon.FDB"), g_database)) {
        *error = QStringLiteral("cannot copy the template from ") + g_dist;
        return false;
    }
    QFile::setPermissions(g_database, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void check(int n, Round *round)
{
    db::Connection c(params());
    db::Transaction tr(c);
    tr.start(true);
    round->rowsOk = rows(tr, "TBLFATURABAS") == 2 * n && rows(tr, "TBLCARIHAR") == 2 * n
                    && rows(tr, "TBLKASAHAR") == 2 * n;
    // The protocol's codes carry on from the script's: the newest rows hold the 2n-th code of each series.
    QString fk, ch, kh;
    for (int i = 0; i < 2 * n; ++i) {
        fk = FaturaKodUret(fk);
        ch = CariHarKodUret(ch);
        kh = KasaHarKodUret(kh);
    }
    round->codesOk = lastCode(tr, "FATKOD", "TBLFATURABAS") == fk && lastCode(tr, "HRKKOD", "TBLCARIHAR") == ch
                     && lastCode(tr, "HRKKOD", "TBLKASAHAR") == kh;
    tr.commit();
}

// One round: the script first, so that the protocol meets the fuller tables; the protocol's time is the
// benchmark's, the script's a counter beside it.
void BM_SaveProtocolVsIsql(benchmark::State &state)
{
    const int n = documentCount();
    for (auto _ : state) {
        QString error;
        Round round;
        if (!freshDatabase(&error))
            break;
        round.isql = runIsql(n, &error);
        if (error.isEmpty())
            round.protocol = runProtocol(n, &error);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        check(n, &round);
        state.SetIterationTime(round.protocol);
        g_rounds.push_back(round);
    }
    if (!g_rounds.empty()) {
        state.counters["isql_s"] = g_rounds.back().isql;
        state.counters["ratio"] = g_rounds.back().protocol / g_rounds.back().isql;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The outcome forms answer at once, as a user who does not wait for them.
    ui::setMessageResponder(
        [](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });

    g_dist = qEnvironmentVariable("VELMORA_DIST_DIR");
    if (g_dist.isEmpty())
        g_dist = QStringLiteral(VELMORA_BENCH_DIST_DIR);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    QDir(dir.path()).mkpath(QStringLiteral("DATALAR"));
    g_database = dir.path() + QStringLiteral("/DATALAR/BENCH.FDB");

    // Disk flushes of other work on the machine move single runs a lot: several rounds, the best of each side.
    const int rounds = qMax(1, qEnvironmentVariableIsSet("VELMORA_BENCH_ROUNDS")
                                   ? qEnvironmentVariableIntValue("VELMORA_BENCH_ROUNDS")
                                   : 3);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("SaveProtocolVsIsql/docs", BM_SaveProtocolVsIsql)
        ->Iterations(rounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const int n = documentCount();
    double bestProtocol = 0, bestIsql = 0;
    bool allOk = !g_rounds.empty();
    for (size_t i = 0; i < g_rounds.size(); ++i) {
        const Round &r = g_rounds[i];
        std::printf("round %zu: %d documents, save protocol %.3f s, isql-fb script %.3f s, ratio %.2f; rows %s, "
                    "codes %s\n",
                    i + 1, n, r.protocol, r.isql, r.protocol / r.isql, r.rowsOk ? "as expected" : "WRONG",
                    r.codesOk ? "as expected" : "WRONG");
        bestProtocol = i == 0 ? r.protocol : qMin(bestProtocol, r.protocol);
        bestIsql = i == 0 ? r.isql : qMin(bestIsql, r.isql);
        allOk = allOk && r.rowsOk && r.codesOk;
    }
    if (g_rounds.empty())
        return 1;
    std::printf("best of %zu: save protocol %.3f s, isql-fb script %.3f s, ratio %.2f (target within 2x)\n",
                g_rounds.size(), bestProtocol, bestIsql, bestProtocol / bestIsql);
    return allOk ? 0 : 1;
}
