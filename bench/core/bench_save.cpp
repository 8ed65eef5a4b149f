// Saving and editing documents through the save protocol on a shop-sized database (5,000 accounts, 500,000
// movements, the index list of a new database): one header row and two postings per document, then an edit of
// every second one (the header updated, each posting found by its link and updated). Each round works on fresh
// copies of the same file: the same statements as one isql-fb script with one commit per document, then the
// protocol in phases that take turns with no list open and with the account list open (each save refreshes it,
// and the window's events run before the next save, as a user waits for them).
//   VELMORA_BENCH_DOCS       documents per round (default 300)
//   VELMORA_BENCH_MOVEMENTS  ledger rows of the file (default 500000)
//   VELMORA_BENCH_ROUNDS     rounds (default 2; the per-save medians are taken over all of them)

#include "accounts/uCariHarList.h"
#include "accounts/uCariListe.h"
#include "accounts/uHareketListesi.h"
#include "bench/accounts/fill.h"
#include "bench/common/kayitbench.h"
#include "cashbank/uBnkHesapHareket.h"
#include "cashbank/uKasaHarList.h"
#include "core/listeformu.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "stock/uStokListe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <vector>

using namespace core;

namespace {

using bench::envInt;
using bench::freshCopy;
using bench::median;
using bench::params;
using bench::runIsql;
using bench::sqlText;

int documentCount() { return envInt("VELMORA_BENCH_DOCS", 300); }

QString g_base;     // the filled file every round copies
QString g_database; // the round's copy
qint64 g_firstCard = 0, g_lastCard = 0;
qint64 g_firstDocId = 0; // header ids start above every "Fatura" link of the filled ledger
qint64 g_kasaId = 0;     // the file's cash box, which every sale is paid into
qint64 g_hesapId = 0;    // the file's bank account: its statement is open, and no sale writes it

const QDate kTarih(2026, 5, 10);
const QTime kSaat(10, 30);

qint64 cardOf(int i) { return g_firstCard + (qint64(i) * 7919) % (g_lastCard - g_firstCard + 1); }
double amountOf(int i, bool edited) { return 100.0 + i % 50 + (edited ? 0.25 : 0); }

const QString kHeaderInsert = QStringLiteral(
    "INSERT INTO TBLFATURABAS (FATKOD,ISLEMTIPI,CARIID,KASAID,DNMID,TARIH,SAAT,FATTUTAR,DOVIZ,GCKOD,SAVEUSER,"
    "SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,:param6,:param7,:param8,:param9,:param10,"
    ":param11) RETURNING ID");
const QString kCariInsert = QStringLiteral(
    "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,BORC,DOVIZ,GCKOD,ISLEMTIPI,SAVEUSER,"
    "SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,:param6,:param7,:param8,:param9,:param10,"
    ":param11,:param12) RETURNING ID");
const QString kKasaInsert = QStringLiteral(
    "INSERT INTO TBLKASAHAR (KASAID,CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,ALACAK,DOVIZ,GCKOD,ISLEMTIPI,"
    "SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,:param6,:param7,:param8,:param9,"
    ":param10,:param11,:param12,:param13) RETURNING ID");

void insertCari(SaveWriter &w, qint64 cari, qint64 fatId, double tutar, const QString &code)
{
    const Session &s = session();
    w.insertLarge(QStringLiteral("TBLCARIHAR"), kCariInsert,
                  {{QStringLiteral("param0"), cari},
                   {QStringLiteral("param1"), s.DonemID},
                   {QStringLiteral("param2"), code},
                   {QStringLiteral("param3"), kTarih},
                   {QStringLiteral("param4"), kSaat},
                   {QStringLiteral("param5"), fatId},
                   {QStringLiteral("param6"), "Fatura"},
                   {QStringLiteral("param7"), tutar},
                   {QStringLiteral("param8"), "TL"},
                   {QStringLiteral("param9"), "G"},
                   {QStringLiteral("param10"), "SF"},
                   {QStringLiteral("param11"), s.KullaniciAdi},
                   {QStringLiteral("param12"), auditTime()}});
}

void insertKasa(SaveWriter &w, qint64 cari, qint64 fatId, double tutar, const QString &code)
{
    const Session &s = session();
    w.insertLarge(QStringLiteral("TBLKASAHAR"), kKasaInsert, {{QStringLiteral("param0"), g_kasaId},
                                {QStringLiteral("param1"), cari},
                                {QStringLiteral("param2"), s.DonemID},
                                {QStringLiteral("param3"), code},
                                {QStringLiteral("param4"), kTarih},
                                {QStringLiteral("param5"), kSaat},
                                {QStringLiteral("param6"), fatId},
                                {QStringLiteral("param7"), "Fatura"},
                                {QStringLiteral("param8"), tutar},
                                {QStringLiteral("param9"), "TL"},
                                {QStringLiteral("param10"), "G"},
                                {QStringLiteral("param11"), "SF"},
                                {QStringLiteral("param12"), s.KullaniciAdi},
                                {QStringLiteral("param13"), auditTime()}});
}

// One cash-paid sale: the header and its two postings, through the postings' link as every document writes
// them (a new document finds none and inserts them).
void writeDocument(SaveWriter &w, int i, qint64 *fatId)
{
    const Session &s = session();
    const qint64 cari = cardOf(i);
    const double tutar = amountOf(i, false);
    const qint64 id = w.insertLarge(
        QStringLiteral("TBLFATURABAS"), kHeaderInsert, {{QStringLiteral("param0"), w.nextCode(QStringLiteral("TBLFATURABAS"), QStringLiteral("FATKOD"))},
                        {QStringLiteral("param1"), "SF"},
                        {QStringLiteral("param2"), cari},
                        {QStringLiteral("param3"), g_kasaId},
                        {QStringLiteral("param4"), s.DonemID},
                        {QStringLiteral("param5"), kTarih},
                        {QStringLiteral("param6"), kSaat},
                        {QStringLiteral("param7"), tutar},
                        {QStringLiteral("param8"), "TL"},
                        {QStringLiteral("param9"), "C"},
                        {QStringLiteral("param10"), s.KullaniciAdi},
                        {QStringLiteral("param11"), auditTime()}});
    *fatId = id;
    insertCari(w, cari, id, tutar, w.nextCode(QStringLiteral("TBLCARIHAR")));
    insertKasa(w, cari, id, tutar, w.nextCode(QStringLiteral("TBLKASAHAR")));
}

// The edit: the header by its ID, each posting found by its link and updated.
void editDocument(SaveWriter &w, int i, qint64 fatId)
{
    const qint64 cari = cardOf(i);
    const double tutar = amountOf(i, true);
    w.updateRecord(QStringLiteral("TBLFATURABAS"),
                   QStringLiteral("UPDATE TBLFATURABAS SET FATTUTAR=:T, EDITUSER=:U, EDITDATE=:D WHERE ID=:FID"),
                   {{QStringLiteral("T"), tutar},
                    {QStringLiteral("U"), session().KullaniciAdi},
                    {QStringLiteral("D"), auditTime()},
                    {QStringLiteral("FID"), fatId}});
    PostingWrite c;
    c.table = QStringLiteral("TBLCARIHAR");
    c.moduleId = fatId;
    c.moduleName = QStringLiteral("Fatura");
    c.updateSql = QStringLiteral("UPDATE TBLCARIHAR SET BORC=:B, EDITUSER=:U, EDITDATE=:D WHERE (MODULID=:MDLID) and "
                                 "(MODULADI='Fatura')");
    c.updateParams = {{QStringLiteral("B"), tutar}, {QStringLiteral("U"), session().KullaniciAdi}, {QStringLiteral("D"), auditTime()}};
    c.insert = [&](SaveWriter &sw, const QString &code) { insertCari(sw, cari, fatId, tutar, code); };
    w.writePosting(c);
    PostingWrite k = c;
    k.table = QStringLiteral("TBLKASAHAR");
    k.updateSql = QStringLiteral("UPDATE TBLKASAHAR SET ALACAK=:B, EDITUSER=:U, EDITDATE=:D WHERE (MODULID=:MDLID) and "
                                 "(MODULADI='Fatura')");
    k.insert = [&](SaveWriter &sw, const QString &code) { insertKasa(sw, cari, fatId, tutar, code); };
    w.writePosting(k);
}

QList<CardRef> cardsOf(int i)
{
    return {CardRef{QStringLiteral("TBLCARIKAYIT"), cardOf(i)}, CardRef{QStringLiteral("TBLKASAKAYIT"), g_kasaId}};
}

// Per-save times of the two ways, in seconds: as the user waits, and the program's own processor time (which
// the disk's flushes of other work on the machine do not move).
struct Times
{
    std::vector<double> plain, withList, withAll, withStatements;
    std::vector<double> plainCpu, withListCpu, withAllCpu, withStatementsCpu;
    std::vector<double> &wall(int open);
    std::vector<double> &cpu(int open);
};

// What is open during a phase: nothing, the account list, every window a user keeps open (the account list,
// the movement list, the cash statement of the box the sales are paid into, the statement of the busiest
// account, the bank statement of the file's bank account and the stock list), or the account list and the two
// statements a sale writes or may write.
enum class Open { None, List, All, Statements };

std::vector<double> &Times::wall(int open)
{
    return open == int(Open::None) ? plain : open == int(Open::List) ? withList : open == int(Open::All) ? withAll : withStatements;
}
std::vector<double> &Times::cpu(int open)
{
    return open == int(Open::None)   ? plainCpu
           : open == int(Open::List) ? withListCpu
           : open == int(Open::All)  ? withAllCpu
                                     : withStatementsCpu;
}

int allWindowDocuments() { return envInt("VELMORA_BENCH_ALL_DOCS", 20); }
// Documents saved with every window open (and as many with none, taking turns).
int movementListDocuments() { return envInt("VELMORA_BENCH_MOVLIST_DOCS", 20); }
// Every document the protocol saves in a round, past the first phases.
int extraDocuments() { return 2 * allWindowDocuments() + 2 * movementListDocuments(); }

double threadCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double total(const std::vector<double> &v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// Saves n documents and edits every second one through the protocol, in phases that take turns: with no list
// open, and with the account list open (opened before and closed after its phase, outside the timing). Each
// save is timed with the events of the open windows run after it, as a user waits for them; taking turns on
// one file keeps the growth of the file and the disk's moods out of the comparison.
Times runProtocol(int n, QString *error)
{
    Session &s = session();
    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = 1;
    s.DonemID = 1;
    s.DonemBaslama = QDate(2026, 1, 1);
    s.DonemBitis = QDate(2026, 12, 31);
    TfrmDmDac dm;
    dm.connect(params(g_database));
    {
        // The script gave its headers ids of their own; the generator moves past them.
        db::Query q(dm.FDTransSORGU, QStringLiteral("select coalesce(max(ID), 0) from TBLFATURABAS"));
        q.open();
        q.next();
        const qint64 maxId = qMax(q.value(0).toInt64(), g_firstDocId - 1);
        q.close();
        db::Query(dm.FDTransSORGU, QStringLiteral("SET GENERATOR GEN_TBLFATURABAS_ID TO %1").arg(maxId)).execute();
        dm.FDTransSORGU.commitRetaining();
    }
    Times times;
    const int all = allWindowDocuments();
    const int mov = movementListDocuments();
    std::vector<qint64> ids(size_t(n + extraDocuments()), 0);
    int saved = 0, expected = 0;
    auto timed = [&](SaveRequest &r, Open open) {
        QElapsedTimer t;
        t.start();
        const double cpu = threadCpu();
        saved += saveRecord(r) == SaveOutcome::Done;
        QApplication::processEvents();
        const double wall = t.nsecsElapsed() / 1e9, used = threadCpu() - cpu;
        times.wall(int(open)).push_back(wall);
        times.cpu(int(open)).push_back(used);
        ++expected;
    };
    // Six phases taking turns with no window and with the account list, then no window against the account list
    // and the two statements, then no window against every window open.
    struct Phase { Open open; int from, to; };
    std::vector<Phase> phases;
    for (int p = 0; p < 6; ++p)
        phases.push_back({p % 2 == 1 ? Open::List : Open::None, n * p / 6, n * (p + 1) / 6});
    phases.push_back({Open::None, n, n + all});
    phases.push_back({Open::Statements, n + all, n + 2 * all});
    phases.push_back({Open::None, n + 2 * all, n + 2 * all + mov});
    phases.push_back({Open::All, n + 2 * all + mov, n + 2 * all + 2 * mov});
    qint64 busiest = 0;
    {
        db::Query q(dm.FDTransSORGU, QStringLiteral("select first 1 CARIID from TBLCARIHAR where DOVIZ='TL' group by "
                                                    "CARIID order by count(*) desc"));
        q.open();
        if (q.next())
            busiest = q.value(0).toInt64();
        q.close();
    }
    for (const Phase &phase : phases) {
        if (!error->isEmpty())
            break;
        accounts::TfrmCariListe *list = nullptr;
        std::vector<QWidget *> windows;
        if (phase.open != Open::None) {
            list = accounts::cariListeAc();
            list->resize(1200, 800);
            QApplication::processEvents();
            if (list->grCariListe->view()->rowCount() == 0)
                *error = QStringLiteral("the account list shows no rows");
        }
        accounts::TfrmCariHarList *cariEkstre = nullptr;
        cashbank::TfrmKasaHarList *kasaEkstre = nullptr;
        if (phase.open == Open::All || phase.open == Open::Statements) {
            if (phase.open == Open::All) {
                windows.push_back(accounts::hareketListesiAc(0));
                windows.push_back(cashbank::bnkHesapHareketAc(g_hesapId, true));
                windows.push_back(stock::stokListeAc());
            }
            windows.push_back(kasaEkstre = cashbank::kasaHarListAc(g_kasaId));
            windows.push_back(cariEkstre = accounts::cariHarListAc(busiest));
            for (QWidget *w : windows)
                w->resize(1200, 800);
            QApplication::processEvents();
            // The statements read their older rows in parts from the event loop: all of them in before the
            // first timed save, so no save pays for the opening.
            for (QWidget *w : windows)
                for (core::ParcaliOkuma *o : w->findChildren<core::ParcaliOkuma *>())
                    o->tumunuOku();
            QApplication::processEvents();
        }
        for (int i = phase.from; i < phase.to; ++i) {
            SaveRequest r;
            r.date = kTarih;
            r.table = QStringLiteral("TBLFATURABAS");
            r.cards = cardsOf(i);
            r.write = [i, &ids](SaveWriter &w) { writeDocument(w, i, &ids[size_t(i)]); };
            timed(r, phase.open);
        }
        for (int i = phase.from + (phase.from % 2); i < phase.to; i += 2) {
            SaveRequest r;
            r.date = kTarih;
            r.table = QStringLiteral("TBLFATURABAS");
            r.recordId = QString::number(ids[size_t(i)]);
            r.cards = cardsOf(i);
            r.write = [i, &ids](SaveWriter &w) { editDocument(w, i, ids[size_t(i)]); };
            timed(r, phase.open);
        }
        if (list) {
            // What the list shows after the saves is what a full read gives.
            const db::RowSet shown = accounts::DsCariListe()->rowSet();
            accounts::cariListeYenile();
            if (!(shown == accounts::DsCariListe()->rowSet()))
                *error = QStringLiteral("the account list's rows differ from a full read after the saves");
            // So do the statements' rows and their totals per currency.
            if (kasaEkstre) {
                const db::RowSet rows = kasaEkstre->ekstre()->rowSet(), totals = kasaEkstre->toplamlar()->rowSet();
                kasaEkstre->barYenileClick();
                kasaEkstre->okuma().tumunuOku();
                if (!(rows == kasaEkstre->ekstre()->rowSet()) || !(totals == kasaEkstre->toplamlar()->rowSet()))
                    *error = QStringLiteral("the cash statement differs from a full read after the saves");
            }
            if (cariEkstre) {
                const db::RowSet rows = cariEkstre->ekstre()->rowSet(), totals = cariEkstre->toplamlar()->rowSet();
                cariEkstre->barYenileClick();
                cariEkstre->okuma().tumunuOku();
                if (!(rows == cariEkstre->ekstre()->rowSet()) || !(totals == cariEkstre->toplamlar()->rowSet()))
                    *error = QStringLiteral("the account statement differs from a full read after the saves");
            }
            for (QWidget *w : windows)
                delete w;
            delete list;
            QApplication::processEvents();
        }
    }
    if (saved != expected)
        *error = QStringLiteral("%1 of %2 saves failed").arg(expected - saved).arg(expected);
    dm.disconnect();
    return times;
}

// The same statements per document; the header takes its id from the script (the postings need it), the
// postings theirs from the generators, the codes follow their series; the edits count and update by the link.
QString isqlScript(int n)
{
    auto [fatKod, cariKod, kasaKod] = bench::lastCodes(g_base);
    QString out;
    QTextStream ts(&out);
    const QString tarih = QStringLiteral("'2026-05-10'"), saat = QStringLiteral("'10:30:00'");
    for (int i = 0; i < n; ++i) {
        fatKod = FaturaKodUret(fatKod);
        cariKod = CariHarKodUret(cariKod);
        kasaKod = KasaHarKodUret(kasaKod);
        const qint64 fatId = g_firstDocId + i;
        const qint64 cari = cardOf(i);
        const QString tutar = QString::number(amountOf(i, false), 'f', 2);
        const QString now = sqlText(auditTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        ts << "INSERT INTO TBLFATURABAS (ID,FATKOD,ISLEMTIPI,CARIID,KASAID,DNMID,TARIH,SAAT,FATTUTAR,DOVIZ,GCKOD,"
              "SAVEUSER,SAVEDATE) VALUES ("
           << fatId << "," << sqlText(fatKod) << ",'SF'," << cari << "," << g_kasaId << ",1," << tarih << "," << saat << "," << tutar
           << ",'TL','C','Admin'," << now << ");\n";
        ts << "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,BORC,DOVIZ,GCKOD,ISLEMTIPI,"
              "SAVEUSER,SAVEDATE) VALUES ("
           << cari << ",1," << sqlText(cariKod) << "," << tarih << "," << saat << "," << fatId << ",'Fatura',"
           << tutar << ",'TL','G','SF','Admin'," << now << ");\n";
        ts << "INSERT INTO TBLKASAHAR (KASAID,CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,ALACAK,DOVIZ,GCKOD,"
              "ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES ("
           << g_kasaId << "," << cari << ",1," << sqlText(kasaKod) << "," << tarih << "," << saat << "," << fatId << ",'Fatura',"
           << tutar << ",'TL','G','SF','Admin'," << now << ");\n";
        ts << "COMMIT;\n";
    }
    for (int i = 0; i < n; i += 2) {
        const qint64 fatId = g_firstDocId + i;
        const QString tutar = QString::number(amountOf(i, true), 'f', 2);
        const QString now = sqlText(auditTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        ts << "UPDATE TBLFATURABAS SET FATTUTAR=" << tutar << ", EDITUSER='Admin', EDITDATE=" << now
           << " WHERE ID=" << fatId << ";\n";
        for (const char *t : {"TBLCARIHAR", "TBLKASAHAR"}) {
            ts << "SELECT COUNT(*) FROM " << t << " WHERE (MODULID=" << fatId << ") AND (MODULADI='Fatura');\n";
            ts << "UPDATE " << t << " SET " << (qstrcmp(t, "TBLCARIHAR") == 0 ? "BORC" : "ALACAK") << "=" << tutar
               << ", EDITUSER='Admin', EDITDATE=" << now << " WHERE (MODULID=" << fatId << ") AND (MODULADI='Fatura');\n";
        }
        ts << "COMMIT;\n";
    }
    return out;
}

// What a round left: the documents, their postings and the edited total.
QString summary()
{
    return bench::summaryOf(g_database,
                            QStringLiteral(
                                "select (select count(*) from TBLFATURABAS), (select sum(CAST(FATTUTAR AS NUMERIC(18,4))) from TBLFATURABAS), "
                                "(select count(*) from TBLCARIHAR where MODULADI='Fatura' and MODULID >= :F), "
                                "(select sum(CAST(BORC AS NUMERIC(18,4))) from TBLCARIHAR where MODULADI='Fatura' and MODULID >= :F), "
                                "(select count(*) from TBLKASAHAR), (select sum(CAST(ALACAK AS NUMERIC(18,4))) from TBLKASAHAR) "
                                "from RDB$DATABASE"),
                            g_firstDocId, 6);
}

QString g_dist;

bool makeBase(const QString &dir, QString *error)
{
    g_base = dir + QStringLiteral("/BASE.FDB");
    if (!QFile::copy(g_dist + QStringLiteral("/TV_CR_Sablon.FDB"), g_base)) {
        *error = QStringLiteral("cannot copy the template from ") + g_dist;
        return false;
    }
    QFile::setPermissions(g_base, QFile::ReadOwner | QFile::WriteOwner);
    bench::doldur(g_base, bench::kKartSayisi, envInt("VELMORA_BENCH_MOVEMENTS", bench::kHareketSayisi), bench::kTohum);
    db::Connection c(params(g_base));
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, QStringLiteral("select min(ID), max(ID), (select coalesce(max(MODULID),0) from TBLCARIHAR where "
                                   "MODULADI='Fatura'), (select min(ID) from TBLKASAKAYIT), (select min(ID) from TBLBNKHESAPKAYIT) from "
                                   "TBLCARIKAYIT"));
    q.open();
    q.next();
    g_firstCard = q.value(0).toInt64();
    g_lastCard = q.value(1).toInt64();
    g_firstDocId = q.value(2).toInt64() + 1;
    g_kasaId = q.value(3).toInt64();
    g_hesapId = q.value(4).toInt64();
    tr.commit();
    return true;
}

struct Round
{
    double isql = 0;
    Times times;
    bool same = false;
};
std::vector<Round> g_rounds;

void BM_SaveProtocol(benchmark::State &state)
{
    const int n = documentCount();
    for (auto _ : state) {
        QString error;
        Round round;
        QString isqlSummary, protocolSummary;
        if (freshCopy(g_base, g_database, &error))
            round.isql = runIsql(isqlScript(n + extraDocuments()), g_database, &error);
        if (error.isEmpty())
            isqlSummary = summary();
        if (error.isEmpty() && freshCopy(g_base, g_database, &error))
            round.times = runProtocol(n, &error);
        if (error.isEmpty())
            protocolSummary = summary();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        round.same = isqlSummary == protocolSummary;
        state.SetIterationTime(total(round.times.withList) + total(round.times.plain) + total(round.times.withAll) +
                               total(round.times.withStatements));
        g_rounds.push_back(round);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The outcome forms answer at once, as a user who does not wait for them.
    ui::setMessageResponder([](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });

    g_dist = qEnvironmentVariable("VELMORA_DIST_DIR");
    if (g_dist.isEmpty())
        g_dist = QStringLiteral(VELMORA_BENCH_DIST_DIR);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    QDir(dir.path()).mkpath(QStringLiteral("DATALAR"));
    session().setFolders(dir.path(), dir.path());
    g_database = dir.path() + QStringLiteral("/DATALAR/BENCH.FDB");
    QString error;
    if (!makeBase(dir.path(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    const int rounds = envInt("VELMORA_BENCH_ROUNDS", 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("SaveProtocol/list_open", BM_SaveProtocol)
        ->Iterations(rounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_rounds.empty())
        return 1;
    const int n = documentCount() + extraDocuments();
    const int saves = n + (n + 1) / 2;
    bool allSame = true;
    std::vector<double> plain, withList, withAll, withStatements, plainCpu, withListCpu, withAllCpu, withStatementsCpu;
    double bestIsql = 0;
    auto add = [](std::vector<double> &to, const std::vector<double> &from) { to.insert(to.end(), from.begin(), from.end()); };
    for (size_t i = 0; i < g_rounds.size(); ++i) {
        const Round &r = g_rounds[i];
        std::printf("round %zu: %d saves (%d new documents, %d edits). isql-fb script %.3f s (%.2f ms a save); "
                    "protocol, no window: %zu saves, median %.2f ms (processor %.2f ms); with the account list open: "
                    "%zu saves, median %.2f ms (processor %.2f ms); with every window but the movement list open: %zu "
                    "saves, median %.2f ms (processor %.2f ms); with every window open: %zu saves, median %.2f ms "
                    "(processor %.2f ms); results %s\n",
                    i + 1, saves, n, saves - n, r.isql, 1000 * r.isql / saves, r.times.plain.size(),
                    1000 * median(r.times.plain), 1000 * median(r.times.plainCpu), r.times.withList.size(),
                    1000 * median(r.times.withList), 1000 * median(r.times.withListCpu), r.times.withStatements.size(),
                    1000 * median(r.times.withStatements), 1000 * median(r.times.withStatementsCpu), r.times.withAll.size(),
                    1000 * median(r.times.withAll), 1000 * median(r.times.withAllCpu), r.same ? "alike" : "DIFFERENT");
        add(plain, r.times.plain);
        add(withList, r.times.withList);
        add(withAll, r.times.withAll);
        add(withStatements, r.times.withStatements);
        add(withStatementsCpu, r.times.withStatementsCpu);
        add(plainCpu, r.times.plainCpu);
        add(withListCpu, r.times.withListCpu);
        add(withAllCpu, r.times.withAllCpu);
        bestIsql = i == 0 ? r.isql : qMin(bestIsql, r.isql);
        allSame = allSame && r.same;
    }
    const double mPlain = median(plain), mList = median(withList), mAll = median(withAll),
                 mStatements = median(withStatements);
    std::printf("all rounds, per save (medians): protocol with no window %.2f ms, with the account list open %.2f ms, "
                "with every window but the movement list open %.2f ms, with every window open %.2f ms; processor "
                "%.2f, %.2f, %.2f and %.2f ms; isql-fb %.2f ms (best script / saves)\n",
                1000 * mPlain, 1000 * mList, 1000 * mStatements, 1000 * mAll, 1000 * median(plainCpu),
                1000 * median(withListCpu), 1000 * median(withStatementsCpu), 1000 * median(withAllCpu),
                1000 * bestIsql / saves);
    std::printf("ratio list open / no window %.2f (target <= 1.20); processor time %.2f\n", mList / mPlain,
                median(withListCpu) / median(plainCpu));
    std::printf("ratio every window but the movement list open / no window %.2f (target <= 1.20); processor time "
                "%.2f\n",
                mStatements / mPlain, median(withStatementsCpu) / median(plainCpu));
    std::printf("ratio every window open / no window %.2f (target <= 1.20); processor time %.2f\n", mAll / mPlain,
                median(withAllCpu) / median(plainCpu));
    std::printf("ratio protocol / isql-fb %.2f\n", mPlain / (bestIsql / saves));
    if (!allSame)
        std::printf("the protocol's rows differ from the isql-fb script's\n");
    return allSame ? 0 : 1;
}
